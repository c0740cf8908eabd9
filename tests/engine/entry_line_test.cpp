// Keying numbers: digits per radix with their limits, the point, sign and backspace.
#include <gtest/gtest.h>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

struct EntryCase {
  const char* radix;
  const char* keys;
  const char* editX;
  Extended x;
  EntryMode entryState;
};

TEST(EntryLine, KeySequencesBuildX) {
  const EntryCase cases[] = {
      {"DEC", "1 2", "12", 12, EntryMode::Keying},
      {"DEC", "1 2 3 4 5 6 7 8 9 0 1", "1234567890", 1234567890, EntryMode::Keying},  // no eleventh digit
      {"DEC", ". 1 2 3 4 5 6 7 8 9 0", "0.123456789", 0.123456789L, EntryMode::Keying},  // the leading 0 counts
      {"DEC", "1 A B F", "1", 1, EntryMode::Keying},
      {"DEC", "1 . 5", "1.5", 1.5L, EntryMode::Keying},
      {"DEC", "1 . 5 .", "15.", 1.5L, EntryMode::Keying},  // the point moves to the end; X waits for a digit
      {"DEC", "1 . 5 . 2", "15.2", 15.2L, EntryMode::Keying},
      {"DEC", "1 2 +/-", "-12", -12, EntryMode::Keying},
      {"DEC", "1 2 +/- +/-", "12", 12, EntryMode::Keying},
      {"DEC", "1 +/- BS", "-", 0, EntryMode::Keying},      // "-" cannot be read: X is zero, the text stays
      {"DEC", "1 2 3 BS", "12", 12, EntryMode::Keying},
      {"DEC", "1 BS", "0.00", 0, EntryMode::Replace},
      {"DEC", "0 +/- 5", "0.005", 0.005L, EntryMode::Keying},  // the formatted zero takes the digit
      {"BIN", "1 0 1", "0000 0101b", 5, EntryMode::Keying},
      {"BIN", "1 2 3 9 A F 0", "0000 0010b", 2, EntryMode::Keying},
      {"OCT", "7 7 7 7 7 7 7 7 7 7 7", "177 7777 7777\xF8", 8589934591.0L, EntryMode::Keying},
      {"OCT", "7 7 7 7 7 7 7 7 7 7 7 1", "177 7777 7777\xF8", 8589934591.0L, EntryMode::Keying},
      {"HEX", "1 2 3 4 5 6 7", "0123 4567x", 0x1234567, EntryMode::Keying},
      {"HEX", "1 2 3 4 5 6 7 8", "0123 4567x", 0x1234567, EntryMode::Keying},  // eight digits 0-9 shown
      {"HEX", "A B C D E F 1 2", "7FFF FFFFx", 2882400018.0L, EntryMode::Keying},
      {"HEX", "1 2 3 4 BS", "0123x", 0x123, EntryMode::Keying},
      {"DEC", "5 +/- BIN BS", "1111 1111 1111 1111 1111 1111 1111 1110b", -2, EntryMode::Lift},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.radix) + ": " + c.keys);
    Calculator calc = StartedCalculator(c.radix);
    KeyScript(calc).Play(c.keys);
    EXPECT_EQ(calc.state().EditXText, c.editX);
    EXPECT_EQ(calc.state().X, c.x);
    EXPECT_EQ(calc.state().EntryState, c.entryState);
  }
}

TEST(EntryLine, BinaryKeepsDoublingPastThirtyTwoBits) {
  Calculator calc = StartedCalculator("BIN");
  KeyScript keys(calc);
  for (int i = 0; i < 34; ++i) keys.Play("1");
  EXPECT_EQ(calc.state().X, 17179869183.0L);  // 2^34 - 1
  EXPECT_EQ(calc.state().EditXText, "111 1111 1111 1111 1111 1111 1111 1111b");
}

TEST(EntryLine, ANewNumberLiftsAFinishedValueButNotAnEnteredOne) {
  Calculator afterOp = StartedCalculator("DEC");
  KeyScript(afterOp).Play("2 ENTER 3 + 1 2");
  EXPECT_EQ(afterOp.state().Y, 5);
  EXPECT_EQ(afterOp.state().X, 12);
  EXPECT_FALSE(afterOp.state().OperatorLatched);

  Calculator afterEnter = StartedCalculator("DEC");
  KeyScript(afterEnter).Play("5 ENTER 1 2");
  EXPECT_EQ(afterEnter.state().Y, 5);
  EXPECT_EQ(afterEnter.state().Z, 0);
  EXPECT_EQ(afterEnter.state().X, 12);

  // Hexadecimal: the digit limit applies only while a number is keyed.
  Calculator hex = StartedCalculator("HEX");
  KeyScript(hex).Play("1 2 3 4 5 6 7 ENTER 1 + 9");
  EXPECT_EQ(hex.state().X, 9);
  EXPECT_EQ(hex.state().Y, 0x1234568);
}

TEST(EntryLine, BackspaceOnAGroupedResultReadsZero) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript(calc).Play("D1 1 2 3 4 ENTER");
  ASSERT_EQ(calc.state().EditXText, "1,234.0");
  KeyScript(calc).Play("BS");
  EXPECT_EQ(calc.state().EditXText, "1,234.");
  EXPECT_EQ(calc.state().X, 0);
}

TEST(EntryLine, SignAndPointDoNothingOutsideDecimal) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript(calc).Play("5 +/-");
  EXPECT_EQ(calc.state().X, 5);
  EXPECT_EQ(calc.state().EditXText, "05x");
  KeyScript(calc).Play(".");
  EXPECT_EQ(calc.state().EditXText, "05x");
}

TEST(EntryLine, ExponentSignTogglesInsideTheExponent) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys(calc);
  keys.Play("1");
  calc.EditXTyped("1e5");
  keys.Play("+/-");
  EXPECT_EQ(calc.state().EditXText, "1e-5");
  EXPECT_EQ(calc.state().X, 1e-5L);
  keys.Play("+/-");
  EXPECT_EQ(calc.state().EditXText, "1e5");
  EXPECT_EQ(calc.state().X, 1e5L);
}

TEST(EntryLine, UnreadableTypedTextStopsTheDigitStep) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys(calc);
  keys.Play("7");
  calc.EditXTyped("1,2");
  keys.Play("3");
  EXPECT_EQ(keys.errors, 1);
  EXPECT_EQ(calc.state().EditXText, "1,23");  // the new text stays
  EXPECT_EQ(calc.state().X, 7);               // X keeps its value
  keys.Play("CLR 4");                 // the next keys work normally
  EXPECT_EQ(calc.state().X, 4);
}

}  // namespace
}  // namespace ovalith::testing
