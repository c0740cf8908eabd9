// SPDX-License-Identifier: GPL-3.0-or-later
// Switching between hexadecimal, decimal, binary and octal.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

// Every observable item of the calculator in one text, for comparing states.
std::string Snapshot(const Calculator& c) {
  std::ostringstream s;
  // X and Y are written with the stream's default six significant digits, which is enough for the
  // small whole numbers compared here.
  s << static_cast<double>(c.state().X) << ' ' << static_cast<double>(c.state().Y) << ' ' << int(c.state().EntryState)
    << ' ' << int(c.state().PendingKey) << ' ' << Index(c.state().Radix) << ' ' << c.state().SuffixCut << ' '
    << c.state().RecallPending << ' ' << c.state().OperatorLatched << ' ' << c.state().EntryLineText << '|'
    << c.state().CompanionLineText << '|' << c.state().ShownRadixCaption() << ' ' << Index(c.state().checkedRadio)
    << c.state().radioButtonsEnabled << c.state().RadioCoverShown << c.state().PlacesBoxShown << ' ';
  for (const auto& k : c.state().keys) s << k.enabled << ':' << int(k.face) << ',';
  // The tape enters the comparison by its number of lines, not by their text. A radix change that
  // logged something would show up here.
  s << c.state().tape.Lines().size();
  return s.str();
}

// bit is the expected state of AND, OR and XOR, notKey that of NOT, and spin that of the decimal
// places box.
struct RadixCase {
  const char* keys;
  const char* entryLine;
  const char* companion;
  bool bit, notKey, spin;
  KeyFace notFace;
};

TEST(RadixModes, EachChangeSetsDisplayCompanionAndKeys) {
  // Each script starts in HEX, so the rows beginning with DEC change radix twice. In the last row
  // -5 appears as its 32-bit pattern, FFFF FFFB. AND, OR and XOR are off for zero, for negative
  // values and in decimal, while NOT is on only in the rows that end in HEX.
  const RadixCase cases[] = {
      {"DEC D0 2 5 5 HEX", "FFx", "255", true, true, false, KeyFace::Operator},
      {"DEC CLR HEX", "00x", "0", false, true, false, KeyFace::Operator},
      {"HEX 5 ENTER 6 + DEC", "11.00", "", false, false, true, KeyFace::Off},
      {"HEX F BIN", "0000 1111b", "", true, false, false, KeyFace::Off},
      {"HEX F OCT", "17\xF8", "", true, false, false, KeyFace::Off},
      {"DEC 5 +/- HEX", "FFFF FFFBx", "-5", false, true, false, KeyFace::Operator},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Calculator calc = StartedCalculator("HEX");
    KeyScript(calc).Play(c.keys);
    EXPECT_EQ(calc.state().EntryLineText, c.entryLine);
    EXPECT_EQ(calc.state().CompanionLineText, c.companion);
    for (Key k : {Key::And, Key::Or, Key::Xor}) {
      EXPECT_EQ(calc.state().key(k).enabled, c.bit) << KeyName(k);
    }
    EXPECT_EQ(calc.state().key(Key::Not).enabled, c.notKey);
    EXPECT_EQ(calc.state().key(Key::Not).face, c.notFace);
    EXPECT_EQ(calc.state().PlacesBoxShown, c.spin);
    EXPECT_EQ(calc.state().EntryState, EntryMode::Lift);
    // The digit A stays enabled after every change, even in decimal, binary and octal.
    EXPECT_TRUE(calc.state().key(Key::DigitA).enabled);
  }
}

TEST(RadixModes, SuffixCutFollowsSymbolOutsideDecimal) {
  Calculator calc = StartedCalculator("HEX");
  EXPECT_TRUE(calc.state().SuffixCut);
  KeyScript(calc).Play("DEC");
  EXPECT_FALSE(calc.state().SuffixCut);
  // SYM is pressed while still in DEC and takes effect on the change to BIN: suffixes are now
  // kept, so nothing is cut. The second SYM reverses that before OCT.
  KeyScript(calc).Play("SYM BIN");
  EXPECT_FALSE(calc.state().SuffixCut);
  KeyScript(calc).Play("SYM OCT");
  EXPECT_TRUE(calc.state().SuffixCut);
}

TEST(RadixModes, ChangingRadixEndsTheNumberBeingKeyed) {
  Calculator calc = StartedCalculator("DEC");
  KeyScript(calc).Play("2 5 HEX 1");
  // The 1 starts a new number and lifts 25 to Y. If the change had not ended the entry, the digit
  // would have extended the old number.
  EXPECT_EQ(calc.state().Y, 25);
  EXPECT_EQ(calc.state().X, 1);
}

TEST(RadixModes, RunningAChangeTwiceGivesTheSameState) {
  const char* starts[] = {"HEX", "DEC", "BIN", "OCT"};
  const char* changes[] = {"HEX", "DEC", "BIN", "OCT"};
  for (const char* start : starts) {
    for (const char* change : changes) {
      SCOPED_TRACE(std::string(start) + " -> " + change);
      Calculator calc = StartedCalculator(start);
      // The digits 1 2 are left without ENTER, so every change meets a number that is still being
      // keyed.
      KeyScript(calc).Play("7 ENTER 1 2");
      KeyScript(calc).Play(change);
      const std::string once = Snapshot(calc);
      KeyScript(calc).Play(change);
      // The second press must change nothing: no further lift, no extra tape line and no toggled
      // key.
      EXPECT_EQ(Snapshot(calc), once);
      // The radio button reaches the same state as the flat key.
      Calculator viaRadio = StartedCalculator(start);
      KeyScript(viaRadio).Play("7 ENTER 1 2");
      viaRadio.CheckRadixRadio(std::string(change) == "HEX"   ? RadixCode::Hex
                               : std::string(change) == "DEC" ? RadixCode::Dec
                               : std::string(change) == "BIN" ? RadixCode::Bin
                                                              : RadixCode::Oct);
      // For the four pairs where start and change are the same, the flat key is pressed after the
      // radio button, so these pairs do not rely on the radio button alone to reach the state.
      if (std::string(start) == change) KeyScript(viaRadio).Play(change);
      EXPECT_EQ(Snapshot(viaRadio), once);
    }
  }
}

}  // namespace
}  // namespace ovalith::testing
