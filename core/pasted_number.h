// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/controls.h"
#include "core/extended.h"

namespace ovalith {

// A number typed or pasted into the entry line, read the way programmers
// write numbers, for the entry line in `radix`:
// - "0x1F"/"0X1f", "0b1010", "0o17" carry their own radix (in every radix);
//   so does a suffix "h" ("1Fh");
// - otherwise the digits are the current radix's, optionally followed by its
//   own suffix ("x" or "X", "b", "\xF8");
// - blanks or "_" may stand between two digits ("FFFF FFFF", "1010_0101");
// - a leading "-" negates;
// - in decimal, the decimal texts the line takes ("12.5", "1e5") and the
//   grouping commas the program shows ("1,234,567.00");
// - blanks, tabs and line ends around the number are ignored.
// Binary, octal and hexadecimal digits are a 32-bit pattern ("FFFFFFFF" is
// -1); with a minus they are a magnitude of at most 80000000 hexadecimal.
// Anything else, more than 32 bits, a decimal value beyond the extended
// range or a fraction outside decimal, cannot be read.
struct PastedNumber {
  Extended value = 0;
  // The value as the decimal entry line can hold and extend it ("1234.5",
  // "-31"): the text itself where it is already one.
  std::string decimalText;
};
std::optional<PastedNumber> TryReadPastedNumber(std::string_view text, RadixCode radix);

}  // namespace ovalith
