// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {

// Pushes the entered number onto the stack, or clears the stack and the display. ENTER also
// switches the operation key groups by the value of X, and a decimal Clear runs ENTER silently to
// finish its work.
void Calculator::EnterClick() {
  TakeTypedEntry();
  if (X > 0 || (X < 0 && Radix == RadixCode::Dec)) {
    SetKeyGroup(KeyGroup::Mat, OnOff::On);
    if (checkedRadio == RadixCode::Hex || checkedRadio == RadixCode::Bin || checkedRadio == RadixCode::Oct) {
      SetKeyGroup(KeyGroup::Bit, OnOff::On);
    }
  } else {
    SetKeyGroup(KeyGroup::Bit, OnOff::Off);
    SetKeyGroup(KeyGroup::Mat, OnOff::Off);
  }

  // Both flags serve one ENTER only, which then skips the tape and the companion line.
  if (RecallPending || SilentEnter) {
    RecallPending = false;
    SilentEnter = false;
  } else {
    ShowCompanion(EntryLineText);
    AppendTape("\xBB " + (Radix == RadixCode::Dec ? FormatInRadix(X) : EntryTapeText()));
  }

  LiftStack(X);
  // ENTER has already copied X into Y, so the next digit replaces the entry instead of lifting
  // again.
  EntryState = EntryMode::Replace;
  ResetKeypad();
  if (EntryLineText.find('.') != std::string::npos) CompanionLineText.clear();
}

void Calculator::ClearClick() {
  X = Y = Z = 0;
  if (Radix == RadixCode::Hex) {
    EntryLineText = "00x";
    AppendTape("C\xBB " + EntryTapeText());
    CompanionLineText = "0";
  } else if (Radix == RadixCode::Dec) {
    // Two places give "0.00", none gives "0.".
    const int places = ChosenPlaces < 0 ? 0 : ChosenPlaces > 9 ? 9 : ChosenPlaces;
    EntryLineText = "0." + std::string("000000000").substr(0, static_cast<size_t>(places));
    AppendTape("C\xBB " + EntryLineText);
    SilentEnter = true;
    EnterClick();
    CompanionLineText = "00x";
  } else if (Radix == RadixCode::Bin) {
    EntryLineText = "0000 0000b";
    AppendTape("C\xBB " + EntryTapeText());
    CompanionLineText.clear();
  } else if (Radix == RadixCode::Oct) {
    EntryLineText = "00\xF8";
    AppendTape("C\xBB " + EntryTapeText());
    CompanionLineText.clear();
  }
  // All goes first, since it would otherwise undo the two groups switched off after it.
  SetKeyGroup(KeyGroup::All, OnOff::On);
  SetKeyGroup(KeyGroup::Mat, OnOff::Off);
  SetKeyGroup(KeyGroup::Bit, OnOff::Off);
}

}  // namespace ovalith
