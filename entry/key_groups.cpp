/*
 * Turns groups of calculator keys on or off and puts the keypad back to rest. BtnSet picks a key
 * list by group name and sets its enabled flags, for some groups the face colours too. ResetKeypad
 * repaints faces and drops pending input but leaves the enabled flags alone.
 */
#include "core/calculator.h"

namespace ovalith {
namespace {

constexpr Key kBitKeys[] = {Key::BtnAND, Key::BtnOR, Key::BtnXOR};
constexpr Key kLetterKeys[] = {Key::BtnA, Key::BtnB, Key::BtnC, Key::BtnD, Key::BtnE, Key::BtnF};
constexpr Key kMatKeys[] = {Key::BtnPlus, Key::BtnMinus, Key::BtnMul, Key::BtnDiv};
constexpr Key kFunKeys[] = {Key::BtnEnter, Key::BtnEex, Key::BtnSTO, Key::BtnRCL, Key::BtnHex,
                            Key::BtnDec,   Key::BtnBin, Key::BtnOct, Key::BtnComma, Key::BtnBack};

}  // namespace

bool Calculator::BtnSet(std::string_view group, std::string_view state) {
  auto setKeys = [this](auto& list, bool enabled) {
    for (Key k : list) key(k).enabled = enabled;
  };
  auto setFaces = [this](auto& list, uint32_t face) {
    for (Key k : list) key(k).face = face;
  };
  // Panel1 takes the opposite state: it shows when the function keys and radio buttons go off.
  auto setFun = [&](bool on) {
    setKeys(kFunKeys, on);
    Panel1Visible = !on;
    radioButtonsEnabled = on;
  };

  if (state == "on") {
    if (group == "Bit") {
      setKeys(kBitKeys, true);
      setFaces(kBitKeys, kColourOperatorOn);
    } else if (group == "Let") {
      setKeys(kLetterKeys, true);
      setFaces(kLetterKeys, kColourDigitFace);
    } else if (group == "Mat") {
      setKeys(kMatKeys, true);
      setFaces(kMatKeys, kColourOperatorOn);
    } else if (group == "Fun") {
      setFun(true);
    } else if (group == "All") {
      setKeys(kLetterKeys, true);
      setFun(true);
      // ButtonClr is in none of the key lists, so it has to be enabled by itself.
      key(Key::ButtonClr).enabled = true;
    }
  }
  if (state == "off") {
    if (group == "Bit") {
      setKeys(kBitKeys, false);
      setFaces(kBitKeys, kColourSilver);
    } else if (group == "Let") {
      setKeys(kLetterKeys, false);
      setFaces(kLetterKeys, kColourSilver);
    } else if (group == "Mat") {
      setKeys(kMatKeys, false);
      setFaces(kMatKeys, kColourSilver);
    } else if (group == "Fun") {
      setFun(false);
    }
  }
  // A group or state that matches nothing changes no key, yet focus is still requested and the
  // result is true.
  focusRequest = FocusRequest::Panel2;
  return true;
}

void Calculator::ResetKeypad() {
  PendingKey = 0;
  PadDisplay();
  for (int i = 0; i < 16; ++i) key(DigitKey(i)).face = kColourDigitFace;
  key(Key::BtnSTO).face = kColourFunctionFace;
  key(Key::BtnRCL).face = kColourFunctionFace;
  // BtnEnterClick has to test RecallPending before it calls ResetKeypad, because the flag is lost
  // here.
  RecallPending = false;
}

}  // namespace ovalith
