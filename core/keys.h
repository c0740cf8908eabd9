// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace ovalith {

// The keys of the keypad. The sixteen digit keys come first so that a digit
// key's value is its index. BtnSign is the change-sign key (object name
// "BtnEex"), BtnQuit the Quit key (object name "BtnOn").
enum class Key : uint8_t {
  Btn0,
  Btn1,
  Btn2,
  Btn3,
  Btn4,
  Btn5,
  Btn6,
  Btn7,
  Btn8,
  Btn9,
  BtnA,
  BtnB,
  BtnC,
  BtnD,
  BtnE,
  BtnF,
  BtnComma,
  BtnAND,
  BtnOR,
  BtnXOR,
  BtnNOT,
  BtnHex,
  BtnDec,
  BtnBin,
  BtnOct,
  BtnEnter,
  BtnSign,
  BtnSTO,
  BtnRCL,
  BtnBack,
  BtnPlus,
  BtnMinus,
  BtnMul,
  BtnDiv,
  ButtonClr,
  BtnQuit,
};
constexpr int kKeyCount = static_cast<int>(Key::BtnQuit) + 1;

constexpr int Index(Key k) { return static_cast<int>(k); }
constexpr Key DigitKey(int value) { return static_cast<Key>(value); }

// The object name of a key, as the window names its widget.
const char* KeyName(Key k);

// The key's tag: its value on digit keys, 16 on the bitwise keys, 0 on Clear,
// 1 on the point key and 17 on the other keys.
int KeyTag(Key k);

// Digit keys and the point key are raised push keys; all others are flat keys.
constexpr bool IsPushKey(Key k) { return Index(k) <= Index(Key::BtnComma); }

// The groups of keys that BtnSet switches together: the bitwise keys AND, OR,
// XOR ("Bit"); the letters A to F ("Let"); the arithmetic keys ("Mat"); the
// function keys with the radix choice ("Fun"); letters, function keys and
// Clear together ("All", which only switches on).
enum class KeyGroup { Bit, Let, Mat, Fun, All };
enum class OnOff { Off, On };

}  // namespace ovalith
