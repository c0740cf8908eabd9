// SPDX-License-Identifier: GPL-3.0-or-later
// A user's font tweak, loaded with LD_PRELOAD: its FcFontMatch asks
// fontconfig's, then turns antialiasing off in every answer.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

extern "C" {

__attribute__((visibility("default"))) int font_match_tweak_calls = 0;

__attribute__((visibility("default"))) FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
  using MatchFunction = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);
  const auto next = reinterpret_cast<MatchFunction>(dlsym(RTLD_NEXT, "FcFontMatch"));
  ++font_match_tweak_calls;
  FcPattern* match = next(config, pattern, result);
  if (match) {
    FcPatternDel(match, FC_ANTIALIAS);
    FcPatternAddBool(match, FC_ANTIALIAS, FcFalse);
  }
  return match;
}
}
