// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/display_format.h"
#include "core/extended.h"

namespace ovalith {

// Exact, locale-independent readers of the texts the calculator reads back.
// Each returns nothing for text it cannot read; none ever throws or crashes.

// A decimal number: optional "+"/"-", digits with at most one ".", optional
// exponent "e"/"E" with optional sign and digits. No grouping commas. With
// allowBlanks, blanks before and after the number are skipped. A value too
// large for the extended format cannot be read; a tiny one reads as near zero.
std::optional<Extended> TryReadDecimal(std::string_view text, bool allowBlanks = false);

// A signed 32-bit integer: leading blanks, an optional sign, then decimal
// digits, or "$" and hexadecimal digits (a 32-bit pattern, "$FFFFFFFF" is -1).
std::optional<int32_t> TryReadInt32(std::string_view text);

// Hexadecimal digits only, at most eight significant ones, as a signed 32-bit
// pattern: "FFFFFFFF" is -1, "80000000" is -2147483648.
std::optional<int32_t> TryReadHexPattern32(std::string_view digits);

// The hexadecimal digits of `text`, in order; everything else dropped.
std::string KeepHexDigits(std::string_view text);

// The companion line's text for an entry text: a hexadecimal one ("FFx")
// as a signed decimal 32-bit value, a decimal one as its 32-bit pattern in
// hexadecimal with an even number of digits ("0Ax"). Binary and octal texts,
// an entry line that shows a decimal point, and a text that cannot be
// converted (two grouping commas, scientific form, beyond 32 bits, typed by
// hand) give an empty line rather than a stale number.
std::string CompanionText(std::string_view text, bool entryHasPoint);

// The entry line as binary, octal or hexadecimal show it: digits of the
// radix, blanks between groups, then optionally the radix's suffix ("b",
// "\xF8", "x" or "X"), read as a 32-bit two's complement pattern, the form the
// line shows ("FFFF FFFFx" is -1). More than 32 bits of digits, a fraction
// mark "," or any other character cannot be read.
std::optional<int32_t> TryReadRadixPattern32(std::string_view text, RadixCode radix);

// x written in the general format with 15 significant digits ("255", "2.5",
// "1E20") and that text read as a signed 32-bit integer.
std::optional<int32_t> TryReadGeneral15AsInt32(Extended x);

// The throwing forms the handlers use: a failed read ends the handler.
Extended ReadDecimal(std::string_view text, bool allowBlanks = false);
int32_t ReadInt32(std::string_view text);

// |x| rounded to `count` significant decimal digits: x = 0.d1 d2 ... * 10^exponent
// with d1 != 0. For x == 0 the digits are all "0" and the exponent is 0.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
  bool negative = false;
};
DecimalDigits SignificantDigits(Extended x, int count);

}  // namespace ovalith
