// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <cstdint>

#include "core/calculator_state.h"

namespace ovalith {

// Every colour of the window, as toolkit colour numbers 0x00BBGGRR (red in
// the low byte), with the RGB form beside each.
enum Colour : uint32_t {
  kColourBackground = 11395047,       // #E7DFAD window background
  kColourOperatorOn = 7909568,        // #C0B078 ENTER; an operator key while on; operator hover
  kColourPressedFace = 11394023,      // #E7DBAD every keypad key while pressed
  kColourFunctionFace = 10866654,     // #DECFA5 radix keys, sign, store, recall; spin box
  kColourDigitFace = 7585759,         // #DFBF73 digit keys, point, backspace, Quit
  kColourDigitHot = 8113127,          // #E7CB7B a digit key under the pointer or focused
  kColourSilver = 12632256,           // #C0C0C0 an operator key while off; letters switched off
  kColourSelecting = 53247,           // #FFCF00 digit keys and M>S or M<R while a register is chosen
  kColourClearFace = 33535,           // #FF8200 C
  kColourQuitHoverCaption = 8716287,  // #FFFF84 Quit's caption under the pointer
  kColourTitleFace = 15697498,        // #5A86EF title-bar keys T, stay-on-top, minimise
  kColourPaleYellow = 13565951,       // #FFFFCE tape, register list, companion line
  kColourNavy = 0x800000,             // #000080 captions and borders of the keypad; list texts
  kColourRed = 0x0000FF,              // #FF0000 close key; Quit under the pointer
  kColourWhite = 0xFFFFFF,            // #FFFFFF captions and borders of the title-bar keys
  kColourYellow = 0x00FFFF,           // #FFFF00 entry line; stay-on-top glyph while on
};

// The colour of a key's face.
constexpr uint32_t FaceColour(KeyFace face) {
  switch (face) {
    case KeyFace::Function: return kColourFunctionFace;
    case KeyFace::Operator: return kColourOperatorOn;
    case KeyFace::Off: return kColourSilver;
    case KeyFace::Selecting: return kColourSelecting;
    case KeyFace::Clear: return kColourClearFace;
    case KeyFace::Digit: break;
  }
  return kColourDigitFace;
}

}  // namespace ovalith

// The colour of a toolkit colour number 0x00BBGGRR (red in the low byte).
inline QColor ColourFromBgr(uint32_t number) {
  return QColor(static_cast<int>(number & 0xFFu), static_cast<int>((number >> 8) & 0xFFu),
                static_cast<int>((number >> 16) & 0xFFu));
}
