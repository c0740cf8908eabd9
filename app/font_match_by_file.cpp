// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/font_match_by_file.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace ovalith {

namespace {

std::atomic<int> answeredByFile{0};

using MatchFunction = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);

// The FcFontMatch that comes after the program's: fontconfig's, unless a
// preloaded library defines one too.
MatchFunction NextMatch() {
  static const auto next = reinterpret_cast<MatchFunction>(dlsym(RTLD_NEXT, "FcFontMatch"));
  return next;
}

// The pattern's one file, or nullptr where it names none or more than one.
const FcChar8* OnlyFile(const FcPattern* pattern) {
  FcChar8* file = nullptr;
  FcValue second;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
  if (FcPatternGet(pattern, FC_FILE, 1, &second) == FcResultMatch) return nullptr;
  return file;
}

}  // namespace

FcPattern* MatchByFile(FcConfig* config, FcPattern* pattern, FcResult* result) {
  if (!pattern || !result) return nullptr;
  const FcChar8* wanted = OnlyFile(pattern);
  if (!wanted) return nullptr;
  if (!config) config = FcConfigGetCurrent();
  if (!config) return nullptr;
  FcPattern* found = nullptr;
  for (const FcSetName setName : {FcSetSystem, FcSetApplication}) {
    const FcFontSet* set = FcConfigGetFonts(config, setName);
    if (!set) continue;
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      // A font without a file scores as well as the one with it.
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) return nullptr;
      if (std::strcmp(reinterpret_cast<const char*>(file), reinterpret_cast<const char*>(wanted)) != 0) continue;
      if (found) return nullptr;  // two faces in one file: the matcher's later rules choose
      found = set->fonts[i];
    }
  }
  if (!found) return nullptr;
  FcPattern* prepared = FcFontRenderPrepare(config, pattern, found);
  if (!prepared) return nullptr;
  *result = FcResultMatch;
  answeredByFile.fetch_add(1, std::memory_order_relaxed);
  return prepared;
}

FcPattern* FontconfigsOwnMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
  const MatchFunction next = NextMatch();
  if (!next) {
    if (result) *result = FcResultNoMatch;
    return nullptr;
  }
  return next(config, pattern, result);
}

bool ShortPathAllowed() {
  // A library loaded ahead of fontconfig (LD_PRELOAD) that has its own
  // FcFontMatch gets every question, as it would without this program's.
  static const bool nextIsFontconfigs = [] {
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
    const bool same = fontconfig && dlsym(fontconfig, "FcFontMatch") == reinterpret_cast<void*>(NextMatch());
    if (fontconfig) dlclose(fontconfig);
    return same;
  }();
  // fontconfig's trace of its matches (FC_DEBUG) stays whole.
  const char* debug = std::getenv("FC_DEBUG");
  return nextIsFontconfigs && !(debug && std::atoi(debug) != 0);
}

int MatchesAnsweredByFile() { return answeredByFile.load(std::memory_order_relaxed); }

}  // namespace ovalith

// The program's FcFontMatch. The dynamic linker looks in the program before
// the libraries, so the toolkit's calls land here; fontconfig's calls to its
// own FcFontMatch do not.
extern "C" __attribute__((visibility("default"))) FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern,
                                                                         FcResult* result) {
  if (ovalith::ShortPathAllowed()) {
    if (FcPattern* match = ovalith::MatchByFile(config, pattern, result)) return match;
  }
  return ovalith::FontconfigsOwnMatch(config, pattern, result);
}
