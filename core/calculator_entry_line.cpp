// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"
#include "core/number_text.h"

#include <stdexcept>

namespace ovalith {
namespace {

struct RadixEntry {
  unsigned base;
  unsigned limit;  // characters "0" to "9" allowed in the entry line
};

RadixEntry EntryRule(RadixCode radix) {
  switch (radix) {
    case RadixCode::Dec: return {10, 10};
    case RadixCode::Bin: return {2, 32};
    case RadixCode::Oct: return {8, 11};
    default: return {16, 8};
  }
}

}  // namespace

void Calculator::DigitKeyClick(Key k) {
  // Its digit picks a register or a digit: any other key would index past them.
  if (Index(k) >= 16) throw std::invalid_argument("not a digit key");
  HandleKeypadKey(k);
  ResetKeypad();
}

uint8_t Calculator::TakeDigitAndUnlatch(Key k) {
  const int tag = KeyTag(k);
  if (!IsPushKey(k) && tag >= 16) return 0xFF;  // not a digit: nothing read
  OperatorLatched = false;
  return static_cast<uint8_t>(tag);
}

void Calculator::HandleKeypadKey(Key k) {
  const bool choosingRegister = PendingKey != PendingSelection::None;
  if (choosingRegister) {
    ChooseRegister(k);
  } else if (Radix == RadixCode::Dec) {
    // Typed text is read before a digit extends it; unreadable, it is
    // refused with nothing changed.
    // A pasted number is extended as keyed digits would be.
    if (KeyTag(k) < 10 && TakeTypedEntry()) EntryState = EntryMode::Keying;
    const uint8_t d = TakeDigitAndUnlatch(k);
    if (d < 10) {
      if (EntryState == EntryMode::Lift) LiftStack(X);
      if (EntryState != EntryMode::Keying) {
        EntryLineText.clear();
        EntryState = EntryMode::Keying;
      }
      if (CountDecimalDigits(EntryLineText) < 10) {
        EntryLineText.push_back(static_cast<char>('0' + d));
        X = ReadDecimal(EntryLineText);
      }
    }
  } else {
    if (TakeTypedEntry() && static_cast<unsigned>(KeyTag(k)) < EntryRule(Radix).base) EntryState = EntryMode::Keying;
    const RadixEntry rule = EntryRule(Radix);
    if (!(EntryState == EntryMode::Keying && CountDecimalDigits(EntryLineText) >= rule.limit)) {
      const uint8_t d = TakeDigitAndUnlatch(k);
      if (d < rule.base) {
        if (EntryState == EntryMode::Lift) LiftStack(X);
        if (EntryState != EntryMode::Keying) {
          EntryLineText.clear();
          X = 0;
          EntryState = EntryMode::Keying;
        }
        X = CheckedAdd(static_cast<Extended>(d), CheckedMul(static_cast<Extended>(rule.base), X));
        EntryLineText = FormatInRadix(X);
      }
    }
  }

  SetKeyGroup(KeyGroup::All, OnOff::On);
  if (choosingRegister) RegisterChoiceKeyGroups();
  if (Radix == RadixCode::Dec) {
    SetKeyGroup(KeyGroup::All, OnOff::On);
    SetKeyGroup(KeyGroup::Bit, OnOff::Off);
  }
  if (RecallPending) ShowCompanion(EntryLineText);
}

void Calculator::PointClick() {
  if (Radix == RadixCode::Dec) {
    if (EntryState == EntryMode::Lift) LiftStack(X);
    if (EntryState != EntryMode::Keying) {
      EntryLineText = "0";
      EntryState = EntryMode::Keying;
    }
    if (EntryLineText.find(',') == std::string::npos) EntryLineText.push_back('.');
  }
  ResetKeypad();
}

// A second point moves the decimal point to the end: every "." before the
// last character goes.
void Calculator::PointKeyReleased() {
  if (EntryLineText.size() < 2) return;
  for (size_t i = EntryLineText.size() - 1; i-- > 0;) {
    if (EntryLineText[i] == '.') EntryLineText.erase(i, 1);
  }
}

void Calculator::SignClick() {
  if (Radix != RadixCode::Dec) return;
  if (EntryState == EntryMode::Keying && EntryLineText.find('e') != std::string::npos) {
    const size_t minus = EntryLineText.find("e-");
    if (minus != std::string::npos) {
      EntryLineText.erase(minus + 1, 1);
    } else {
      EntryLineText.insert(EntryLineText.find('e') + 1, "-");
    }
    X = ReadDecimal(EntryLineText);
    ResetKeypad();
    return;
  }
  X = -X;
  if (X != 0) {
    if (!EntryLineText.empty() && EntryLineText[0] == '-') {
      EntryLineText.erase(0, 1);
    } else {
      EntryLineText.insert(0, "-");
    }
  } else {
    EntryLineText = FormatInRadix(X);
  }
  ResetKeypad();
}

void Calculator::BackspaceClick() {
  if (Radix == RadixCode::Dec) {
    if (!EntryLineText.empty()) EntryLineText.pop_back();
    if (EntryLineText.empty()) {
      X = 0;
      EntryLineText = FormatInRadix(0);
      EntryState = EntryMode::Replace;
    } else {
      // A shown result with grouping commas, or a lone "-", reads as zero.
      X = TryReadDecimal(EntryLineText).value_or(0);
    }
  } else {
    TakeTypedEntry();
    const Extended quotient = CheckedDiv(X, static_cast<Extended>(EntryRule(Radix).base));
    X = static_cast<Extended>(TruncToInt64(quotient));
    EntryLineText = FormatInRadix(X);
  }
  ResetKeypad();
}

}  // namespace ovalith
