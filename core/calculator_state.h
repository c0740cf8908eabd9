// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/controls.h"
#include "core/display_format.h"
#include "core/extended.h"
#include "core/keys.h"
#include "core/tape.h"

namespace ovalith {

// A key's face as the calculator sets it; the window's palette gives each
// its colour.
enum class KeyFace : uint8_t {
  Digit,      // digit keys, point, backspace, Quit
  Function,   // radix keys, sign, store, recall
  Operator,   // ENTER; an operator key while on
  Off,        // an operator key while off (silver)
  Selecting,  // digit keys and M>S or M<R while a register is chosen
  Clear,      // C
};

struct KeyState {
  bool enabled = true;
  KeyFace face = KeyFace::Digit;
};

// What the next digit key does with X (EntryState).
enum class EntryMode : uint8_t {
  Replace = 0,  // the next keyed number replaces X without lifting the stack
  Lift = 1,     // X holds a finished value: the next keyed number lifts the stack first
  Keying = 2,   // a number is being keyed and further digits extend it
};

// The two-key selection under way (PendingKey): a store or a recall waiting
// for its register's digit key.
enum class PendingSelection : uint8_t { None = 0, Store = 10, Recall = 20 };

// Everything the calculator holds: the calculator's own items and the state
// of the window's controls that the window shows. docs/glossary.md says what
// each name stands for.
struct CalculatorState {
  // Stack and registers.
  Extended X = 0, Y = 0, Z = 0, T = 0, LastX = 0;
  std::array<Extended, 16> MemoryRegisters{};
  EntryMode EntryState = EntryMode::Replace;
  PendingSelection PendingKey = PendingSelection::None;
  Extended PlacesInTenths = 0;
  RadixCode Radix = RadixCode::Dec;

  // Program-wide flags.
  // Outside decimal the radix suffix stays off the tape (Symbol unchecked).
  bool SuffixCut = false;
  bool RecallPending = false;
  bool FirstActivation = true;
  bool OperatorLatched = false;
  bool SilentEnter = false;
  bool StayOnTop = false;

  // State held in controls.
  std::string EntryLineText = "0";
  // The entry line's text as the user last typed or pasted it, while X does
  // not yet follow it; an operation that takes X reads it first.
  std::optional<std::string> typedEntryText;
  // The typed text an operation could not read: the window marks the entry
  // line while it still shows this text, until the user edits it.
  std::optional<std::string> refusedEntryText;
  // An operation refused the typed text: the bell rings once.
  bool bellRequest = false;
  std::string CompanionLineText = "0";
  std::array<KeyState, kKeyCount> keys{};
  RadixCode checkedRadio = RadixCode::Hex;
  bool radioButtonsEnabled = true;
  bool RadioCoverShown = false;
  bool PlacesBoxShown = true;
  int ChosenPlaces = 2;
  bool ExtendedView = true;
  int windowHeight = 385;
  int frameBottomTop = 378;
  Tape tape;
  std::vector<std::string> RegisterLines;
  std::vector<std::string> EmptyRegisterLines;
  std::array<bool, kMenuItemCount> menuChecked{};
  int tapeFontPoints = 8;
  bool tapeBold = false;
  int registerFontPoints = 8;
  bool registerBold = false;
  Alignment entryLineAlignment = Alignment::Right;
  FocusRequest focusRequest = FocusRequest::None;

  // The caption of the hidden label SDec, which always names the radix.
  std::string_view ShownRadixCaption() const { return RadixCaption(Radix); }
  bool EntryLineMarked() const { return refusedEntryText && *refusedEntryText == EntryLineText; }
  const KeyState& key(Key k) const { return keys[static_cast<size_t>(Index(k))]; }
};

}  // namespace ovalith
