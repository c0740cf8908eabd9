// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fontconfig/fontconfig.h>

namespace ovalith {

// fontconfig's best match for a pattern that names a face's file, found
// without scoring every installed font.
//
// The toolkit asks fontconfig once for each font engine it makes (16 before
// the first frame) for that face's rendering settings: a pattern with the
// family, the face's file, its index and the pixel size, substituted, then
// matched. The file is the first thing fontconfig's matcher compares, and a
// font whose file is the pattern's, byte for byte, is the only one that scores
// best on it; so when exactly one installed font has that file (and every
// font has a file), that font is the match, and fontconfig's own preparation
// of it for the pattern (FcFontRenderPrepare) is exactly what FcFontMatch
// returns: the same values, which is what a caller reads (only their
// bindings, which weigh when an answer is itself matched again, can differ:
// fontconfig marks each value strong or weak by how well it scored). Scoring
// every font took about a million instructions a question before the first
// frame; this takes a few thousand.
//
// Returns nullptr, having changed nothing, for any other pattern (no file or
// more than one, a file that no font or more than one font has, a font without
// a file): those are left to fontconfig's own FcFontMatch.
FcPattern* MatchByFile(FcConfig* config, FcPattern* pattern, FcResult* result);

// The FcFontMatch after the program's: fontconfig's own, or that of a
// library preloaded in front of fontconfig. The program defines FcFontMatch
// as well (font_match_by_file.cpp), which the dynamic linker finds first for
// the toolkit's calls: MatchByFile's answer where ShortPathAllowed() and it
// has one, else this.
FcPattern* FontconfigsOwnMatch(FcConfig* config, FcPattern* pattern, FcResult* result);

// Whether the program's FcFontMatch may answer by file: not where another
// library's FcFontMatch stands in front of fontconfig's (it gets every
// question), nor while fontconfig traces its matches (FC_DEBUG).
bool ShortPathAllowed();

// How many matches the program's FcFontMatch answered by file so far.
int MatchesAnsweredByFile();

}  // namespace ovalith
