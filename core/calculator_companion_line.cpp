// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"
#include "core/number_text.h"

namespace ovalith {

// Shows the entry line in the other main radix; the calling operation goes
// on whatever the text.
void Calculator::ShowCompanion(std::string_view text) {
  CompanionLineText = CompanionText(text, EntryLineText.find('.') != std::string::npos);
}

}  // namespace ovalith
