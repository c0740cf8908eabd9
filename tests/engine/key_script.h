// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/calculator.h"

namespace ovalith::testing {

// Plays keys on a calculator the way the window does: a click on a disabled
// key does nothing, and every failure a handler raises is swallowed.
// Tokens: "0".."9", "A".."F" digit keys; "ENTER"; "RET" (the keyboard's Enter,
// which works even while ENTER is off); "CLR"; "+", "-", "*", "/"; "AND",
// "OR", "XOR", "NOT"; "HEX", "DEC", "BIN", "OCT"; "STO", "RCL"; "." (point
// click and release); "+/-"; "BS"; "D0".."D9" (decimal places); the menu
// items by name, "Clear1", "Font81", "Font101", "Font121", "Bold1",
// "Symbol1" (also "SYM"), "Clear2", "Right1", "Center1", "Left1"; the window
// options "ButtonOnTop" and "CheckBox1" (a click on the check box).
class KeyScript {
 public:
  explicit KeyScript(Calculator& calc) : calc_(calc) {}

  static bool TokenKey(const std::string& token, Key& key) {
    static const std::pair<const char*, Key> kTokens[] = {
        {"ENTER", Key::Enter}, {"CLR", Key::Clear}, {"+", Key::Add},    {"-", Key::Subtract},   {"*", Key::Multiply},
        {"/", Key::Divide},    {"AND", Key::And},   {"OR", Key::Or},    {"XOR", Key::Xor},      {"NOT", Key::Not},
        {"HEX", Key::Hex},     {"DEC", Key::Dec},   {"BIN", Key::Bin},  {"OCT", Key::Oct},      {"STO", Key::Store},
        {"RCL", Key::Recall},  {".", Key::Point},   {"+/-", Key::Sign}, {"BS", Key::Backspace},
    };
    if (token.size() == 1) {
      const char c = token[0];
      if (c >= '0' && c <= '9') return key = DigitKey(c - '0'), true;
      if (c >= 'A' && c <= 'F') return key = DigitKey(c - 'A' + 10), true;
    }
    for (const auto& [name, k] : kTokens) {
      if (token == name) return key = k, true;
    }
    return false;
  }

  static constexpr const char* kMenuItemTokens[kMenuItemCount] = {"Clear1",  "Font81", "Font101", "Font121", "Bold1",
                                                                  "Symbol1", "Clear2", "Right1",  "Center1", "Left1"};

  // Returns false when the token is unknown.
  bool Press(const std::string& token) {
    for (int item = 0; item < kMenuItemCount; ++item) {
      if (token == kMenuItemTokens[item] || (token == "SYM" && item == kRadixSuffix)) {
        Run([&] { calc_.MenuItemClick(static_cast<MenuItem>(item)); });
        return true;
      }
    }
    if (token == "ButtonOnTop") {
      Run([&] { calc_.StayOnTopClick(); });
      return true;
    }
    if (token == "CheckBox1") {
      Run([&] { calc_.SetExtendedView(!calc_.state().ExtendedView); });
      return true;
    }
    if (token.size() == 2 && token[0] == 'D' && token[1] >= '0' && token[1] <= '9') {  // decimal places
      Run([&] { calc_.SetDecimalPlaces(token[1] - '0'); });
      return true;
    }
    if (token == "RET") {
      Run([&] { calc_.KeyboardEnter(); });
      return true;
    }
    Key k;
    if (!TokenKey(token, k)) return false;
    if (!calc_.state().key(k).enabled) return true;
    Run([&] { calc_.ClickKey(k); });
    if (k == Key::Point) Run([&] { calc_.PointKeyReleased(); });
    return true;
  }

  // Runs the click handler of the token's key whether the key is on or off.
  void Handle(const std::string& token) {
    Key k;
    if (!TokenKey(token, k)) throw std::invalid_argument("unknown key token " + token);
    Run([&] { calc_.ClickKey(k); });
  }

  // Puts exactly v into X the way a user can in decimal: the digit key 1
  // starts a number, the value's exact text (with one character more) is
  // typed into the entry line, and the backspace key takes that character
  // back and reads the line. Lifts the stack when a finished value is shown.
  void KeyValue(Extended v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.20Le0", v);
    Handle("1");
    calc_.EntryLineTyped(text);
    Handle("BS");
  }

  // Keys the values from the first pushed to X, with ENTER between them.
  void KeyStack(std::initializer_list<Extended> values) {
    bool first = true;
    for (Extended v : values) {
      if (!first) Handle("ENTER");
      KeyValue(v);
      first = false;
    }
  }

  void Play(const std::string& script) {
    std::istringstream in(script);
    std::string token;
    while (in >> token) {
      if (!Press(token)) throw std::invalid_argument("unknown key token " + token);
    }
  }

  template <class F>
  void Run(F&& handler) {
    if (!Calculator::Run(std::forward<F>(handler))) ++errors;
  }

  int errors = 0;

 private:
  Calculator& calc_;
};

// State files for the first activation's restore: none, or the texts given.
inline StateFileReader Files(std::optional<std::string> tape = std::nullopt,
                             std::optional<std::string> registerList = std::nullopt) {
  return [=](StateFile file) { return file == StateFile::Tape ? tape : registerList; };
}

// A calculator as the window leaves it after start-up on a first run
// (hexadecimal; with the state files given, if any), optionally switched to
// another radix, with an empty tape.
inline Calculator StartedCalculator(const char* radixToken = "HEX", const StateFileReader& files = Files()) {
  Calculator calc;
  calc.WindowCreated();
  calc.WindowActivated();
  calc.RestoreState(files);
  KeyScript(calc).Play(radixToken);
  calc.MenuItemClick(kClearTape);
  return calc;
}

}  // namespace ovalith::testing
