#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colours.h"
#include "core/display_format.h"
#include "core/extended.h"
#include "core/keys.h"
#include "core/tape.h"

namespace ovalith {

struct KeyState {
  bool enabled = true;
  uint32_t face = kColourDigitFace;
};

// The four radix radio buttons, RadioButton1 to RadioButton4.
enum RadioButton : int { kRadioHex = 0, kRadioDec = 1, kRadioBin = 2, kRadioOct = 3 };

// Items of the three popup menus, each with its check mark.
enum MenuItem : int {
  kClear1, kFont81, kFont101, kFont121, kBold1, kSymbol1,  // tape menu, positions 0-5
  kClear2,                                                  // register-list menu
  kRight1, kCenter1, kLeft1,                                // entry-line menu, positions 0-2
  kMenuItemCount
};

enum class Alignment { Left, Right, Center };

// What the window should do with the keyboard focus after a handler.
enum class FocusRequest { None, ClearFocus, Panel2 };

// The calculator: every piece of state of the window and its controls, and
// every handler. The window shows this state and forwards events here; it
// holds no calculator rule of its own. Handlers throw CalcError on failure
// and leave what they changed; the caller swallows the error.
class Calculator {
 public:
  Calculator();

  // Stack and registers.
  Extended X = 0, Y = 0, Z = 0, T = 0, LastX = 0;
  std::array<Extended, 16> MemoryRegisters{};
  uint8_t EntryState = 0;
  uint8_t PendingKey = 0;
  Extended DecimalPlaces = 0;
  uint8_t Radix = kRadixDec;

  // Program-wide flags.
  int32_t SuffixCut = 0;
  std::string TapeSpacer = " ";
  bool RecallPending = false;
  bool FirstActivation = true;
  bool OperatorLatched = false;
  bool SilentEnter = false;
  int32_t StayOnTop = 0;

  // State held in controls.
  std::string EditXText = "0";
  std::string umEdit1Text = "0";
  std::string SDecCaption = "Dec";
  std::string statusHypStoRclCaption = "last";
  std::array<KeyState, kKeyCount> keys{};
  int checkedRadio = kRadioHex;
  bool radioButtonsEnabled = true;
  bool Panel1Visible = false;
  bool RxSpinEdit1Visible = true;
  int RxSpinEdit1Value = 2;
  bool CheckBox1Checked = true;
  int windowHeight = 385;
  int image3Top = 378;
  uint32_t buttonOnTopFontColour = kColourWhite;
  Tape tape;
  std::vector<std::string> MRegsLines;
  std::vector<std::string> Memo2Lines;
  std::array<bool, kMenuItemCount> menuChecked{};
  int tapeFontPoints = 8;
  bool tapeBold = false;
  int registerFontPoints = 8;
  bool registerBold = false;
  Alignment editXAlignment = Alignment::Right;
  FocusRequest focusRequest = FocusRequest::None;

  // Shows the modal "Division by zero" box; returns when it is closed.
  std::function<void()> onDivisionByZero;

  KeyState& key(Key k) { return keys[static_cast<size_t>(Index(k))]; }
  const KeyState& key(Key k) const { return keys[static_cast<size_t>(Index(k))]; }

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
  void CheckRadioButton(int radio);
  void RadioButtonClick(int radio);

  // Companion line.
  void ShowCompanion(std::string_view text);
  static std::string KeepHexDigits(std::string_view text);

  // Key groups.
  bool BtnSet(std::string_view group, std::string_view state);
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
  void RunBitwise(Key k, const char* prefix, uint32_t (*op)(uint32_t, uint32_t));
  void RunRadixChange(int radio);
  void ArmRegisterSelection(Key armed, const char* caption, uint8_t pending);
  void ChooseRegister(Key k);
  void RegisterChoiceKeyGroups();
};

}  // namespace ovalith
