// The companion line's conversions and the key groups with their faces.
#include <gtest/gtest.h>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

TEST(CompanionLine, ConvertsTheEntryTextToTheOtherRadix) {
  struct Case {
    const char* text;
    const char* companion;
  } cases[] = {
      {"FFx", "255"},       {"0ABCx", "2748"},          {"7FFF FFFFx", "2147483647"},
      {"FFFF FFFFx", "-1"}, {"8000 0000x", "-2147483648"}, {"3x,", "3"},
      {"255", "FFx"},       {"10", "0Ax"},              {"0", "00x"},
      {"1,234", "04D2x"},   {"-1", "FFFFFFFFx"},        {"-5", "FFFFFFFBx"},
      {"05\xF8", ""},       {"0000 0101b", ""},
      // Texts that cannot be converted empty the line instead of leaving a stale value.
      {"1,234,567", ""},    {"1E11", ""},               {"2147483648", ""},
      {"1 2345 6789x", ""}, {"abc", ""},                {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Calculator calc;
    calc.umEdit1Typed("stale");
    calc.EditXTyped(c.text);
    calc.ShowCompanion(c.text);
    EXPECT_EQ(calc.state().umEdit1Text, c.companion);
  }
  Calculator calc;
  calc.EditXTyped("12.5");
  calc.ShowCompanion("12");
  EXPECT_EQ(calc.state().umEdit1Text, "") << "a decimal point in the entry line empties the line";
  EXPECT_EQ(Calculator::KeepHexDigits("0a B,x -9g"), "0aB9");
}

TEST(KeyGroups, BtnSetSwitchesGroupsWithTheirFaces) {
  Calculator calc;
  calc.BtnSet(KeyGroup::Mat, OnOff::On);
  calc.BtnSet(KeyGroup::Mat, OnOff::On);
  for (Key k : {Key::BtnPlus, Key::BtnMinus, Key::BtnMul, Key::BtnDiv}) {
    EXPECT_TRUE(calc.state().key(k).enabled);
    EXPECT_EQ(calc.state().key(k).face, kColourOperatorOn);
  }
  const Calculator before = calc;
  calc.TakeFocusRequest();
  calc.BtnSet(KeyGroup::All, OnOff::Off);
  for (int i = 0; i < kKeyCount; ++i) {
    EXPECT_EQ(calc.state().keys[i].enabled, before.state().keys[i].enabled);
    EXPECT_EQ(calc.state().keys[i].face, before.state().keys[i].face);
  }
  EXPECT_EQ(calc.state().focusRequest, FocusRequest::Panel2);

  calc.BtnSet(KeyGroup::Fun, OnOff::Off);
  EXPECT_TRUE(calc.state().Panel1Visible);
  EXPECT_FALSE(calc.state().radioButtonsEnabled);
  EXPECT_FALSE(calc.state().key(Key::BtnEnter).enabled);
  EXPECT_EQ(calc.state().key(Key::BtnEnter).face, kColourOperatorOn);  // function keys keep their faces
  EXPECT_TRUE(calc.state().key(Key::ButtonClr).enabled);
  calc.BtnSet(KeyGroup::Let, OnOff::Off);
  EXPECT_FALSE(calc.state().key(Key::BtnA).enabled);
  EXPECT_EQ(calc.state().key(Key::BtnA).face, kColourSilver);
  calc.BtnSet(KeyGroup::All, OnOff::On);
  EXPECT_FALSE(calc.state().Panel1Visible);
  EXPECT_TRUE(calc.state().radioButtonsEnabled);
  EXPECT_TRUE(calc.state().key(Key::BtnEnter).enabled);
  EXPECT_TRUE(calc.state().key(Key::BtnA).enabled);
  EXPECT_EQ(calc.state().key(Key::BtnA).face, kColourSilver);  // "All" leaves the letter faces
}

TEST(KeyGroups, ResetKeypadEndsASelectionButKeepsItsGroupsOff) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript(calc).Play("F F F");
  ASSERT_EQ(calc.state().EditXText, "0FFFx");
  calc.EditXTyped("FFFx");
  calc.ResetKeypad();
  EXPECT_EQ(calc.state().EditXText, "0FFFx");
  KeyScript(calc).Play("STO");
  EXPECT_EQ(calc.state().key(Key::Btn5).face, kColourSelecting);
  EXPECT_EQ(calc.state().key(Key::BtnSTO).face, kColourSelecting);
  calc.ResetKeypad();
  EXPECT_EQ(calc.state().key(Key::Btn5).face, kColourDigitFace);
  EXPECT_EQ(calc.state().key(Key::BtnSTO).face, kColourFunctionFace);
  EXPECT_FALSE(calc.state().key(Key::BtnEnter).enabled);
  EXPECT_FALSE(calc.state().key(Key::BtnHex).enabled);
  EXPECT_FALSE(calc.state().key(Key::BtnPlus).enabled);
}

}  // namespace
}  // namespace ovalith::testing
