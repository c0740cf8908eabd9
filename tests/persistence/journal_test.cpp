// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <functional>
#include <stdexcept>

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
    return {FormSettingsBytes(calc.ControlsToSave(), kBounds, {}).value_or(""),
            JoinLinesCrLf(calc.state().RegisterLines), calc.state().ChosenPlaces};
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

  // A session started on the files in `where` that plays `keys`, journals
  // them and ends without its clean close.
  void KilledSession(Calculator& calc, const char* keys, const FileLocations& where) const {
    StartUp(calc);
    calc.KeepTapeEdits(true);
    auto journal = Journal::Start(where, StateOf(calc));
    ASSERT_TRUE(journal);
    testing::KeyScript(calc).Play(keys);
    Record(*journal, calc);
    journal->Flush();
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
  EXPECT_EQ(RecoverJournal(where_).outcome, Recovery::Outcome::Nothing);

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
  calc.TapeEdited(1, 2, {"by hand", "and more"});
  Record(*journal, calc);
  keys.Play("Clear1 4 ENTER 1 +");
  Record(*journal, calc);
  journal->Flush();
  journal.reset();  // the program ends here without closing
  const std::string before = Files();

  ASSERT_EQ(RecoverJournal(where_).outcome, Recovery::Outcome::Replayed);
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

  ASSERT_EQ(RecoverJournal(where_).outcome, Recovery::Outcome::Replayed);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 05 \r\n");
  EXPECT_EQ(ReadBytes(ProgramFile("memory.hxx")), JoinLinesCrLf(calc.state().RegisterLines));
}

// The replay edits the tape through the engine's own edit, so a recovery
// equals a clean close at the edges too: an empty tape, more or fewer lines,
// and a range past the end, which the engine refuses and the replay stops at.
TEST_F(JournalTest, AReplayedTapeEditIsTheEnginesEdit) {
  const std::vector<std::string> abc{"a", "b", "c"};
  struct Case {
    const char* name;
    std::vector<std::string> tape;
    TapeEdit edit;
    bool inRange;
  } cases[] = {
      {"into an empty tape", {}, {0, 0, {"x"}}, true},
      {"nothing into an empty tape", {}, {0, 0, {}}, true},
      {"past the end of an empty tape", {}, {1, 0, {"x"}}, false},
      {"one line by more", abc, {1, 1, {"x", "y", "z"}}, true},
      {"two lines by fewer", abc, {0, 2, {"x"}}, true},
      {"every line by none", abc, {0, 3, {}}, true},
      {"after the last line", abc, {3, 0, {"d"}}, true},
      {"from past the end", abc, {4, 0, {"x"}}, false},
      {"through past the end", abc, {2, 2, {"x"}}, false},
      {"a count that wraps around", abc, {2, SIZE_MAX, {"x"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& path : {ProgramFile("memory.hxx"), ProgramFile("Ovalith.ini"), CurrentFile("parm.hxx")})
      QFile::remove(path);
    WriteBytes(ProgramFile("tape.hxx"), JoinLinesCrLf(c.tape));
    Calculator calc;
    StartUp(calc);
    ASSERT_EQ(calc.state().tape.Lines(), c.tape);
    auto journal = Journal::Start(where_, StateOf(calc));
    ASSERT_TRUE(journal);
    bool edited = true;
    try {
      calc.TapeEdited(c.edit.first, c.edit.count, c.edit.lines);
    } catch (const std::out_of_range&) {
      edited = false;
    }
    EXPECT_EQ(edited, c.inRange);
    const JournalState state = StateOf(calc);
    journal->Add({c.edit}, &state);  // a refused edit too: the replay must refuse it the same way
    journal->Flush();
    journal.reset();  // killed

    ASSERT_EQ(RecoverJournal(where_).outcome, Recovery::Outcome::Replayed);
    const auto replayed = ReadBytes(ProgramFile("tape.hxx"));
    ASSERT_TRUE(SaveState(calc));
    EXPECT_EQ(replayed, ReadBytes(ProgramFile("tape.hxx")));
  }
}

// A torn end (a power cut in the middle of a write) or a damaged record loses
// that record and what follows, never more, and never mixes in garbage.
TEST_F(JournalTest, ReadingStopsAtTheFirstRecordThatIsNotWhole) {
  FilesMark base;
  base.tape = {true, 1, 2, 3, 4};
  std::string bytes = JournalHeader("program-0123", "/some/folder", base);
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
    EXPECT_EQ(contents->mark, base);
    EXPECT_EQ(contents->currentDir, "/some/folder");
    const size_t whole =
        static_cast<size_t>(std::count_if(ends.begin(), ends.end(), [&](size_t e) { return e <= cut; }));
    EXPECT_EQ(contents->tapeEdits.size(), std::min<size_t>(whole, 5)) << cut;
    EXPECT_EQ(contents->state.has_value(), whole == 6) << cut;
    EXPECT_EQ(contents->wholeSize, whole == 0 ? headerSize : ends[whole - 1]) << cut;
  }
  std::string damaged = bytes;
  damaged[ends[1] + 12] ^= 0x40;  // inside the third record
  const auto contents = ParseJournal(damaged);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->tapeEdits.size(), 2u);
  EXPECT_EQ(contents->tapeEdits[1].lines, std::vector<std::string>{"line 1"});
  EXPECT_FALSE(contents->state);

  // A mark after a save of the tape: the edits before it are in the file.
  FilesMark saved = base;
  saved.tape.size = 99;
  const auto marked = ParseJournal(bytes + JournalRecord(saved) + JournalRecord(TapeEdit{0, 0, {"after"}}));
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->tapeBase, saved);
  ASSERT_EQ(marked->tapeEdits.size(), 1u);
  EXPECT_EQ(marked->tapeEdits[0].lines, std::vector<std::string>{"after"});
  saved.tapeHoldsEdits = false;
  const auto unsaved = ParseJournal(bytes + JournalRecord(saved));
  ASSERT_TRUE(unsaved);
  EXPECT_EQ(unsaved->mark, saved);
  EXPECT_EQ(unsaved->tapeBase, base);
  EXPECT_EQ(unsaved->tapeEdits.size(), 5u);
}

// One journal for the files beside the program, whatever folder a copy was
// started from: a start from another folder replays it (the decimal places
// go to the folder the session had them in), and a later start from the
// first folder finds nothing to roll back.
TEST_F(JournalTest, AnyStartFolderReplaysTheFilesJournal) {
  Calculator first;
  KilledSession(first, "1 ENTER STO 1 DEC D5", where_);  // killed

  ASSERT_TRUE(QDir().mkpath(root_.filePath("elsewhere")));
  const FileLocations other{where_.programDir, root_.filePath("elsewhere"), where_.userDir, where_.stateDir};
  EXPECT_EQ(JournalPath(other), JournalPath(where_));
  ASSERT_EQ(RecoverJournal(other).outcome, Recovery::Outcome::Replayed);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 01 \r\n");
  EXPECT_EQ(ReadBytes(ProgramFile("memory.hxx")), JoinLinesCrLf(first.state().RegisterLines));
  EXPECT_EQ(ReadBytes(CurrentFile("parm.hxx")), ParmBytes(5));
  EXPECT_FALSE(QFileInfo::exists(QDir(other.currentDir).filePath("parm.hxx")));
  EXPECT_EQ(RecoverJournal(where_).outcome, Recovery::Outcome::Nothing);
}

// A journal that a later run never saw (another state folder) and whose files
// that run saved since: the tape and the small files keep the newer content,
// the registers that either run set keep their values.
TEST_F(JournalTest, ReplayNeverRollsAFileBack) {
  Calculator first;
  KilledSession(first, "1 ENTER STO 1 D7", where_);  // killed

  Calculator later;  // a run that did not find the journal
  StartUp(later);
  testing::KeyScript(later).Play("2 ENTER STO 2 D3");
  ASSERT_TRUE(SaveState(later));
  ASSERT_TRUE(SaveSettings(later, kBounds));
  const std::string laterSettings = *ReadBytes(ProgramFile("Ovalith.ini"));

  ASSERT_EQ(RecoverJournal(where_).outcome, Recovery::Outcome::Replayed);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 02 \r\n");
  EXPECT_EQ(ReadBytes(CurrentFile("parm.hxx")), ParmBytes(3));
  EXPECT_EQ(ReadBytes(ProgramFile("Ovalith.ini")), laterSettings);
  std::vector<std::string> both = later.state().RegisterLines;
  both[1] = first.state().RegisterLines[1];
  EXPECT_EQ(ReadBytes(ProgramFile("memory.hxx")), JoinLinesCrLf(both));
}

// A replay that cannot be saved keeps its journal; the next session starts
// from what the replay gave and goes on in the same journal, so a later
// start that can save writes both sessions' work.
TEST_F(JournalTest, AFailedReplayIsContinuedNeverWiped) {
  WithoutFileOverride plainUser;
  if (!plainUser.works()) GTEST_SKIP() << "cannot drop root's file override";
  const FileLocations noUserFolder{where_.programDir, where_.currentDir, QString(), where_.stateDir};
  Calculator first;
  KilledSession(first, "1 ENTER STO 1", noUserFolder);  // closed, but its save failed

  MakeReadOnly(where_.programDir);
  const Recovery failed = RecoverJournal(noUserFolder);
  ASSERT_EQ(failed.outcome, Recovery::Outcome::Failed);
  EXPECT_EQ(failed.state.tapeText, "\xBB 01 \r\n");
  EXPECT_EQ(failed.path, JournalPath(noUserFolder));
  const auto leftover = ReadBytes(failed.path);
  EXPECT_EQ(RecoverJournal(noUserFolder).outcome, Recovery::Outcome::Failed);  // again, and kept as it was
  EXPECT_EQ(ReadBytes(failed.path), leftover);

  Calculator second;
  second.WindowCreated();
  second.WindowActivated();
  second.RestoreState([&](StateFile file) -> std::optional<std::string> {
    return file == StateFile::Tape ? failed.state.tapeText : failed.state.registerListText;
  });
  second.KeepTapeEdits(true);
  auto journal = Journal::Continue(failed.path, failed.mark, StateOf(second));
  ASSERT_TRUE(journal);
  testing::KeyScript(second).Play("2 ENTER STO 2");
  Record(*journal, second);
  journal->Flush();
  journal.reset();

  fs::permissions(where_.programDir.toStdString(), fs::perms::owner_all);
  ASSERT_EQ(RecoverJournal(noUserFolder).outcome, Recovery::Outcome::Replayed);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 01 \r\n\xBB 02 \r\n");
  EXPECT_EQ(ReadBytes(ProgramFile("memory.hxx")), JoinLinesCrLf(second.state().RegisterLines));
  EXPECT_NE(second.state().RegisterLines[2], first.state().RegisterLines[2]);
  EXPECT_FALSE(QFileInfo::exists(JournalPath(noUserFolder)));
}

// A write that fails part way (the file-size limit stands in for a full
// disk) is cut back to the last whole record and written again, in order,
// with the next record: no record ever follows a lost one.
TEST_F(JournalTest, AFailedWriteIsCutBackAndWrittenAgain) {
  std::signal(SIGXFSZ, SIG_IGN);
  Calculator calc;
  StartUp(calc);
  calc.KeepTapeEdits(true);
  auto journal = Journal::Start(where_, StateOf(calc));
  ASSERT_TRUE(journal);
  testing::KeyScript keys(calc);
  for (const char* step : {"1 ENTER", "2 ENTER"}) {
    keys.Play(step);
    Record(*journal, calc);
  }
  journal->Flush();
  const auto size = static_cast<rlim_t>(QFileInfo(JournalPath(where_)).size());
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const rlimit tight{size + 10, saved.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  keys.Play("3 ENTER");
  Record(*journal, calc);
  journal->Flush();
  EXPECT_TRUE(journal->failing());
  EXPECT_EQ(static_cast<rlim_t>(QFileInfo(JournalPath(where_)).size()), size);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  for (const char* step : {"4 ENTER", "5 ENTER"}) {
    keys.Play(step);
    Record(*journal, calc);
  }
  journal->Flush();
  EXPECT_FALSE(journal->failing());
  journal.reset();  // killed

  ASSERT_EQ(RecoverJournal(where_).outcome, Recovery::Outcome::Replayed);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), JoinLinesCrLf(calc.state().tape.Lines()));
  EXPECT_EQ(calc.state().tape.Lines().size(), 5u);
}

// Only the user's own journal of these files, writable by nobody else, in a
// folder nobody else can change, is replayed; anything else at its path is
// left as it is, and the session's journal goes to the state folder rather
// than replace it. Nothing blocks on a FIFO.
TEST_F(JournalTest, OnlyTheUsersOwnJournalIsReplayed) {
  const bool root = ::geteuid() == 0;
  const QString beside = ProgramFile(".Ovalith.journal");
  ASSERT_EQ(JournalPath(where_), beside);
  const auto leftJournal = [&] {
    Calculator calc;
    KilledSession(calc, "6 6 6 ENTER STO 0 D9", where_);
    ASSERT_TRUE(QFileInfo(beside).isFile());
  };
  const QByteArray path = QFile::encodeName(beside);
  const QByteArray folder = QFile::encodeName(where_.programDir);
  const struct Case {
    const char* what;
    std::function<void()> plant;
    bool needsRoot;
  } cases[] = {
      {"writable by others", [&] { ::chmod(path.constData(), 0666); }, false},
      {"another user's", [&] { ASSERT_EQ(::chown(path.constData(), 4242, 4242), 0); }, true},
      {"in a folder others can write", [&] { ::chmod(folder.constData(), 0777); }, false},
      {"in a folder of another user", [&] { ASSERT_EQ(::chown(folder.constData(), 4242, 4242), 0); }, true},
      {"of another program folder's files",
       [&] {
         const FileLocations other{root_.filePath("other"), where_.currentDir, where_.userDir, where_.stateDir};
         ASSERT_TRUE(QDir().mkpath(other.programDir));
         QFile::remove(beside);
         Calculator calc;
         KilledSession(calc, "6 6 6 ENTER STO 0 D9", other);
         ASSERT_TRUE(QFile::rename(QDir(other.programDir).filePath(".Ovalith.journal"), beside));
       },
       false},
      {"a FIFO",
       [&] {
         QFile::remove(beside);
         ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
       },
       false},
      {"a folder at its path",
       [&] {
         QFile::remove(beside);
         ASSERT_TRUE(QDir().mkpath(beside));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !root) continue;
    leftJournal();
    c.plant();
    EXPECT_EQ(RecoverJournal(where_).outcome, Recovery::Outcome::Refused);
    EXPECT_FALSE(QFileInfo::exists(ProgramFile("tape.hxx")));
    EXPECT_FALSE(QFileInfo::exists(CurrentFile("parm.hxx")));
    auto journal = Journal::Start(where_, JournalState{});
    ASSERT_TRUE(journal);
    journal->Flush();
    EXPECT_TRUE(
        QFileInfo::exists(QDir(where_.stateDir).filePath(FileLocations::FolderKey(where_.programDir) + ".journal")));
    EXPECT_TRUE(QFileInfo::exists(beside) || QFileInfo(beside).isSymLink());
    journal->Discard();
    ::chmod(folder.constData(), 0755);
    if (root) {
      ASSERT_EQ(::chown(folder.constData(), 0, 0), 0);
    }
    fs::remove_all(beside.toStdString());
  }
  // A sticky folder that everybody may write keeps the user's own journal safe.
  leftJournal();
  ::chmod(folder.constData(), 01777);
  EXPECT_EQ(RecoverJournal(where_).outcome, Recovery::Outcome::Replayed);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 0666 \r\n");
  // A link at its path, dangling, is the user's own: the journal replaces it.
  ::chmod(folder.constData(), 0700);
  ASSERT_TRUE(QFile::link(root_.filePath("nowhere"), beside));
  auto journal = Journal::Start(where_, JournalState{});
  ASSERT_TRUE(journal);
  journal->Flush();
  EXPECT_FALSE(QFileInfo(beside).isSymLink());
  EXPECT_FALSE(QFileInfo::exists(root_.filePath("nowhere")));
}

}  // namespace
}  // namespace ovalith::test
