// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace ovalith {

// The keys of the keypad, named for what they do; KeyName gives each key's
// object name ("Btn5", "BtnPlus", ...; Sign is "BtnEex", Quit "BtnOn"). The
// sixteen digit keys come first so that a digit key's value is its index.
enum class Key : uint8_t {
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  DigitA,
  DigitB,
  DigitC,
  DigitD,
  DigitE,
  DigitF,
  Point,
  And,
  Or,
  Xor,
  Not,
  Hex,
  Dec,
  Bin,
  Oct,
  Enter,
  Sign,
  Store,
  Recall,
  Backspace,
  Add,
  Subtract,
  Multiply,
  Divide,
  Clear,
  Quit,
};
constexpr int kKeyCount = static_cast<int>(Key::Quit) + 1;

constexpr int Index(Key k) { return static_cast<int>(k); }
constexpr Key DigitKey(int value) { return static_cast<Key>(value); }

// The object name of a key, as the window names its widget.
const char* KeyName(Key k);

// The key's tag: its value on digit keys, 16 on the bitwise keys, 0 on Clear,
// 1 on the point key and 17 on the other keys.
int KeyTag(Key k);

// Digit keys and the point key are raised push keys; all others are flat keys.
constexpr bool IsPushKey(Key k) { return Index(k) <= Index(Key::Point); }

// The groups of keys that SetKeyGroup switches together: the bitwise keys AND, OR,
// XOR ("Bit"); the letters A to F ("Let"); the arithmetic keys ("Mat"); the
// function keys with the radix choice ("Fun"); letters, function keys and
// Clear together ("All", which only switches on).
enum class KeyGroup { Bit, Let, Mat, Fun, All };
enum class OnOff { Off, On };

}  // namespace ovalith
