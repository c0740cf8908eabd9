// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pasted_number.h"

#include <cstdint>

#include "core/number_text.h"

namespace ovalith {
namespace {

bool IsDigitIn(char c, unsigned base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d >= 0 && static_cast<unsigned>(d) < base;
}

unsigned DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

bool IsSeparator(char c) { return c == ' ' || c == '_'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

unsigned BaseOf(RadixCode radix) {
  switch (radix) {
    case RadixCode::Bin: return 2;
    case RadixCode::Oct: return 8;
    case RadixCode::Hex: return 16;
    case RadixCode::Dec: break;
  }
  return 10;
}

// The digits of `text` in `base`, with blanks or "_" allowed between two
// digits only; nothing for anything else.
std::optional<std::string> DigitsBetweenSeparators(std::string_view text, unsigned base) {
  std::string digits;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigitIn(c, base)) {
      digits.push_back(c);
    } else if (!IsSeparator(c) || digits.empty() || i + 1 == text.size()) {
      return std::nullopt;
    }
  }
  if (digits.empty()) return std::nullopt;
  return digits;
}

// Binary, octal or hexadecimal digits as a 32-bit pattern, or negated as a
// magnitude that fits a signed 32-bit value.
std::optional<int64_t> ReadPattern(std::string_view digits, unsigned base, bool negative) {
  uint64_t value = 0;
  for (char c : digits) {
    value = value * base + DigitValue(c);
    if (value > UINT32_MAX) return std::nullopt;
  }
  if (negative) {
    if (value > 0x80000000u) return std::nullopt;
    return -static_cast<int64_t>(value);
  }
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// "1,234,567.5" as the program shows it: one to three digits, then groups of
// three after each comma, then an optional point and fraction. The text
// without its commas.
std::optional<std::string> WithoutGroupingCommas(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  size_t group = 0;
  bool anyComma = false;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] == ',') {
      if (group == 0 || (anyComma && group != 3) || group > 3) return std::nullopt;
      anyComma = true;
      group = 0;
    } else if (whole[i] >= '0' && whole[i] <= '9') {
      ++group;
    } else {
      return std::nullopt;
    }
  }
  if (!anyComma || group != 3) return std::nullopt;
  std::string plain;
  for (char c : whole)
    if (c != ',') plain.push_back(c);
  if (point != std::string_view::npos) plain.append(text.substr(point));
  return plain;
}

std::optional<PastedNumber> DecimalReading(std::string text) {
  const auto value = TryReadDecimal(text);
  if (!value) return std::nullopt;
  return PastedNumber{*value, std::move(text)};
}

std::optional<PastedNumber> PatternReading(std::string_view digits, unsigned base, bool negative) {
  const auto value = ReadPattern(digits, base, negative);
  if (!value) return std::nullopt;
  return PastedNumber{static_cast<Extended>(*value), std::to_string(*value)};
}

}  // namespace

std::optional<PastedNumber> TryReadPastedNumber(std::string_view text, RadixCode radix) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  const std::string_view asTyped = text;
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;

  // A radix of its own: a prefix, or the suffix "h".
  if (text.size() > 2 && text[0] == '0') {
    const char mark = static_cast<char>(text[1] | 0x20);
    const unsigned base = mark == 'x' ? 16 : mark == 'b' ? 2 : mark == 'o' ? 8 : 0;
    // In hexadecimal "0B10" and "0B 1010x" are the program's own texts (a
    // number padded to an even count of digits), never binary numbers.
    const bool ownText = radix == RadixCode::Hex && (mark == 'b' || text.back() == 'x' || text.back() == 'X');
    if (base != 0 && !ownText) {
      const auto digits = DigitsBetweenSeparators(text.substr(2), base);
      return digits ? PatternReading(*digits, base, negative) : std::nullopt;
    }
  }
  if (text.size() > 1 && (text.back() == 'h' || text.back() == 'H')) {
    const auto digits = DigitsBetweenSeparators(text.substr(0, text.size() - 1), 16);
    return digits ? PatternReading(*digits, 16, negative) : std::nullopt;
  }

  const unsigned base = BaseOf(radix);
  if (base != 10) {
    const char suffix = radix == RadixCode::Bin ? 'b' : radix == RadixCode::Oct ? '\xF8' : 'x';
    if (text.size() > 1 && (text.back() == suffix || (radix == RadixCode::Hex && text.back() == 'X')))
      text.remove_suffix(1);
    const auto digits = DigitsBetweenSeparators(text, base);
    return digits ? PatternReading(*digits, base, negative) : std::nullopt;
  }

  // Decimal: the line's own texts as they stand, then the shown grouping,
  // then digits with separators.
  if (auto plain = DecimalReading(std::string(asTyped))) return plain;
  const std::string sign = negative ? "-" : "";
  if (const auto grouped = WithoutGroupingCommas(text)) return DecimalReading(sign + *grouped);
  const size_t point = text.find('.');
  const auto whole = DigitsBetweenSeparators(text.substr(0, point), 10);
  if (!whole) return std::nullopt;
  std::string plain = sign + *whole;
  if (point != std::string_view::npos) {
    const std::string_view fraction = text.substr(point + 1);
    if (!fraction.empty()) {
      const auto digits = DigitsBetweenSeparators(fraction, 10);
      if (!digits) return std::nullopt;
      plain += "." + *digits;
    } else {
      plain += ".";
    }
  }
  return DecimalReading(std::move(plain));
}

}  // namespace ovalith
