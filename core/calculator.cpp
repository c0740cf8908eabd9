// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

#include <cmath>

namespace ovalith {

// Sets the calculator's starting state and holds the stack, number display and key dispatch that
// the other handlers build on. X is the number behind the entry line, so lifting or dropping the
// stack also rewrites that text in the current radix and decimal places. A key click goes either
// to the shared digit handler or to the key's own handler.
Calculator::Calculator() {
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    KeyState& s = key(k);
    s.enabled = true;
    switch (k) {
      case Key::And:
      case Key::Or:
      case Key::Xor:
      case Key::Not:
      case Key::Add:
      case Key::Subtract:
      case Key::Multiply:
      case Key::Divide:
        s.enabled = false;
        s.face = KeyFace::Off;
        break;
      case Key::Hex:
      case Key::Dec:
      case Key::Bin:
      case Key::Oct:
      case Key::Sign:
      case Key::Store:
      case Key::Recall: s.face = KeyFace::Function; break;
      case Key::Enter: s.face = KeyFace::Operator; break;
      case Key::Clear: s.face = KeyFace::Clear; break;
      // Keys without a case of their own, such as Point and Backspace, also get the digit face.
      default: s.face = KeyFace::Digit; break;
    }
  }
  for (int i = 0; i < 16; ++i) {
    EmptyRegisterLines.push_back(std::string("M") + "0123456789ABCDEF"[i] + " = ");
  }
  RegisterLines = EmptyRegisterLines;
  menuChecked[kFont8] = true;
  menuChecked[kAlignRight] = true;
}

// Copies from the top down so that no level is overwritten before it is moved; the old T is lost.
// With X, Y, Z, T = 1, 2, 3, 4, lifting 9 gives 9, 1, 2, 3.
void Calculator::LiftStack(Extended value) {
  T = Z;
  Z = Y;
  Y = X;
  X = value;
  EntryLineText = FormatInRadix(X);
}

// T keeps its value and is copied into Z: 1, 2, 3, 4 becomes 2, 3, 4, 4, and 1 is returned.
Extended Calculator::DropStack() {
  const Extended old = X;
  X = Y;
  Y = Z;
  Z = T;
  EntryLineText = FormatInRadix(X);
  return old;
}

void Calculator::ShowX() { EntryLineText = FormatInRadix(X); }

int Calculator::Places() const {
  // Tenths such as 0.3 have no exact binary form, so the product is rounded, not cut, before it is
  // limited to 0 to 9.
  const long d = std::lround(PlacesInTenths * 10);
  return d < 0 ? 0 : d > 9 ? 9 : static_cast<int>(d);
}

std::string Calculator::FormatDecimal(Extended x) const { return ovalith::FormatDecimal(x, Places()); }

std::string Calculator::FormatInRadix(Extended x) const { return ovalith::FormatInRadix(x, Radix, Places()); }

void Calculator::PadDisplay() {
  focusRequest = FocusRequest::ClearFocus;
  EntryLineText = PadDisplayText(EntryLineText, Radix);
}

void Calculator::DecimalPlacesChanged() {
  const int v = ChosenPlaces;
  if (v > 0) CompanionLineText.clear();
  // Must come before ShowX, which formats with Places() and so reads this field; 3 chosen places
  // are kept as 0.3.
  PlacesInTenths = static_cast<Extended>(v) / 10;
  ShowX();
}

void Calculator::SetDecimalPlaces(int value) {
  // Limited before the comparison, so asking for 12 when 9 is already set changes nothing.
  value = value < 0 ? 0 : value > 9 ? 9 : value;
  if (value == ChosenPlaces) return;
  ChosenPlaces = value;
  DecimalPlacesChanged();
}

void Calculator::KeyboardEnter() { EnterClick(); }

void Calculator::ClickKey(Key k) {
  // The sixteen digit keys have the indexes below 16, the range DigitKeyClick accepts without
  // throwing.
  if (Index(k) < 16) return DigitKeyClick(k);
  switch (k) {
    case Key::Point: return PointClick();
    case Key::And: return AndClick();
    case Key::Or: return OrClick();
    case Key::Xor: return XorClick();
    case Key::Not: return NotClick();
    case Key::Hex: return HexClick();
    case Key::Dec: return DecClick();
    case Key::Bin: return BinClick();
    case Key::Oct: return OctClick();
    case Key::Enter: return EnterClick();
    case Key::Sign: return SignClick();
    case Key::Store: return StoreClick();
    case Key::Recall: return RecallClick();
    case Key::Backspace: return BackspaceClick();
    case Key::Add: return AddClick();
    case Key::Subtract: return SubtractClick();
    case Key::Multiply: return MultiplyClick();
    case Key::Divide: return DivideClick();
    case Key::Clear: return ClearClick();
    default: return;  // Quit closes the window; nothing of the calculator's.
  }
}

}  // namespace ovalith
