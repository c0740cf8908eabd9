#include "core/calculator.h"

namespace ovalith {

// Every line the operations write ends with the spacer.
void Calculator::AppendTape(std::string line) {
  line += TapeSpacer;
  tape.Append(std::move(line));
}

// The entry line less its last SuffixCut characters: outside decimal the
// radix suffix (or, with a fraction, the fraction mark) stays off the tape.
std::string Calculator::EntryTapeText() const {
  const size_t cut = SuffixCut > 0 ? static_cast<size_t>(SuffixCut) : 0;
  if (EditXText.size() <= cut) return {};
  return EditXText.substr(0, EditXText.size() - cut);
}

}  // namespace ovalith
