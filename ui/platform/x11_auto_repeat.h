// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ovalith {

// Asks the X server to send no release while a key is held and repeats, only
// the repeated presses and one release when the key comes up. Without it the
// server sends a release and press pair for every repeat, and Qt tells such a
// pair from a real release only when both have already arrived, which is not
// always so. Does nothing off X11; returns whether the server agreed.
bool RequestDetectableAutoRepeat();

}  // namespace ovalith
