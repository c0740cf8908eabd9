// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

#include "core/keys.h"

namespace ovalith {

// The keyboard keys that press on-screen keys: one table from a Qt key (and
// whether it came from the numeric keypad) to the key it presses, read both
// ways.

// The on-screen key that a released keyboard key presses; none for the
// keys of no use. The main row's digits count by their place (their native
// scan code), whatever Shift or the layout make of them; only input without
// a scan code (made by the program itself) counts by the Qt key. Modifiers
// count for nothing, the keypad's digits and letters for nothing either.
std::optional<Key> KeyOfKeyboard(int qtKey, bool keypad, quint32 scanCode);

// The keyboard key that presses an on-screen key, as a user reads it on
// the keyboard ("Enter", "Left arrow", "Delete", "7", "P"); empty when no
// keyboard key presses it.
QString KeyboardKeyFor(Key key);

}  // namespace ovalith
