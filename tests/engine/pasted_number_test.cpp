// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as programmers paste them into the entry line, read for each radix.
#include "core/pasted_number.h"
#include "core/display_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ovalith {
namespace {

struct NotationCase {
  RadixCode radix;
  const char* text;
  std::optional<Extended> value;  // nothing: the text cannot be read
};

std::string RadixName(RadixCode radix) { return RadixCaption(radix); }

TEST(PastedNumber, NotationsAndRadixesGiveTheirValueOrARefusal) {
  constexpr RadixCode kHex = RadixCode::Hex, kDec = RadixCode::Dec, kBin = RadixCode::Bin, kOct = RadixCode::Oct;
  const std::optional<Extended> refused;
  const NotationCase cases[] = {
      // A radix of their own, in every radix.
      {kHex, "0x1F", 31},
      {kHex, "0X1f", 31},
      {kHex, "0b1010", 0xB1010},  // in hexadecimal "0B..." is the tape's own padded text
      {kHex, "0B10", 0xB10},
      {kHex, "0B11 0000", 0xB110000},
      {kHex, "0o17", 15},
      {kDec, "0x1F", 31},
      {kDec, "0b1010", 10},
      {kDec, "0o17", 15},
      {kDec, "1Fh", 31},
      {kBin, "0x1F", 31},
      {kOct, "0b1010", 10},
      {kBin, "1FH", 31},
      {kDec, "0xFFFFFFFF", -1},  // a 32-bit pattern, as the line shows it
      {kDec, "-0x1F", -31},
      {kDec, "0x_1F", refused},
      {kDec, "0x", refused},
      {kDec, "0x1G", refused},
      {kDec, "0o18", refused},
      {kDec, "0x1FFFFFFFF", refused},  // beyond 32 bits
      {kDec, "0x1Fh", refused},
      // The current radix: digits, its own suffix, blanks or "_" between digits, a minus.
      {kHex, "1F", 31},
      {kHex, "BEEF", 0xBEEF},
      {kHex, "1Fh", 31},
      {kHex, "1Fx", 31},
      {kHex, "1FX", 31},
      {kHex, "1Fb", 0x1FB},         // b is a hexadecimal digit
      {kHex, "0B 1010x", 0xB1010},  // the line's own text, not a binary number
      {kHex, "FFFF FFFF", -1},
      {kHex, "ffff_ffff", -1},
      {kHex, "DE AD  BE_EF", static_cast<Extended>(static_cast<int32_t>(0xDEADBEEF))},
      {kHex, "-1F", -31},
      {kHex, "-80000000", -2147483648.0L},
      {kHex, " \t1F\r\n", 31},
      {kHex, "-80000001", refused},
      {kHex, "1 0000 0000", refused},
      {kHex, "1F_", refused},
      {kHex, "_1F", refused},
      {kHex, "1F x", refused},
      {kHex, "--1F", refused},
      {kHex, "- 1F", refused},
      {kHex, "-", refused},
      {kHex, "", refused},
      {kHex, "x", refused},
      {kHex, "h", refused},
      {kHex, "12G4x", refused},
      {kHex, "4x,", refused},     // a shown fraction is no whole number
      {kHex, "1F\xF8", refused},  // another radix's suffix
      {kHex, "1,234", refused},
      {kHex, "\xBB 05 ", refused},  // a tape line
      {kBin, "1010b", 10},
      {kBin, "1010", 10},
      {kBin, "1010 0101", 0xA5},
      {kBin, "-101b", -5},
      {kBin, "1111 1111 1111 1111 1111 1111 1111 1111b", -1},
      {kBin, "102", refused},
      {kBin, "1010x", refused},
      {kBin, "1 0000 0000 0000 0000 0000 0000 0000 0000b", refused},
      {kOct, "17\xF8", 15},
      {kOct, "17", 15},
      {kOct, "377 7777 7777", -1},
      {kOct, "18", refused},
      {kOct, "17x", refused},
      {kOct, "477 7777 7777", refused},
      // Decimal: the line's own texts, the grouping the program shows, separators.
      {kDec, "12.5", 12.5L},
      {kDec, "-7", -7},
      {kDec, "+7", 7},
      {kDec, "1e5", 1e5L},
      {kDec, "1.2345678901E11", 123456789010.0L},
      {kDec, "1,234,567.50", 1234567.5L},
      {kDec, "-1,234.00", -1234},
      {kDec, "1,234.", 1234},
      {kDec, "999,999", 999999},
      {kDec, "1 000 000", 1000000},
      {kDec, "1_000.2_5", 1000.25L},
      {kDec, " 42\n", 42},
      {kDec, "1,23", refused},
      {kDec, "1,2345", refused},
      {kDec, "1234,567", refused},
      {kDec, ",123", refused},
      {kDec, "1,234,", refused},
      {kDec, "1,234 567", refused},
      {kDec, "1.2.3", refused},
      {kDec, "1e", refused},
      {kDec, "FF", refused},
      {kDec, "1Fx", refused},
      {kDec, "1e99999", refused},  // beyond the extended range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(RadixName(c.radix) + ": '" + c.text + "'");
    const auto read = TryReadPastedNumber(c.text, c.radix);
    ASSERT_EQ(read.has_value(), c.value.has_value());
    if (read) {
      EXPECT_EQ(read->value, *c.value);
    }
  }
}

// In decimal the entry line holds the number as text that further digits
// extend: the plain decimal text of what was read.
TEST(PastedNumber, DecimalTextIsPlainAndReadsBackTheSameValue) {
  const struct {
    const char* text;
    const char* decimalText;
  } cases[] = {
      {"0x1F", "31"},        {"-0b101", "-5"},         {"1,234,567.50", "1234567.50"},
      {"-1,234.", "-1234."}, {"1 000 000", "1000000"}, {"1_000.2_5", "1000.25"},
      {"12.5", "12.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = TryReadPastedNumber(c.text, RadixCode::Dec);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->decimalText, c.decimalText);
  }
}

}  // namespace
}  // namespace ovalith
