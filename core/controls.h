#pragma once

namespace ovalith {

// The four radix radio buttons, RadioButton1 to RadioButton4.
enum RadioButton : int { kRadioHex = 0, kRadioDec = 1, kRadioBin = 2, kRadioOct = 3 };

// Items of the three popup menus, each with its check mark.
enum MenuItem : int {
  kClear1, kFont81, kFont101, kFont121, kBold1, kSymbol1,  // tape menu, positions 0-5
  kClear2,                                                  // register-list menu
  kRight1, kCenter1, kLeft1,                                // entry-line menu, positions 0-2
  kMenuItemCount
};

enum class Alignment { Left, Right, Center };

// What the window should do with the keyboard focus after a handler.
enum class FocusRequest { None, ClearFocus, Panel2 };

}  // namespace ovalith
