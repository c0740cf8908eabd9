// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"
#include "core/number_text.h"

namespace ovalith {

// Text equal to the current line is ignored, so it does not count as typed. Other text is stored
// twice, and TakeTypedEntry compares the two to see whether the line still stands as typed.
void Calculator::EditXTyped(std::string text) {
  if (text == EditXText) return;
  EditXText = std::move(text);
  typedEntryText = EditXText;
}

void Calculator::TakeTypedEntry() {
  // Once a handler has rewritten the line, X follows it again.
  if (!typedEntryText || *typedEntryText != EditXText) {
    typedEntryText.reset();
    return;
  }
  if (Radix == RadixCode::Dec) {
    X = ReadDecimal(EditXText);
  } else {
    const auto pattern = TryReadRadixPattern32(EditXText, Radix);
    // The throw leaves X and typedEntryText as they were, so the next call tries the same line
    // again.
    if (!pattern) throw CalcError(CalcError::Kind::Conversion, "the entry line is no number");
    X = *pattern;
  }
  typedEntryText.reset();
}

void Calculator::umEdit1Typed(std::string text) { umEdit1Text = std::move(text); }

void Calculator::Memo1Edited(size_t first, size_t count, std::vector<std::string> lines) {
  tape.EditLines(first, count, std::move(lines));
}

void Calculator::KeepTapeEdits(bool keep) { tape.KeepEdits(keep); }

std::vector<TapeEdit> Calculator::TakeTapeEdits() { return tape.TakeEdits(); }

// Reading the request resets it to None, so it is handed out once.
FocusRequest Calculator::TakeFocusRequest() { return std::exchange(focusRequest, FocusRequest::None); }

}  // namespace ovalith
