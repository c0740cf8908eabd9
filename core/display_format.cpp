// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/display_format.h"

#include <array>
#include <cmath>

#include "core/number_text.h"

namespace ovalith {
namespace {

// Turns calculator values into display text. FormatInRadix sends decimal values to FormatDecimal,
// which rounds a string of decimal digits by hand, and builds the other radixes from a 32-bit
// pattern. PadDisplayText then widens such a text with leading zeros, using a table of templates
// for binary. The functions share no changing state.
constexpr int kSignificantDigits = 11;
constexpr int kDigitsRead = 18;

std::string GroupThousands(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: "1234567" gets
    // one before the 2 and one before the 5.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

struct BinaryTemplate {
  const char* prefix;
  size_t positions;
};

// Template N (index N - 1) widens a binary text with N non-blank characters.
constexpr std::array<BinaryTemplate, 25> kBinaryTemplates = {{
    {"0000 000", 1}, {"0000 000", 2}, {"0000 00", 3},   {"0000 0", 4},   {"0000 ", 5},
    {"000", 7},      {"00", 8},       {"0", 9},         {"", 9},         {"0000 000", 12},
    {"0000 00", 13}, {"0000 0", 14},  {"0000 ", 15},    {"000", 17},     {"00", 18},
    {"0", 19},       {"", 17},        {"0000 000", 22}, {"0000 00", 23}, {"0000 0", 24},
    {"0000 ", 25},   {"000", 27},     {"00", 28},       {"0", 29},       {"", 30},
}};

// Puts the prefix in front of the last t.positions characters. For 5 the text "101b" has four
// non-blank characters, so template 4 gives "0000 0101b". A longer text keeps its surplus
// characters before the prefix; a shorter one gets blanks after it.
std::string ApplyBinaryTemplate(std::string_view text, const BinaryTemplate& t) {
  const size_t length = text.size();
  std::string out;
  if (length == t.positions) {
    out = t.prefix;
    out += text;
  } else if (length > t.positions) {
    out = text.substr(0, length - t.positions);
    out += t.prefix;
    out += text.substr(length - t.positions);
  } else {
    out = t.prefix;
    out.append(t.positions - length, ' ');
    out += text;
  }
  return out;
}

}  // namespace

std::string FormatDecimal(Extended x, int places) {
  const int d = places;
  std::string kept;
  int e = 0;
  bool negative = false;
  if (x != 0) {
    const DecimalDigits all = SignificantDigits(x, kDigitsRead);
    negative = all.negative;
    e = all.exponent;
    // The value is 0.DIGITS times 10^e, so e counts the integer digits and n the digits kept down
    // to the last decimal place. A negative n means less than a tenth of that place, which shows
    // as zero.
    int n = e + d;
    if (n >= 0) {
      if (n > kSignificantDigits) n = kSignificantDigits;
      kept = all.digits.substr(0, static_cast<size_t>(n));
      // Halves round away from zero: only the next digit decides.
      if (all.digits[static_cast<size_t>(n)] >= '5') {
        // Carries through trailing nines. With no places, 99.5 keeps "99", runs off the front and
        // becomes "1" with e = 3, shown as "100"; 0.5 keeps no digit and becomes "1" the same way.
        int i = n - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
          ++kept[static_cast<size_t>(i)];
        } else {
          kept = "1";
          ++e;
        }
      }
      const size_t last = kept.find_last_not_of('0');
      kept.erase(last == std::string::npos ? 0 : last + 1);
    }
    if (kept.empty()) {
      // Stops a negative value that rounds to nothing from showing a sign: -0.25 with no places
      // gives "0".
      negative = false;
      e = 0;
    }
  }

  std::string out;
  // Tested after rounding, since a carry can add an integer digit: 99999999999.5 with no places
  // becomes "1E11".
  if (e > kSignificantDigits) {
    if (negative) out.push_back('-');
    out.push_back(kept[0]);
    if (kept.size() > 1) {
      out.push_back('.');
      out.append(kept, 1);
    }
    out.push_back('E');
    out += std::to_string(e - 1);
    return out;
  }
  if (negative) out.push_back('-');
  if (e <= 0) {
    out.push_back('0');
  } else {
    std::string integer = kept.substr(0, static_cast<size_t>(e));
    // Puts back the zeros stripped after rounding: 1200 is kept as "12" with e = 4.
    integer.append(static_cast<size_t>(e) - integer.size(), '0');
    out += GroupThousands(integer);
  }
  if (d > 0) {
    out.push_back('.');
    std::string fraction;
    // Zeros between the point and the first digit: 0.05 has e = -1 and gets one.
    if (e < 0) fraction.append(static_cast<size_t>(-e), '0');
    if (static_cast<int>(kept.size()) > std::max(e, 0)) fraction.append(kept, static_cast<size_t>(std::max(e, 0)));
    fraction.resize(static_cast<size_t>(d), '0');
    out += fraction;
  }
  return out;
}

const char* RadixCaption(RadixCode radix) {
  switch (radix) {
    case RadixCode::Dec: return "Dec";
    case RadixCode::Bin: return "Bin";
    case RadixCode::Oct: return "Oct";
    case RadixCode::Hex: break;
  }
  return "Hex";
}

std::string FormatInRadix(Extended x, RadixCode radix, int places) {
  if (radix == RadixCode::Dec) return FormatDecimal(x, places);
  // Clamping comes first so that the rounded value fits in 32 bits; larger values show as the
  // nearest limit.
  if (x > 2147483647.0L) x = 2147483647.0L;
  if (x < -2147483648.0L) x = -2147483648.0L;
  // Must be read before rounding removes the fraction: 2.5 in hex shows as "3x,".
  const bool fractionMark = x != std::trunc(x);
  const int64_t whole = static_cast<int64_t>(x > 0 ? std::trunc(x + 0.5L) : std::trunc(x - 0.5L));
  // The conversion wraps modulo 2^32, so -1 becomes FFFFFFFF.
  uint32_t n = static_cast<uint32_t>(whole);

  const unsigned base = radix == RadixCode::Bin ? 2 : radix == RadixCode::Oct ? 8 : 16;
  char digits[40];
  int count = 0;
  do {
    digits[count++] = "0123456789ABCDEF"[n % base];
    n /= base;
  } while (n != 0);

  std::string out;
  out.reserve(static_cast<size_t>(count + count / 4 + 2));
  for (int i = count - 1; i >= 0; --i) {
    out.push_back(digits[i]);
    if (i > 0 && i % 4 == 0) out.push_back(' ');
  }
  out.push_back(radix == RadixCode::Bin ? 'b' : radix == RadixCode::Oct ? '\xF8' : 'x');
  if (fractionMark) out.push_back(',');
  return out;
}

std::string PadDisplayText(std::string_view text, RadixCode radix) {
  size_t blanks = 0;
  for (char c : text) blanks += (c == ' ');
  const size_t length = text.size();
  if (radix == RadixCode::Hex || radix == RadixCode::Oct) {
    // The suffix counts as a character, so an even count without a fraction mark means an odd
    // number of digits: "FFFx" becomes "0FFFx".
    if ((length - blanks) % 2 == 0 && length < 10) return "0" + std::string(text);
  } else if (radix == RadixCode::Bin) {
    const size_t nonBlank = length - blanks;
    if (nonBlank >= 1 && nonBlank <= kBinaryTemplates.size()) {
      return ApplyBinaryTemplate(text, kBinaryTemplates[nonBlank - 1]);
    }
  }
  return std::string(text);
}

uint8_t CountDecimalDigits(std::string_view text) {
  unsigned count = 0;
  for (char c : text) count += (c >= '0' && c <= '9');
  // A hand-typed entry line can be longer than any display text; saturating
  // keeps the digit limits in force instead of wrapping around.
  return static_cast<uint8_t>(count > 255 ? 255 : count);
}

}  // namespace ovalith
