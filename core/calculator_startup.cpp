// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

#include "core/three_way_merge.h"

namespace ovalith {

// The calculator's share of the window's creation handler. The window
// installs its error and activation handlers around it and reads the decimal
// places afterwards.
void Calculator::WindowCreated() {
  SetExtendedView(false);  // every run opens in the normal view
  CompanionLineText.clear();
  ResetKeypad();
}

void Calculator::WindowActivated() { PadDisplay(); }

// The options restored from the settings file take effect at the first
// activation, in this order: fonts, bold, radix, alignment, suffix, places.
void Calculator::ApplyRestoredOptions() {
  if (menuChecked[kFont8]) tapeFontPoints = registerFontPoints = 8;
  if (menuChecked[kFont9]) tapeFontPoints = registerFontPoints = 9;
  if (menuChecked[kFont12]) tapeFontPoints = registerFontPoints = 12;
  if (menuChecked[kBoldTape]) tapeBold = true;
  switch (checkedRadio) {
    case RadixCode::Hex: HexClick(); break;
    case RadixCode::Dec: DecClick(); break;
    case RadixCode::Bin: BinClick(); break;
    case RadixCode::Oct: OctClick(); break;
    default: break;
  }
  if (menuChecked[kAlignRight]) entryLineAlignment = Alignment::Right;
  if (menuChecked[kAlignCenter]) entryLineAlignment = Alignment::Center;
  if (menuChecked[kAlignLeft]) entryLineAlignment = Alignment::Left;
  SuffixCut = !menuChecked[kRadixSuffix];
  DecimalPlacesChanged();
}

void Calculator::RestoreState(const StateFileReader& read) {
  ApplyRestoredOptions();
  if (const auto text = read(StateFile::Tape)) tape.ReplaceText(*text);
  tape.MarkLoaded();
  if (const auto text = read(StateFile::RegisterList)) RegisterLines = SplitLines(*text);
  loadedRegisterLines_ = RegisterLines;
  ReadRegistersFromList();
  FirstActivation = false;
}

void Calculator::KeepLoadedTape(bool keep) { tape.KeepLoaded(keep); }

void Calculator::TakeOverFiles(const StateFileReader& read) {
  // Both read first: a file that cannot be read changes nothing.
  const auto savedTape = read(StateFile::Tape);
  const auto savedRegisters = read(StateFile::RegisterList);
  tape.ReplaceLines(MergeLines(tape.Loaded(), tape.Lines(), SplitLines(savedTape.value_or(std::string()))));
  tape.MarkLoaded();
  RegisterLines =
      MergeRegisterLines(loadedRegisterLines_, RegisterLines, SplitLines(savedRegisters.value_or(std::string())));
  loadedRegisterLines_ = RegisterLines;
  ReadRegistersFromList();
}

// In the order the settings file lists the properties. A "FALSE" radio
// button checks no other one: the group's checked button comes from its own
// "TRUE".
void Calculator::RestoreControls(const SavedControls& saved) {
  for (int radio = 0; radio < kRadixCount; ++radio) {
    if (saved.radioChecked[static_cast<size_t>(radio)] == true) {
      Run([&] { CheckRadixRadio(static_cast<RadixCode>(radio)); });
    }
  }
  if (saved.entryLineText) EntryLineText = *saved.entryLineText;
  if (saved.companionLineText) CompanionLineText = *saved.companionLineText;
  if (saved.extendedView) Run([&] { SetExtendedView(*saved.extendedView); });
  for (size_t item = 0; item < menuChecked.size(); ++item) {
    if (saved.menuChecked[item]) menuChecked[item] = *saved.menuChecked[item];
  }
}

}  // namespace ovalith
