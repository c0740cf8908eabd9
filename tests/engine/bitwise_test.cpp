// SPDX-License-Identifier: GPL-3.0-or-later
// AND, OR, XOR on 32-bit words and NOT within its widths.
#include <gtest/gtest.h>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

TEST(Bitwise, TwoOperandOperationsCombineLow32Bits) {
  struct Case {
    Extended y, x;
    const char* op;
    Extended result;
  } cases[] = {
      {0x0C, 0x0A, "AND", 0x08},
      {0x0C, 0x0A, "OR", 0x0E},
      {0x0C, 0x0A, "XOR", 0x06},
      {-1, 0x0F, "AND", 0x0F},
      {-1, 0, "OR", 4294967295.0L},
      {-2.7L, 0xFF, "AND", 0xFE},            // cut toward zero: -2
      {4294967296.0L + 5, 3, "AND", 1},      // only the low 32 bits
      {4611686018427387904.0L, 1, "OR", 1},  // 2^62: low bits zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    Calculator calc = StartedCalculator("DEC");
    KeyScript(calc).KeyStack({99, c.y, c.x});
    KeyScript(calc).Play("HEX");
    KeyScript keys(calc);
    keys.Handle(c.op);  // whether X leaves the key on or not
    EXPECT_EQ(keys.errors, 0);
    EXPECT_EQ(calc.state().X, c.result);
    EXPECT_EQ(calc.state().Y, 99);  // Y then holds what Z held
    EXPECT_EQ(calc.state().LastX, c.x);
    EXPECT_TRUE(calc.state().OperatorLatched);
    EXPECT_EQ(calc.state().PendingKey, PendingSelection::None);
    EXPECT_EQ(calc.state().EntryState, EntryMode::Lift);
  }
}

TEST(Bitwise, OperandsBeyondSixtyFourBitsStopAfterTheOperandLine) {
  for (Extended huge : {9223372036854775808.0L, -9223372036854775808.0L - 4096, 1e30L}) {
    Calculator calc = StartedCalculator("DEC");
    KeyScript(calc).KeyStack({3, huge});
    KeyScript(calc).Play("HEX");
    calc.MenuItemClick(kClearTape);
    // The line shows the value clamped to 32 bits, without its suffix on the tape.
    const std::string shown = calc.state().EntryLineText;
    KeyScript keys(calc);
    keys.Handle("AND");
    EXPECT_EQ(keys.errors, 1);
    EXPECT_EQ(calc.state().tape.Lines(), std::vector<std::string>{"AND " + shown.substr(0, shown.size() - 1) + " "});
    EXPECT_EQ(calc.state().X, huge);
    EXPECT_EQ(calc.state().Y, 3);
    EXPECT_EQ(calc.state().LastX, 0);
    EXPECT_TRUE(calc.state().OperatorLatched);
  }
}

TEST(Bitwise, OnlyTheFirstOfARowActsAndTheCompanionStays) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript(calc).Play("C ENTER A");
  calc.CompanionLineTyped("kept");
  KeyScript(calc).Play("AND OR XOR");
  EXPECT_EQ(calc.state().X, 8);
  EXPECT_EQ(calc.state().tape.Lines().size(), 3u);
  EXPECT_EQ(calc.state().CompanionLineText, "kept");
}

TEST(Bitwise, NotChoosesItsWidthFromTheValue) {
  struct Case {
    Extended x;
    Extended result;
  } cases[] = {
      {0, 0xFF},
      {0xFF, 0},
      {0x100, 0xFEFF},
      {0xFFFF, 0},
      {0x10000, 0xFEFFFF},
      {0xFFFFFF, 0},
      {0x1000000, 0xEFFFFFF},
      {0xFFFFFFF, 0},
      {0x10000000, 0x10000000},
      {-5, -5},
      {0x1234, 0xEDCB},
      {0xFF00, 0xFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    Calculator calc = StartedCalculator("DEC");
    KeyScript(calc).KeyStack({c.x, 0});
    KeyScript(calc).Handle("+");  // X = c.x, and the latch is set
    KeyScript(calc).Play("HEX");
    calc.MenuItemClick(kClearTape);
    ASSERT_EQ(calc.state().X, c.x);
    ASSERT_TRUE(calc.state().OperatorLatched);
    KeyScript keys(calc);
    keys.Play("NOT");
    EXPECT_EQ(keys.errors, 0);
    EXPECT_EQ(calc.state().X, c.result);
    EXPECT_EQ(calc.state().tape.Lines().size(), 2u);  // operand and result lines, even when unchanged
    EXPECT_TRUE(calc.state().OperatorLatched);        // NOT leaves the latch alone
  }
  Calculator twice = StartedCalculator("HEX");
  KeyScript(twice).Play("1 2 3 4 NOT NOT");
  EXPECT_EQ(twice.state().X, 0x1234);
  Calculator shrinking = StartedCalculator("HEX");
  KeyScript(shrinking).Play("F F 0 0 NOT NOT");
  EXPECT_EQ(shrinking.state().X, 0);
  EXPECT_EQ(shrinking.state().tape.Lines(), (std::vector<std::string>{"NOT FF00 ", "FF ", "NOT FF ", "00 "}));
}

TEST(Bitwise, NotRefusesFractionsAndValuesBeyond32Bits) {
  for (Extended x : {3.5L, 2147483648.0L, 4294967295.0L, 1e20L}) {
    // The radix plays no part in the refusal: keyed in decimal, the number
    // is still being keyed when NOT comes.
    Calculator calc = StartedCalculator("DEC");
    KeyScript(calc).KeyValue(x);
    calc.MenuItemClick(kClearTape);
    ASSERT_EQ(calc.state().EntryState, EntryMode::Keying);
    KeyScript keys(calc);
    keys.Handle("NOT");  // off in decimal
    EXPECT_EQ(keys.errors, 1);
    EXPECT_EQ(calc.state().X, x);
    EXPECT_EQ(calc.state().EntryState, EntryMode::Keying);
    EXPECT_EQ(calc.state().tape.Lines().size(), 1u);
  }
}

}  // namespace
}  // namespace ovalith::testing
