#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/calculator_state.h"

namespace ovalith {

// The calculator: every piece of state of the window and its controls, and
// every handler. The window shows this state and forwards events here; it
// holds no calculator rule of its own. Handlers throw CalcError on failure
// and leave what they changed; the caller swallows the error.
class Calculator : public CalculatorState {
 public:
  Calculator();

  // Shows the modal "Division by zero" box; returns when it is closed.
  std::function<void()> onDivisionByZero;

  using CalculatorState::key;
  KeyState& key(Key k) { return keys[static_cast<size_t>(Index(k))]; }

  // Stack.
  void LiftStack(Extended value);
  Extended DropStack();
  void ShowX();

  // Display texts with the current radix and decimal places.
  int Places() const;
  std::string FormatDecimal(Extended x) const;
  std::string FormatInRadix(Extended x) const;
  void PadDisplay();
  void RxSpinEdit1Change();
  // The spin box's value changes (arrows, typing, or code): runs the change
  // handler when the value differs, as the control does.
  void SetSpinValue(int value);

  // Entry line.
  void Btn0Click(Key k);
  void HandleKeypadKey(Key k);
  uint8_t KeyDigitValue(Key k);
  void BtnCommaClick();
  void BtnCommaMouseUp();
  void BtnEexClick();
  void BtnBackClick();

  // ENTER, Clear, arithmetic, bitwise.
  void BtnEnterClick();
  void ButtonClrClick();
  void BtnPlusClick();
  void BtnMinusClick();
  void BtnMulClick();
  void BtnDivClick();
  void BtnANDClick();
  void BtnORClick();
  void BtnXORClick();
  void BtnNOTClick();

  // Radix modes; CheckRadioButton checks one as the toolkit does (the others
  // uncheck) and runs its click handler when it was not checked before.
  void BtnHexClick();
  void BtnDecClick();
  void BtnBinClick();
  void BtnOctClick();
  void CheckRadioButton(RadioButton radio);
  void RadioButtonClick(RadioButton radio);

  // Companion line.
  void ShowCompanion(std::string_view text);
  static std::string KeepHexDigits(std::string_view text);

  // Key groups.
  void BtnSet(KeyGroup group, OnOff state);
  void ResetKeypad();

  // Memory registers.
  void BtnSTOClick();
  void BtnRCLClick();
  void Clear2Click();
  // Register i takes the value shown on line i of the list, where readable.
  void ReadRegistersFromList();

  // Popup menus, by the clicked item's position in its menu.
  void Clear1Click(int position);
  void Left1Click(int position);

  // Window options.
  void SetCheckBox1(bool checked);
  void CheckBox1Click();
  void ButtonOnTopClick();

  // Start-up: FormCreate's steps up to the state file read; the activation's
  // pad; the restore of options that the first activation applies.
  void FormCreate();
  void FormActivate();
  void ApplyRestoredOptions();

  // Runs the click handler of a key, as a click on it does.
  void ClickKey(Key k);

 private:
  void AppendTape(std::string line);
  std::string EntryTapeText() const;
  void SetOperatorFaces(std::initializer_list<Key> ks, bool on);
  void RunArithmetic(Key k, const char* symbol, const char* prefix);
  void RunBitwise(const char* prefix, uint32_t (*op)(uint32_t, uint32_t));
  void RunRadixChange(RadioButton radio);
  void ArmRegisterSelection(Key armed, const char* caption, PendingSelection pending);
  void ChooseRegister(Key k);
  void RegisterChoiceKeyGroups();
};

}  // namespace ovalith
