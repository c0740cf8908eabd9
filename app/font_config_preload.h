// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace ovalith {

// Loads fontconfig's configuration and font caches on a second thread while
// the main thread connects to the display. The window's first text needs
// them; loaded here, that first text no longer waits for them.
class FontConfigPreload {
 public:
  FontConfigPreload();
  ~FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;

  // Waits until the configuration is loaded. Call before the first text
  // is laid out, so that the main thread does not load it a second time.
  void wait();

 private:
  std::thread loader_;
};

}  // namespace ovalith
