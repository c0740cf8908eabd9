// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculator.h"

namespace ovalith {

// Every line the operations write ends with the spacer.
constexpr char kTapeSpacer = ' ';

void Calculator::AppendTape(std::string line) {
  line += kTapeSpacer;
  tape.Append(std::move(line));
}

// The entry line less its last character where SuffixCut: outside decimal the
// radix suffix (or, with a fraction, the fraction mark) stays off the tape.
std::string Calculator::EntryTapeText() const {
  const size_t cut = SuffixCut ? 1 : 0;
  if (EntryLineText.size() <= cut) return {};
  return EntryLineText.substr(0, EntryLineText.size() - cut);
}

}  // namespace ovalith
