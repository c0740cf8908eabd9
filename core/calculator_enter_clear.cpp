// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {

void Calculator::BtnEnterClick() {
  TakeTypedEntry();
  if (X > 0 || (X < 0 && Radix == RadixCode::Dec)) {
    BtnSet(KeyGroup::Mat, OnOff::On);
    if (checkedRadio == RadixCode::Hex || checkedRadio == RadixCode::Bin || checkedRadio == RadixCode::Oct) {
      BtnSet(KeyGroup::Bit, OnOff::On);
    }
  } else {
    BtnSet(KeyGroup::Bit, OnOff::Off);
    BtnSet(KeyGroup::Mat, OnOff::Off);
  }

  if (RecallPending || SilentEnter) {
    RecallPending = false;
    SilentEnter = false;
  } else {
    ShowCompanion(EditXText);
    AppendTape("\xBB " + (Radix == RadixCode::Dec ? FormatInRadix(X) : EntryTapeText()));
  }

  LiftStack(X);
  EntryState = EntryMode::Replace;
  ResetKeypad();
  if (EditXText.find('.') != std::string::npos) umEdit1Text.clear();
}

void Calculator::ButtonClrClick() {
  X = Y = Z = 0;
  if (Radix == RadixCode::Hex) {
    EditXText = "00x";
    AppendTape("C\xBB " + EntryTapeText());
    umEdit1Text = "0";
  } else if (Radix == RadixCode::Dec) {
    const int places = RxSpinEdit1Value < 0 ? 0 : RxSpinEdit1Value > 9 ? 9 : RxSpinEdit1Value;
    EditXText = "0." + std::string("000000000").substr(0, static_cast<size_t>(places));
    AppendTape("C\xBB " + EditXText);
    SilentEnter = true;
    BtnEnterClick();
    umEdit1Text = "00x";
  } else if (Radix == RadixCode::Bin) {
    EditXText = "0000 0000b";
    AppendTape("C\xBB " + EntryTapeText());
    umEdit1Text.clear();
  } else if (Radix == RadixCode::Oct) {
    EditXText = "00\xF8";
    AppendTape("C\xBB " + EntryTapeText());
    umEdit1Text.clear();
  }
  BtnSet(KeyGroup::All, OnOff::On);
  BtnSet(KeyGroup::Mat, OnOff::Off);
  BtnSet(KeyGroup::Bit, OnOff::Off);
}

}  // namespace ovalith
