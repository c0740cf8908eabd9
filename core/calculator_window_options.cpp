// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {

// Carries out the popup menu choices and the window's view options. MenuItemClick turns an item
// into a position within its menu by subtracting the menu's first item, so the handlers depend on
// the order of the MenuItem values. The handlers then update the display settings and the check
// marks in menuChecked together.
void Calculator::MenuItemClick(MenuItem item) {
  if (item >= kClearTape && item <= kRadixSuffix) return TapeMenuClick(item - kClearTape);
  if (item == kClearRegisters) return ClearRegistersClick();
  if (item >= kAlignRight && item <= kAlignLeft) return AlignmentMenuClick(item - kAlignRight);
}

// Tape menu: Clear, Font 8, Font 9, Font 12, Bold, Symbol.
void Calculator::TapeMenuClick(int position) {
  auto chooseSize = [this](int points, MenuItem item) {
    tapeFontPoints = registerFontPoints = points;
    // Exactly one of the three size marks ends up set, even when the current size is chosen again.
    menuChecked[kFont8] = item == kFont8;
    menuChecked[kFont9] = item == kFont9;
    menuChecked[kFont12] = item == kFont12;
  };
  switch (position) {
    case 0: tape.Clear(); break;
    case 1: chooseSize(8, kFont8); break;
    case 2: chooseSize(9, kFont9); break;
    case 3: chooseSize(12, kFont12); break;
    case 4:
      // The check mark, not tapeBold, is the state being toggled.
      tapeBold = !menuChecked[kBoldTape];
      registerBold = tapeBold;  // the register list always follows the tape's style
      menuChecked[kBoldTape] = tapeBold;
      break;
    case 5:
      menuChecked[kRadixSuffix] = !menuChecked[kRadixSuffix];
      SuffixCut = !menuChecked[kRadixSuffix];
      break;
    default: break;
  }
  focusRequest = FocusRequest::FocusPark;
}

// Entry-line menu: Right, Center, Left; always acts on the entry line.
void Calculator::AlignmentMenuClick(int position) {
  // Keeps the index within the three entries of kAlign.
  if (position < 0 || position > 2) return;
  static constexpr Alignment kAlign[] = {Alignment::Right, Alignment::Center, Alignment::Left};
  entryLineAlignment = kAlign[position];
  menuChecked[kAlignRight] = position == 0;
  menuChecked[kAlignCenter] = position == 1;
  menuChecked[kAlignLeft] = position == 2;
}

void Calculator::SetExtendedView(bool checked) {
  if (checked == ExtendedView) return;
  // Set before the call, because ExtendedViewClick reads the flag to pick the sizes.
  ExtendedView = checked;
  ExtendedViewClick();
}

void Calculator::ExtendedViewClick() {
  if (ExtendedView) {
    frameBottomTop = 603;
    windowHeight = 610;
  } else {
    frameBottomTop = 378;
    windowHeight = 385;
  }
}

void Calculator::StayOnTopClick() { StayOnTop = !StayOnTop; }

}  // namespace ovalith
