#include <gtest/gtest.h>

#include "core/calculator.h"

namespace ovalith {
namespace {

class Stack : public ::testing::Test {
 protected:
  void SetUp() override {
    calc.X = 5;
    calc.Y = 4;
    calc.Z = 3;
    calc.T = 2;
    calc.DecimalPlaces = 0.2L;  // two decimals, as the spin edit starts
  }
  void SetHex() {
    calc.Radix = kRadixHex;
  }
  void ExpectStack(Extended x, Extended y, Extended z, Extended t) {
    EXPECT_EQ(calc.X, x);
    EXPECT_EQ(calc.Y, y);
    EXPECT_EQ(calc.Z, z);
    EXPECT_EQ(calc.T, t);
  }
  Calculator calc;
};

TEST_F(Stack, LiftDuplicatesXAndLosesT) {
  calc.LiftStack(5);
  ExpectStack(5, 5, 4, 3);
  EXPECT_EQ(calc.EditXText, "5.00");
}

TEST_F(Stack, LiftPutsTheValueInX) {
  calc.LiftStack(9);
  ExpectStack(9, 5, 4, 3);
  EXPECT_EQ(calc.EditXText, "9.00");
}

TEST_F(Stack, DropTwiceCopiesTDown) {
  EXPECT_EQ(calc.DropStack(), 5);
  ExpectStack(4, 3, 2, 2);
  EXPECT_EQ(calc.EditXText, "4.00");
  EXPECT_EQ(calc.DropStack(), 4);
  ExpectStack(3, 2, 2, 2);
  EXPECT_EQ(calc.EditXText, "3.00");
}

TEST_F(Stack, HexDropShowsNewXWithoutPadding) {
  SetHex();
  calc.Y = 255;
  calc.Z = 4095;
  calc.EditXText = "05x";
  calc.DropStack();
  EXPECT_EQ(calc.EditXText, "FFx");
  calc.DropStack();
  EXPECT_EQ(calc.EditXText, "FFFx");
}

// The stack operations replace the entry text, leave the entry state alone
// and write nothing to the tape.
TEST_F(Stack, OperationsTouchOnlyStackAndEntryText) {
  SetHex();
  calc.EntryState = EntryMode::Keying;
  calc.focusRequest = FocusRequest::None;
  const std::string tapeBefore = calc.tape.Text();
  calc.EditXText = "typed";
  calc.ShowX();
  EXPECT_EQ(calc.EditXText, "5x");
  calc.LiftStack(calc.X);
  calc.DropStack();
  EXPECT_EQ(calc.EntryState, EntryMode::Keying);
  EXPECT_EQ(calc.focusRequest, FocusRequest::None);
  EXPECT_EQ(calc.tape.Text(), tapeBefore);
}

TEST_F(Stack, StartsEmptyInDecimal) {
  Calculator fresh;
  EXPECT_EQ(fresh.X, 0);
  EXPECT_EQ(fresh.Y, 0);
  EXPECT_EQ(fresh.Z, 0);
  EXPECT_EQ(fresh.T, 0);
  EXPECT_EQ(fresh.LastX, 0);
  EXPECT_EQ(fresh.Radix, kRadixDec);
  EXPECT_EQ(fresh.SDecCaption(), "Dec");
  EXPECT_EQ(fresh.DecimalPlaces, 0);
  EXPECT_EQ(fresh.RxSpinEdit1Value, 2);
  for (Extended m : fresh.MemoryRegisters) EXPECT_EQ(m, 0);
}

}  // namespace
}  // namespace ovalith
