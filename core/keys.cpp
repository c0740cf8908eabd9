// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/keys.h"

namespace ovalith {

// Finds a key's fixed widget name and its numeric tag; both rest on the order in which Key
// declares its values.
const char* KeyName(Key k) {
  // Entries follow the order of Key, so a key added or moved there needs the same change here; an
  // entry left out at the end would be a null pointer.
  static const char* const kNames[kKeyCount] = {
      "Btn0",   "Btn1",   "Btn2",    "Btn3",    "Btn4",     "Btn5",   "Btn6",   "Btn7",      "Btn8",
      "Btn9",   "BtnA",   "BtnB",    "BtnC",    "BtnD",     "BtnE",   "BtnF",   "BtnComma",  "BtnAND",
      "BtnOR",  "BtnXOR", "BtnNOT",  "BtnHex",  "BtnDec",   "BtnBin", "BtnOct", "BtnEnter",  "BtnEex",
      "BtnSTO", "BtnRCL", "BtnBack", "BtnPlus", "BtnMinus", "BtnMul", "BtnDiv", "ButtonClr", "BtnOn",
  };
  return kNames[Index(k)];
}

int KeyTag(Key k) {
  if (Index(k) < 16) return Index(k);
  switch (k) {
    case Key::Point: return 1;
    case Key::And:
    case Key::Or:
    case Key::Xor:
    case Key::Not: return 16;
    case Key::Clear: return 0;
    default: return 17;
  }
}

}  // namespace ovalith
