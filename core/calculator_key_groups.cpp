// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {
namespace {

constexpr Key kBitKeys[] = {Key::BtnAND, Key::BtnOR, Key::BtnXOR};
constexpr Key kLetterKeys[] = {Key::BtnA, Key::BtnB, Key::BtnC, Key::BtnD, Key::BtnE, Key::BtnF};
constexpr Key kMatKeys[] = {Key::BtnPlus, Key::BtnMinus, Key::BtnMul, Key::BtnDiv};
constexpr Key kFunKeys[] = {Key::BtnEnter, Key::BtnSign, Key::BtnSTO, Key::BtnRCL,   Key::BtnHex,
                            Key::BtnDec,   Key::BtnBin,  Key::BtnOct, Key::BtnComma, Key::BtnBack};

}  // namespace

void Calculator::BtnSet(KeyGroup group, OnOff state) {
  const bool on = state == OnOff::On;
  auto setKeys = [this](auto& list, bool enabled) {
    for (Key k : list) key(k).enabled = enabled;
  };
  auto setFaces = [this](auto& list, KeyFace face) {
    for (Key k : list) key(k).face = face;
  };
  auto setFun = [&](bool enabled) {
    setKeys(kFunKeys, enabled);
    Panel1Visible = !enabled;
    radioButtonsEnabled = enabled;
  };

  switch (group) {
    case KeyGroup::Bit:
      setKeys(kBitKeys, on);
      setFaces(kBitKeys, on ? KeyFace::Operator : KeyFace::Off);
      break;
    case KeyGroup::Let:
      setKeys(kLetterKeys, on);
      setFaces(kLetterKeys, on ? KeyFace::Digit : KeyFace::Off);
      break;
    case KeyGroup::Mat:
      setKeys(kMatKeys, on);
      setFaces(kMatKeys, on ? KeyFace::Operator : KeyFace::Off);
      break;
    case KeyGroup::Fun: setFun(on); break;
    case KeyGroup::All:
      // "All" only switches on: switching it off changes no key.
      if (on) {
        setKeys(kLetterKeys, true);
        setFun(true);
        key(Key::ButtonClr).enabled = true;
      }
      break;
  }
  focusRequest = FocusRequest::Panel2;
}

void Calculator::ResetKeypad() {
  PendingKey = PendingSelection::None;
  PadDisplay();
  for (int i = 0; i < 16; ++i) key(DigitKey(i)).face = KeyFace::Digit;
  key(Key::BtnSTO).face = KeyFace::Function;
  key(Key::BtnRCL).face = KeyFace::Function;
  RecallPending = false;
}

}  // namespace ovalith
