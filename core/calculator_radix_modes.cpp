// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {

void Calculator::BtnHexClick() { RunRadixChange(RadixCode::Hex); }
void Calculator::BtnDecClick() { RunRadixChange(RadixCode::Dec); }
void Calculator::BtnBinClick() { RunRadixChange(RadixCode::Bin); }
void Calculator::BtnOctClick() { RunRadixChange(RadixCode::Oct); }

void Calculator::CheckRadioButton(RadixCode radio) {
  if (radio == checkedRadio) return;
  TakeTypedEntry();
  checkedRadio = radio;
  RadioButtonClick(radio);
}

void Calculator::RadioButtonClick(RadixCode radio) {
  switch (radio) {
    case RadixCode::Hex: return BtnHexClick();
    case RadixCode::Dec: return BtnDecClick();
    case RadixCode::Bin: return BtnBinClick();
    case RadixCode::Oct: return BtnOctClick();
    default: return;
  }
}

// Checking the radio button may run the same change nested inside this one
// (started from a flat key while another radio button was checked); both runs
// leave the same state.
void Calculator::RunRadixChange(RadixCode radio) {
  TakeTypedEntry();
  const RadixCode radix = radio;
  const bool decimal = radix == RadixCode::Dec;
  RxSpinEdit1Visible = decimal;
  CheckRadioButton(radio);

  if (radio == RadixCode::Hex) {
    BtnSet(KeyGroup::All, OnOff::On);
    BtnSet(KeyGroup::Let, OnOff::On);
  } else if (decimal) {
    BtnSet(KeyGroup::Bit, OnOff::Off);
  } else {
    BtnSet(KeyGroup::All, OnOff::On);
  }
  key(Key::BtnNOT).enabled = radio == RadixCode::Hex;
  key(Key::BtnNOT).face = radio == RadixCode::Hex ? KeyFace::Operator : KeyFace::Off;
  if (!decimal && X > 0) BtnSet(KeyGroup::Bit, OnOff::On);
  SuffixCut = !decimal && !menuChecked[kSymbol1];
  Radix = radix;  // the caption SDec follows
  EntryState = EntryMode::Lift;
  EditXText = FormatInRadix(X);
  if (radio == RadixCode::Hex || decimal) {
    ShowCompanion(EditXText);
  } else {
    umEdit1Text.clear();
  }
  ResetKeypad();
}

}  // namespace ovalith
