// SPDX-License-Identifier: GPL-3.0-or-later
// Store and recall of M0 to MF and the register list.
#include <gtest/gtest.h>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

// The register list shows decimal text in every radix, while the entry line keeps the current one:
// FF is listed as 255.00.
TEST(MemoryRegisters, StoreAndRecallInEveryRadix) {
  struct Case {
    const char* radix;
    const char* keys;
    int reg;
    const char* line;
    const char* entryLine;
  } cases[] = {
      {"HEX", "F F STO A", 10, "MA = 255.00", "FFx"},
      {"DEC", "1 2 3 4 STO 3", 3, "M3 = 1,234.00", "1,234.00"},
      {"BIN", "1 0 1 STO F", 15, "MF = 5.00", "0000 0101b"},
      {"OCT", "1 7 STO 0", 0, "M0 = 15.00", "17\xF8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.radix) + ": " + c.keys);
    Calculator calc = StartedCalculator(c.radix);
    KeyScript keys(calc);
    keys.Play(c.keys);
    EXPECT_EQ(calc.state().RegisterLines[c.reg], c.line);
    EXPECT_EQ(calc.state().EntryLineText, c.entryLine);
    EXPECT_EQ(calc.state().EntryState, EntryMode::Lift);
    EXPECT_TRUE(calc.state().key(Key::Add).enabled);
    EXPECT_TRUE(calc.state().key(Key::Enter).enabled);
    const Extended stored = calc.state().X;
    keys.Play("CLR RCL");
    // Play skips a disabled key without an error, so in the BIN case F has to be enabled while a
    // register is being chosen, or X would not become 5 again.
    keys.Play(std::string(1, "0123456789ABCDEF"[c.reg]));
    EXPECT_EQ(calc.state().X, stored);
    EXPECT_EQ(calc.state().Y, 0);  // recall does not lift
    keys.Play("1");
    EXPECT_EQ(calc.state().Y, stored);  // the next digit does
  }
}

TEST(MemoryRegisters, StoringZeroStoresNothingAndKeepsArithmeticOff) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript keys(calc);
  keys.Play("CLR");
  // Handle runs the handler even if the key is off, where Play would skip it.
  keys.Handle("+");  // 0 + 0: the latch is set
  ASSERT_TRUE(calc.state().OperatorLatched);
  keys.Play("STO 3");
  // The register value is 0 either way; the empty text after the equals sign is what shows that no
  // store took place.
  EXPECT_EQ(calc.state().RegisterLines[3], "M3 = ");
  EXPECT_EQ(calc.state().MemoryRegisters[3], 0);
  EXPECT_TRUE(calc.state().OperatorLatched);  // the key was not read
  EXPECT_EQ(calc.state().key(Key::Digit3).face, KeyFace::Digit);
  EXPECT_TRUE(calc.state().key(Key::Enter).enabled);
  EXPECT_FALSE(calc.state().key(Key::Add).enabled);
  EXPECT_FALSE(calc.state().key(Key::And).enabled);
  EXPECT_FALSE(calc.state().key(Key::Not).enabled);
}

// X takes the full 2.5 although the hexadecimal lines can only show it rounded to 3. Y stays at 9
// because recall replaces X instead of pushing it.
TEST(MemoryRegisters, RecallOfAFractionInHexadecimal) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys(calc);
  keys.Play("2 . 5 STO 2 9 ENTER 0 HEX");
  ASSERT_EQ(calc.state().MemoryRegisters[2], 2.5L);
  ASSERT_EQ(calc.state().Y, 9);
  keys.Play("RCL");
  EXPECT_TRUE(calc.state().RecallPending);
  EXPECT_FALSE(calc.state().key(Key::Store).enabled);  // the other selection key is off
  keys.Play("2");
  EXPECT_EQ(calc.state().X, 2.5L);
  EXPECT_EQ(calc.state().Y, 9);
  EXPECT_EQ(calc.state().EntryLineText, "3x,");
  EXPECT_EQ(calc.state().CompanionLineText, "3");
  EXPECT_FALSE(calc.state().RecallPending);
  EXPECT_TRUE(calc.state().key(Key::Not).enabled);
}

// Nothing was stored in M7, and its zero must not overwrite the 5 in X.
TEST(MemoryRegisters, RecallOfAnEmptyRegisterKeepsX) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript keys(calc);
  keys.Play("5 RCL 7");
  EXPECT_EQ(calc.state().X, 5);
  EXPECT_TRUE(calc.state().key(Key::Add).enabled);
  EXPECT_EQ(calc.state().CompanionLineText, "5");
}

TEST(MemoryRegisters, ListClearKeepsTheValues) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys(calc);
  keys.Play("1 STO 3 2 STO 3");
  // A second store replaces the number on the line and does not append to it.
  EXPECT_EQ(calc.state().RegisterLines[3], "M3 = 2.00");
  calc.MenuItemClick(kClearRegisters);
  EXPECT_EQ(calc.state().RegisterLines, calc.state().EmptyRegisterLines);
  EXPECT_EQ(calc.state().focusRequest, FocusRequest::FocusPark);
  // CLR comes first because X still holds 2 from the last store; after it, the 2 can only come
  // from the register.
  keys.Play("CLR RCL 3");
  EXPECT_EQ(calc.state().X, 2);
}

TEST(MemoryRegisters, ShortListsAndShortLines) {
  // The last line break ends the third, empty line and does not start a fourth.
  Calculator calc = StartedCalculator("DEC", Files(std::nullopt, "M0 = \r\nM1\r\n\r\n"));
  ASSERT_EQ(calc.state().RegisterLines, (std::vector<std::string>{"M0 = ", "M1", ""}));
  KeyScript keys(calc);
  keys.Play("7 STO 1 8 STO 2 9 STO 9");
  // The number goes after whatever part of the label the line has, so "M1" becomes "M17.00" and
  // the empty line just "8.00".
  EXPECT_EQ(calc.state().RegisterLines, (std::vector<std::string>{"M0 = ", "M17.00", "8.00"}));
  EXPECT_EQ(calc.state().MemoryRegisters[9], 9);  // no line 9: stored all the same
}

TEST(MemoryRegisters, ReadBackFromTheList) {
  Calculator calc = StartedCalculator("DEC");
  // M2 gets a nonzero value first, so the check after the restore can tell a register left alone
  // from one set to zero.
  KeyScript(calc).Play("4 STO 2");
  std::vector<std::string> lines = calc.state().EmptyRegisterLines;
  lines[5] = "M5 = 1,234.50";
  lines[7] = "M7 = ";
  lines[2] = "M2 = abc";
  lines[15] = "MF = 1.2345678901E11";
  lines[1] = "M1 =  -2.5e3 ";
  lines[3] = "M3 = 1e99999";
  // Restoring reads numbers with grouping commas, surrounding blanks or an exponent. Text that is
  // no number leaves the register as it was, so M2 keeps 4. The value 1e99999 is beyond the range
  // of Extended, and M3 stays 0.
  calc.RestoreState(Files(std::nullopt, JoinLinesCrLf(lines)));
  EXPECT_EQ(calc.state().MemoryRegisters[5], 1234.5L);
  EXPECT_EQ(calc.state().MemoryRegisters[7], 0);
  EXPECT_EQ(calc.state().MemoryRegisters[2], 4);
  EXPECT_EQ(calc.state().MemoryRegisters[15], 123456789010.0L);
  EXPECT_EQ(calc.state().MemoryRegisters[1], -2500);
  EXPECT_EQ(calc.state().MemoryRegisters[3], 0);
}

}  // namespace
}  // namespace ovalith::testing
