// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"
#include "core/number_text.h"
#include "core/pasted_number.h"

namespace ovalith {

void Calculator::EditXTyped(std::string text) {
  if (text == EditXText) return;
  EditXText = std::move(text);
  typedEntryText = EditXText;
  refusedEntryText.reset();
}

bool Calculator::TakeTypedEntry() {
  // Once a handler has rewritten the line, X follows it again.
  if (!typedEntryText || *typedEntryText != EditXText) {
    typedEntryText.reset();
    return false;
  }
  auto read = TryReadPastedNumber(EditXText, Radix);
  if (!read) {
    refusedEntryText = EditXText;
    bellRequest = true;
    throw CalcError(CalcError::Kind::Conversion, "the entry line is no number");
  }
  typedEntryText.reset();
  X = read->value;
  if (Radix == RadixCode::Dec) {
    // The decimal line is the master that further digits extend: it keeps a
    // text it can read as it stands.
    if (!TryReadDecimal(EditXText)) EditXText = std::move(read->decimalText);
  } else {
    // The whole number, as keyed digits show it, for the tape line and the
    // digit limit.
    EditXText = PadDisplayText(FormatInRadix(X), Radix);
  }
  return true;
}

void Calculator::umEdit1Typed(std::string text) { umEdit1Text = std::move(text); }

void Calculator::Memo1Edited(size_t first, size_t count, std::vector<std::string> lines) {
  tape.EditLines(first, count, std::move(lines));
}

void Calculator::KeepTapeEdits(bool keep) { tape.KeepEdits(keep); }

std::vector<TapeEdit> Calculator::TakeTapeEdits() { return tape.TakeEdits(); }

FocusRequest Calculator::TakeFocusRequest() { return std::exchange(focusRequest, FocusRequest::None); }

bool Calculator::TakeBellRequest() { return std::exchange(bellRequest, false); }

}  // namespace ovalith
