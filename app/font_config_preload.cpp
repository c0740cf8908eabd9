// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/font_config_preload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace ovalith {

FontConfigPreload::FontConfigPreload() {
  try {
    loader_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No second thread: the first text loads the configuration itself.
  }
}

FontConfigPreload::~FontConfigPreload() { wait(); }

void FontConfigPreload::wait() {
  if (loader_.joinable()) loader_.join();
}

}  // namespace ovalith
