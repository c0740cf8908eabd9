// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ovalith {
namespace {

// Turns text into numbers and numbers into digits, refusing a text as a whole instead of reading
// part of it. The readers build on one another: TryReadInt32 hands a "$" form to
// TryReadHexPattern32, CompanionText uses both, and the throwing forms wrap the optional ones.
// 32-bit patterns are gathered in unsigned integers and become signed only at the end.
// SignificantDigits goes the other way, and TryReadGeneral15AsInt32 works on its digits without
// building the text.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One "C" locale for the whole program, so reading never depends on the
// user's regional settings (Qt sets the process locale from the environment).
locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// Checks the decimal grammar; on success the text is exactly the number.
bool IsDecimalSyntax(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (IsDigit(t[i])) {
      ++digits;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // "5." and ".5" pass with their one digit; "+" and "." have none and are refused.
  if (digits == 0) return false;
  if (i == t.size()) return true;
  if (t[i] != 'e' && t[i] != 'E') return false;
  ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t expDigits = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i) ++expDigits;
  return expDigits > 0 && i == t.size();
}

}  // namespace

std::optional<Extended> TryReadDecimal(std::string_view text, bool allowBlanks) {
  if (allowBlanks) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  }
  // strtold_l alone would also take "inf", "nan", "0x1F" and leading white space, so the grammar
  // decides first.
  if (!IsDecimalSyntax(text)) return std::nullopt;
  // The view need not end in a null character, which strtold_l relies on, so it reads a copy.
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const Extended v = strtold_l(s.c_str(), &end, CLocale());
  if (end != s.c_str() + s.size()) return std::nullopt;
  if (std::isinf(v) || std::isnan(v)) return std::nullopt;
  return v;
}

std::optional<int32_t> TryReadHexPattern32(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint32_t value = 0;
  int significant = 0;
  for (char c : digits) {
    const int h = HexValue(c);
    if (h < 0) return std::nullopt;
    // Leading zeros do not count, so "00000000FF" is 255; a ninth significant digit is refused
    // before it could push bits out of value.
    if (significant > 0 || h != 0) ++significant;
    if (significant > 8) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(h);
  }
  return static_cast<int32_t>(value);
}

std::optional<int32_t> TryReadRadixPattern32(std::string_view text, RadixCode radix) {
  const unsigned base = radix == RadixCode::Bin ? 2 : radix == RadixCode::Oct ? 8 : 16;
  const char suffix = radix == RadixCode::Bin ? 'b' : radix == RadixCode::Oct ? '\xF8' : 'x';
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && (text.back() == suffix || (radix == RadixCode::Hex && text.back() == 'X')))
    text.remove_suffix(1);
  uint64_t value = 0;
  bool anyDigit = false;
  for (char c : text) {
    if (c == ' ') continue;
    const int d = HexValue(c);
    if (d < 0 || static_cast<unsigned>(d) >= base) return std::nullopt;
    value = value * base + static_cast<unsigned>(d);
    // Testing after each digit keeps value under 2^32 before the next multiplication, so 64 bits
    // cannot overflow however long the text is.
    if (value > UINT32_MAX) return std::nullopt;
    anyDigit = true;
  }
  if (!anyDigit) return std::nullopt;
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<int32_t> TryReadInt32(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i < text.size() && text[i] == '$') {
    const auto pattern = TryReadHexPattern32(text.substr(i + 1));
    if (!pattern) return std::nullopt;
    // Unsigned subtraction wraps where negating a signed value could overflow: "-$FFFFFFFF" gives
    // 1 and "-$80000000" stays -2147483648.
    return static_cast<int32_t>(negative ? 0u - static_cast<uint32_t>(*pattern) : static_cast<uint32_t>(*pattern));
  }
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // The limit is one above INT32_MAX so that "-2147483648" gets through; without the minus the
    // same digits fail at the range test after the loop.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

DecimalDigits SignificantDigits(Extended x, int count) {
  DecimalDigits out;
  out.negative = std::signbit(x);
  if (x == 0) {
    out.digits.assign(static_cast<size_t>(count), '0');
    return out;
  }
  // glibc prints long doubles exactly and rounds correctly; only the digits
  // and the exponent are taken, so the locale's decimal point does not matter.
  char buf[96];
  // One digit stands before the point, so count - 1 after it make count in all; count must be at
  // least 1 and the text must fit buf.
  std::snprintf(buf, sizeof buf, "%.*Le", count - 1, std::fabs(x));
  const char* p = buf;
  out.digits.reserve(static_cast<size_t>(count));
  for (; *p && *p != 'e'; ++p) {
    if (IsDigit(*p)) out.digits.push_back(*p);
  }
  const int exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
  // Moves the point in front of the first digit: 255 prints as 2.55...e+02, so the exponent
  // becomes 3, for 0.255 * 10^3.
  out.exponent = exp10 + 1;
  return out;
}

std::optional<int32_t> TryReadGeneral15AsInt32(Extended x) {
  if (std::isnan(x) || std::isinf(x)) return std::nullopt;
  if (x == 0) return 0;
  const DecimalDigits d = SignificantDigits(x, 15);
  // The digits left without trailing zeros. For 2.5 they are 2 against an exponent of 1, so a
  // fraction remains; for 1200 they are 2 against 4, and the loop below supplies the two zeros.
  size_t kept = d.digits.find_last_not_of('0') + 1;
  // The general format turns to scientific notation beyond 15 integer digits
  // and shows a fraction whenever digits remain after the point: neither is
  // an integer text.
  if (d.exponent > 15 || static_cast<int>(kept) > d.exponent) return std::nullopt;
  int64_t value = 0;
  for (int i = 0; i < d.exponent; ++i) {
    value = value * 10 + (i < static_cast<int>(kept) ? d.digits[static_cast<size_t>(i)] - '0' : 0);
  }
  if (d.negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

Extended ReadDecimal(std::string_view text, bool allowBlanks) {
  const auto v = TryReadDecimal(text, allowBlanks);
  if (!v)
    throw CalcError(CalcError::Kind::Conversion, "'" + std::string(text) + "' is not a valid floating point value");
  return *v;
}

int32_t ReadInt32(std::string_view text) {
  const auto v = TryReadInt32(text);
  if (!v) throw CalcError(CalcError::Kind::Conversion, "'" + std::string(text) + "' is not a valid integer value");
  return *v;
}

std::string KeepHexDigits(std::string_view text) {
  std::string out;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) out.push_back(c);
  }
  return out;
}

std::string CompanionText(std::string_view text, bool entryHasPoint) {
  std::string t(text);
  // Only a small "b" marks binary; a capital B is a hexadecimal digit, as in "0Bx".
  if (t.find('b') != std::string::npos || t.find('\xF8') != std::string::npos || entryHasPoint) return {};
  const size_t x = t.find('x');
  if (x != std::string::npos) {
    t.erase(x, 1);
    const auto value = TryReadHexPattern32(KeepHexDigits(t));
    return value ? std::to_string(*value) : std::string();
  }
  const size_t comma = t.find(',');
  if (comma != std::string::npos) t.erase(comma, 1);
  const auto value = TryReadInt32(t);
  if (!value) return {};
  static const char kHex[] = "0123456789ABCDEF";
  // Unsigned, so that -1 becomes FFFFFFFF and the division reaches zero.
  uint32_t pattern = static_cast<uint32_t>(*value);
  std::string hex;
  // The body runs once even for 0, which ends as "00x".
  do {
    hex.insert(hex.begin(), kHex[pattern % 16]);
    pattern /= 16;
  } while (pattern != 0);
  hex.push_back('x');
  // The x counts in the size, so an even size means an odd number of digits: "Ax" for 10 has size
  // 2 and becomes "0Ax".
  if (hex.size() % 2 == 0) hex.insert(hex.begin(), '0');
  return hex;
}

}  // namespace ovalith
