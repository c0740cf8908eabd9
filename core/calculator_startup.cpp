// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

#include "core/three_way_merge.h"

namespace ovalith {

// The calculator's share of the window's creation handler. The window
// installs its error and activation handlers around it and reads the decimal
// places afterwards.
void Calculator::FormCreate() {
  SetCheckBox1(false);  // every run opens in the normal view
  umEdit1Text.clear();
  ResetKeypad();
}

void Calculator::FormActivate() { PadDisplay(); }

// The options restored from the settings file take effect at the first
// activation, in this order: fonts, bold, radix, alignment, suffix, places.
void Calculator::ApplyRestoredOptions() {
  if (menuChecked[kFont81]) tapeFontPoints = registerFontPoints = 8;
  if (menuChecked[kFont101]) tapeFontPoints = registerFontPoints = 9;
  if (menuChecked[kFont121]) tapeFontPoints = registerFontPoints = 12;
  if (menuChecked[kBold1]) tapeBold = true;
  switch (checkedRadio) {
    case RadixCode::Hex: BtnHexClick(); break;
    case RadixCode::Dec: BtnDecClick(); break;
    case RadixCode::Bin: BtnBinClick(); break;
    case RadixCode::Oct: BtnOctClick(); break;
    default: break;
  }
  if (menuChecked[kRight1]) editXAlignment = Alignment::Right;
  if (menuChecked[kCenter1]) editXAlignment = Alignment::Center;
  if (menuChecked[kLeft1]) editXAlignment = Alignment::Left;
  SuffixCut = !menuChecked[kSymbol1];
  RxSpinEdit1Change();
}

void Calculator::RestoreState(const StateFileReader& read) {
  ApplyRestoredOptions();
  if (const auto text = read(StateFile::Tape)) tape.ReplaceText(*text);
  tape.MarkLoaded();
  if (const auto text = read(StateFile::RegisterList)) MRegsLines = SplitLines(*text);
  loadedRegisterLines_ = MRegsLines;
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
  MRegsLines = MergeRegisterLines(loadedRegisterLines_, MRegsLines, SplitLines(savedRegisters.value_or(std::string())));
  loadedRegisterLines_ = MRegsLines;
  ReadRegistersFromList();
}

// In the order the settings file lists the properties. A "FALSE" radio
// button checks no other one: the group's checked button comes from its own
// "TRUE".
void Calculator::RestoreControls(const SavedControls& saved) {
  for (int radio = 0; radio < kRadixCount; ++radio) {
    if (saved.radioChecked[static_cast<size_t>(radio)] == true) {
      Run([&] { CheckRadioButton(static_cast<RadixCode>(radio)); });
    }
  }
  if (saved.editXText) EditXText = *saved.editXText;
  if (saved.umEdit1Text) umEdit1Text = *saved.umEdit1Text;
  if (saved.checkBox1Checked) Run([&] { SetCheckBox1(*saved.checkBox1Checked); });
  for (size_t item = 0; item < menuChecked.size(); ++item) {
    if (saved.menuChecked[item]) menuChecked[item] = *saved.menuChecked[item];
  }
}

}  // namespace ovalith
