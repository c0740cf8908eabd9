// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

#include <cmath>

namespace ovalith {

Calculator::Calculator() {
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    KeyState& s = key(k);
    s.enabled = true;
    switch (k) {
      case Key::BtnAND:
      case Key::BtnOR:
      case Key::BtnXOR:
      case Key::BtnNOT:
      case Key::BtnPlus:
      case Key::BtnMinus:
      case Key::BtnMul:
      case Key::BtnDiv:
        s.enabled = false;
        s.face = KeyFace::Off;
        break;
      case Key::BtnHex:
      case Key::BtnDec:
      case Key::BtnBin:
      case Key::BtnOct:
      case Key::BtnSign:
      case Key::BtnSTO:
      case Key::BtnRCL: s.face = KeyFace::Function; break;
      case Key::BtnEnter: s.face = KeyFace::Operator; break;
      case Key::ButtonClr: s.face = KeyFace::Clear; break;
      default: s.face = KeyFace::Digit; break;
    }
  }
  for (int i = 0; i < 16; ++i) {
    Memo2Lines.push_back(std::string("M") + "0123456789ABCDEF"[i] + " = ");
  }
  MRegsLines = Memo2Lines;
  menuChecked[kFont81] = true;
  menuChecked[kRight1] = true;
}

void Calculator::LiftStack(Extended value) {
  T = Z;
  Z = Y;
  Y = X;
  X = value;
  EditXText = FormatInRadix(X);
}

Extended Calculator::DropStack() {
  const Extended old = X;
  X = Y;
  Y = Z;
  Z = T;
  EditXText = FormatInRadix(X);
  return old;
}

void Calculator::ShowX() { EditXText = FormatInRadix(X); }

int Calculator::Places() const {
  const long d = std::lround(DecimalPlaces * 10);
  return d < 0 ? 0 : d > 9 ? 9 : static_cast<int>(d);
}

std::string Calculator::FormatDecimal(Extended x) const { return ovalith::FormatDecimal(x, Places()); }

std::string Calculator::FormatInRadix(Extended x) const { return ovalith::FormatInRadix(x, Radix, Places()); }

void Calculator::PadDisplay() {
  focusRequest = FocusRequest::ClearFocus;
  EditXText = PadDisplayText(EditXText, Radix);
}

void Calculator::RxSpinEdit1Change() {
  const int v = RxSpinEdit1Value;
  if (v > 0) umEdit1Text.clear();
  DecimalPlaces = static_cast<Extended>(v) / 10;
  ShowX();
}

void Calculator::SetSpinValue(int value) {
  value = value < 0 ? 0 : value > 9 ? 9 : value;
  if (value == RxSpinEdit1Value) return;
  RxSpinEdit1Value = value;
  RxSpinEdit1Change();
}

void Calculator::KeyboardEnter() { BtnEnterClick(); }

void Calculator::ClickKey(Key k) {
  if (Index(k) < 16) return DigitKeyClick(k);
  switch (k) {
    case Key::BtnComma: return BtnCommaClick();
    case Key::BtnAND: return BtnANDClick();
    case Key::BtnOR: return BtnORClick();
    case Key::BtnXOR: return BtnXORClick();
    case Key::BtnNOT: return BtnNOTClick();
    case Key::BtnHex: return BtnHexClick();
    case Key::BtnDec: return BtnDecClick();
    case Key::BtnBin: return BtnBinClick();
    case Key::BtnOct: return BtnOctClick();
    case Key::BtnEnter: return BtnEnterClick();
    case Key::BtnSign: return BtnSignClick();
    case Key::BtnSTO: return BtnSTOClick();
    case Key::BtnRCL: return BtnRCLClick();
    case Key::BtnBack: return BtnBackClick();
    case Key::BtnPlus: return BtnPlusClick();
    case Key::BtnMinus: return BtnMinusClick();
    case Key::BtnMul: return BtnMulClick();
    case Key::BtnDiv: return BtnDivClick();
    case Key::ButtonClr: return ButtonClrClick();
    default: return;  // Quit closes the window; nothing of the calculator's.
  }
}

}  // namespace ovalith
