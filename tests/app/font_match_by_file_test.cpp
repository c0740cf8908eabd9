// SPDX-License-Identifier: GPL-3.0-or-later
// The program's FcFontMatch answers a question that names a face's file by
// that face alone; every answer must be fontconfig's own, and every question
// it cannot answer so must reach fontconfig unchanged.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include <map>
#include <memory>
#include <string>

#include "app/font_match_by_file.h"

using namespace ovalith;

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// The question the toolkit asks for a font engine's rendering settings:
// family, file, face index and pixel size, substituted as it does.
Pattern EngineQuestion(FcConfig* config, const char* family, const char* file, int index, double pixels) {
  Pattern question(FcPatternCreate());
  FcPatternAddString(question.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (file) FcPatternAddString(question.get(), FC_FILE, reinterpret_cast<const FcChar8*>(file));
  FcPatternAddInteger(question.get(), FC_INDEX, index);
  FcPatternAddDouble(question.get(), FC_PIXEL_SIZE, pixels);
  FcConfigSubstitute(config, question.get(), FcMatchPattern);
  FcDefaultSubstitute(question.get());
  return question;
}

std::string StringOf(const FcPattern* font, const char* object) {
  FcChar8* text = nullptr;
  return FcPatternGetString(font, object, 0, &text) == FcResultMatch ? reinterpret_cast<const char*>(text) : "";
}

// The file of the first installed face, empty where there is none.
std::string FirstInstalledFile(FcConfig* config) {
  const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  return fonts && fonts->nfont > 0 ? StringOf(fonts->fonts[0], FC_FILE) : "";
}

// How many fonts of the configuration have each file.
std::map<std::string, int> FontsPerFile(FcConfig* config) {
  std::map<std::string, int> count;
  for (const FcSetName setName : {FcSetSystem, FcSetApplication}) {
    const FcFontSet* set = FcConfigGetFonts(config, setName);
    for (int i = 0; set && i < set->nfont; ++i) ++count[StringOf(set->fonts[i], FC_FILE)];
  }
  return count;
}

// The question goes to the program's FcFontMatch and to fontconfig's own;
// both answers must be equal, and the short path must have answered exactly
// when `byFile`.
void ExpectFontconfigsAnswer(FcConfig* config, FcPattern* question, bool byFile, const std::string& what) {
  SCOPED_TRACE(what);
  Pattern forShortPath(FcPatternDuplicate(question));
  FcResult shortResult = FcResultNoMatch;
  Pattern shortAnswer(MatchByFile(config, forShortPath.get(), &shortResult));
  EXPECT_EQ(shortAnswer != nullptr, byFile);
  if (!byFile) {
    EXPECT_EQ(shortResult, FcResultNoMatch);  // left as it was
  }

  Pattern forOwn(FcPatternDuplicate(question));
  FcResult ownResult = FcResultNoMatch;
  Pattern own(FontconfigsOwnMatch(config, forOwn.get(), &ownResult));
  ASSERT_NE(own, nullptr);

  Pattern forProgram(FcPatternDuplicate(question));
  FcResult programResult = FcResultNoMatch;
  Pattern program(FcFontMatch(config, forProgram.get(), &programResult));
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(FcPatternEqual(program.get(), own.get()));
  EXPECT_EQ(programResult, ownResult);
  if (shortAnswer) {
    EXPECT_TRUE(FcPatternEqual(shortAnswer.get(), own.get()));
    EXPECT_EQ(shortResult, ownResult);
    EXPECT_EQ(StringOf(shortAnswer.get(), FC_FILE), StringOf(question, FC_FILE));
  }
}

}  // namespace

TEST(FontMatchByFile, EveryInstalledFaceGetsFontconfigsOwnAnswer) {
  ASSERT_TRUE(FcInit());
  FcConfig* config = FcConfigGetCurrent();
  const std::map<std::string, int> perFile = FontsPerFile(config);
  const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  ASSERT_NE(fonts, nullptr);
  int answeredByFile = 0;
  for (int i = 0; i < fonts->nfont; ++i) {
    const FcPattern* font = fonts->fonts[i];
    const std::string file = StringOf(font, FC_FILE);
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    const bool alone = perFile.at(file) == 1;
    // Its own family, and one the toolkit may ask for where it is not installed.
    for (const std::string& family : {StringOf(font, FC_FAMILY), std::string("Verdana")}) {
      for (const double pixels : {9.0, 15.0, 24.0}) {
        Pattern question = EngineQuestion(config, family.c_str(), file.c_str(), index, pixels);
        ExpectFontconfigsAnswer(config, question.get(), alone,
                                file + " as " + family + " at " + std::to_string(pixels) + " px");
        answeredByFile += alone;
      }
    }
  }
  EXPECT_GT(answeredByFile, 0) << "no installed face has a file of its own";
}

TEST(FontMatchByFile, OtherQuestionsGoToFontconfigUnchanged) {
  ASSERT_TRUE(FcInit());
  FcConfig* config = FcConfigGetCurrent();
  const std::string installed = FirstInstalledFile(config);
  ASSERT_FALSE(installed.empty());

  Pattern noFile = EngineQuestion(config, "DejaVu Sans", nullptr, 0, 13);
  ExpectFontconfigsAnswer(config, noFile.get(), false, "a family alone");

  Pattern missing = EngineQuestion(config, "DejaVu Sans", "/nowhere/NoSuchFace.ttf", 0, 13);
  ExpectFontconfigsAnswer(config, missing.get(), false, "a file no font has");

  Pattern twoFiles = EngineQuestion(config, "DejaVu Sans", installed.c_str(), 0, 13);
  FcPatternAddString(twoFiles.get(), FC_FILE, reinterpret_cast<const FcChar8*>("/nowhere/Other.ttf"));
  ExpectFontconfigsAnswer(config, twoFiles.get(), false, "two files");
}

// A file that two fonts share, and a font with no file, leave the choice to
// fontconfig's other rules; a configuration of the test's own keeps the
// process's fonts as they are.
TEST(FontMatchByFile, SharedFilesAndFontsWithoutAFileGoToFontconfig) {
  ASSERT_TRUE(FcInit());
  std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  ASSERT_NE(config, nullptr);
  const FcFontSet* fonts = FcConfigGetFonts(config.get(), FcSetSystem);
  ASSERT_TRUE(fonts && fonts->nfont > 0);
  const std::map<std::string, int> perFile = FontsPerFile(config.get());
  std::string file, family, other;
  for (int i = 0; i < fonts->nfont && other.empty(); ++i) {
    const std::string candidate = StringOf(fonts->fonts[i], FC_FILE);
    if (perFile.at(candidate) != 1) continue;
    if (file.empty()) {
      file = candidate;
      family = StringOf(fonts->fonts[i], FC_FAMILY);
    } else {
      other = candidate;
    }
  }
  ASSERT_FALSE(other.empty()) << "two installed faces with a file of their own are needed";

  Pattern before = EngineQuestion(config.get(), family.c_str(), file.c_str(), 0, 13);
  ExpectFontconfigsAnswer(config.get(), before.get(), true, "alone");

  ASSERT_TRUE(FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(file.c_str())));
  Pattern shared = EngineQuestion(config.get(), family.c_str(), file.c_str(), 0, 13);
  ExpectFontconfigsAnswer(config.get(), shared.get(), false, "the same file added as an application font");

  // Another face added as an application font makes the set to put a font
  // without a file in.
  std::unique_ptr<FcConfig, ConfigDeleter> withoutFile(FcInitLoadConfigAndFonts());
  ASSERT_TRUE(FcConfigAppFontAddFile(withoutFile.get(), reinterpret_cast<const FcChar8*>(other.c_str())));
  FcFontSet* applicationFonts = FcConfigGetFonts(withoutFile.get(), FcSetApplication);
  ASSERT_NE(applicationFonts, nullptr);
  FcPattern* noFile = FcPatternCreate();
  FcPatternAddString(noFile, FC_FAMILY, reinterpret_cast<const FcChar8*>("Nowhere Sans"));
  ASSERT_TRUE(FcFontSetAdd(applicationFonts, noFile));
  Pattern withNoFileFont = EngineQuestion(withoutFile.get(), family.c_str(), file.c_str(), 0, 13);
  ExpectFontconfigsAnswer(withoutFile.get(), withNoFileFont.get(), false, "a font without a file");
}

// A library preloaded in front of fontconfig with its own FcFontMatch (a
// user's tweak) gets every question. Run with that library preloaded by the
// test font_match_with_a_preloaded_tweak.
TEST(FontMatchByFile, APreloadedFontMatchGetsEveryQuestion) {
  const auto* tweakCalls = static_cast<const int*>(dlsym(RTLD_DEFAULT, "font_match_tweak_calls"));
  ASSERT_NE(tweakCalls, nullptr) << "the tweak is not preloaded";
  ASSERT_TRUE(FcInit());
  FcConfig* config = FcConfigGetCurrent();
  const std::string file = FirstInstalledFile(config);
  ASSERT_FALSE(file.empty());
  EXPECT_FALSE(ShortPathAllowed());

  const int callsBefore = *tweakCalls;
  const int answeredBefore = MatchesAnsweredByFile();
  Pattern question = EngineQuestion(config, "DejaVu Sans", file.c_str(), 0, 13);
  FcResult result = FcResultNoMatch;
  Pattern answer(FcFontMatch(config, question.get(), &result));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(*tweakCalls, callsBefore + 1);
  EXPECT_EQ(MatchesAnsweredByFile(), answeredBefore);
  FcBool antialias = FcTrue;
  EXPECT_EQ(FcPatternGetBool(answer.get(), FC_ANTIALIAS, 0, &antialias), FcResultMatch);
  EXPECT_FALSE(antialias) << "the tweak's answer";
}

// While fontconfig traces its matches, each goes to fontconfig, so the trace
// names every font chosen.
TEST(FontMatchByFile, FontconfigsTraceGetsEveryQuestion) {
  ASSERT_TRUE(FcInit());
  FcConfig* config = FcConfigGetCurrent();
  const std::string file = FirstInstalledFile(config);
  ASSERT_FALSE(file.empty());
  const char* was = std::getenv("FC_DEBUG");
  const std::string saved = was ? was : "";

  for (const char* setting : {"1", "0", ""}) {
    SCOPED_TRACE(std::string("FC_DEBUG=") + setting);
    setenv("FC_DEBUG", setting, 1);
    const bool traced = std::atoi(setting) != 0;
    EXPECT_EQ(ShortPathAllowed(), !traced && !dlsym(RTLD_DEFAULT, "font_match_tweak_calls"));
    const int answeredBefore = MatchesAnsweredByFile();
    Pattern question = EngineQuestion(config, "DejaVu Sans", file.c_str(), 0, 13);
    FcResult result = FcResultNoMatch;
    Pattern answer(FcFontMatch(config, question.get(), &result));
    ASSERT_NE(answer, nullptr);
    if (traced) {
      EXPECT_EQ(MatchesAnsweredByFile(), answeredBefore);
    }
  }
  if (was) {
    setenv("FC_DEBUG", saved.c_str(), 1);
  } else {
    unsetenv("FC_DEBUG");
  }
}
