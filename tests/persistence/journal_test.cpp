// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include <QFile>
#include <QFileInfo>

#include "core/text_lines.h"
#include "persistence/journal.h"
#include "tests/engine/key_script.h"

#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

class JournalTest : public PersistenceTest {
 protected:
  JournalState StateOf(const Calculator& calc) const {
    return {FormSettingsBytes(calc.ControlsToSave(), kBounds, {}).value_or(""), JoinLinesCrLf(calc.state().MRegsLines),
            calc.state().RxSpinEdit1Value};
  }
  // One event, as the window journals it.
  void Record(Journal& journal, Calculator& calc) const {
    const JournalState state = StateOf(calc);
    journal.Add(calc.TakeTapeEdits(), &state);
  }
  std::string Files() const {
    std::string all;
    for (const QString& path :
         {ProgramFile("tape.hxx"), ProgramFile("memory.hxx"), CurrentFile("parm.hxx"), ProgramFile("Ovalith.ini")}) {
      all += ReadBytes(path).value_or("<none>") + "\n--\n";
    }
    return all;
  }

  static constexpr FormBounds kBounds{120, 80, 300, 385};
};

// A session after a saved one: keys of every kind, a hand edit, a cleared
// tape and more keys. The journal left without a clean close restores the
// very files a clean close writes.
TEST_F(JournalTest, ReplayWritesWhatACleanCloseWrites) {
  {
    Calculator earlier;
    StartUp(earlier);
    testing::KeyScript(earlier).Play("5 ENTER 3 + 7 ENTER");
    ASSERT_TRUE(SaveState(earlier));
    ASSERT_TRUE(SaveSettings(earlier, kBounds));
  }
  EXPECT_FALSE(RecoverJournal(where_));  // no journal: nothing to do

  Calculator calc;
  StartUp(calc);
  calc.KeepTapeEdits(true);
  auto journal = Journal::Start(where_, StateOf(calc));
  ASSERT_TRUE(journal);
  testing::KeyScript keys(calc);
  for (const char* step : {"2 *", "STO 4", "DEC", "D5", "Bold1", "1 2 ENTER", "SYM", "HEX", "F F ENTER"}) {
    keys.Play(step);
    Record(*journal, calc);
  }
  calc.Memo1Edited(1, 2, {"by hand", "and more"});
  Record(*journal, calc);
  keys.Play("Clear1 4 ENTER 1 +");
  Record(*journal, calc);
  journal->Flush();
  journal.reset();  // the program ends here without closing
  const std::string before = Files();

  ASSERT_TRUE(RecoverJournal(where_));
  EXPECT_FALSE(QFileInfo::exists(JournalPath(where_)));
  const std::string recovered = Files();
  EXPECT_NE(recovered, before);
  ASSERT_TRUE(SaveState(calc));
  ASSERT_TRUE(SaveSettings(calc, kBounds));
  EXPECT_EQ(recovered, Files());
}

// Once a save replaced the tape file the session started from, the tape
// edits are in it already; the small state still counts.
TEST_F(JournalTest, TapeEditsCountOnlyOnTheTapeTheyStartedFrom) {
  Calculator calc;
  StartUp(calc);
  calc.KeepTapeEdits(true);
  auto journal = Journal::Start(where_, StateOf(calc));
  ASSERT_TRUE(journal);
  testing::KeyScript(calc).Play("5 ENTER STO 1");
  Record(*journal, calc);
  journal->Flush();
  journal.reset();
  ASSERT_TRUE(SaveStateFiles({"\xBB 05 \r\n", "", 2}, where_));  // a save of the tape, then the crash

  ASSERT_TRUE(RecoverJournal(where_));
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 05 \r\n");
  EXPECT_EQ(ReadBytes(ProgramFile("memory.hxx")), JoinLinesCrLf(calc.state().MRegsLines));
}

// A torn end (a power cut in the middle of a write) or a damaged record loses
// that record and what follows, never more, and never mixes in garbage.
TEST_F(JournalTest, ReadingStopsAtTheFirstRecordThatIsNotWhole) {
  const TapeFileMark base{true, 1, 2, 3, 4};
  std::string bytes = JournalHeader(base);
  const size_t headerSize = bytes.size();
  std::vector<size_t> ends;
  for (int i = 0; i < 5; ++i) {
    bytes += JournalRecord(TapeEdit{static_cast<size_t>(i), 0, {"line " + std::to_string(i)}});
    ends.push_back(bytes.size());
  }
  bytes += JournalRecord(JournalState{"[AForm1]\r\n", "M0 = \r\n", 4});
  ends.push_back(bytes.size());

  for (size_t cut = 0; cut <= bytes.size(); ++cut) {
    const auto contents = ParseJournal(std::string_view(bytes).substr(0, cut));
    if (cut < headerSize) {
      EXPECT_FALSE(contents) << cut;
      continue;
    }
    ASSERT_TRUE(contents) << cut;
    EXPECT_EQ(contents->base, base);
    const size_t whole =
        static_cast<size_t>(std::count_if(ends.begin(), ends.end(), [&](size_t e) { return e <= cut; }));
    EXPECT_EQ(contents->tapeEdits.size(), std::min<size_t>(whole, 5)) << cut;
    EXPECT_EQ(contents->state.has_value(), whole == 6) << cut;
  }
  std::string damaged = bytes;
  damaged[ends[1] + 12] ^= 0x40;  // inside the third record
  const auto contents = ParseJournal(damaged);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->tapeEdits.size(), 2u);
  EXPECT_EQ(contents->tapeEdits[1].lines, std::vector<std::string>{"line 1"});
  EXPECT_FALSE(contents->state);
}

}  // namespace
}  // namespace ovalith::test
