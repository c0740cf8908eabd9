/*
 * Handles Enter and Clear. Enter sets the operator keys by the value of X, records the entry on
 * the tape and lifts the stack; Clear zeroes X, Y and Z and shows zero in the current radix,
 * running Enter only in decimal.
 */
#include "core/calculator.h"

namespace ovalith {

void Calculator::BtnEnterClick() {
  // Outside decimal a negative X takes the else branch, just like zero.
  if (X > 0 || (X < 0 && Radix == kRadixDec)) {
    BtnSet("Mat", "on");
    if (checkedRadio == kRadioHex || checkedRadio == kRadioBin || checkedRadio == kRadioOct) {
      BtnSet("Bit", "on");
    }
  } else {
    BtnSet("Bit", "off");
    BtnSet("Mat", "off");
  }

  if (RecallPending || SilentEnter) {
    RecallPending = false;
    SilentEnter = false;
  } else {
    ShowCompanion(EditXText);
    AppendTape("\xBB " + (SDecCaption == "Dec" ? FormatInRadix(X) : EntryTapeText()));
  }

  LiftStack(X);
  EntryState = 0;
  ResetKeypad();
  if (EditXText.find('.') != std::string::npos) umEdit1Text.clear();
}

void Calculator::ButtonClrClick() {
  X = Y = Z = 0;
  if (SDecCaption == "Hex") {
    EditXText = "00x";
    AppendTape("C\xBB " + EntryTapeText());
    umEdit1Text = "0";
  } else if (SDecCaption == "Dec") {
    // Clamped to 0 to 9, the length of the zero string: 12 gives nine places, -1 none.
    const int places = RxSpinEdit1Value < 0 ? 0 : RxSpinEdit1Value > 9 ? 9 : RxSpinEdit1Value;
    EditXText = "0." + std::string("000000000").substr(0, static_cast<size_t>(places));
    AppendTape("C\xBB " + EditXText);
    // Keeps BtnEnterClick from adding a second tape line. umEdit1Text is set after that call,
    // which clears it because the line holds a point.
    SilentEnter = true;
    BtnEnterClick();
    umEdit1Text = "00x";
  } else if (SDecCaption == "Bin") {
    EditXText = "0000 0000b";
    AppendTape("C\xBB " + EntryTapeText());
    umEdit1Text.clear();
  } else if (SDecCaption == "Oct") {
    EditXText = "00\xF8";
    AppendTape("C\xBB " + EntryTapeText());
    umEdit1Text.clear();
  }
  BtnSet("All", "on");
  BtnSet("Mat", "off");
  BtnSet("Bit", "off");
}

}  // namespace ovalith
