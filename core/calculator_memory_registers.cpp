// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"
#include "core/number_text.h"

namespace ovalith {

void Calculator::ArmRegisterSelection(Key armed, PendingSelection pending) {
  BtnSet(KeyGroup::Fun, OnOff::Off);
  BtnSet(KeyGroup::Mat, OnOff::Off);
  BtnSet(KeyGroup::Bit, OnOff::Off);
  BtnSet(KeyGroup::Let, OnOff::On);
  key(Key::BtnNOT).enabled = false;
  key(Key::BtnNOT).face = KeyFace::Off;
  for (int i = 0; i < 16; ++i) key(DigitKey(i)).face = KeyFace::Selecting;
  key(armed).face = KeyFace::Selecting;
  PendingKey = pending;
  PadDisplay();
}

void Calculator::BtnSTOClick() { ArmRegisterSelection(Key::BtnSTO, PendingSelection::Store); }

void Calculator::BtnRCLClick() {
  RecallPending = true;
  ArmRegisterSelection(Key::BtnRCL, PendingSelection::Recall);
}

// The digit key of a waiting store or recall names the register.
void Calculator::ChooseRegister(Key k) {
  if (PendingKey == PendingSelection::Store) {
    TakeTypedEntry();
    if (X == 0) return;  // nothing stored, and the key is not read
    const uint8_t r = TakeDigitAndUnlatch(k);
    MemoryRegisters[r] = X;
    // A missing line stays missing; a short one keeps what it has.
    if (r < MRegsLines.size()) {
      std::string& line = MRegsLines[r];
      line = line.substr(0, 5) + FormatDecimal(MemoryRegisters[r]);
    }
    EditXText = FormatInRadix(X);
    EntryState = EntryMode::Lift;
  } else {
    const uint8_t r = TakeDigitAndUnlatch(k);
    if (MemoryRegisters[r] == 0) return;
    X = MemoryRegisters[r];
    EditXText = FormatInRadix(X);
    EntryState = EntryMode::Lift;
  }
}

void Calculator::RegisterChoiceKeyGroups() {
  const bool hex = Radix == RadixCode::Hex;
  if (X != 0) {
    BtnSet(KeyGroup::Mat, OnOff::On);
    BtnSet(KeyGroup::Bit, OnOff::On);
    if (hex) {
      key(Key::BtnNOT).enabled = true;
      key(Key::BtnNOT).face = KeyFace::Operator;
    }
  } else if (hex) {
    key(Key::BtnNOT).enabled = false;
    key(Key::BtnNOT).face = KeyFace::Off;
  }
}

void Calculator::Clear2Click() {
  MRegsLines = Memo2Lines;
  focusRequest = FocusRequest::Panel2;
}

void Calculator::ReadRegistersFromList() {
  for (size_t i = 0; i < MemoryRegisters.size() && i < MRegsLines.size(); ++i) {
    const std::string& line = MRegsLines[i];
    if (line.size() <= 5) continue;
    std::string text = line.substr(5, 100);
    std::erase(text, ',');
    if (const auto v = TryReadDecimal(text, /*allowBlanks=*/true)) MemoryRegisters[i] = *v;
  }
}

}  // namespace ovalith
