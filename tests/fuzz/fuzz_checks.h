// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ovalith::fuzz {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// Bytes as C escapes, to show two texts that should be equal.
inline void Show(const char* label, std::string_view bytes) {
  std::fprintf(stderr, "%s: \"", label);
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"')
      std::fputc(c, stderr);
    else
      std::fprintf(stderr, "\\x%02X", c);
  }
  std::fprintf(stderr, "\"\n");
}

// The input without its line-end bytes: what the lines must hold between them.
inline std::string WithoutLineEnds(std::string_view bytes) {
  std::string out;
  for (char c : bytes)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace ovalith::fuzz
