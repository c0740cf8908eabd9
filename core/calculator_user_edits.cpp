// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"
#include "core/number_text.h"
#include "core/pasted_number.h"

namespace ovalith {

void Calculator::EntryLineTyped(std::string text) {
  if (text == EntryLineText) return;
  EntryLineText = std::move(text);
  typedEntryText = EntryLineText;
  refusedEntryText.reset();
}

bool Calculator::TakeTypedEntry() {
  // Once a handler has rewritten the line, X follows it again.
  if (!typedEntryText || *typedEntryText != EntryLineText) {
    typedEntryText.reset();
    return false;
  }
  auto read = TryReadPastedNumber(EntryLineText, Radix);
  if (!read) {
    refusedEntryText = EntryLineText;
    bellRequest = true;
    throw CalcError(CalcError::Kind::Conversion, "the entry line is no number");
  }
  typedEntryText.reset();
  X = read->value;
  if (Radix == RadixCode::Dec) {
    // The decimal line is the master that further digits extend: it keeps a
    // text it can read as it stands.
    if (!TryReadDecimal(EntryLineText)) EntryLineText = std::move(read->decimalText);
  } else {
    // The whole number, as keyed digits show it, for the tape line and the
    // digit limit.
    EntryLineText = PadDisplayText(FormatInRadix(X), Radix);
  }
  return true;
}

void Calculator::CompanionLineTyped(std::string text) { CompanionLineText = std::move(text); }

void Calculator::TapeEdited(size_t first, size_t count, std::vector<std::string> lines) {
  tape.EditLines(first, count, std::move(lines));
}

void Calculator::KeepTapeEdits(bool keep) { tape.KeepEdits(keep); }

std::vector<TapeEdit> Calculator::TakeTapeEdits() { return tape.TakeEdits(); }

FocusRequest Calculator::TakeFocusRequest() { return std::exchange(focusRequest, FocusRequest::None); }

bool Calculator::TakeBellRequest() { return std::exchange(bellRequest, false); }

}  // namespace ovalith
