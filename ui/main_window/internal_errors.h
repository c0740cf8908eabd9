// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ovalith {

// A programming error that a user's build catches so that the session's
// work can still be saved: it is reported on stderr and then to the handler
// set here. The test programs set one that fails the running test.
using InternalErrorHandler = void (*)(const char* what);
void SetInternalErrorHandler(InternalErrorHandler handler);
void ReportInternalError(const char* what);

}  // namespace ovalith
