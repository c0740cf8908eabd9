// SPDX-License-Identifier: GPL-3.0-or-later
// The popup menus, the options restored at the first activation, stay on top
// and the extended view.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>

#include "tests/engine/key_script.h"

namespace ovalith::testing {
namespace {

const char* const kItemNames[kMenuItemCount] = {"Clear1",  "Font81", "Font101", "Font121", "Bold1",
                                                "Symbol1", "Clear2", "Right1",  "Center1", "Left1"};

// The names of the checked menu items, in menu order.
std::string Marks(const CalculatorState& s) {
  std::string out;
  for (int i = 0; i < kMenuItemCount; ++i) {
    if (!s.menuChecked[static_cast<size_t>(i)]) continue;
    if (!out.empty()) out += ' ';
    out += kItemNames[i];
  }
  return out;
}

struct Fonts {
  int tapePoints, registerPoints;
  bool tapeBold, registerBold;
};

void ExpectFonts(const CalculatorState& s, const Fonts& f) {
  EXPECT_EQ(s.tapeFontPoints, f.tapePoints);
  EXPECT_EQ(s.registerFontPoints, f.registerPoints);
  EXPECT_EQ(s.tapeBold, f.tapeBold);
  EXPECT_EQ(s.registerBold, f.registerBold);
}

TEST(PopupMenus, ItemsSetFontsMarksAlignmentAndSuffix) {
  struct Case {
    const char* keys;
    const char* marks;
    Fonts fonts;
    Alignment alignment;
    bool suffixCut;
  } cases[] = {
      {"", "Font81 Right1", {8, 8, false, false}, Alignment::Right, 1},
      {"Font121", "Font121 Right1", {12, 12, false, false}, Alignment::Right, 1},
      {"Font101", "Font101 Right1", {9, 9, false, false}, Alignment::Right, 1},
      {"Font121 Font81", "Font81 Right1", {8, 8, false, false}, Alignment::Right, 1},
      // Bold switches both lists, and the mark, on and off.
      {"Bold1", "Font81 Bold1 Right1", {8, 8, true, true}, Alignment::Right, 1},
      {"Bold1 Bold1", "Font81 Right1", {8, 8, false, false}, Alignment::Right, 1},
      {"Bold1 Font121", "Font121 Bold1 Right1", {12, 12, true, true}, Alignment::Right, 1},
      // Symbol keeps the radix suffix on tape lines; twice, it is cut again.
      {"Symbol1", "Font81 Symbol1 Right1", {8, 8, false, false}, Alignment::Right, 0},
      {"Symbol1 Symbol1", "Font81 Right1", {8, 8, false, false}, Alignment::Right, 1},
      // The alignment items mark exactly one; the same item again keeps it.
      {"Center1", "Font81 Center1", {8, 8, false, false}, Alignment::Center, 1},
      {"Left1 Left1", "Font81 Left1", {8, 8, false, false}, Alignment::Left, 1},
      {"Left1 Right1", "Font81 Right1", {8, 8, false, false}, Alignment::Right, 1},
      // The commands carry no mark.
      {"Clear1 Clear2", "Font81 Right1", {8, 8, false, false}, Alignment::Right, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Calculator calc = StartedCalculator("HEX");
    KeyScript(calc).Play(c.keys);
    const CalculatorState& s = calc.state();
    EXPECT_EQ(Marks(s), c.marks);
    ExpectFonts(s, c.fonts);
    EXPECT_EQ(s.entryLineAlignment, c.alignment);
    EXPECT_EQ(s.SuffixCut, c.suffixCut);
  }
}

TEST(PopupMenus, TapeMenuHandsTheFocusBackAndClearEmptiesOnlyTheTape) {
  Calculator calc = StartedCalculator("HEX");
  KeyScript keys(calc);
  keys.Play("5 ENTER 7 STO 3");
  ASSERT_FALSE(calc.state().tape.Lines().empty());
  for (const char* item : {"Font81", "Font101", "Font121", "Bold1", "Symbol1", "Clear1"}) {
    SCOPED_TRACE(item);
    calc.TakeFocusRequest();
    keys.Play(item);
    EXPECT_EQ(calc.state().focusRequest, FocusRequest::FocusPark);
  }
  EXPECT_TRUE(calc.state().tape.Lines().empty());
  EXPECT_EQ(calc.state().RegisterLines[3], "M3 = 7.00");
  EXPECT_EQ(calc.state().X, 7);
}

// The marks and radio buttons of the settings file take effect at the first
// activation: fonts (the last checked size wins), bold on the tape only,
// radix, alignment (the last checked wins), suffix, places.
TEST(StateRestore, OptionsTakeEffectAtTheFirstActivation) {
  struct Case {
    const char* saved;  // the items and radio buttons saved as checked; all others unchecked
    Fonts fonts;
    Alignment alignment;
    const char* caption;
    bool suffixCut;
    const char* entryLine;
  } cases[] = {
      {"RadioButton1 Font81 Right1", {8, 8, false, false}, Alignment::Right, "Hex", 1, "0x"},
      {"RadioButton1 Font121", {12, 12, false, false}, Alignment::Right, "Hex", 1, "0x"},
      {"RadioButton1 Font81 Font101", {9, 9, false, false}, Alignment::Right, "Hex", 1, "0x"},
      {"RadioButton1 Font81 Font121", {12, 12, false, false}, Alignment::Right, "Hex", 1, "0x"},
      {"RadioButton1 Bold1", {8, 8, true, false}, Alignment::Right, "Hex", 1, "0x"},
      {"RadioButton1 Center1", {8, 8, false, false}, Alignment::Center, "Hex", 1, "0x"},
      {"RadioButton1 Right1 Left1", {8, 8, false, false}, Alignment::Left, "Hex", 1, "0x"},
      {"RadioButton2", {8, 8, false, false}, Alignment::Right, "Dec", 1, "0.00"},
      {"RadioButton2 Symbol1", {8, 8, false, false}, Alignment::Right, "Dec", 0, "0.00"},
      {"RadioButton3 Symbol1", {8, 8, false, false}, Alignment::Right, "Bin", 0, "0b"},
      {"RadioButton4", {8, 8, false, false}, Alignment::Right, "Oct", 1, "0\xF8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    SavedControls saved;
    saved.menuChecked.fill(false);
    std::istringstream names(c.saved);
    std::string name;
    while (names >> name) {
      if (name.rfind("RadioButton", 0) == 0) {
        saved.radioChecked[static_cast<size_t>(name.back() - '1')] = true;
        continue;
      }
      for (int i = 0; i < kMenuItemCount; ++i) {
        if (name == kItemNames[i]) saved.menuChecked[static_cast<size_t>(i)] = true;
      }
    }
    Calculator calc;
    calc.RestoreControls(saved);
    calc.WindowCreated();
    calc.WindowActivated();
    ExpectFonts(calc.state(), {8, 8, false, false});  // nothing takes effect before the activation
    calc.RestoreState(Files());
    const CalculatorState& s = calc.state();
    ExpectFonts(s, c.fonts);
    EXPECT_EQ(s.entryLineAlignment, c.alignment);
    EXPECT_EQ(s.ShownRadixCaption(), c.caption);
    EXPECT_EQ(s.SuffixCut, c.suffixCut);
    EXPECT_EQ(s.EntryLineText, c.entryLine);
    EXPECT_FALSE(s.FirstActivation);
  }
}

// A copy that ran without saving takes over once the saving copy ends: the
// tape it then saves is the other copy's saved tape followed by this
// session's own lines, whatever either session did to the old lines.
// A copy that ran without saving takes over the files the other copy left:
// the tape and the register list are merged three ways against what both
// loaded, so neither copy's changes are lost.
TEST(StateRestore, TakingOverMergesBothSessions) {
  const std::string loaded = "\xBB 01 \r\n\xBB 02 \r\n";
  struct Case {
    const char* what;
    std::function<void(Calculator&)> session;  // this copy's work after its restore
    std::optional<std::string> saved;          // what the other copy saved at its end
    std::vector<std::string> tape;
  } cases[] = {
      {"both appended",
       [](Calculator& c) { KeyScript(c).Play("3 ENTER"); },
       loaded + "\xBB 09 \r\n",
       {"\xBB 01 ", "\xBB 02 ", "\xBB 09 ", "\xBB 03 "}},
      {"the other copy cleared its tape",
       [](Calculator& c) { KeyScript(c).Play("3 ENTER 4 +"); },
       "",
       {"\xBB 03 ", "+ 04 ", "07 "}},
      {"no tape file left", [](Calculator& c) { KeyScript(c).Play("3 ENTER"); }, std::nullopt, {"\xBB 03 "}},
      {"this copy cleared its tape, the other appended",
       [](Calculator& c) { KeyScript(c).Play("3 ENTER Clear1 4 ENTER"); },
       loaded + "\xBB 09 \r\n",
       {"\xBB 04 ", "\xBB 09 "}},
      {"this copy edited its second line, the other appended",
       [](Calculator& c) {
         c.TapeEdited(1, 1, {"note"});
         KeyScript(c).Play("5 ENTER");
       },
       loaded + "\xBB 09 \r\n",
       {"\xBB 01 ", "note", "\xBB 05 ", "\xBB 09 "}},
      {"both edited the same line differently",
       [](Calculator& c) { c.TapeEdited(0, 1, {"mine"}); },
       "theirs\r\n\xBB 02 \r\n",
       {"theirs", "mine", "\xBB 02 "}},
      {"nothing of its own", [](Calculator&) {}, loaded + "\xBB 09 \r\n", {"\xBB 01 ", "\xBB 02 ", "\xBB 09 "}},
  };
  auto restored = [&] {
    Calculator calc;
    calc.WindowCreated();
    calc.WindowActivated();
    calc.KeepLoadedTape(true);
    calc.RestoreState(Files(loaded));
    return calc;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Calculator calc = restored();
    c.session(calc);
    calc.TakeOverFiles(Files(c.saved));
    EXPECT_EQ(calc.state().tape.Lines(), c.tape);
  }

  // Registers: one set by each copy keeps its value; one both set keeps
  // this window's.
  Calculator other = restored();
  KeyScript(other).Play("1 ENTER STO 1 7 ENTER STO 7");
  Calculator calc = restored();
  KeyScript(calc).Play("2 ENTER STO 2 8 ENTER STO 7");
  std::vector<std::string> expected = calc.state().RegisterLines;
  expected[1] = other.state().RegisterLines[1];
  calc.TakeOverFiles([&](StateFile file) -> std::optional<std::string> {
    return file == StateFile::Tape ? other.state().tape.Text() : JoinLinesCrLf(other.state().RegisterLines);
  });
  EXPECT_EQ(calc.state().RegisterLines, expected);
  KeyScript(calc).Play("RCL 1");
  EXPECT_EQ(calc.state().X, 1);

  // A file that cannot be read leaves this copy's tape as it is.
  calc = restored();
  KeyScript(calc).Play("3 ENTER");
  EXPECT_FALSE(Calculator::Run([&] {
    calc.TakeOverFiles(
        [](StateFile) -> std::optional<std::string> { throw CalcError(CalcError::Kind::Conversion, "x"); });
  }));
  EXPECT_EQ(calc.state().tape.Lines(), (std::vector<std::string>{"\xBB 01 ", "\xBB 02 ", "\xBB 03 "}));
}

TEST(WindowOptions, StayOnTopAndExtendedViewToggle) {
  struct Case {
    const char* keys;
    bool stayOnTop;
    bool extended;
    int height, frameTop;
  } cases[] = {
      {"", false, false, 385, 378},
      {"ButtonOnTop", true, false, 385, 378},
      {"ButtonOnTop ButtonOnTop", false, false, 385, 378},
      {"ButtonOnTop ButtonOnTop ButtonOnTop", true, false, 385, 378},
      {"CheckBox1", false, true, 610, 603},
      {"CheckBox1 CheckBox1", false, false, 385, 378},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Calculator calc = StartedCalculator("HEX");
    KeyScript(calc).Play(c.keys);
    const CalculatorState& s = calc.state();
    EXPECT_EQ(s.StayOnTop, c.stayOnTop);
    EXPECT_EQ(s.ExtendedView, c.extended);
    EXPECT_EQ(s.windowHeight, c.height);
    EXPECT_EQ(s.frameBottomTop, c.frameTop);
  }
}

}  // namespace
}  // namespace ovalith::testing
