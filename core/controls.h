// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace ovalith {

// The number base of the display and of digit entry, in the order of the
// four radio buttons that choose it (RadioButton1 to RadioButton4).
enum class RadixCode : uint8_t { Hex, Dec, Bin, Oct };
constexpr int kRadixCount = 4;
constexpr size_t Index(RadixCode radix) { return static_cast<size_t>(radix); }

// Items of the three popup menus, each with its check mark.
enum MenuItem : int {
  kClearTape,
  kFont8,
  kFont9,
  kFont12,
  kBoldTape,
  kRadixSuffix,     // tape menu, positions 0-5
  kClearRegisters,  // register-list menu
  kAlignRight,
  kAlignCenter,
  kAlignLeft,  // entry-line menu, positions 0-2
  kMenuItemCount
};

enum class Alignment { Left, Right, Center };

// What the window should do with the keyboard focus after a handler.
enum class FocusRequest { None, ClearFocus, FocusPark };

}  // namespace ovalith
