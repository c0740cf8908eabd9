// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {
namespace {

// Switches keys on and off in groups. SetKeyGroup picks one of the key tables below and writes the
// new state into the shared key states; Bit, Let and Mat change faces along with the enabled
// flags, Fun and All only the flags. ResetKeypad drops a waiting store or recall and gives the
// digit keys, Store and Recall their resting faces, writing no enabled flag itself.
constexpr Key kBitKeys[] = {Key::And, Key::Or, Key::Xor};
constexpr Key kLetterKeys[] = {Key::DigitA, Key::DigitB, Key::DigitC, Key::DigitD, Key::DigitE, Key::DigitF};
constexpr Key kMatKeys[] = {Key::Add, Key::Subtract, Key::Multiply, Key::Divide};
constexpr Key kFunKeys[] = {Key::Enter, Key::Sign, Key::Store, Key::Recall, Key::Hex,
                            Key::Dec,   Key::Bin,  Key::Oct,   Key::Point,  Key::Backspace};

}  // namespace

void Calculator::SetKeyGroup(KeyGroup group, OnOff state) {
  const bool on = state == OnOff::On;
  auto setKeys = [this](auto& list, bool enabled) {
    for (Key k : list) key(k).enabled = enabled;
  };
  auto setFaces = [this](auto& list, KeyFace face) {
    for (Key k : list) key(k).face = face;
  };
  // The radio buttons go on and off with these keys, and the cover is always set to the opposite.
  auto setFun = [&](bool enabled) {
    setKeys(kFunKeys, enabled);
    RadioCoverShown = !enabled;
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
        // Bit and Mat are not part of All; a caller that needs them switches them itself, as
        // RunRadixChange does for Bit.
        setKeys(kLetterKeys, true);
        setFun(true);
        key(Key::Clear).enabled = true;
      }
      break;
  }
  focusRequest = FocusRequest::FocusPark;
}

void Calculator::ResetKeypad() {
  PendingKey = PendingSelection::None;
  PadDisplay();
  for (int i = 0; i < 16; ++i) key(DigitKey(i)).face = KeyFace::Digit;
  key(Key::Store).face = KeyFace::Function;
  key(Key::Recall).face = KeyFace::Function;
  RecallPending = false;
}

}  // namespace ovalith
