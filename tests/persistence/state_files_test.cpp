// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>

#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

using StateFilesTest = PersistenceTest;

// Each line gets its CRLF, the last one too, so {"M0 = 5"} gives "M0 = 5\r\n".
std::string RegisterFile(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

TEST_F(StateFilesTest, FirstRunWithNoFiles) {
  Calculator calc;
  const FormBounds bounds = StartUp(calc);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.height, 0);
  EXPECT_EQ(calc.state().checkedRadio, RadixCode::Hex);
  EXPECT_EQ(calc.state().ShownRadixCaption(), "Hex");
  EXPECT_EQ(calc.state().EntryLineText, "0x");
  EXPECT_EQ(calc.state().CompanionLineText, "");
  EXPECT_EQ(calc.state().ChosenPlaces, 2);
  EXPECT_TRUE(calc.state().tape.Lines().empty());
  EXPECT_EQ(calc.state().RegisterLines, calc.state().EmptyRegisterLines);
  for (Extended r : calc.state().MemoryRegisters) EXPECT_EQ(r, 0);
  EXPECT_EQ(calc.state().tapeFontPoints, 8);
  EXPECT_EQ(calc.state().entryLineAlignment, Alignment::Right);
  EXPECT_TRUE(calc.state().SuffixCut);
  EXPECT_FALSE(calc.state().ExtendedView);
  EXPECT_EQ(calc.state().windowHeight, 385);
  // The flag drops only when the restore runs to its end;
  // UnreadableFileEndsTheRestoreAndTheNextActivationRetries sees it still set after a failed one.
  EXPECT_FALSE(calc.state().FirstActivation);
}

// The text of a line and its register value are kept apart: every line comes back unchanged, while
// the number after "= " is read on its own. "abc" and an empty value give 0, grouping commas and
// surrounding blanks are dropped, so "1,234.50" gives 1234.5.
TEST_F(StateFilesTest, RegisterLinesAreReadBackWhereReadable) {
  // The list starts as a fresh calculator's own, so only the lines changed below can cause a
  // difference. The index is the register number, and index 15 is labelled with the hex digit F.
  std::vector<std::string> lines = Calculator().state().EmptyRegisterLines;
  lines[2] = "M2 = abc";
  lines[3] = "M3 = -0.33";
  lines[5] = "M5 = 1,234.50";
  lines[7] = "M7 = ";
  lines[9] = "M9 =   7  ";
  lines[15] = "MF = 1.2345678901E11";
  WriteBytes(ProgramFile("memory.hxx"), JoinLinesCrLf(lines));
  Calculator calc;
  RestoreState(calc);
  EXPECT_EQ(calc.state().RegisterLines, lines);
  EXPECT_EQ(calc.state().MemoryRegisters[2], 0);
  // EXPECT_EQ compares exactly and -0.33 has no exact binary form, so the literal is a long
  // double; a plain double would bring its own rounding into the comparison.
  EXPECT_EQ(calc.state().MemoryRegisters[3], -0.33L);
  EXPECT_EQ(calc.state().MemoryRegisters[5], 1234.5L);
  EXPECT_EQ(calc.state().MemoryRegisters[7], 0);
  EXPECT_EQ(calc.state().MemoryRegisters[9], 7);
  EXPECT_EQ(calc.state().MemoryRegisters[15], 123456789010.0L);
}

// The list need not have 16 lines. A short one is not padded and leaves the remaining registers at
// zero; a long one fills 16 registers and keeps its surplus lines as text, through the save as
// well.
TEST_F(StateFilesTest, ShortAndLongRegisterLists) {
  {
    WriteBytes(ProgramFile("memory.hxx"), RegisterFile({"M0 = 1", "M1 = 2", "M2 = 3"}));
    Calculator calc;
    RestoreState(calc);
    EXPECT_EQ(calc.state().RegisterLines.size(), 3u);
    EXPECT_EQ(calc.state().MemoryRegisters[0], 1);
    EXPECT_EQ(calc.state().MemoryRegisters[2], 3);
    for (size_t i = 3; i < 16; ++i) EXPECT_EQ(calc.state().MemoryRegisters[i], 0) << i;
  }
  {
    std::vector<std::string> lines;
    for (int i = 0; i < 20; ++i) lines.push_back("Mx = " + std::to_string(i + 1));
    WriteBytes(ProgramFile("memory.hxx"), JoinLinesCrLf(lines));
    Calculator calc;
    RestoreState(calc);
    EXPECT_EQ(calc.state().RegisterLines, lines);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(calc.state().MemoryRegisters[i], static_cast<Extended>(i + 1)) << i;
    ASSERT_TRUE(SaveState(calc));
    EXPECT_EQ(ReadBytes(ProgramFile("memory.hxx")), JoinLinesCrLf(lines));
  }
}

TEST_F(StateFilesTest, LoneLineEndsLoadAsLinesAndSaveAsCrLf) {
  // LF, CR and CRLF each end one line. In "a\r\n\rb\n\r\n" the CRLF ends "a", the lone CR ends an
  // empty line, the LF ends "b" and the last CRLF ends another empty line: four in all. Text after
  // the last line end is a line too, but an empty file has none.
  const struct {
    std::string file;
    std::vector<std::string> lines;
  } cases[] = {
      {"+ 5 \n= 7 \n", {"+ 5 ", "= 7 "}},
      {"+ 5 \r= 7 \r", {"+ 5 ", "= 7 "}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\rb\n\r\n", {"a", "", "b", ""}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(ProgramFile("tape.hxx"), c.file);
    Calculator calc;
    RestoreState(calc);
    EXPECT_EQ(calc.state().tape.Lines(), c.lines);
    ASSERT_TRUE(SaveState(calc));
    EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), JoinLinesCrLf(c.lines));
  }
}

TEST_F(StateFilesTest, EveryWindows1252ByteSurvivesLoadAndSave) {
  std::string text;
  // The bytes start at 0x20 because CR and LF among them would split lines. A break after every
  // 32nd byte makes seven lines, and the one added below is the eighth. The counter is an int, as
  // an 8-bit one could never pass 0xFF and end the loop.
  for (int b = 0x20; b <= 0xFF; ++b) {
    text += static_cast<char>(b);
    if (b % 32 == 31) text += "\r\n";
  }
  text += "\xBB 1\xD7 \xF7 17\xF8 \xB1\r\n";
  WriteBytes(ProgramFile("tape.hxx"), text);
  WriteBytes(ProgramFile("memory.hxx"), text);
  Calculator calc;
  RestoreState(calc);
  EXPECT_EQ(calc.state().tape.Lines().size(), 8u);
  EXPECT_EQ(calc.state().tape.Lines()[3].substr(0, 4), "\x80\x81\x82\x83");
  ASSERT_TRUE(SaveState(calc));
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), text);
  EXPECT_EQ(ReadBytes(ProgramFile("memory.hxx")), text);
}

TEST_F(StateFilesTest, SavedStateComesBackInTheNextRun) {
  Calculator first;
  StartUp(first);
  for (Key k : {Key::Dec, Key::Digit1, Key::Enter, Key::Digit3, Key::Divide, Key::Store, Key::Digit4})
    first.ClickKey(k);
  ASSERT_EQ(first.state().RegisterLines[4], "M4 = 0.33");
  first.MenuItemClick(kClearTape);
  AppendToTape(first, "+ 05 ");
  AppendToTape(first, "= 0A ");
  // A first run starts with 2 places, so 4 in the second run can only have come from the files.
  first.SetDecimalPlaces(4);
  ASSERT_TRUE(SaveState(first));
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "+ 05 \r\n= 0A \r\n");

  Calculator second;
  StartUp(second);
  EXPECT_EQ(second.state().tape.Lines(), first.state().tape.Lines());
  EXPECT_EQ(second.state().RegisterLines, first.state().RegisterLines);
  // The register is read back from its line "M4 = 0.33", so the next run holds 0.33 and not the
  // full quotient of 1 / 3.
  EXPECT_EQ(second.state().MemoryRegisters[4], 0.33L);
  EXPECT_EQ(second.state().ChosenPlaces, 4);
}

TEST_F(StateFilesTest, SavingAgainReplacesTheFilesAndLeavesNoTemporaryFiles) {
  Calculator calc;
  AppendToTape(calc, "a long first line ");
  ASSERT_TRUE(SaveState(calc));
  ASSERT_TRUE(SaveSettings(calc, {}));
  // The new text is shorter than the first, so a save that wrote over the old file without cutting
  // it would leave the old tail behind.
  calc.TapeEdited(0, 1, {"b "});
  ASSERT_TRUE(SaveState(calc));
  ASSERT_TRUE(SaveSettings(calc, {}));
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "b \r\n");
  // Hidden files are listed as well, so a leftover temporary file with a leading dot would fail
  // the comparison.
  EXPECT_EQ(QDir(where_.programDir).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({"Ovalith.ini", "memory.hxx", "tape.hxx"}));
  EXPECT_EQ(QDir(where_.currentDir).entryList(QDir::Files | QDir::Hidden), QStringList({"parm.hxx"}));
}

// A text over the size the next start reads is saved cut at a line end, so
// the file stays readable: the tape keeps its newest lines, the register
// list its first ones (the registers come from them). A line longer than the
// whole size keeps the tape's end or the list's start.
TEST_F(StateFilesTest, TextsOverTheSizeCapAreCutToWhatTheNextStartReads) {
  constexpr qint64 kCap = 14;
  struct Case {
    std::string text, tape, registers;
  };
  // The first text is exactly 14 bytes and stays whole; one more A makes 15 and costs a line. Of
  // five 4-byte lines three fit (12 bytes), as a fourth would make 16. The single 18-byte line is
  // cut inside: the tape keeps its last 14 bytes, CRLF included, the register list its first 14,
  // without a line end.
  const Case cases[] = {
      {"AAAAAA\r\nBBBB\r\n", "AAAAAA\r\nBBBB\r\n", "AAAAAA\r\nBBBB\r\n"},
      {"AAAAAAA\r\nBBBB\r\n", "BBBB\r\n", "AAAAAAA\r\n"},
      {"L1\r\nL2\r\nL3\r\nL4\r\nL5\r\n", "L3\r\nL4\r\nL5\r\n", "L1\r\nL2\r\nL3\r\n"},
      {"0123456789ABCDEF\r\n", "456789ABCDEF\r\n", "0123456789ABCD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(SaveStateFiles({c.text, c.text, 2}, where_, kCap));
    EXPECT_EQ(ReadWholeFile(ProgramFile("tape.hxx"), kCap), c.tape);
    EXPECT_EQ(ReadWholeFile(ProgramFile("memory.hxx"), kCap), c.registers);
  }
}

TEST_F(StateFilesTest, UnreadableFileEndsTheRestoreAndTheNextActivationRetries) {
  WithoutFileOverride asUser;
  if (!asUser.works()) GTEST_SKIP() << "cannot drop root's file access override";
  WriteBytes(ProgramFile("tape.hxx"), "x \r\n");
  WriteBytes(ProgramFile("memory.hxx"), RegisterFile({"M0 = 5"}));
  const auto tapePath = ProgramFile("tape.hxx").toStdString();
  const auto memoryPath = ProgramFile("memory.hxx").toStdString();

  for (const auto& path : {tapePath, memoryPath}) {
    SCOPED_TRACE(path);
    fs::permissions(path, fs::perms::none);
    // The restore's options come before the files: the radix change and the
    // font size of the saved controls take effect all the same.
    Calculator calc;
    SavedControls saved;
    saved.radioChecked[Index(RadixCode::Oct)] = true;
    saved.menuChecked[kFont12] = true;
    calc.RestoreControls(saved);
    EXPECT_THROW(RestoreState(calc), FileError);
    EXPECT_TRUE(calc.state().FirstActivation);
    EXPECT_EQ(calc.state().ShownRadixCaption(), "Oct");
    EXPECT_EQ(calc.state().tapeFontPoints, 12);
    EXPECT_EQ(calc.state().MemoryRegisters[0], 0);
    // The tape is read before the registers: if it is the unreadable file nothing is loaded, but
    // if the register list is, the tape is already there.
    EXPECT_EQ(calc.state().tape.Lines().empty(), path == tapePath);

    // Access is needed again for the retry, and also for the second pass, which must be able to
    // read the tape.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    RestoreState(calc);
    EXPECT_FALSE(calc.state().FirstActivation);
    // In the second pass the failed restore had already loaded this line, so a retry that appended
    // instead of replacing would show it twice.
    EXPECT_EQ(calc.state().tape.Lines(), std::vector<std::string>{"x "});
    EXPECT_EQ(calc.state().MemoryRegisters[0], 5);
  }
}

}  // namespace
}  // namespace ovalith::test
