// SPDX-License-Identifier: GPL-3.0-or-later
// Random keys from random states: nothing escapes but the calculator's own
// errors, and the state stays consistent after every key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

Extended RandomValue(std::mt19937_64& rng) {
  switch (rng() % 6) {
    case 0: return 0;
    case 1: return static_cast<Extended>(static_cast<int64_t>(rng() % 2000) - 1000);
    case 2: return static_cast<Extended>(static_cast<int32_t>(rng()));
    case 3: return std::ldexp(static_cast<Extended>(rng()), static_cast<int>(rng() % 200) - 100);
    case 4: return -std::ldexp(static_cast<Extended>(rng()), static_cast<int>(rng() % 16000) - 8000);
    default: return static_cast<Extended>(rng() % 1000) / 8;
  }
}

std::string RandomTypedText(std::mt19937_64& rng) {
  static const char* const kTexts[] = {"",
                                       "-",
                                       "1,234,567",
                                       "1e5",
                                       "1e-5",
                                       "abc",
                                       "12.5",
                                       "FFx",
                                       "1 2345x",
                                       "0.",
                                       "1e4000",
                                       "\xF8\xBB",
                                       "9999999999999999999999",
                                       "1,2",
                                       "--1",
                                       "1e"};
  return kTexts[rng() % (sizeof kTexts / sizeof kTexts[0])];
}

// A started calculator in the given radix with random values in the stack
// and in some registers, random decimal places, and now and then a register
// list of another length. The registers come from the register list's file,
// the stack is keyed in decimal (KeyScript::KeyStack).
Calculator RandomStart(std::mt19937_64& rng, const char* radixToken) {
  std::vector<std::string> lines = Calculator().state().EmptyRegisterLines;
  for (std::string& line : lines) {
    if (rng() % 3 != 0) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.20Le", RandomValue(rng));
    line += text;
  }
  if (rng() % 4 == 0) lines.resize(rng() % 20);
  Calculator calc = StartedCalculator("DEC", Files(std::nullopt, JoinLinesCrLf(lines)));
  KeyScript setup(calc);
  setup.KeyStack({RandomValue(rng), RandomValue(rng), RandomValue(rng), RandomValue(rng)});
  calc.SetDecimalPlaces(static_cast<int>(rng() % 10));
  setup.Play(radixToken);
  return calc;
}

TEST(RandomKeys, HundredThousandKeysKeepTheStateConsistent) {
  static const char* const kTokens[] = {"0",   "1",   "2",   "3",   "4",   "5",   "6",     "7",   "8",   "9",
                                        "A",   "B",   "C",   "D",   "E",   "F",   "ENTER", "RET", "CLR", "+",
                                        "-",   "*",   "/",   "AND", "OR",  "XOR", "NOT",   "HEX", "DEC", "BIN",
                                        "OCT", "STO", "RCL", ".",   "+/-", "BS",  "SYM",   "D0",  "D2",  "D9"};
  constexpr int kTokenCount = sizeof kTokens / sizeof kTokens[0];
  std::mt19937_64 rng(20261216);
  int keysPlayed = 0;
  int errors = 0;
  while (keysPlayed < 100000) {
    Calculator calc = RandomStart(rng, kTokens[27 + rng() % 4]);
    calc.SetDivisionByZeroBox([] {});
    KeyScript keys(calc);
    for (int i = 0; i < 500; ++i, ++keysPlayed) {
      const std::string token = kTokens[rng() % kTokenCount];
      if (rng() % 50 == 0) calc.EntryLineTyped(RandomTypedText(rng));  // the user types into the entry line
      if (rng() % 200 == 0) keys.Run([&] { calc.MenuItemClick(kClearRegisters); });
      const int errorsBefore = keys.errors;
      const bool decimalBefore = calc.state().Radix == RadixCode::Dec;
      const bool latchedBefore = calc.state().OperatorLatched;
      Key k{};
      const bool isKey = KeyScript::TokenKey(token, k);
      const bool enabled = !isKey || calc.state().key(k).enabled;
      ASSERT_NO_THROW(keys.Press(token)) << token;
      SCOPED_TRACE(token);

      static const char* const kCaptions[] = {"Hex", "Dec", "Bin", "Oct"};
      ASSERT_EQ(calc.state().ShownRadixCaption(), kCaptions[Index(calc.state().Radix)]);
      ASSERT_EQ(calc.state().checkedRadio, calc.state().Radix);
      for (Extended v : {calc.state().X, calc.state().Y, calc.state().Z, calc.state().T, calc.state().LastX})
        ASSERT_TRUE(std::isfinite(v));
      for (Extended v : calc.state().MemoryRegisters) ASSERT_TRUE(std::isfinite(v));

      // Every handler that ends in ResetKeypad leaves no selection waiting.
      const bool operation = token == "+" || token == "-" || token == "*" || token == "/" || token == "AND" ||
                             token == "OR" || token == "XOR";
      const bool endsInReset = (isKey && Index(k) < 16) || token == "ENTER" || token == "RET" || token == "." ||
                               token == "BS" || token == "NOT" || token == "HEX" || token == "DEC" || token == "BIN" ||
                               token == "OCT" || ((token == "+/-" || token == "CLR") && decimalBefore) ||
                               (operation && !latchedBefore);
      if (enabled && endsInReset && keys.errors == errorsBefore) {
        ASSERT_EQ(calc.state().PendingKey, PendingSelection::None);
      }
      ASSERT_FALSE(calc.state().SilentEnter);
    }
    errors += keys.errors;
  }
  // The random states reach the error paths too (overflow, unreadable text,
  // NOT and AND on values out of range).
  EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace ovalith::testing
