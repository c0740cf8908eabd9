// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/display_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/key_script.h"

namespace ovalith {
namespace {

// Checks the texts that numbers become on the calculator's entry line, and how the calculator puts
// them there. The tables first call the formatting, padding and digit-counting functions directly;
// a number goes through formatting first, and the padding works on the finished text, suffix and
// fraction mark included. The last tests drive a Calculator through KeyScript and its own methods,
// then read the result from state(). No test leaves anything behind for another, so they may run
// in any order.
struct DecimalCase {
  Extended x;
  int places;
  const char* text;
};

// At most eleven significant digits are shown, whatever the places ask for. 1234567890.125 has ten
// whole digits, so one decimal survives and a zero fills the second place: "1,234,567,890.10".
// When the rounded whole part needs twelve digits the text turns to exponent form, without
// trailing zeros: 99999999999.4 still fits, while 99999999999.5 rounds up to "1E11".
TEST(FormatDecimal, ExampleTable) {
  const std::vector<DecimalCase> cases = {
      {0, 2, "0.00"},
      {0, 0, "0"},
      {7, 2, "7.00"},
      {-7, 2, "-7.00"},
      {1000, 0, "1,000"},
      {1234567.891L, 2, "1,234,567.89"},
      {-1234567.891L, 2, "-1,234,567.89"},
      {0.004L, 2, "0.00"},
      {-0.004L, 2, "0.00"},
      {0.125L, 2, "0.13"},
      {2.5L, 0, "3"},
      {-0.5L, 0, "-1"},
      {3.14159L, 4, "3.1416"},
      {0.0000001L, 9, "0.000000100"},
      {12345678901.0L, 2, "12,345,678,901.00"},
      {1234567890.125L, 2, "1,234,567,890.10"},
      {99999999999.4L, 0, "99,999,999,999"},
      {99999999999.5L, 0, "1E11"},
      {123456789012.0L, 2, "1.2345678901E11"},
      {-5e20L, 3, "-5E20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDecimal(c.x, c.places), c.text) << "x=" << static_cast<double>(c.x) << " D=" << c.places;
  }
}

TEST(FormatDecimal, EdgeCases) {
  const std::vector<DecimalCase> cases = {
      {42, 0, "42"},         // no decimal point at D = 0
      {-0.004L, 2, "0.00"},  // rounds to zero: no minus sign
      {-0.0L, 2, "0.00"},    // negative zero is zero
      {-0.4L, 0, "0"},
      {0.5L, 0, "1"},  // halves go away from zero
      {0.05L, 1, "0.1"},
      {-0.05L, 1, "-0.1"},
      {0.0049L, 2, "0.00"},    // n = 0, next digit below 5
      {0.0051L, 2, "0.01"},    // n = 0, carry makes the single digit "1"
      {0.000051L, 2, "0.00"},  // n < 0 counts as zero
      {9.999L, 2, "10.00"},    // carry through the whole digit string
      {999999.9999L, 3, "1,000,000.000"},
      {99999999999.0L, 0, "99,999,999,999"},
      {99999999999.0L, 9, "99,999,999,999.000000000"},  // eleven digits leave no room for decimals
      {1e11L, 0, "1E11"},
      {-1.5e15L, 2, "-1.5E15"},
      {100000000000.0L, 5, "1E11"},
      {12345678901234.0L, 2, "1.2345678901E13"},
      {1e-20L, 9, "0.000000000"},
      {123.456L, 9, "123.456000000"},
      {1234.5L, 0, "1,235"},
      {123456.0L, 0, "123,456"},
      {1234567.0L, 1, "1,234,567.0"},
      {0.1L, 9, "0.100000000"},
      {1.0L / 3, 9, "0.333333333"},
      {2.0L / 3, 9, "0.666666667"},
      {1e300L, 2, "1E300"},
      {1e4000L, 2, "1E4000"},
      {1e-4000L, 2, "0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDecimal(c.x, c.places), c.text) << "x=" << static_cast<double>(c.x) << " D=" << c.places;
  }
}

TEST(FormatDecimal, FullRangeOfFiniteValuesGivesText) {
  // The largest magnitudes, the smallest normal value and the smallest subnormal ones, where
  // scaling by a power of ten could most easily overflow or reach zero.
  const Extended extremes[] = {std::numeric_limits<Extended>::max(), -std::numeric_limits<Extended>::max(),
                               std::numeric_limits<Extended>::min(), std::numeric_limits<Extended>::denorm_min(),
                               -std::numeric_limits<Extended>::denorm_min()};
  for (Extended x : extremes) {
    for (int d = 0; d <= 9; ++d) EXPECT_FALSE(FormatDecimal(x, d).empty());
  }
  // This text holds only where Extended reaches about 1.19E4932; a 64-bit double ends near
  // 1.8E308. The digits go on 1.18973149535..., so the eleventh rounds up from 3 to 4.
  EXPECT_EQ(FormatDecimal(std::numeric_limits<Extended>::max(), 2), "1.1897314954E4932");
  EXPECT_EQ(FormatDecimal(-std::numeric_limits<Extended>::denorm_min(), 9), "0.000000000");
}

// One value with its text in each radix. The byte \xF8 ends an octal text as x and b end the
// others. A hex escape takes in every hex digit that follows it, so only a character such as the
// comma may stand directly behind it in the literal.
struct RadixCase {
  Extended x;
  const char* hex;
  const char* oct;
  const char* bin;
};

// Negative numbers show as 32-bit two's complement, and a comma after the suffix says that a
// fraction was rounded away. So -2.5 rounds to -3, which is FFFF FFFD, and gets the comma.
// 4294967295 is not shown as FFFF FFFF: it lies above the signed range and is clamped to 7FFF
// FFFF.
TEST(FormatInRadix, ExampleTable) {
  const std::vector<RadixCase> cases = {
      {0, "0x", "0\xF8", "0b"},
      {255, "FFx", "377\xF8", "1111 1111b"},
      {4095, "FFFx", "7777\xF8", "1111 1111 1111b"},
      {74565, "1 2345x", "22 1505\xF8", "1 0010 0011 0100 0101b"},
      {-1, "FFFF FFFFx", "377 7777 7777\xF8", "1111 1111 1111 1111 1111 1111 1111 1111b"},
      {3.5L, "4x,", "4\xF8,", "100b,"},
      {-2.5L, "FFFF FFFDx,", "377 7777 7775\xF8,", "1111 1111 1111 1111 1111 1111 1111 1101b,"},
      {0.4L, "0x,", "0\xF8,", "0b,"},
      {4294967295.0L, "7FFF FFFFx", "177 7777 7777\xF8", "111 1111 1111 1111 1111 1111 1111 1111b"},
      {-1e12L, "8000 0000x", "200 0000 0000\xF8", "1000 0000 0000 0000 0000 0000 0000 0000b"},
  };
  for (const auto& c : cases) {
    const double shown = static_cast<double>(c.x);
    EXPECT_EQ(FormatInRadix(c.x, RadixCode::Hex, 2), c.hex) << shown;
    EXPECT_EQ(FormatInRadix(c.x, RadixCode::Oct, 2), c.oct) << shown;
    EXPECT_EQ(FormatInRadix(c.x, RadixCode::Bin, 2), c.bin) << shown;
  }
}

// The order is clamp, then test for a fraction, then round. 2147483647.5 is clamped to a whole
// number and gets no comma, but 2147483646.5 is within range, so it rounds to the same digits and
// keeps the comma. The mark depends on the value before rounding: 1e-4000 shows "0x," where
// negative zero shows "0x".
TEST(FormatInRadix, EdgeCases) {
  struct Case {
    Extended x;
    RadixCode radix;
    const char* text;
  };
  const std::vector<Case> cases = {
      // Saturation: whole after clamping, so no fraction mark.
      {2147483647.0L, RadixCode::Hex, "7FFF FFFFx"},
      {2147483647.5L, RadixCode::Hex, "7FFF FFFFx"},
      {1e300L, RadixCode::Hex, "7FFF FFFFx"},
      {std::numeric_limits<Extended>::infinity(), RadixCode::Hex, "7FFF FFFFx"},
      {-2147483648.0L, RadixCode::Hex, "8000 0000x"},
      {-2147483648.5L, RadixCode::Hex, "8000 0000x"},
      {-1e300L, RadixCode::Hex, "8000 0000x"},
      {-std::numeric_limits<Extended>::infinity(), RadixCode::Hex, "8000 0000x"},
      // Near the clamp, halves still go away from zero.
      {2147483646.5L, RadixCode::Hex, "7FFF FFFFx,"},
      {-2147483647.5L, RadixCode::Hex, "8000 0000x,"},
      {-256, RadixCode::Hex, "FFFF FF00x"},
      {0.4L, RadixCode::Hex, "0x,"},
      {-0.4L, RadixCode::Hex, "0x,"},
      {0.5L, RadixCode::Hex, "1x,"},
      {-0.5L, RadixCode::Hex, "FFFF FFFFx,"},
      {-0.0L, RadixCode::Hex, "0x"},
      {1e-4000L, RadixCode::Hex, "0x,"},
      {65535, RadixCode::Hex, "FFFFx"},
      {65536, RadixCode::Hex, "1 0000x"},
      {10, RadixCode::Hex, "Ax"},
      {171, RadixCode::Hex, "ABx"},
      // Any radix code other than 0, 1 and 2 shows hexadecimal.
      {255, static_cast<RadixCode>(4), "FFx"},
      {255, static_cast<RadixCode>(200), "FFx"},
      // Decimal goes through the decimal text with the given places.
      {1234.5L, RadixCode::Dec, "1,234.50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatInRadix(c.x, c.radix, 2), c.text) << static_cast<double>(c.x) << " radix " << int(c.radix);
  }
}

struct PadCase {
  RadixCode radix;
  const char* before;
  const char* after;
};

// Hex and octal gain one leading zero when the count of non-blank characters is even, and that
// count includes the suffix and the comma. "FFFx" has four and becomes "0FFFx"; "FFx" has three
// and stays; "FFx," has four and becomes "0FFx,". Binary picks its zeros by the same count, so
// "11b," gets the five zeros that "101b" gets and ends with seven digits.
TEST(PadDisplayText, ExampleTable) {
  const std::vector<PadCase> cases = {
      {RadixCode::Hex, "0x", "00x"},
      {RadixCode::Hex, "FFx", "FFx"},
      {RadixCode::Hex, "FFFx", "0FFFx"},
      {RadixCode::Hex, "1 2345x", "01 2345x"},
      {RadixCode::Hex, "123 4567x", "0123 4567x"},
      {RadixCode::Hex, "FFFF FFFFx", "FFFF FFFFx"},
      {RadixCode::Hex, "FFx,", "0FFx,"},
      {RadixCode::Oct, "7\xF8", "07\xF8"},
      {RadixCode::Oct, "377\xF8", "0377\xF8"},
      {RadixCode::Oct, "17 7777\xF8", "17 7777\xF8"},
      {RadixCode::Oct, "1 2345 6701\xF8", "1 2345 6701\xF8"},
      {RadixCode::Bin, "0b", "0000 0000b"},
      {RadixCode::Bin, "101b", "0000 0101b"},
      {RadixCode::Bin, "1 0101b", "0001 0101b"},
      {RadixCode::Bin, "1111 1111b", "1111 1111b"},
      {RadixCode::Bin, "1111 1111 1111b", "0000 1111 1111 1111b"},
      {RadixCode::Bin, "1 0010 0011 0100 0101b", "0000 0001 0010 0011 0100 0101b"},
      {RadixCode::Bin, "1 0000 0000 0000 0000 0000 0000b", "1 0000 0000 0000 0000 0000 0000b"},
      {RadixCode::Bin, "11b,", "0000 011b,"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadDisplayText(c.before, c.radix), c.after) << RadixCaption(c.radix) << " '" << c.before << "'";
  }
}

// Only the empty hex and octal texts change here. The length limit counts blanks too: "1234
// 5678x," has ten non-blank characters but is eleven long, so it stays, while "123 4567x" in the
// table above, nine long, is padded.
TEST(PadDisplayText, DecimalAndOddTexts) {
  const std::vector<PadCase> cases = {
      {RadixCode::Dec, "1,234.00", "1,234.00"},
      {RadixCode::Dec, "0", "0"},
      {RadixCode::Hex, "", "0"},  // empty: length 0 is even and short
      {RadixCode::Oct, "", "0"},
      {RadixCode::Bin, "", ""},  // no template for N = 0
      {RadixCode::Bin, "     ", "     "},
      {RadixCode::Hex, "12345678x", "12345678x"},      // nine non-blank characters: odd
      {RadixCode::Hex, "1234 5678x,", "1234 5678x,"},  // even, but eleven characters long
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadDisplayText(c.before, c.radix), c.after) << RadixCaption(c.radix) << " '" << c.before << "'";
  }
  // Twenty-six non-blank characters or more: unchanged.
  const std::string long26 = "10 0000 0000 0000 0000 0000 0000b";
  EXPECT_EQ(PadDisplayText(long26, RadixCode::Bin), long26);
}

// Every binary template, on the texts FormatInRadix makes for 1 to 32 digits:
// 1 to 24 digits widen to 8, 16 or 24 digits; 25 or more stay as they are.
TEST(PadDisplayText, BinaryTemplatesOnFormattedValues) {
  for (int bits = 1; bits <= 32; ++bits) {
    // Two to the power bits - 1 is a one followed by zeros, exactly that many binary digits. For
    // 32 digits that would be 2147483648, which is clamped to 31 ones, so -1 stands in with its 32
    // ones.
    const Extended value = bits == 32 ? -1.0L : std::ldexp(1.0L, bits - 1);
    const std::string shown = FormatInRadix(value, RadixCode::Bin, 2);
    const int width = bits <= 8 ? 8 : bits <= 16 ? 16 : bits <= 24 ? 24 : bits;
    // Builds the expected text without the code under test: the padding zeros, the leading one,
    // then the value's other digits. For 5 digits the width is 8, which gives "000", "1" and
    // "0000".
    std::string digits(static_cast<size_t>(width - bits), '0');
    digits += "1";
    digits.append(static_cast<size_t>(bits - 1), bits == 32 ? '1' : '0');
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
      // Groups of four are counted from the right, so a blank goes in wherever a multiple of four
      // digits is still to come. With 25 digits the first blank follows the first digit; the test
      // on i keeps a blank from opening the text.
      if (i > 0 && (digits.size() - i) % 4 == 0) grouped.push_back(' ');
      grouped.push_back(digits[i]);
    }
    EXPECT_EQ(PadDisplayText(shown, RadixCode::Bin), grouped + "b") << bits << " digits";
  }
}

// The calculator pads again at every activation, so padding must settle after one pass. The added
// zero makes the count odd: "0FFFx" has five non-blank characters and is left alone.
TEST(PadDisplayText, TwiceStaysPadded) {
  const std::string once = PadDisplayText("FFFx", RadixCode::Hex);
  EXPECT_EQ(once, "0FFFx");
  EXPECT_EQ(PadDisplayText(once, RadixCode::Hex), "0FFFx");
  const std::string bin = PadDisplayText("101b", RadixCode::Bin);
  EXPECT_EQ(PadDisplayText(bin, RadixCode::Bin), "0000 0101b");
}

// Digits of an exponent count as well, so "1.2345678901E11" gives 11 + 2 = 13, while hex letters
// do not. The characters / and : sit just before 0 and just after 9 in ASCII and catch a range
// that is one too wide.
TEST(CountDecimalDigits, CountsOnlyDigits) {
  EXPECT_EQ(CountDecimalDigits(""), 0);
  EXPECT_EQ(CountDecimalDigits("-1,234,567.89"), 9);
  EXPECT_EQ(CountDecimalDigits("1.2345678901E11"), 13);
  EXPECT_EQ(CountDecimalDigits("FFFF FFFDx,"), 0);
  EXPECT_EQ(CountDecimalDigits("1 2345x"), 5);
  EXPECT_EQ(CountDecimalDigits("377 7777 7775\xF8,"), 11);
  EXPECT_EQ(CountDecimalDigits("0123456789/:"), 10);
  EXPECT_EQ(CountDecimalDigits(std::string(255, '7')), 255);
}

// The calculator's display steps, on a new calculator (decimal, two places
// in the spin box but none in force yet).
TEST(CalculatorDisplay, PlacesComeFromDecimalPlaces) {
  Calculator calc;
  testing::KeyScript(calc).KeyValue(1234.5678L);
  for (int v = 0; v <= 9; ++v) {
    calc.SetDecimalPlaces(v);
    // An exact comparison: it holds only if the calculator divides in Extended too, since most
    // tenths have no exact binary form and a quotient taken in double would differ.
    ASSERT_EQ(calc.state().PlacesInTenths, static_cast<Extended>(v) / 10);
    EXPECT_EQ(calc.state().EntryLineText, FormatDecimal(calc.state().X, v));
  }
}

TEST(CalculatorDisplay, SpinChangeInHexRemovesPadding) {
  Calculator calc;
  testing::KeyScript(calc).Play("HEX");
  ASSERT_EQ(calc.state().EntryLineText, "00x");
  calc.CompanionLineTyped("keep");
  calc.SetDecimalPlaces(0);
  // The padding comes from the radix key; a change of places formats the value afresh and does not
  // pad it.
  EXPECT_EQ(calc.state().EntryLineText, "0x");
  EXPECT_EQ(calc.state().PlacesInTenths, 0);
  EXPECT_EQ(calc.state().CompanionLineText, "keep");  // emptied only for v > 0
}

TEST(CalculatorDisplay, SpinChangeInDecimalShowsNewPlaces) {
  Calculator calc;
  testing::KeyScript(calc).KeyValue(3.14159L);
  // Gives the companion line a text, so that its emptying by the next call can be seen.
  calc.CompanionLineTyped("3");
  calc.SetDecimalPlaces(4);
  EXPECT_EQ(calc.state().ChosenPlaces, 4);
  EXPECT_EQ(calc.state().EntryLineText, "3.1416");
  EXPECT_EQ(calc.state().CompanionLineText, "");
  calc.SetDecimalPlaces(0);
  EXPECT_EQ(calc.state().EntryLineText, "3");
}

// The activation pads the entry line in the radix (a hand-typed text too)
// and takes the focus off the keys.
TEST(CalculatorDisplay, ActivationPadsInTheRadixAndClearsFocus) {
  Calculator calc;
  testing::KeyScript(calc).Play("HEX F F F");
  // Replaces the entry text with an unpadded one, so that the activation has something to pad.
  calc.EntryLineTyped("FFFx");
  // Takes any request the keys may have left, so that the one checked below comes from the
  // activation.
  calc.TakeFocusRequest();
  calc.WindowActivated();
  EXPECT_EQ(calc.state().EntryLineText, "0FFFx");
  EXPECT_EQ(calc.state().focusRequest, FocusRequest::ClearFocus);
  calc.WindowActivated();
  EXPECT_EQ(calc.state().EntryLineText, "0FFFx");

  // In decimal only the focus changes.
  Calculator dec;
  dec.EntryLineTyped("12");
  dec.WindowActivated();
  EXPECT_EQ(dec.state().EntryLineText, "12");
  EXPECT_EQ(dec.state().focusRequest, FocusRequest::ClearFocus);
}

}  // namespace
}  // namespace ovalith
