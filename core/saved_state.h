// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/controls.h"

namespace ovalith {

// The controls' properties that the settings file keeps from one run to the
// next. Read from a file, a property the file does not hold, or holds in a
// form that restores nothing, is left empty; handed out for saving, every
// property is there.
struct SavedControls {
  std::array<std::optional<bool>, 4> radioChecked{};              // RadioButton1-4.Checked, by RadioButton
  std::optional<std::string> entryLineText;                       // EditX.Text
  std::optional<std::string> companionLineText;                   // umEdit1.Text
  std::optional<bool> extendedView;                               // CheckBox1.Checked
  std::array<std::optional<bool>, kMenuItemCount> menuChecked{};  // Clear1.Checked to Left1.Checked, by MenuItem
};

// What the three state files hold at the end of a run.
struct SavedState {
  std::string tapeText;          // "tape.hxx": the tape's lines, each ended by CR LF
  std::string registerListText;  // "memory.hxx": the register list's lines, the same way
  int decimalPlaces = 2;         // "parm.hxx": the spin box's value, 0 to 9
};

// One change of the tape: `count` lines from `first` on give way to `lines`.
// Every change (an appended line, a clear, a load, the user's edit) is one.
struct TapeEdit {
  size_t first = 0;
  size_t count = 0;
  std::vector<std::string> lines;
};

// The two text files read back at the first activation.
enum class StateFile { Tape, RegisterList };

// Reads one of them: its whole text, or nothing when there is no such file.
// A reader that throws (a file that is there but cannot be read) ends the
// restore there; the exception passes on to the reader's caller.
using StateFileReader = std::function<std::optional<std::string>(StateFile)>;

}  // namespace ovalith
