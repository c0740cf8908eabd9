#include "core/calculator.h"
#include "core/number_text.h"

namespace ovalith {

std::string Calculator::KeepHexDigits(std::string_view text) {
  std::string out;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) out.push_back(c);
  }
  return out;
}

// Shows the entry line in the other main radix. A text that cannot be
// converted (two grouping commas, scientific form, beyond 32 bits, typed by
// hand) empties the line rather than leave a stale number, and the calling
// operation goes on.
void Calculator::ShowCompanion(std::string_view text) {
  std::string t(text);
  if (t.find('b') != std::string::npos || t.find('\xF8') != std::string::npos ||
      EditXText.find('.') != std::string::npos) {
    umEdit1Text.clear();
    return;
  }
  const size_t x = t.find('x');
  if (x != std::string::npos) {
    t.erase(x, 1);
    const auto value = TryReadHexPattern32(KeepHexDigits(t));
    umEdit1Text = value ? std::to_string(*value) : std::string();
    return;
  }
  const size_t comma = t.find(',');
  if (comma != std::string::npos) t.erase(comma, 1);
  const auto value = TryReadInt32(t);
  if (!value) {
    umEdit1Text.clear();
    return;
  }
  static const char kHex[] = "0123456789ABCDEF";
  uint32_t pattern = static_cast<uint32_t>(*value);
  std::string hex;
  do {
    hex.insert(hex.begin(), kHex[pattern % 16]);
    pattern /= 16;
  } while (pattern != 0);
  hex.push_back('x');
  if (hex.size() % 2 == 0) hex.insert(hex.begin(), '0');
  umEdit1Text = hex;
}

}  // namespace ovalith
