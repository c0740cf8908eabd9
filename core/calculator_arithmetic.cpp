// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {

void Calculator::RunArithmetic(Key k, const char* prefix) {
  if (OperatorLatched) return;
  TakeTypedEntry();
  OperatorLatched = true;
  const bool decimal = Radix == RadixCode::Dec;
  AppendTape(prefix + (decimal ? FormatInRadix(X) : EntryTapeText()));

  if (k == Key::BtnDiv && X == 0) {
    // Reported, then the operation goes on without dividing.
    if (showDivisionByZero_) showDivisionByZero_();
  } else {
    LastX = DropStack();
    switch (k) {
      case Key::BtnPlus: X = CheckedAdd(X, LastX); break;
      case Key::BtnMinus: X = CheckedSub(X, LastX); break;
      case Key::BtnMul: X = CheckedMul(X, LastX); break;
      default: X = CheckedDiv(X, LastX); break;
    }
  }

  EditXText = FormatInRadix(X);
  EntryState = EntryMode::Lift;
  ResetKeypad();
  AppendTape(decimal ? FormatInRadix(X) : EntryTapeText());
  ShowCompanion(EditXText);
}

void Calculator::BtnPlusClick() { RunArithmetic(Key::BtnPlus, "+ "); }
void Calculator::BtnMinusClick() { RunArithmetic(Key::BtnMinus, "- "); }
void Calculator::BtnMulClick() { RunArithmetic(Key::BtnMul, "\xD7 "); }
void Calculator::BtnDivClick() { RunArithmetic(Key::BtnDiv, "\xF7 "); }

}  // namespace ovalith
