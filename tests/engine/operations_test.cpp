// SPDX-License-Identifier: GPL-3.0-or-later
// ENTER, Clear, the arithmetic operations and the lines they put on the tape.
#include <gtest/gtest.h>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

// Plays key scripts on a calculator and checks the entry line, tape, stack and key states they
// leave. StartedCalculator supplies a calculator in a given radix, KeyScript presses the named
// keys in order, and the results are read through state(). ENTER pushes X and normally logs it,
// while an operator logs its operand, combines Y with X, drops the stack and logs the result.
// Division by zero and overflow leave that path at different points, so each has its own test. The
// remaining tests cover which keys ENTER enables, a waiting recall, Clear and the companion line.
struct TapeCase {
  const char* radix;
  const char* keys;
  const char* entryLine;
  std::vector<std::string> tape;
};

TEST(Operations, KeySequencesWriteExactTapeLines) {
  // On the tape \xBB marks ENTER, \xD7 multiplication and \xF7 division, and each line ends in a
  // blank. Rounding affects the text only: 1.234 is logged as 1.23. In HEX, 7 / 2 = 3.5 shows as
  // 4x with a comma on the entry line, but the tape line has no comma.
  const TapeCase cases[] = {
      {"DEC", "5 ENTER 3 +", "8.00", {"\xBB 5.00 ", "+ 3.00 ", "8.00 "}},
      {"HEX", "5 ENTER 3 +", "08x", {"\xBB 05 ", "+ 03 ", "08 "}},
      {"HEX", "SYM 5 ENTER 3 +", "08x", {"\xBB 05x ", "+ 03x ", "08x "}},
      {"BIN", "CLR", "0000 0000b", {"C\xBB 0000 0000 "}},
      {"BIN", "SYM CLR", "0000 0000b", {"C\xBB 0000 0000b "}},
      {"OCT", "SYM CLR", "00\xF8", {"C\xBB 00\xF8 "}},
      {"DEC", "D0 CLR", "0", {"C\xBB 0. "}},
      {"DEC", "CLR", "0.00", {"C\xBB 0.00 "}},
      {"HEX", "CLR", "00x", {"C\xBB 00 "}},
      {"HEX", "SYM CLR", "00x", {"C\xBB 00x "}},
      {"HEX", "C ENTER A AND", "08x", {"\xBB 0C ", "AND 0A ", "08 "}},
      {"HEX", "7 ENTER 2 /", "4x,", {"\xBB 07 ", "\xF7 02 ", "4x "}},
      {"DEC", "5 ENTER 1 . 2 3 4 +", "6.23", {"\xBB 5.00 ", "+ 1.23 ", "6.23 "}},
      {"DEC", "1 2 ENTER", "12.00", {"\xBB 12.00 "}},
      {"DEC", "2 ENTER ENTER", "2.00", {"\xBB 2.00 ", "\xBB 2.00 "}},
      {"DEC", "6 ENTER 4 *", "24.00", {"\xBB 6.00 ", "\xD7 4.00 ", "24.00 "}},
      {"DEC", "5 ENTER 3 -", "2.00", {"\xBB 5.00 ", "- 3.00 ", "2.00 "}},
      {"DEC", "5 ENTER 0 /", "0.00", {"\xBB 5.00 ", "\xF7 0.00 ", "0.00 "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.radix) + ": " + c.keys);
    Calculator calc = StartedCalculator(c.radix);
    KeyScript(calc).Play(c.keys);
    EXPECT_EQ(calc.state().EntryLineText, c.entryLine);
    // The whole tape is compared, so an extra or missing line fails as well as a wrong one.
    EXPECT_EQ(calc.state().tape.Lines(), c.tape);
  }
}

TEST(Operations, ArithmeticCombinesYAndXAndLatches) {
  struct Case {
    const char* keys;
    Extended x, y;
  } cases[] = {
      {"5 ENTER 3 -", 2, 0},
      {"6 ENTER 3 /", 2, 0},
      {"3 ENTER 6 /", 0.5L, 0},
      {"2 ENTER 3 ENTER 4 + +", 7, 2},    // the second + does nothing
      {"2 ENTER 3 ENTER 4 + 0 +", 7, 2},  // 0 lifts 7, then 7 + 0
  };
  // In the fourth row the stack before the first + is X 4, Y 3, Z 2, which gives X 7 and Y 2. Had
  // the latch not stopped the second +, the result would be X 9 and Y 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Calculator calc = StartedCalculator("DEC");
    KeyScript(calc).Play(c.keys);
    EXPECT_EQ(calc.state().X, c.x);
    EXPECT_EQ(calc.state().Y, c.y);
    EXPECT_TRUE(calc.state().OperatorLatched);
    EXPECT_EQ(calc.state().EntryState, EntryMode::Lift);
  }
}

TEST(Operations, DivisionByZeroReportsAndKeepsTheStack) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys(calc);
  keys.Play("9 ENTER 1 + 5 ENTER 0");  // LastX = 1
  int boxes = 0;
  // The callback runs while the / key is still being handled, so it sees the tape between the
  // operand line and the result line.
  calc.SetDivisionByZeroBox([&] {
    ++boxes;
    EXPECT_EQ(calc.state().tape.Lines().back(), "\xF7 0.00 ");  // the operand line comes first
  });
  keys.Play("/");
  // Without this count the test would also pass if the box never appeared, because the check
  // inside the callback would not run.
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(calc.state().X, 0);
  EXPECT_EQ(calc.state().Y, 5);
  // LastX keeps the 1 from the earlier addition. A division by zero does not store its divisor
  // there, and Y still holds 5 because the stack has not dropped.
  EXPECT_EQ(calc.state().LastX, 1);
  EXPECT_EQ(calc.state().tape.Lines().back(), "0.00 ");
  EXPECT_TRUE(calc.state().OperatorLatched);
  EXPECT_EQ(calc.state().EntryState, EntryMode::Lift);
  EXPECT_EQ(calc.state().PendingKey, PendingSelection::None);
}

TEST(Operations, OverflowStopsAfterTheDropWithoutAResultLine) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys(calc);
  // 1e4000 keyed with an exponent: the exponent is typed into the entry line
  // by hand and the next digit key reads the whole line.
  auto keyHuge = [&] {
    // The digit 0 is appended to the typed 1e400, so the calculator reads 1e4000. Squaring that
    // gives 1e8000, far above the largest Extended of about 1.19e4932.
    keys.Play("1");
    calc.EntryLineTyped("1e400");
    keys.Play("0");
  };
  keyHuge();
  // Stops here if the typed exponent was not taken over, since the multiplication below would then
  // not overflow.
  ASSERT_EQ(calc.state().X, 1e4000L);
  keys.Play("ENTER");
  keyHuge();
  const std::vector<std::string> before = calc.state().tape.Lines();
  keys.Play("*");
  EXPECT_EQ(keys.errors, 1);
  // Exactly one line is added, the operand. The error comes before the result line but after LastX
  // is set and the stack has dropped.
  ASSERT_EQ(calc.state().tape.Lines().size(), before.size() + 1);
  EXPECT_EQ(calc.state().tape.Lines().back(), "\xD7 1E4000 ");
  EXPECT_EQ(calc.state().X, 1e4000L);  // the old Y after the drop
  EXPECT_EQ(calc.state().LastX, 1e4000L);
  EXPECT_EQ(calc.state().Y, 0);
  EXPECT_TRUE(calc.state().OperatorLatched);
}

TEST(Operations, EnterSwitchesKeyGroupsByTheValueOfX) {
  struct Case {
    const char* radix;
    const char* keys;
    // mat stands for the four arithmetic keys and bit for AND, OR and XOR. Zero turns both groups
    // off. In the fifth row 1 - 2 leaves -1, which turns both off in HEX, whereas -5 in DEC keeps
    // arithmetic on.
    bool mat, bit;
  } cases[] = {
      {"DEC", "CLR ENTER", false, false},
      {"DEC", "5 +/- ENTER", true, false},  // negative in decimal: arithmetic on
      {"HEX", "5 ENTER", true, true},
      {"HEX", "CLR ENTER", false, false},
      {"HEX", "1 ENTER 2 - ENTER", false, false},  // negative outside decimal: off
      {"OCT", "7 ENTER", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.radix) + ": " + c.keys);
    Calculator calc = StartedCalculator(c.radix);
    KeyScript(calc).Play(c.keys);
    for (Key k : {Key::Add, Key::Subtract, Key::Multiply, Key::Divide}) {
      EXPECT_EQ(calc.state().key(k).enabled, c.mat) << KeyName(k);
      EXPECT_EQ(calc.state().key(k).face, c.mat ? KeyFace::Operator : KeyFace::Off) << KeyName(k);
    }
    for (Key k : {Key::And, Key::Or, Key::Xor}) {
      EXPECT_EQ(calc.state().key(k).enabled, c.bit) << KeyName(k);
    }
  }
}

TEST(Operations, EnterWhileARecallWaitsWritesNothingAndEndsTheSelection) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript keys(calc);
  keys.Play("5 RCL");
  // This marker text reveals any rewrite of the companion line by the keys that follow.
  calc.CompanionLineTyped("stale");
  keys.Play("ENTER");  // the on-screen key is off: nothing
  EXPECT_EQ(calc.state().PendingKey, PendingSelection::Recall);
  // RET still acts while the on-screen ENTER is off. It copies X to Y and cancels the recall, but
  // leaves both the tape and the companion line alone.
  keys.Play("RET");
  EXPECT_TRUE(calc.state().tape.Lines().empty());
  EXPECT_EQ(calc.state().CompanionLineText, "stale");
  EXPECT_EQ(calc.state().Y, 5);
  EXPECT_EQ(calc.state().PendingKey, PendingSelection::None);
  EXPECT_FALSE(calc.state().RecallPending);
  EXPECT_FALSE(calc.state().key(Key::Enter).enabled);  // "Fun" stays off until a digit or Clear
  keys.Play("1");
  EXPECT_TRUE(calc.state().key(Key::Enter).enabled);
}

TEST(Operations, ClearZeroesTheStackPerRadix) {
  {
    Calculator calc = StartedCalculator("HEX");
    // Each ENTER moves the stack up one place and the next digit replaces X. The 7 therefore
    // climbs from Y through Z to T, leaving X 6, Y 5, Z 0 and T 7.
    KeyScript(calc).Play("7 ENTER 0 ENTER 5 ENTER 6");  // T = 7
    KeyScript(calc).Play("CLR");
    EXPECT_EQ(calc.state().X, 0);
    EXPECT_EQ(calc.state().Y, 0);
    EXPECT_EQ(calc.state().Z, 0);
    // Clear empties T in decimal only; in HEX the 7 survives. The companion shows zero in the
    // opposite notation, "0" in HEX and "00x" in DEC.
    EXPECT_EQ(calc.state().T, 7);
    EXPECT_EQ(calc.state().CompanionLineText, "0");
  }
  {
    Calculator calc = StartedCalculator("DEC");
    KeyScript(calc).Play("7 ENTER 0 ENTER 5 ENTER 6");
    // Makes sure T was filled, so that the zero found later is the work of CLR.
    ASSERT_EQ(calc.state().T, 7);
    KeyScript(calc).Play("CLR");
    EXPECT_EQ(calc.state().T, 0);
    EXPECT_EQ(calc.state().CompanionLineText, "00x");
    EXPECT_EQ(calc.state().tape.Lines().back(), "C\xBB 0.00 ");
    EXPECT_FALSE(calc.state().SilentEnter);
    EXPECT_EQ(calc.state().EntryState, EntryMode::Replace);
  }
  {
    // A pending store lasts through a hexadecimal Clear.
    Calculator calc = StartedCalculator("HEX");
    KeyScript keys(calc);
    keys.Play("5 STO CLR");
    EXPECT_EQ(calc.state().PendingKey, PendingSelection::Store);
    EXPECT_TRUE(calc.state().key(Key::Enter).enabled);
    EXPECT_FALSE(calc.state().key(Key::Add).enabled);
  }
}

TEST(Operations, EnterEmptiesTheCompanionForDecimalPoints) {
  Calculator calc = StartedCalculator("DEC");
  // With the starting two decimal places the number has no hexadecimal companion. After D0 it is
  // shown whole, and 255 gives FFx.
  KeyScript(calc).Play("1 2 ENTER");
  EXPECT_EQ(calc.state().CompanionLineText, "");
  Calculator whole = StartedCalculator("DEC");
  KeyScript(whole).Play("D0 2 5 5 ENTER");
  EXPECT_EQ(whole.state().CompanionLineText, "FFx");
  // A text the companion cannot convert still pushes and logs.
  Calculator big = StartedCalculator("DEC");
  // Multiplying by 1 keeps the value but makes it a computed result, which is logged with grouping
  // commas as 1,234,567.
  KeyScript(big).Play("D0 1 2 3 4 5 6 7 ENTER 1 *");
  KeyScript(big).Play("ENTER");
  EXPECT_EQ(big.state().tape.Lines().back(), "\xBB 1,234,567 ");
  EXPECT_EQ(big.state().Y, 1234567);
  EXPECT_EQ(big.state().CompanionLineText, "");
}

}  // namespace
}  // namespace ovalith::testing
