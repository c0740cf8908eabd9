// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ovalith {
namespace {

// Checks the readers that turn text into an Extended or a 32-bit integer, and the function that
// turns an Extended back into decimal digits. Most tests loop over a table of inputs with the
// result each must give. The Try forms report a refusal as an empty optional, while ReadDecimal
// and ReadInt32 throw CalcError for the same text, so several loops run both forms on one input.
// BadForAll supplies the texts that all of the readers must refuse.
TEST(TryReadDecimal, ReadsTheDecimalGrammar) {
  struct Case {
    const char* text;
    Extended value;
  } cases[] = {
      {"1", 1},
      {"-1.5", -1.5L},
      {"+2e3", 2000},
      {"1.", 1},
      {".5", 0.5L},
      {"1E-5", 1e-5L},
      {"0.1", 0.1L},
      {"-0", 0},
      {"007", 7},
      {"1e+2", 100},
      {"123456789012345678901234567890", 123456789012345678901234567890.0L},
      {"1.18973149535723176502e4932", std::numeric_limits<Extended>::max()},
  };
  for (const auto& c : cases) {
    const auto v = TryReadDecimal(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    // The comparison is exact on purpose: the reader must round to the same Extended as the
    // compiler does for the literal. A detour through double would already fail on 0.1, because
    // 0.1L keeps more digits.
    EXPECT_EQ(*v, c.value) << c.text;
    EXPECT_EQ(ReadDecimal(c.text), c.value) << c.text;
  }
  // Negative zero compares equal to 0, so the table row cannot tell whether the sign was kept.
  // Only signbit shows it.
  EXPECT_TRUE(std::signbit(*TryReadDecimal("-0")));
}

TEST(TryReadDecimal, BlanksAroundOnlyWhenAllowed) {
  for (const char* text : {" 1.5", "1.5 ", "  1.5   "}) {
    EXPECT_EQ(TryReadDecimal(text, true), std::optional<Extended>(1.5L)) << "'" << text << "'";
    EXPECT_EQ(TryReadDecimal(text, false), std::nullopt) << "'" << text << "'";
  }
  // The flag covers spaces at the two ends only. A space between digits, a text of nothing but
  // spaces and a leading tab stay refused.
  EXPECT_EQ(TryReadDecimal("1 5", true), std::nullopt);
  EXPECT_EQ(TryReadDecimal("   ", true), std::nullopt);
  EXPECT_EQ(TryReadDecimal("\t1", true), std::nullopt);
}

TEST(TryReadDecimal, TinyValuesReadAsNearZero) {
  // Underflow is not an error: the result is a present value equal to zero. Overflow is treated
  // differently, since 1e99999 is refused in RejectIncompleteExponents.
  const auto v = TryReadDecimal("1e-99999");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(*v, 0);
  // Length alone must not cause a refusal. The 10000 zeros add nothing to the value, whether they
  // stand after the point, alone or in front of 12.5.
  EXPECT_EQ(TryReadDecimal("0." + std::string(10000, '0') + "1"), std::optional<Extended>(0));
  EXPECT_EQ(TryReadDecimal(std::string(10000, '0')), std::optional<Extended>(0));
  EXPECT_EQ(TryReadDecimal(std::string(10000, '0') + "12.5"), std::optional<Extended>(12.5L));
}

// Texts that none of the readers accept; each must say so, not crash.
std::vector<std::string> BadForAll() {
  // The two entries with a NUL give their length of 2, as a plain literal would end at the NUL. A
  // reader that stops there would take "1\0" for 1. The long runs of digits exceed the range of
  // every reader.
  std::vector<std::string> bad = {
      "",
      "-",
      "+",
      ".",
      "$",
      "1e+",
      "1,234",
      "1.2.3",
      "--1",
      "1 e5",
      "inf",
      "-inf",
      "infinity",
      "nan",
      "NaN",
      "0x10",
      std::string("\0"
                  "1",
                  2),
      std::string("1\0", 2),
      "1\t",
      std::string(10000, '9'),
      std::string(5000, '1') + "e99999",
  };
  std::string mixed;
  // Each byte from 0x80 to 0xFF is tried alone, after a digit and before one. Where char is signed
  // these bytes are negative, which functions such as isdigit cannot take without a cast to
  // unsigned char. In mixed, each is followed by a digit, for example 0x80 (128) by '8'.
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char c = static_cast<char>(b);
    bad.push_back(std::string(1, c));
    bad.push_back(std::string("1") + c);
    bad.push_back(c + std::string("1"));
    mixed.push_back(c);
    mixed.push_back(static_cast<char>('0' + b % 10));
  }
  bad.push_back(mixed);
  // The literal is split because a hex escape takes in all hex digits that follow it: unsplit, the
  // 34 would become part of the escape.
  bad.push_back(
      "12\xA0"
      "34");  // no-break space
  bad.push_back(
      "1\xB7"
      "5");               // middle dot
  bad.push_back("\xF8");  // the octal suffix
  return bad;
}

TEST(Readers, RejectBadInput) {
  for (const std::string& text : BadForAll()) {
    EXPECT_EQ(TryReadDecimal(text), std::nullopt) << "'" << text << "'";
    EXPECT_EQ(TryReadDecimal(text, true), std::nullopt) << "'" << text << "'";
    EXPECT_EQ(TryReadInt32(text), std::nullopt) << "'" << text << "'";
    EXPECT_EQ(TryReadHexPattern32(text), std::nullopt) << "'" << text << "'";
    EXPECT_THROW(ReadDecimal(text), CalcError) << "'" << text << "'";
    EXPECT_THROW(ReadInt32(text), CalcError) << "'" << text << "'";
  }
}

// Hexadecimal digits that are no decimal number.
TEST(Readers, RejectIncompleteExponents) {
  // Two kinds of refusal are mixed here. "e5", "1e" and "1E" lack digits on one side of the e,
  // while the others are well formed but too large. The largest Extended is about 1.19e4932, so
  // 1e4933 lies just past the end.
  for (const char* text : {"e5", "1e", "1E", "1e99999", "-1e99999", "1e4933"}) {
    EXPECT_EQ(TryReadDecimal(text), std::nullopt) << text;
    EXPECT_EQ(TryReadInt32(text), std::nullopt) << text;
  }
  EXPECT_EQ(TryReadHexPattern32("1e"), std::optional<int32_t>(0x1E));
}

TEST(Readers, ThrowingFormsReportConversion) {
  try {
    // If nothing is thrown, FAIL records the failure and leaves the test at once. An exception of
    // another type is not caught here and fails the test too.
    ReadInt32("12a");
    FAIL() << "no error";
  } catch (const CalcError& e) {
    EXPECT_EQ(e.kind(), CalcError::Kind::Conversion);
  }
  try {
    ReadDecimal("1,5");
    FAIL() << "no error";
  } catch (const CalcError& e) {
    EXPECT_EQ(e.kind(), CalcError::Kind::Conversion);
  }
}

// Dollar texts are read as 32-bit patterns, so $FFFFFFFF is -1 and $80000000 is INT32_MIN. Leading
// zeros do not count towards the eight digits, which is why the nine digits of $000000001 pass.
TEST(TryReadInt32, ReadsDecimalAndDollarHex) {
  struct Case {
    std::string text;
    int32_t value;
  } cases[] = {
      {"123", 123},
      {" -5", -5},
      {"   +7", 7},
      {"0", 0},
      {"$FF", 255},
      {"$ff", 255},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$000000001", 1},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {std::string(10000, '0'), 0},
      {std::string(10000, '0') + "42", 42},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryReadInt32(c.text), std::optional<int32_t>(c.value)) << "'" << c.text.substr(0, 20) << "'";
    EXPECT_EQ(ReadInt32(c.text), c.value);
  }
}

TEST(TryReadInt32, RejectsOutOfRangeAndMalformed) {
  // The limits are tested one step outside the range on both sides. Blanks are accepted in front
  // of a number but not behind it or after its sign, so "5 " and "- 5" fail although " -5" is
  // read.
  for (const std::string text : {"2147483648", "-2147483649", "99999999999999999999", "$123456789", "$100000000", "$",
                                 "$G", "1.0", "1e3", "5 ", "- 5", "+-5", "$-1", "0x10"}) {
    EXPECT_EQ(TryReadInt32(text), std::nullopt) << "'" << text << "'";
    EXPECT_THROW(ReadInt32(text), CalcError) << "'" << text << "'";
  }
  EXPECT_EQ(TryReadInt32(std::string(10000, '1')), std::nullopt);
}

// Takes the digits without a dollar sign, a minus or blanks. The limit is eight digits after
// leading zeros: 10000 zeros and FFFFFFFF give -1, while 100000000 is refused.
TEST(TryReadHexPattern32, EightSignificantDigitsAsPattern) {
  struct Case {
    std::string text;
    std::optional<int32_t> value;
  } cases[] = {
      {"FFFFFFFF", -1},
      {"80000000", INT32_MIN},
      {"7FFFFFFF", INT32_MAX},
      {"000000001", 1},
      {std::string(10000, '0') + "FFFFFFFF", -1},
      {"0", 0},
      {"A", 10},
      {"123456789", std::nullopt},
      {"100000000", std::nullopt},
      {std::string(10000, 'F'), std::nullopt},
      {"FF FF", std::nullopt},
      {" FF", std::nullopt},
      {"-1", std::nullopt},
      {"FFx", std::nullopt},
      {"G", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryReadHexPattern32(c.text), c.value) << "'" << c.text.substr(0, 20) << "'";
  }
}

// The value is first rounded to 15 significant digits and must then be whole and within int32_t.
// 255.0000000000001 needs 16 digits and becomes 255, but 255.000000000001 fits in 15 and keeps its
// fraction. The digits are significant ones, not decimal places, so 1e-20 does not turn into 0.
TEST(TryReadGeneral15AsInt32, WholeNumbersInTheGeneralFormat) {
  struct Case {
    Extended x;
    std::optional<int32_t> value;
  } cases[] = {
      {255, 255},
      {2.5L, std::nullopt},
      {255.0000000000001L, 255},  // beyond 15 significant digits
      {255.000000000001L, std::nullopt},
      {0.99999999999999999L, 1},
      {2147483647, INT32_MAX},
      {2147483647.0000001L, INT32_MAX},
      {2147483648.0L, std::nullopt},
      {-2147483648.0L, INT32_MIN},
      {-2147483649.0L, std::nullopt},
      {-2147483648.4L, std::nullopt},
      {1e20L, std::nullopt},
      {1e15L, std::nullopt},
      {-0.0L, 0},
      {0, 0},
      {-7, -7},
      {1e-20L, std::nullopt},
      {std::numeric_limits<Extended>::max(), std::nullopt},
      {std::numeric_limits<Extended>::denorm_min(), std::nullopt},
      {std::numeric_limits<Extended>::infinity(), std::nullopt},
      {-std::numeric_limits<Extended>::infinity(), std::nullopt},
      {std::numeric_limits<Extended>::quiet_NaN(), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryReadGeneral15AsInt32(c.x), c.value) << static_cast<double>(c.x);
  }
}

TEST(SignificantDigits, ExactlyRoundedDigits) {
  // The exponent places the point in front of the first digit: 0.004 is 0.400 times 10 to the
  // power -2. As 0.004 has no exact binary form, only the first three digits are checked.
  DecimalDigits d = SignificantDigits(0.004L, 18);
  EXPECT_EQ(d.exponent, -2);
  EXPECT_EQ(d.digits.substr(0, 3), "400");
  EXPECT_FALSE(d.negative);
  d = SignificantDigits(-1234567.891L, 11);
  EXPECT_EQ(d.digits, "12345678910");
  EXPECT_EQ(d.exponent, 7);
  EXPECT_TRUE(d.negative);
  // Rounding 999.9999 to five digits carries through all the nines to 1000.0, so the exponent must
  // grow from 3 to 4 along with the digits.
  d = SignificantDigits(999.9999L, 5);
  EXPECT_EQ(d.digits, "10000");
  EXPECT_EQ(d.exponent, 4);
  d = SignificantDigits(0, 18);
  EXPECT_EQ(d.digits, std::string(18, '0'));
  EXPECT_EQ(d.exponent, 0);
  // 2^64 = 18446744073709551616: the 19th digit decides.
  d = SignificantDigits(18446744073709551616.0L, 18);
  EXPECT_EQ(d.digits, "184467440737095516");
  EXPECT_EQ(d.exponent, 20);
}

}  // namespace
}  // namespace ovalith
