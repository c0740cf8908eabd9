// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {

// Copies the controls' state into the form RestoreControls reads back, and gathers the tape, the
// register list and the chosen places for saving.
SavedControls Calculator::ControlsToSave() const {
  SavedControls saved;
  for (int radio = 0; radio < kRadixCount; ++radio) {
    // Unchecked buttons are written as false; RestoreControls acts on true alone.
    saved.radioChecked[static_cast<size_t>(radio)] = checkedRadio == static_cast<RadixCode>(radio);
  }
  saved.entryLineText = EntryLineText;
  saved.companionLineText = CompanionLineText;
  saved.extendedView = ExtendedView;
  for (size_t item = 0; item < menuChecked.size(); ++item) saved.menuChecked[item] = menuChecked[item];
  return saved;
}

SavedState Calculator::StateToSave() const { return {tape.Text(), JoinLinesCrLf(RegisterLines), ChosenPlaces}; }

}  // namespace ovalith
