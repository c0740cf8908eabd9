// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keyboard_keys.h"

#include <Qt>

namespace ovalith {

namespace {

struct KeyboardKey {
  int qtKey;
  // Enter, and Left and Delete, which the keypad gives without Num Lock,
  // count from the keypad as well.
  bool alsoKeypad;
  Key key;
  const char* name;
};

constexpr KeyboardKey kKeys[] = {
    {Qt::Key_Return, true, Key::Enter, "Enter"},
    {Qt::Key_Enter, true, Key::Enter, "Enter"},
    {Qt::Key_Left, true, Key::Backspace, "Left arrow"},
    {Qt::Key_Delete, true, Key::Clear, "Delete"},
    {Qt::Key_0, false, DigitKey(0), "0"},
    {Qt::Key_1, false, DigitKey(1), "1"},
    {Qt::Key_2, false, DigitKey(2), "2"},
    {Qt::Key_3, false, DigitKey(3), "3"},
    {Qt::Key_4, false, DigitKey(4), "4"},
    {Qt::Key_5, false, DigitKey(5), "5"},
    {Qt::Key_6, false, DigitKey(6), "6"},
    {Qt::Key_7, false, DigitKey(7), "7"},
    {Qt::Key_8, false, DigitKey(8), "8"},
    {Qt::Key_9, false, DigitKey(9), "9"},
    // Qt names a letter key by its upper case, with Shift, Ctrl or Caps Lock alike.
    {Qt::Key_A, false, DigitKey(10), "A"},
    {Qt::Key_B, false, DigitKey(11), "B"},
    {Qt::Key_C, false, DigitKey(12), "C"},
    {Qt::Key_D, false, DigitKey(13), "D"},
    {Qt::Key_E, false, DigitKey(14), "E"},
    {Qt::Key_F, false, DigitKey(15), "F"},
    {Qt::Key_M, false, Key::Subtract, "M"},
    {Qt::Key_P, false, Key::Add, "P"},
    {Qt::Key_Q, false, Key::Divide, "Q"},
    {Qt::Key_T, false, Key::Multiply, "T"},
};

// X keycodes of the main row's 1 to 9 and 0 with the evdev key codes of
// Xorg, Xvfb and Wayland compositors.
constexpr quint32 kScanCodeMainRow1 = 10;
constexpr quint32 kScanCodeMainRow0 = 19;

bool IsDigitKey(int qtKey) { return qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9; }

}  // namespace

std::optional<Key> KeyOfKeyboard(int qtKey, bool keypad, quint32 scanCode) {
  for (const KeyboardKey& row : kKeys) {
    if (row.alsoKeypad && row.qtKey == qtKey) return row.key;
  }
  if (scanCode >= kScanCodeMainRow1 && scanCode <= kScanCodeMainRow0)
    return DigitKey(scanCode == kScanCodeMainRow0 ? 0 : 1 + static_cast<int>(scanCode - kScanCodeMainRow1));
  if (keypad) return std::nullopt;
  for (const KeyboardKey& row : kKeys) {
    if (row.alsoKeypad || row.qtKey != qtKey) continue;
    // A digit with a scan code counts by its place alone (above).
    if (IsDigitKey(qtKey) && scanCode != 0) return std::nullopt;
    return row.key;
  }
  return std::nullopt;
}

QString KeyboardKeyFor(Key key) {
  for (const KeyboardKey& row : kKeys) {
    if (row.key == key) return QLatin1String(row.name);
  }
  return {};
}

}  // namespace ovalith
