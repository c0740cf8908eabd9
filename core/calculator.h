// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calculator_state.h"
#include "core/saved_state.h"

namespace ovalith {

// The calculator: every piece of state of the window and its controls, and
// every handler. Its state is its own: the window, persistence and tests
// change it only through the commands below (the handlers, and the commands
// for what the user edits by hand and for the saved state) and read it only
// through state(). The window shows that state and forwards events here; it
// holds no calculator rule of its own.
class Calculator : private CalculatorState {
 public:
  Calculator();

  const CalculatorState& state() const { return *this; }

  // Runs one handler the way every event runs: a CalcError stops the handler
  // where it failed, keeps what it changed and is swallowed (false is
  // returned). Any other exception is a programming error and passes on.
  template <class Handler>
  static bool Run(Handler&& handler) {
    try {
      std::forward<Handler>(handler)();
      return true;
    } catch (const CalcError&) {
      return false;
    }
  }

  // Shows the modal "Division by zero" box; returns when it is closed.
  void SetDivisionByZeroBox(std::function<void()> show) { showDivisionByZero_ = std::move(show); }

  // The commands: everything a user or the window can cause.

  // A click on a key runs its handler, as the window's key does (a key that
  // is off is the window's to ignore); Quit's click closes the window and is
  // nothing of the calculator's. The point key's release comes after its
  // click. The keyboard's Enter runs ENTER's handler even while that key is
  // off.
  void ClickKey(Key k);
  void PointKeyReleased();
  void KeyboardEnter();

  // A popup menu item's click.
  void MenuItemClick(MenuItem item);

  // The spin box's value changes (arrows, typing, or code): runs the change
  // handler when the value differs, as the control does.
  void SetDecimalPlaces(int value);
  // The check box (the taller or the shorter window) and the stay-on-top key.
  void SetExtendedView(bool checked);
  void StayOnTopClick();
  // Checks one radio button as the toolkit does (the others uncheck) and runs
  // its click handler when it was not checked before.
  void CheckRadixRadio(RadixCode radio);

  // What the user changes by hand, reported by the window before the next
  // handler reads it: the text typed into the entry line or the companion
  // line, and an edit of the tape, which replaces `count` lines from `first`
  // on with `lines` (a range outside the tape is a programming error and
  // throws std::out_of_range).
  void EntryLineTyped(std::string text);
  void CompanionLineTyped(std::string text);
  void TapeEdited(size_t first, size_t count, std::vector<std::string> lines);
  // The tape's changes since they were last taken, each as one edit, while
  // the window keeps a journal of the session (KeepTapeEdits(true)).
  void KeepTapeEdits(bool keep);
  std::vector<TapeEdit> TakeTapeEdits();
  // The focus request of the last handlers, which the window applies once.
  FocusRequest TakeFocusRequest();
  // True once after an operation refused the typed text: the window rings
  // the bell.
  bool TakeBellRequest();

  // Start-up: WindowCreated's steps up to the state file read, and the
  // activation's pad.
  void WindowCreated();
  void WindowActivated();

  // The saved state. RestoreControls sets each property the settings file
  // holds as a change of its control would (a radio button that becomes
  // checked runs its radix change, the check box its view switch); an error
  // in one leaves the others to be restored. RestoreState is the first
  // activation's restore: the options, then the tape and the register list
  // from their files and the registers read back from the list, then
  // FirstActivation <- false; an unreadable file ends it there.
  void RestoreControls(const SavedControls& saved);
  SavedControls ControlsToSave() const;
  void RestoreState(const StateFileReader& read);
  SavedState StateToSave() const;
  // A copy that runs without saving keeps the tape as it loaded it
  // (KeepLoadedTape(true) before the restore), and takes over the files once
  // the copy that saved them has ended: the tape and the register list are
  // merged three ways with the files that copy left, against what both
  // loaded, so neither session's changes are lost (lines both changed
  // differently appear once each, the saved ones first; a register both set
  // keeps this window's value). Everything else stays as this window shows it.
  void KeepLoadedTape(bool keep);
  void TakeOverFiles(const StateFileReader& read);

 private:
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
  void DecimalPlacesChanged();

  // Entry line. DigitKeyClick is the click of any of the sixteen digit keys.
  void DigitKeyClick(Key k);
  void PointClick();
  void SignClick();
  void BackspaceClick();

  // ENTER, Clear, arithmetic, bitwise.
  void EnterClick();
  void ClearClick();
  void AddClick();
  void SubtractClick();
  void MultiplyClick();
  void DivideClick();
  void AndClick();
  void OrClick();
  void XorClick();
  void NotClick();

  // Radix modes.
  void HexClick();
  void DecClick();
  void BinClick();
  void OctClick();
  void RadixRadioClick(RadixCode radio);

  // Companion line: the entry text in the other main radix.
  void ShowCompanion(std::string_view text);

  // Key groups.
  void SetKeyGroup(KeyGroup group, OnOff state);
  void ResetKeypad();

  // Memory registers.
  void StoreClick();
  void RecallClick();

  // Popup menus, by the clicked item's position in its menu.
  void TapeMenuClick(int position);
  void AlignmentMenuClick(int position);
  void ClearRegistersClick();

  void ExtendedViewClick();

  void HandleKeypadKey(Key k);
  // X <- the entry line read in the current radix, where the user typed into
  // it since X last set it (TryReadPastedNumber); outside decimal, and for a
  // decimal notation the line cannot extend, the line then shows X. Text
  // that cannot be read ends the handler, marked and with the bell.
  // True when it read typed text.
  bool TakeTypedEntry();
  // The digit value of a digit key, which clears the operator latch; 0xFF
  // for any other key, which leaves the latch alone.
  uint8_t TakeDigitAndUnlatch(Key k);
  void AppendTape(std::string line);
  std::string EntryTapeText() const;
  void RunArithmetic(Key k, const char* prefix);
  void RunBitwise(const char* prefix, uint32_t (*op)(uint32_t, uint32_t));
  void RunRadixChange(RadixCode radio);
  void ArmRegisterSelection(Key armed, PendingSelection pending);
  void ChooseRegister(Key k);
  void RegisterChoiceKeyGroups();
  void ApplyRestoredOptions();
  // Register i takes the value shown on line i of the list, where readable.
  void ReadRegistersFromList();

  std::function<void()> showDivisionByZero_;
  // The register list as the session loaded it.
  std::vector<std::string> loadedRegisterLines_;
};

}  // namespace ovalith
