#pragma once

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
// click and release); "+/-"; "BS"; "SYM" (tape menu Symbol); "D0".."D9"
// (decimal places).
class KeyScript {
 public:
  explicit KeyScript(Calculator& calc) : calc_(calc) {}

  static bool TokenKey(const std::string& token, Key& key) {
    static const std::pair<const char*, Key> kTokens[] = {
        {"ENTER", Key::BtnEnter}, {"CLR", Key::ButtonClr}, {"+", Key::BtnPlus},  {"-", Key::BtnMinus},
        {"*", Key::BtnMul},       {"/", Key::BtnDiv},      {"AND", Key::BtnAND}, {"OR", Key::BtnOR},
        {"XOR", Key::BtnXOR},     {"NOT", Key::BtnNOT},    {"HEX", Key::BtnHex}, {"DEC", Key::BtnDec},
        {"BIN", Key::BtnBin},     {"OCT", Key::BtnOct},    {"STO", Key::BtnSTO}, {"RCL", Key::BtnRCL},
        {".", Key::BtnComma},     {"+/-", Key::BtnEex},    {"BS", Key::BtnBack},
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

  // Returns false when the token is unknown.
  bool Press(const std::string& token) {
    if (token == "SYM") {  // the tape menu's "Symbol" item
      Run([&] { calc_.Clear1Click(5); });
      return true;
    }
    if (token.size() == 2 && token[0] == 'D' && token[1] >= '0' && token[1] <= '9') {  // decimal places
      Run([&] { calc_.SetSpinValue(token[1] - '0'); });
      return true;
    }
    if (token == "RET") {
      Run([&] { calc_.BtnEnterClick(); });
      return true;
    }
    Key k;
    if (!TokenKey(token, k)) return false;
    if (!calc_.key(k).enabled) return true;
    Run([&] { calc_.ClickKey(k); });
    if (k == Key::BtnComma) Run([&] { calc_.BtnCommaMouseUp(); });
    return true;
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
    try {
      handler();
    } catch (const CalcError&) {
      ++errors;
    }
  }

  int errors = 0;

 private:
  Calculator& calc_;
};

// A calculator as the window leaves it after start-up on a first run
// (hexadecimal), optionally switched to another radix.
inline Calculator StartedCalculator(const char* radixToken = "HEX") {
  Calculator calc;
  calc.FormCreate();
  calc.FormActivate();
  calc.ApplyRestoredOptions();
  calc.FirstActivation = false;
  KeyScript(calc).Play(radixToken);
  calc.tape.Clear();
  return calc;
}

}  // namespace ovalith::testing
