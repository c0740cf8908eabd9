// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/windows1252.h"

#include <array>

namespace ovalith {

// Plain tables instead of a QStringConverter: Qt's Windows-1252 converter
// lives in ICU, which costs a millisecond and a mebibyte at start-up.

namespace {

// Bytes 0x80-0x9F, where Windows-1252 departs from Latin-1; 0 marks the five
// unassigned codes, which map to the C1 control of the same number.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr std::array<char16_t, 256> kDecode = [] {
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char16_t>(b);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] != 0) table[0x80 + i] = kHighControls[i];
  }
  return table;
}();

char EncodeUnit(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == u || (kHighControls[i] == 0 && u == 0x80 + i)) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

QString FromWindows1252(std::string_view bytes) {
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* to = out.data();
  for (const char b : bytes) *to++ = QChar(kDecode[static_cast<unsigned char>(b)]);
  return out;
}

std::string ToWindows1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  // Each UTF-16 unit that has no byte, half of a surrogate pair too, becomes '?'.
  for (const QChar c : text) out.push_back(EncodeUnit(c.unicode()));
  return out;
}

}  // namespace ovalith
