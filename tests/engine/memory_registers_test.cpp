// Store and recall of M0 to MF and the register list.
#include <gtest/gtest.h>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

TEST(MemoryRegisters, StoreAndRecallInEveryRadix) {
  struct Case {
    const char* radix;
    const char* keys;
    int reg;
    const char* line;
    const char* editX;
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
    EXPECT_EQ(calc.MRegsLines[c.reg], c.line);
    EXPECT_EQ(calc.EditXText, c.editX);
    EXPECT_EQ(calc.EntryState, EntryMode::Lift);
    EXPECT_TRUE(calc.key(Key::BtnPlus).enabled);
    EXPECT_TRUE(calc.key(Key::BtnEnter).enabled);
    EXPECT_EQ(calc.statusHypStoRclCaption, "M>S");
    const Extended stored = calc.X;
    keys.Play("CLR RCL");
    keys.Play(std::string(1, "0123456789ABCDEF"[c.reg]));
    EXPECT_EQ(calc.X, stored);
    EXPECT_EQ(calc.Y, 0);  // recall does not lift
    keys.Play("1");
    EXPECT_EQ(calc.Y, stored);  // the next digit does
  }
}

TEST(MemoryRegisters, StoringZeroStoresNothingAndKeepsArithmeticOff) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript keys(calc);
  keys.Play("CLR");
  calc.OperatorLatched = true;
  keys.Play("STO 3");
  EXPECT_EQ(calc.MRegsLines[3], "M3 = ");
  EXPECT_EQ(calc.MemoryRegisters[3], 0);
  EXPECT_TRUE(calc.OperatorLatched);  // the key was not read
  EXPECT_EQ(calc.key(Key::Btn3).face, kColourDigitFace);
  EXPECT_TRUE(calc.key(Key::BtnEnter).enabled);
  EXPECT_FALSE(calc.key(Key::BtnPlus).enabled);
  EXPECT_FALSE(calc.key(Key::BtnAND).enabled);
  EXPECT_FALSE(calc.key(Key::BtnNOT).enabled);
}

TEST(MemoryRegisters, RecallOfAFractionInHexadecimal) {
  Calculator calc = StartedCalculator("HEX");
  calc.MemoryRegisters[2] = 2.5L;
  calc.Y = 9;
  KeyScript keys(calc);
  keys.Play("RCL");
  EXPECT_TRUE(calc.RecallPending);
  EXPECT_FALSE(calc.key(Key::BtnSTO).enabled);  // the other selection key is off
  keys.Play("2");
  EXPECT_EQ(calc.X, 2.5L);
  EXPECT_EQ(calc.Y, 9);
  EXPECT_EQ(calc.EditXText, "3x,");
  EXPECT_EQ(calc.umEdit1Text, "3");
  EXPECT_FALSE(calc.RecallPending);
  EXPECT_TRUE(calc.key(Key::BtnNOT).enabled);
}

TEST(MemoryRegisters, RecallOfAnEmptyRegisterKeepsX) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript keys(calc);
  keys.Play("5 RCL 7");
  EXPECT_EQ(calc.X, 5);
  EXPECT_TRUE(calc.key(Key::BtnPlus).enabled);
  EXPECT_EQ(calc.umEdit1Text, "5");
}

TEST(MemoryRegisters, ListClearKeepsTheValues) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys(calc);
  keys.Play("1 STO 3 2 STO 3");
  EXPECT_EQ(calc.MRegsLines[3], "M3 = 2.00");
  calc.Clear2Click();
  EXPECT_EQ(calc.MRegsLines, calc.Memo2Lines);
  EXPECT_EQ(calc.focusRequest, FocusRequest::Panel2);
  keys.Play("CLR RCL 3");
  EXPECT_EQ(calc.X, 2);
}

TEST(MemoryRegisters, ShortListsAndShortLines) {
  Calculator calc = StartedCalculator("DEC");
  calc.MRegsLines = {"M0 = ", "M1", ""};
  KeyScript keys(calc);
  keys.Play("7 STO 1 8 STO 2 9 STO 9");
  EXPECT_EQ(calc.MRegsLines, (std::vector<std::string>{"M0 = ", "M17.00", "8.00"}));
  EXPECT_EQ(calc.MemoryRegisters[9], 9);  // no line 9: stored all the same
}

TEST(MemoryRegisters, ReadBackFromTheList) {
  Calculator calc;
  calc.MRegsLines = calc.Memo2Lines;
  calc.MRegsLines[5] = "M5 = 1,234.50";
  calc.MRegsLines[7] = "M7 = ";
  calc.MRegsLines[2] = "M2 = abc";
  calc.MRegsLines[15] = "MF = 1.2345678901E11";
  calc.MRegsLines[1] = "M1 =  -2.5e3 ";
  calc.MRegsLines[3] = "M3 = 1e99999";
  calc.MemoryRegisters[2] = 4;
  calc.ReadRegistersFromList();
  EXPECT_EQ(calc.MemoryRegisters[5], 1234.5L);
  EXPECT_EQ(calc.MemoryRegisters[7], 0);
  EXPECT_EQ(calc.MemoryRegisters[2], 4);
  EXPECT_EQ(calc.MemoryRegisters[15], 123456789010.0L);
  EXPECT_EQ(calc.MemoryRegisters[1], -2500);
  EXPECT_EQ(calc.MemoryRegisters[3], 0);
}

}  // namespace
}  // namespace ovalith::testing
