// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/keys.h"

namespace ovalith {

// What assistive technology (a screen reader, through AT-SPI) is told about
// the window's own control kinds. Qt builds the accessible objects only when
// an assistive technology asks, so nothing here costs anything at start-up
// beyond installing the factory.

// Installs the factory for the flat keys (their own enabled flag reads as
// available or unavailable) and the tape (its text through the text
// interface). Safe to call more than once.
void InstallAccessibleKinds();

// The name that says what a keypad key does: "Digit C", "Clear", "Multiply".
QString AccessibleKeyName(Key key);

// "Press P on the keyboard" for a key the keyboard map presses; empty for one
// that no keyboard key presses.
QString AccessibleKeyDescription(Key key);

}  // namespace ovalith
