// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {

void Calculator::MenuItemClick(MenuItem item) {
  if (item >= kClear1 && item <= kSymbol1) return TapeMenuClick(item - kClear1);
  if (item == kClear2) return Clear2Click();
  if (item >= kRight1 && item <= kLeft1) return AlignmentMenuClick(item - kRight1);
}

// Tape menu: Clear, Font 8, Font 9, Font 12, Bold, Symbol.
void Calculator::TapeMenuClick(int position) {
  auto chooseSize = [this](int points, MenuItem item) {
    tapeFontPoints = registerFontPoints = points;
    menuChecked[kFont81] = item == kFont81;
    menuChecked[kFont101] = item == kFont101;
    menuChecked[kFont121] = item == kFont121;
  };
  switch (position) {
    case 0: tape.Clear(); break;
    case 1: chooseSize(8, kFont81); break;
    case 2: chooseSize(9, kFont101); break;
    case 3: chooseSize(12, kFont121); break;
    case 4:
      tapeBold = !menuChecked[kBold1];
      registerBold = tapeBold;  // the register list always follows the tape's style
      menuChecked[kBold1] = tapeBold;
      break;
    case 5:
      menuChecked[kSymbol1] = !menuChecked[kSymbol1];
      SuffixCut = !menuChecked[kSymbol1];
      break;
    default: break;
  }
  focusRequest = FocusRequest::Panel2;
}

// Entry-line menu: Right, Center, Left; always acts on the entry line.
void Calculator::AlignmentMenuClick(int position) {
  if (position < 0 || position > 2) return;
  static constexpr Alignment kAlign[] = {Alignment::Right, Alignment::Center, Alignment::Left};
  editXAlignment = kAlign[position];
  menuChecked[kRight1] = position == 0;
  menuChecked[kCenter1] = position == 1;
  menuChecked[kLeft1] = position == 2;
}

void Calculator::SetCheckBox1(bool checked) {
  if (checked == CheckBox1Checked) return;
  CheckBox1Checked = checked;
  CheckBox1Click();
}

void Calculator::CheckBox1Click() {
  if (CheckBox1Checked) {
    image3Top = 603;
    windowHeight = 610;
  } else {
    image3Top = 378;
    windowHeight = 385;
  }
}

void Calculator::ButtonOnTopClick() { StayOnTop = !StayOnTop; }

}  // namespace ovalith
