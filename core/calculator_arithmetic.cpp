// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {

// Runs the four arithmetic keys through one path: read typed text, record the operand, combine Y
// with X, then show and record the result. While the operator latch is set, a further operation
// does nothing.
void Calculator::RunArithmetic(Key k, const char* prefix) {
  if (OperatorLatched) return;
  TakeTypedEntry();
  // Set only after the typed text was read, so unreadable text leaves the latch open.
  OperatorLatched = true;
  const bool decimal = Radix == RadixCode::Dec;
  AppendTape(prefix + (decimal ? FormatInRadix(X) : EntryTapeText()));

  if (k == Key::Divide && X == 0) {
    // Reported, then the operation goes on without dividing.
    if (showDivisionByZero_) showDivisionByZero_();
  } else {
    // The drop moves Y into X, so the old X is the right operand: Y = 10 and X = 4 subtract to 6.
    LastX = DropStack();
    switch (k) {
      case Key::Add: X = CheckedAdd(X, LastX); break;
      case Key::Subtract: X = CheckedSub(X, LastX); break;
      case Key::Multiply: X = CheckedMul(X, LastX); break;
      default: X = CheckedDiv(X, LastX); break;
    }
  }

  EntryLineText = FormatInRadix(X);
  EntryState = EntryMode::Lift;
  ResetKeypad();
  AppendTape(decimal ? FormatInRadix(X) : EntryTapeText());
  ShowCompanion(EntryLineText);
}

void Calculator::AddClick() { RunArithmetic(Key::Add, "+ "); }
void Calculator::SubtractClick() { RunArithmetic(Key::Subtract, "- "); }
void Calculator::MultiplyClick() { RunArithmetic(Key::Multiply, "\xD7 "); }
void Calculator::DivideClick() { RunArithmetic(Key::Divide, "\xF7 "); }

}  // namespace ovalith
