#include "core/calculator.h"

namespace ovalith {
namespace {

// The radix of each radio button.
constexpr RadixCode kRadioRadix[] = {kRadixHex, kRadixDec, kRadixBin, kRadixOct};

}  // namespace

void Calculator::BtnHexClick() { RunRadixChange(kRadioHex); }
void Calculator::BtnDecClick() { RunRadixChange(kRadioDec); }
void Calculator::BtnBinClick() { RunRadixChange(kRadioBin); }
void Calculator::BtnOctClick() { RunRadixChange(kRadioOct); }

void Calculator::CheckRadioButton(RadioButton radio) {
  if (radio == checkedRadio) return;
  TakeTypedEntry();
  checkedRadio = radio;
  RadioButtonClick(radio);
}

void Calculator::RadioButtonClick(RadioButton radio) {
  switch (radio) {
    case kRadioHex: return BtnHexClick();
    case kRadioDec: return BtnDecClick();
    case kRadioBin: return BtnBinClick();
    case kRadioOct: return BtnOctClick();
    default: return;
  }
}

// Checking the radio button may run the same change nested inside this one
// (started from a flat key while another radio button was checked); both runs
// leave the same state.
void Calculator::RunRadixChange(RadioButton radio) {
  TakeTypedEntry();
  const RadixCode radix = kRadioRadix[radio];
  const bool decimal = radix == kRadixDec;
  RxSpinEdit1Visible = decimal;
  CheckRadioButton(radio);

  if (radio == kRadioHex) {
    BtnSet(KeyGroup::All, OnOff::On);
    BtnSet(KeyGroup::Let, OnOff::On);
  } else if (decimal) {
    BtnSet(KeyGroup::Bit, OnOff::Off);
  } else {
    BtnSet(KeyGroup::All, OnOff::On);
  }
  key(Key::BtnNOT).enabled = radio == kRadioHex;
  key(Key::BtnNOT).face = radio == kRadioHex ? kColourOperatorOn : kColourSilver;
  if (!decimal && X > 0) BtnSet(KeyGroup::Bit, OnOff::On);
  SuffixCut = !decimal && !menuChecked[kSymbol1];
  Radix = radix;  // the caption SDec follows
  EntryState = EntryMode::Lift;
  EditXText = FormatInRadix(X);
  if (radio == kRadioHex || decimal) {
    ShowCompanion(EditXText);
  } else {
    umEdit1Text.clear();
  }
  ResetKeypad();
}

}  // namespace ovalith
