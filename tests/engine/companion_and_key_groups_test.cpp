// SPDX-License-Identifier: GPL-3.0-or-later
// The companion line's conversions and the key groups with their faces.
#include <gtest/gtest.h>

#include "core/number_text.h"
#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

TEST(CompanionLine, ConvertsTheEntryTextToTheOtherRadix) {
  struct Case {
    const char* text;
    const char* companion;
  } cases[] = {
      {"FFx", "255"},
      {"0ABCx", "2748"},
      {"7FFF FFFFx", "2147483647"},
      {"FFFF FFFFx", "-1"},
      {"8000 0000x", "-2147483648"},
      {"3x,", "3"},
      {"255", "FFx"},
      {"10", "0Ax"},
      {"0", "00x"},
      {"1,234", "04D2x"},
      {"-1", "FFFFFFFFx"},
      {"-5", "FFFFFFFBx"},
      {"05\xF8", ""},
      {"0000 0101b", ""},
      // Texts that cannot be converted empty the line instead of leaving a stale value.
      {"1,234,567", ""},
      {"1E11", ""},
      {"2147483648", ""},
      {"1 2345 6789x", ""},
      {"abc", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CompanionText(c.text, false), c.companion);
  }
  EXPECT_EQ(CompanionText("12", true), "") << "a decimal point in the entry line empties the line";
  EXPECT_EQ(KeepHexDigits("0a B,x -9g"), "0aB9");
}

// The radix change shows the entry in the other main radix.
TEST(CompanionLine, FollowsTheRadixChange) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys(calc);
  calc.CompanionLineTyped("stale");
  keys.Play("D0 2 5 5 HEX");
  EXPECT_EQ(calc.state().CompanionLineText, "255");
  keys.Play("DEC");
  EXPECT_EQ(calc.state().CompanionLineText, "FFx");
  keys.Play("BIN");
  EXPECT_EQ(calc.state().CompanionLineText, "");
}

// The keys switch their groups: operands in place switch on the arithmetic
// keys; a store waits with the function keys and the radix choice off (the
// function keys keep their faces) and the letters on; choosing the register
// switches them back; decimal switches the bitwise keys off and greys them.
TEST(KeyGroups, KeysSwitchGroupsWithTheirFaces) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript keys(calc);
  keys.Play("5 ENTER 3");
  for (Key k : {Key::Add, Key::Subtract, Key::Multiply, Key::Divide}) {
    EXPECT_TRUE(calc.state().key(k).enabled);
    EXPECT_EQ(calc.state().key(k).face, KeyFace::Operator);
  }
  keys.Play("STO");
  EXPECT_TRUE(calc.state().RadioCoverShown);
  EXPECT_FALSE(calc.state().radioButtonsEnabled);
  EXPECT_FALSE(calc.state().key(Key::Enter).enabled);
  EXPECT_EQ(calc.state().key(Key::Enter).face, KeyFace::Operator);
  EXPECT_FALSE(calc.state().key(Key::Add).enabled);
  EXPECT_TRUE(calc.state().key(Key::DigitA).enabled);
  keys.Play("4");
  EXPECT_FALSE(calc.state().RadioCoverShown);
  EXPECT_TRUE(calc.state().radioButtonsEnabled);
  EXPECT_TRUE(calc.state().key(Key::Enter).enabled);
  EXPECT_TRUE(calc.state().key(Key::And).enabled);
  keys.Play("DEC");
  EXPECT_FALSE(calc.state().key(Key::And).enabled);
  EXPECT_EQ(calc.state().key(Key::And).face, KeyFace::Off);
}

// The keyboard's Enter during a store ends the selection: the faces go
// back, but the function keys the store switched off stay off.
TEST(KeyGroups, EnterEndsASelectionButKeepsItsGroupsOff) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript keys(calc);
  keys.Play("F F F STO");
  EXPECT_EQ(calc.state().key(Key::Digit5).face, KeyFace::Selecting);
  EXPECT_EQ(calc.state().key(Key::Store).face, KeyFace::Selecting);
  keys.Play("RET");
  EXPECT_EQ(calc.state().PendingKey, PendingSelection::None);
  EXPECT_EQ(calc.state().EntryLineText, "0FFFx");
  EXPECT_EQ(calc.state().key(Key::Digit5).face, KeyFace::Digit);
  EXPECT_EQ(calc.state().key(Key::Store).face, KeyFace::Function);
  EXPECT_FALSE(calc.state().key(Key::Enter).enabled);
  EXPECT_FALSE(calc.state().key(Key::Hex).enabled);
}

}  // namespace
}  // namespace ovalith::testing
