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
      {-2.7L, 0xFF, "AND", 0xFE},                      // cut toward zero: -2
      {4294967296.0L + 5, 3, "AND", 1},               // only the low 32 bits
      {4611686018427387904.0L, 1, "OR", 1},             // 2^62: low bits zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    Calculator calc = StartedCalculator("HEX");
    calc.Z = 99;
    calc.Y = c.y;
    calc.X = c.x;
    calc.key(Key::BtnAND).enabled = calc.key(Key::BtnOR).enabled = calc.key(Key::BtnXOR).enabled = true;
    KeyScript keys(calc);
    keys.Play(c.op);
    EXPECT_EQ(keys.errors, 0);
    EXPECT_EQ(calc.X, c.result);
    EXPECT_EQ(calc.Y, 99);  // Y then holds what Z held
    EXPECT_EQ(calc.LastX, c.x);
    EXPECT_TRUE(calc.OperatorLatched);
    EXPECT_EQ(calc.PendingKey, PendingSelection::None);
    EXPECT_EQ(calc.EntryState, EntryMode::Lift);
  }
}

TEST(Bitwise, OperandsBeyondSixtyFourBitsStopAfterTheOperandLine) {
  for (Extended huge : {9223372036854775808.0L, -9223372036854775808.0L - 4096, 1e30L}) {
    Calculator calc = StartedCalculator("HEX");
    calc.key(Key::BtnAND).enabled = true;
    calc.Y = 3;
    calc.X = huge;
    calc.EditXText = "7FFF FFFFx";
    KeyScript keys(calc);
    keys.Play("AND");
    EXPECT_EQ(keys.errors, 1);
    EXPECT_EQ(calc.tape.Lines(), std::vector<std::string>{"AND 7FFF FFFF "});
    EXPECT_EQ(calc.X, huge);
    EXPECT_EQ(calc.Y, 3);
    EXPECT_EQ(calc.LastX, 0);
    EXPECT_TRUE(calc.OperatorLatched);
  }
}

TEST(Bitwise, OnlyTheFirstOfARowActsAndTheCompanionStays) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript(calc).Play("C ENTER A");
  calc.umEdit1Text = "kept";
  KeyScript(calc).Play("AND OR XOR");
  EXPECT_EQ(calc.X, 8);
  EXPECT_EQ(calc.tape.Lines().size(), 3u);
  EXPECT_EQ(calc.umEdit1Text, "kept");
}

TEST(Bitwise, NotChoosesItsWidthFromTheValue) {
  struct Case {
    Extended x;
    Extended result;
  } cases[] = {
      {0, 0xFF},           {0xFF, 0},          {0x100, 0xFEFF},       {0xFFFF, 0},
      {0x10000, 0xFEFFFF}, {0xFFFFFF, 0},      {0x1000000, 0xEFFFFFF}, {0xFFFFFFF, 0},
      {0x10000000, 0x10000000}, {-5, -5},      {0x1234, 0xEDCB},      {0xFF00, 0xFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    Calculator calc = StartedCalculator("HEX");
    calc.X = c.x;
    calc.ShowX();
    calc.OperatorLatched = true;
    KeyScript keys(calc);
    keys.Play("NOT");
    EXPECT_EQ(keys.errors, 0);
    EXPECT_EQ(calc.X, c.result);
    EXPECT_EQ(calc.tape.Lines().size(), 2u);  // operand and result lines, even when unchanged
    EXPECT_TRUE(calc.OperatorLatched);        // NOT leaves the latch alone
  }
  Calculator twice = StartedCalculator("HEX");
  KeyScript(twice).Play("1 2 3 4 NOT NOT");
  EXPECT_EQ(twice.X, 0x1234);
  Calculator shrinking = StartedCalculator("HEX");
  KeyScript(shrinking).Play("F F 0 0 NOT NOT");
  EXPECT_EQ(shrinking.X, 0);
  EXPECT_EQ(shrinking.tape.Lines(),
            (std::vector<std::string>{"NOT FF00 ", "FF ", "NOT FF ", "00 "}));
}

TEST(Bitwise, NotRefusesFractionsAndValuesBeyond32Bits) {
  for (Extended x : {3.5L, 2147483648.0L, 4294967295.0L, 1e20L}) {
    Calculator calc = StartedCalculator("HEX");
    calc.X = x;
    calc.ShowX();
    calc.EntryState = EntryMode::Keying;
    KeyScript keys(calc);
    keys.Play("NOT");
    EXPECT_EQ(keys.errors, 1);
    EXPECT_EQ(calc.X, x);
    EXPECT_EQ(calc.EntryState, EntryMode::Keying);
    EXPECT_EQ(calc.tape.Lines().size(), 1u);
  }
}

}  // namespace
}  // namespace ovalith::testing
