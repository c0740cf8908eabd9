#include <gtest/gtest.h>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

class Stack : public ::testing::Test {
 protected:
  // X = 5, Y = 4, Z = 3, T = 2 in decimal with two decimal places.
  void SetUp() override {
    calc.RxSpinEdit1Change();  // two decimals, as the spin edit starts
    KeyScript(calc).Play("2 ENTER 3 ENTER 4 ENTER 5");
    ExpectStack(5, 4, 3, 2);
  }
  void ExpectStack(Extended x, Extended y, Extended z, Extended t) {
    EXPECT_EQ(calc.state().X, x);
    EXPECT_EQ(calc.state().Y, y);
    EXPECT_EQ(calc.state().Z, z);
    EXPECT_EQ(calc.state().T, t);
  }
  Calculator calc;
};

TEST_F(Stack, LiftPutsTheValueInXAndLosesT) {
  calc.LiftStack(9);
  ExpectStack(9, 5, 4, 3);
  EXPECT_EQ(calc.state().EditXText, "9.00");
}

TEST_F(Stack, DropTwiceCopiesTDown) {
  EXPECT_EQ(calc.DropStack(), 5);
  ExpectStack(4, 3, 2, 2);
  EXPECT_EQ(calc.state().EditXText, "4.00");
  EXPECT_EQ(calc.DropStack(), 4);
  ExpectStack(3, 2, 2, 2);
  EXPECT_EQ(calc.state().EditXText, "3.00");
}

TEST_F(Stack, HexDropShowsNewXWithoutPadding) {
  KeyScript(calc).Play("HEX F F F ENTER F F ENTER 5");
  ASSERT_EQ(calc.state().EditXText, "05x");
  calc.DropStack();
  EXPECT_EQ(calc.state().EditXText, "FFx");
  calc.DropStack();
  EXPECT_EQ(calc.state().EditXText, "FFFx");
}

// The stack operations replace the entry text, leave the entry state alone
// and write nothing to the tape.
TEST_F(Stack, OperationsTouchOnlyStackAndEntryText) {
  KeyScript(calc).Play("HEX 5");
  ASSERT_EQ(calc.state().EntryState, EntryMode::Keying);
  calc.TakeFocusRequest();
  const std::string tapeBefore = calc.state().tape.Text();
  calc.EditXTyped("typed");
  calc.ShowX();
  EXPECT_EQ(calc.state().EditXText, "5x");
  calc.LiftStack(calc.state().X);
  calc.DropStack();
  EXPECT_EQ(calc.state().EntryState, EntryMode::Keying);
  EXPECT_EQ(calc.state().focusRequest, FocusRequest::None);
  EXPECT_EQ(calc.state().tape.Text(), tapeBefore);
}

}  // namespace
}  // namespace ovalith::testing
