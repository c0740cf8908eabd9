#include "core/calculator.h"

namespace ovalith {
namespace {

struct RadixMode {
  uint8_t radix;
  const char* caption;
};

constexpr RadixMode kModes[] = {
    {kRadixHex, "Hex"}, {kRadixDec, "Dec"}, {kRadixBin, "Bin"}, {kRadixOct, "Oct"}};

}  // namespace

void Calculator::BtnHexClick() { RunRadixChange(kRadioHex); }
void Calculator::BtnDecClick() { RunRadixChange(kRadioDec); }
void Calculator::BtnBinClick() { RunRadixChange(kRadioBin); }
void Calculator::BtnOctClick() { RunRadixChange(kRadioOct); }

void Calculator::CheckRadioButton(int radio) {
  if (radio == checkedRadio) return;
  checkedRadio = radio;
  RadioButtonClick(radio);
}

void Calculator::RadioButtonClick(int radio) {
  switch (radio) {
    case kRadioHex: return BtnHexClick();
    case kRadioDec: return BtnDecClick();
    case kRadioBin: return BtnBinClick();
    case kRadioOct: return BtnOctClick();
    default: return;
  }
}

// Checking the radio button may run the same change nested inside this one
// (started from a flat key while another radio button was checked); both runs
// leave the same state.
void Calculator::RunRadixChange(int radio) {
  const RadixMode mode = kModes[radio];
  const bool decimal = mode.radix == kRadixDec;
  RxSpinEdit1Visible = decimal;
  CheckRadioButton(radio);

  if (radio == kRadioHex) {
    BtnSet("All", "on");
    BtnSet("Let", "on");
  } else if (decimal) {
    BtnSet("Bit", "off");
  } else {
    BtnSet("All", "on");
  }
  key(Key::BtnNOT).enabled = radio == kRadioHex;
  key(Key::BtnNOT).face = radio == kRadioHex ? kColourOperatorOn : kColourSilver;
  if (!decimal && X > 0) BtnSet("Bit", "on");
  SuffixCut = decimal ? 0 : (menuChecked[kSymbol1] ? 0 : 1);
  Radix = mode.radix;
  EntryState = 1;
  SDecCaption = mode.caption;
  EditXText = FormatInRadix(X);
  if (radio == kRadioHex || decimal) {
    ShowCompanion(EditXText);
  } else {
    umEdit1Text.clear();
  }
  ResetKeypad();
}

}  // namespace ovalith
