// SPDX-License-Identifier: GPL-3.0-or-later
// Keying numbers: digits per radix with their limits, the point, sign and backspace.
#include <gtest/gtest.h>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

struct EntryCase {
  const char* radix;
  const char* keys;
  const char* entryLine;
  Extended x;
  EntryMode entryState;
};

TEST(EntryLine, KeySequencesBuildX) {
  const EntryCase cases[] = {
      {"DEC", "1 2", "12", 12, EntryMode::Keying},
      {"DEC", "1 2 3 4 5 6 7 8 9 0 1", "1234567890", 1234567890, EntryMode::Keying},     // no eleventh digit
      {"DEC", ". 1 2 3 4 5 6 7 8 9 0", "0.123456789", 0.123456789L, EntryMode::Keying},  // the leading 0 counts
      {"DEC", "1 A B F", "1", 1, EntryMode::Keying},
      {"DEC", "1 . 5", "1.5", 1.5L, EntryMode::Keying},
      {"DEC", "1 . 5 .", "15.", 1.5L, EntryMode::Keying},  // the point moves to the end; X waits for a digit
      {"DEC", "1 . 5 . 2", "15.2", 15.2L, EntryMode::Keying},
      {"DEC", "1 2 +/-", "-12", -12, EntryMode::Keying},
      {"DEC", "1 2 +/- +/-", "12", 12, EntryMode::Keying},
      {"DEC", "1 +/- BS", "-", 0, EntryMode::Keying},  // "-" cannot be read: X is zero, the text stays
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
    EXPECT_EQ(calc.state().EntryLineText, c.entryLine);
    EXPECT_EQ(calc.state().X, c.x);
    EXPECT_EQ(calc.state().EntryState, c.entryState);
  }
}

TEST(EntryLine, BinaryKeepsDoublingPastThirtyTwoBits) {
  Calculator calc = StartedCalculator("BIN");
  KeyScript keys(calc);
  for (int i = 0; i < 34; ++i) keys.Play("1");
  EXPECT_EQ(calc.state().X, 17179869183.0L);  // 2^34 - 1
  EXPECT_EQ(calc.state().EntryLineText, "111 1111 1111 1111 1111 1111 1111 1111b");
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
  ASSERT_EQ(calc.state().EntryLineText, "1,234.0");
  KeyScript(calc).Play("BS");
  EXPECT_EQ(calc.state().EntryLineText, "1,234.");
  EXPECT_EQ(calc.state().X, 0);
}

TEST(EntryLine, SignAndPointDoNothingOutsideDecimal) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript(calc).Play("5 +/-");
  EXPECT_EQ(calc.state().X, 5);
  EXPECT_EQ(calc.state().EntryLineText, "05x");
  KeyScript(calc).Play(".");
  EXPECT_EQ(calc.state().EntryLineText, "05x");
}

TEST(EntryLine, ExponentSignTogglesInsideTheExponent) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys(calc);
  keys.Play("1");
  calc.EntryLineTyped("1e5");
  keys.Play("+/-");
  EXPECT_EQ(calc.state().EntryLineText, "1e-5");
  EXPECT_EQ(calc.state().X, 1e-5L);
  keys.Play("+/-");
  EXPECT_EQ(calc.state().EntryLineText, "1e5");
  EXPECT_EQ(calc.state().X, 1e5L);
}

TEST(EntryLine, UnreadableTypedTextStopsTheDigitStep) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys(calc);
  keys.Play("7");
  calc.EntryLineTyped("1,2");
  keys.Play("3");
  EXPECT_EQ(keys.errors, 1);
  EXPECT_EQ(calc.state().EntryLineText, "1,2");  // refused before the digit: nothing changes
  EXPECT_EQ(calc.state().X, 7);                  // X keeps its value
  EXPECT_TRUE(calc.state().EntryLineMarked());
  keys.Play("CLR 4");  // the next keys work normally
  EXPECT_EQ(calc.state().X, 4);
  EXPECT_FALSE(calc.state().EntryLineMarked());
}

// A decimal notation the line cannot extend becomes the plain text of its
// value, which the next digit extends; the line's own texts stay as typed.
TEST(EntryLine, DigitsExtendATypedDecimalNumber) {
  const struct {
    const char* typed;
    const char* entryLine;  // after the digit 5
    Extended x;
  } cases[] = {{"1,234", "12345", 12345}, {"0x1F", "315", 315}, {"1 000", "10005", 10005}, {"1e5", "1e55", 1e55L}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Calculator calc = StartedCalculator("DEC");
    KeyScript keys(calc);
    keys.Play("7");
    calc.EntryLineTyped(c.typed);
    keys.Play("5");
    EXPECT_EQ(keys.errors, 0);
    EXPECT_EQ(calc.state().X, c.x);
  }
}

// Text typed or pasted into the entry line is the number the next operation
// takes, read in the current radix, whatever the keys had put into X.
struct TypedCase {
  const char* radix;
  const char* before;  // keys before the typing
  const char* typed;   // the entry line's whole text afterwards
  const char* after;   // keys after it
  Extended x;
  Extended y;
  const char* tapeLine;  // a line the tape must hold (with its spacer), or ""
};

TEST(EntryLine, TypedTextIsTheNumberTheNextOperationTakes) {
  const TypedCase cases[] = {
      {"HEX", "1 2", "BEEF12x", "ENTER", 0xBEEF12, 0xBEEF12, "\xBB BE EF12 "},  // as keyed digits show it
      {"HEX", "1 2", "BEEF12x", "ENTER 1 +", 0xBEEF13, 0, "+ 01 "},
      {"HEX", "1 2", "beef 12", "ENTER", 0xBEEF12, 0xBEEF12, ""},  // lower case, blanks, no suffix
      {"HEX", "1 2", "FFFF FFFEx", "ENTER", -2, -2, ""},           // the 32-bit pattern the line shows
      {"HEX", "1 2", "BEEF12x", "3", 0xBEEF123, 0, ""},            // a digit extends the typed number
      {"HEX", "1 2", "BEEF12x", "BS", 0xBEEF1, 0, ""},
      {"HEX", "5 ENTER 1 2", "30x", "+", 0x35, 0, "+ 30 "},
      {"HEX", "5 ENTER 1 2", "0Fx", "AND", 5, 0, "AND 0F "},
      {"HEX", "1 2", "0Fx", "NOT", 0xF0, 0, ""},
      {"HEX", "1 2", "BEEF12x", "DEC", 12513042, 0, ""},  // a radix change shows the typed number
      {"BIN", "1", "101b", "ENTER", 5, 5, "\xBB 0000 0101 "},
      {"HEX", "1 2", "0o17", "ENTER", 15, 15, "\xBB 0F "},  // the value shown in the current radix
      {"HEX", "5 ENTER", "1F", "2", 0x1F2, 5, ""},          // after ENTER too, a digit extends a pasted number
      {"DEC", "5 ENTER", "12", "3", 123, 5, ""},
      {"HEX", "1 2", "-1", "ENTER", -1, -1, "\xBB FFFF FFFF "},
      {"DEC", "1 2", "0x1F", "ENTER", 31, 31, "\xBB 31.00 "},
      {"DEC", "5 ENTER 1 2", "1,234.50", "+", 1239.5L, 0, "+ 1,234.50 "},
      {"OCT", "1", "17\xF8", "ENTER", 15, 15, ""},
      {"DEC", "5 ENTER 3 +", "7", "ENTER", 7, 7, "\xBB 7.00 "},  // a shown result typed over
      {"DEC", "5 ENTER 3", "4.5", "+", 9.5L, 0, "+ 4.50 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.radix) + ": " + c.before + " | " + c.typed + " | " + c.after);
    Calculator calc = StartedCalculator(c.radix);
    KeyScript keys(calc);
    keys.Play(c.before);
    calc.EntryLineTyped(c.typed);
    keys.Play(c.after);
    EXPECT_EQ(keys.errors, 0);
    EXPECT_EQ(calc.state().X, c.x);
    EXPECT_EQ(calc.state().Y, c.y);
    if (*c.tapeLine) {
      const std::vector<std::string> lines = calc.state().tape.Lines();
      EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(c.tapeLine)), lines.end());
    }
  }
}

TEST(EntryLine, TypedTextStoredInARegister) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript keys(calc);
  keys.Play("1 2");
  calc.EntryLineTyped("BEEF12x");
  keys.Play("STO 3");
  EXPECT_EQ(calc.state().MemoryRegisters[3], 0xBEEF12);
}

// A paste over the whole entry: the tape line shows the number that went on
// the stack, whole.
TEST(EntryLine, APasteOverTheEntryGoesWholeOnTheTape) {
  const struct {
    const char* radix;
    const char* pasted;
    const char* tapeLine;
    const char* entryLine;
    Extended x;
  } cases[] = {
      {"HEX", "1F", "\xBB 1F ", "1Fx", 0x1F},
      {"HEX", "BEEF", "\xBB BEEF ", "BEEFx", 0xBEEF},
      {"HEX", "0x1F", "\xBB 1F ", "1Fx", 0x1F},
      {"OCT", "17", "\xBB 17 ", "17\xF8", 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.radix) + " " + c.pasted);
    Calculator calc = StartedCalculator(c.radix);
    KeyScript keys(calc);
    keys.Play("5");
    calc.EntryLineTyped(c.pasted);
    keys.Play("ENTER");
    ASSERT_EQ(keys.errors, 0);
    EXPECT_EQ(calc.state().tape.Lines().back(), c.tapeLine);
    EXPECT_EQ(calc.state().EntryLineText, c.entryLine);
    keys.Play("1 +");
    EXPECT_EQ(calc.state().X, c.x + 1);
  }
}

TEST(EntryLine, UnreadableTypedTextStopsTheOperationThatTakesX) {
  for (const char* typed : {"12G4x", "12,x", "--5x", "x", "1 0000 0000x"}) {
    for (const char* key : {"ENTER", "+", "AND", "NOT", "3", "BS", "DEC"}) {
      SCOPED_TRACE(std::string(typed) + " then " + key);
      Calculator calc = StartedCalculator("HEX");
      KeyScript keys(calc);
      keys.Play("5 ENTER 1 2");
      calc.EntryLineTyped(typed);
      const std::vector<std::string> tape = calc.state().tape.Lines();
      keys.Play(key);
      EXPECT_EQ(keys.errors, 1);
      EXPECT_EQ(calc.state().X, 0x12);
      EXPECT_EQ(calc.state().Y, 5);
      EXPECT_EQ(calc.state().Radix, RadixCode::Hex);
      EXPECT_EQ(calc.state().EntryLineText, typed);
      EXPECT_EQ(calc.state().tape.Lines(), tape);
      // Marked, with one ring of the bell.
      EXPECT_TRUE(calc.state().EntryLineMarked());
      EXPECT_TRUE(calc.TakeBellRequest());
      EXPECT_FALSE(calc.TakeBellRequest());
      // The user mends the text, which takes the mark off; the same key then takes it.
      calc.EntryLineTyped("20x");
      EXPECT_FALSE(calc.state().EntryLineMarked());
      keys.Play(key);
      EXPECT_EQ(keys.errors, 1);
      EXPECT_FALSE(calc.TakeBellRequest());
    }
  }
}

}  // namespace
}  // namespace ovalith::testing
