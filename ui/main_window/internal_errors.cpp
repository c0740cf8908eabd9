// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/internal_errors.h"

#include <cstdio>

namespace ovalith {
namespace {
// Reports go to stderr first, then to this single process-wide handler; setting another replaces
// it, and null leaves stderr alone.
InternalErrorHandler handler = nullptr;
}

void SetInternalErrorHandler(InternalErrorHandler newHandler) { handler = newHandler; }

void ReportInternalError(const char* what) {
  std::fprintf(stderr, "ovalith: internal error: %s\n", what);
  if (handler) handler(what);
}

}  // namespace ovalith
