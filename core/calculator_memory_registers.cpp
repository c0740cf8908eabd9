// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"
#include "core/number_text.h"

namespace ovalith {

// Stores X in a memory register, or recalls one, with two key presses. StoreClick and RecallClick
// arm the choice here, PendingKey remembers which of them waits, and ChooseRegister completes it
// with the digit key. A store also rewrites the register's line in RegisterLines;
// ReadRegistersFromList goes the other way and fills MemoryRegisters from those lines.
void Calculator::ArmRegisterSelection(Key armed, PendingSelection pending) {
  SetKeyGroup(KeyGroup::Fun, OnOff::Off);
  SetKeyGroup(KeyGroup::Mat, OnOff::Off);
  SetKeyGroup(KeyGroup::Bit, OnOff::Off);
  SetKeyGroup(KeyGroup::Let, OnOff::On);
  key(Key::Not).enabled = false;
  key(Key::Not).face = KeyFace::Off;
  // Has to follow the Let call, which gives the letter keys the Digit face and would undo this
  // one.
  for (int i = 0; i < 16; ++i) key(DigitKey(i)).face = KeyFace::Selecting;
  key(armed).face = KeyFace::Selecting;
  PendingKey = pending;
  PadDisplay();
}

void Calculator::StoreClick() { ArmRegisterSelection(Key::Store, PendingSelection::Store); }

void Calculator::RecallClick() {
  RecallPending = true;
  ArmRegisterSelection(Key::Recall, PendingSelection::Recall);
}

// The digit key of a waiting store or recall names the register.
void Calculator::ChooseRegister(Key k) {
  if (PendingKey == PendingSelection::Store) {
    // Runs before the zero test so that X holds the typed number; unreadable text throws here,
    // with the register unchanged.
    TakeTypedEntry();
    if (X == 0) return;  // nothing stored, and the key is not read
    const uint8_t r = TakeDigitAndUnlatch(k);
    MemoryRegisters[r] = X;
    // A missing line stays missing; a short one keeps what it has.
    if (r < RegisterLines.size()) {
      std::string& line = RegisterLines[r];
      line = line.substr(0, 5) + FormatDecimal(MemoryRegisters[r]);
    }
    EntryLineText = FormatInRadix(X);
    EntryState = EntryMode::Lift;
  } else {
    const uint8_t r = TakeDigitAndUnlatch(k);
    // Recalling a zero register leaves X and the entry line as they are.
    if (MemoryRegisters[r] == 0) return;
    X = MemoryRegisters[r];
    EntryLineText = FormatInRadix(X);
    EntryState = EntryMode::Lift;
  }
}

void Calculator::RegisterChoiceKeyGroups() {
  const bool hex = Radix == RadixCode::Hex;
  if (X != 0) {
    SetKeyGroup(KeyGroup::Mat, OnOff::On);
    SetKeyGroup(KeyGroup::Bit, OnOff::On);
    if (hex) {
      key(Key::Not).enabled = true;
      key(Key::Not).face = KeyFace::Operator;
    }
  } else if (hex) {
    key(Key::Not).enabled = false;
    key(Key::Not).face = KeyFace::Off;
  }
}

void Calculator::ClearRegistersClick() {
  RegisterLines = EmptyRegisterLines;
  focusRequest = FocusRequest::FocusPark;
}

void Calculator::ReadRegistersFromList() {
  for (size_t i = 0; i < MemoryRegisters.size() && i < RegisterLines.size(); ++i) {
    const std::string& line = RegisterLines[i];
    if (line.size() <= 5) continue;
    std::string text = line.substr(5, 100);
    // Grouping commas go before reading: "1,234.50" becomes "1234.50". Text that still cannot be
    // read leaves the register's old value.
    std::erase(text, ',');
    if (const auto v = TryReadDecimal(text, /*allowBlanks=*/true)) MemoryRegisters[i] = *v;
  }
}

}  // namespace ovalith
