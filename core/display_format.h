// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/controls.h"
#include "core/extended.h"

namespace ovalith {

// The radix's caption, "Dec", "Bin", "Oct" or "Hex" (the hidden label SDec).
const char* RadixCaption(RadixCode radix);

// Fixed-point decimal text with `places` decimals (0 to 9), at most eleven
// significant digits, "," between groups of three, "." as decimal point;
// scientific form ("1.2345678901E11") beyond eleven integer digits.
std::string FormatDecimal(Extended x, int places);

// The display text of x in a radix: decimal text, or the 32-bit
// two's-complement pattern in groups of four with suffix "b", "\xF8" or "x"
// and a trailing "," when the value has a fraction.
std::string FormatInRadix(Extended x, RadixCode radix, int places);

// Leading zeros for the entry line in the given radix (decimal text is left
// alone).
std::string PadDisplayText(std::string_view text, RadixCode radix);

// The number of characters "0" to "9" in a text.
uint8_t CountDecimalDigits(std::string_view text);

}  // namespace ovalith
