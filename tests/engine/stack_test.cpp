// SPDX-License-Identifier: GPL-3.0-or-later
// The four-level stack as the keys move it.
#include <gtest/gtest.h>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

class Stack : public ::testing::Test {
 protected:
  // X = 5, Y = 4, Z = 3, T = 2 in decimal with two decimal places.
  void SetUp() override {
    keys.Play("2 ENTER 3 ENTER 4 ENTER 5");
    ExpectStack(5, 4, 3, 2);
  }
  void ExpectStack(Extended x, Extended y, Extended z, Extended t) {
    EXPECT_EQ(calc.state().X, x);
    EXPECT_EQ(calc.state().Y, y);
    EXPECT_EQ(calc.state().Z, z);
    EXPECT_EQ(calc.state().T, t);
  }
  Calculator calc = StartedCalculator("DEC");
  KeyScript keys{calc};
};

// ENTER lifts the stack and loses T; the number keyed next replaces X
// without lifting again, and a finished value lifts before the next number.
TEST_F(Stack, EnterLiftsAndLosesT) {
  keys.Play("ENTER");
  ExpectStack(5, 5, 4, 3);
  EXPECT_EQ(calc.state().EntryLineText, "5.00");
  keys.Play("9");
  ExpectStack(9, 5, 4, 3);
  keys.Play("+ 7");
  ExpectStack(7, 14, 4, 3);
}

// A two-value operation drops the stack and copies T down; its result is a
// finished value, so the next number lifts.
TEST_F(Stack, OperationsDropAndCopyTDown) {
  keys.Play("+");
  ExpectStack(9, 3, 2, 2);
  EXPECT_EQ(calc.state().EntryLineText, "9.00");
  EXPECT_EQ(calc.state().LastX, 5);
  keys.Play("3 *");
  ExpectStack(27, 3, 2, 2);
  EXPECT_EQ(calc.state().EntryLineText, "27.00");
  EXPECT_EQ(calc.state().LastX, 3);
}

TEST_F(Stack, HexResultsShowInTheRadix) {
  keys.Play("HEX F F F ENTER F F ENTER 5 +");
  ExpectStack(0x104, 0xFFF, 5, 5);
  EXPECT_EQ(calc.state().EntryLineText, "0104x");
}

}  // namespace
}  // namespace ovalith::testing
