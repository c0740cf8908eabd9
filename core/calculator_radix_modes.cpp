// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {

void Calculator::HexClick() { RunRadixChange(RadixCode::Hex); }
void Calculator::DecClick() { RunRadixChange(RadixCode::Dec); }
void Calculator::BinClick() { RunRadixChange(RadixCode::Bin); }
void Calculator::OctClick() { RunRadixChange(RadixCode::Oct); }

void Calculator::CheckRadixRadio(RadixCode radio) {
  if (radio == checkedRadio) return;
  TakeTypedEntry();
  checkedRadio = radio;
  RadixRadioClick(radio);
}

void Calculator::RadixRadioClick(RadixCode radio) {
  switch (radio) {
    case RadixCode::Hex: return HexClick();
    case RadixCode::Dec: return DecClick();
    case RadixCode::Bin: return BinClick();
    case RadixCode::Oct: return OctClick();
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
  PlacesBoxShown = decimal;
  CheckRadixRadio(radio);

  if (radio == RadixCode::Hex) {
    SetKeyGroup(KeyGroup::All, OnOff::On);
    SetKeyGroup(KeyGroup::Let, OnOff::On);
  } else if (decimal) {
    SetKeyGroup(KeyGroup::Bit, OnOff::Off);
  } else {
    SetKeyGroup(KeyGroup::All, OnOff::On);
  }
  key(Key::Not).enabled = radio == RadixCode::Hex;
  key(Key::Not).face = radio == RadixCode::Hex ? KeyFace::Operator : KeyFace::Off;
  if (!decimal && X > 0) SetKeyGroup(KeyGroup::Bit, OnOff::On);
  SuffixCut = !decimal && !menuChecked[kRadixSuffix];
  Radix = radix;  // the caption SDec follows
  EntryState = EntryMode::Lift;
  EntryLineText = FormatInRadix(X);
  if (radio == RadixCode::Hex || decimal) {
    ShowCompanion(EntryLineText);
  } else {
    CompanionLineText.clear();
  }
  ResetKeypad();
}

}  // namespace ovalith
