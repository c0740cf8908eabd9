// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

#include <memory>

#include "persistence/journal.h"
#include "saving/saving_session.h"
#include "tests/engine/key_script.h"
#include "tests/persistence/persistence_test_support.h"

namespace ovalith::test {
namespace {

// Stands in for the window: it owns the calculator, starts the session as
// the window does, runs each command and tells the session after it.
class SessionWindow {
 public:
  explicit SessionWindow(std::unique_ptr<SavingSession> session) : session_(std::move(session)) {
    FilesKeeperHost host;
    host.dispatch = [this](const std::function<void()>& command) { Dispatch(command); };
    host.busy = [this] { return busy; };
    host.place = [] { return WindowPlace{120, 80, 300, 385}; };
    host.showStatus = [this](SavingStatus status) { shown = status; };
    host.tookOver = [this] { ++takeOvers; };
    session_->Start(calc, std::move(host));
    Dispatch([this] { session_->RestoreSettings(); });
    Dispatch([this] {
      calc.WindowCreated();
      session_->RestoreDecimalPlaces();
    });
    Dispatch([this] {
      calc.WindowActivated();
      session_->RestoreState();
    });
    session_->StateLoaded();
  }
  // The window closed by the user, then gone.
  FilesKeeper::CloseReport Close() {
    const FilesKeeper::CloseReport report = session_->Closing();
    session_->WindowGone();
    return report;
  }

  void Dispatch(const std::function<void()>& command) {
    Calculator::Run(command);
    session_->StateChanged();
  }
  void Play(const char* keys) {
    Dispatch([&] { testing::KeyScript(calc).Play(keys); });
  }
  SavingSession& session() { return *session_; }

  Calculator calc;
  bool busy = false;
  SavingStatus shown = SavingStatus::Saving;
  int takeOvers = 0;

 private:
  std::unique_ptr<SavingSession> session_;
};

class SavingSessionTest : public PersistenceTest {
 protected:
  static void SetUpTestSuite() {
    // The take-over watch and the status check run on timers.
    static int argc = 1;
    static char name[] = "saving_session_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }

  std::unique_ptr<SessionWindow> Open(const FileLocations& where) const {
    return std::make_unique<SessionWindow>(std::make_unique<SavingSession>(where));
  }
  std::unique_ptr<SessionWindow> Open() const { return Open(where_); }

  // The journal writes on a thread of its own and shows at its path once
  // its start is on the disk.
  bool JournalWritten() const {
    return WaitFor([this] { return QFileInfo::exists(JournalPath(where_)); }, 2000);
  }

  // Runs the timers until `done` holds or `ms` have passed.
  static bool WaitFor(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
};

// Each change goes to the journal; a clean save of every file writes them
// and removes the journal; the window going saves nothing more.
TEST_F(SavingSessionTest, ChangesAreJournaledUntilACleanSaveRemovesTheJournal) {
  auto window = Open();
  EXPECT_FALSE(QFileInfo::exists(JournalPath(where_)));  // made at the first change
  window->Play("5 ENTER");
  EXPECT_TRUE(JournalWritten());
  EXPECT_EQ(window->session().Status(), SavingStatus::Saving);

  window->session().SaveAll();
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 05 \r\n");
  EXPECT_TRUE(ReadBytes(ProgramFile("Ovalith.ini")));
  EXPECT_FALSE(QFileInfo::exists(JournalPath(where_)));

  window->Play("3 ENTER");
  EXPECT_TRUE(JournalWritten());  // a new one for the next change
  const FilesKeeper::CloseReport report = window->Close();
  EXPECT_EQ(report.status, SavingStatus::Saving);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 05 \r\n\xBB 03 \r\n");
  EXPECT_FALSE(QFileInfo::exists(JournalPath(where_)));
}

// A session that ended without its close (killed) left its journal: the next
// start replays it into the files and shows what it held.
TEST_F(SavingSessionTest, AJournalLeftBehindIsRecoveredAtTheNextStart) {
  std::vector<std::string> registers;
  {
    auto killed = Open();
    killed->Play("5 ENTER STO 2");
    registers = killed->calc.state().RegisterLines;
  }
  ASSERT_TRUE(QFileInfo::exists(JournalPath(where_)));
  EXPECT_FALSE(ReadBytes(ProgramFile("tape.hxx")));

  auto next = Open();
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 05 \r\n");
  EXPECT_EQ(next->calc.state().tape.Lines(), std::vector<std::string>{"\xBB 05 "});
  EXPECT_EQ(next->calc.state().RegisterLines, registers);
  EXPECT_FALSE(QFileInfo::exists(JournalPath(where_)));
  EXPECT_EQ(next->shown, SavingStatus::Saving);
}

// A second copy on the same files saves nothing and says so; it takes the
// files over once the first has gone (never inside a command), the first's
// tape followed by its own lines, and saves and journals from then on.
TEST_F(SavingSessionTest, ASecondCopyTakesTheFilesOverOnceTheyAreFree) {
  auto first = Open();
  first->Play("1 ENTER");
  first->session().SaveAll();
  const auto settingsBefore = ReadBytes(ProgramFile("Ovalith.ini"));

  auto second = Open();
  EXPECT_FALSE(second->session().Saving());
  EXPECT_EQ(second->shown, SavingStatus::NotSaving);
  second->Play("7 ENTER");
  second->session().SaveAll();
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 01 \r\n");
  EXPECT_EQ(ReadBytes(ProgramFile("Ovalith.ini")), settingsBefore);

  first->Close();
  first.reset();
  second->busy = true;  // a box waits inside a command
  EXPECT_FALSE(WaitFor([&] { return second->takeOvers > 0; }, 1500));
  second->busy = false;
  ASSERT_TRUE(WaitFor([&] { return second->takeOvers > 0; }, 3000));
  EXPECT_TRUE(second->session().Saving());
  EXPECT_EQ(second->shown, SavingStatus::Saving);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 01 \r\n\xBB 07 \r\n");
  EXPECT_EQ(second->takeOvers, 1);

  second->Play("2 ENTER");
  EXPECT_TRUE(JournalWritten());
  EXPECT_EQ(second->Close().status, SavingStatus::Saving);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 01 \r\n\xBB 07 \r\n\xBB 02 \r\n");
}

// A copy that never got the files keeps its session in a folder of its own:
// at its close for the user to find; killed, for the next copy that saves
// to take in.
TEST_F(SavingSessionTest, ACopyThatNeverSavedKeepsItsSessionApart) {
  auto first = Open();
  auto second = Open();
  second->Play("7 ENTER");
  const FilesKeeper::CloseReport report = second->Close();
  EXPECT_EQ(report.status, SavingStatus::NotSaving);
  ASSERT_FALSE(report.keptIn.isEmpty());
  EXPECT_TRUE(report.keptIn.startsWith(where_.userDir));
  EXPECT_EQ(ReadBytes(QDir(report.keptIn).filePath("tape.hxx")), "\xBB 07 \r\n");
  second.reset();
  {
    auto killed = Open();
    killed->Play("9 ENTER");
  }
  first->Close();
  first.reset();

  auto third = Open();
  EXPECT_EQ(third->calc.state().tape.Lines(), std::vector<std::string>{"\xBB 09 "});
}

// No per-user folder to fall back on: the saves fail, the journal (in the
// state folder) keeps the session, and the close says so.
TEST_F(SavingSessionTest, FailingSavesAreShownAndTheJournalKeepsTheSession) {
  WithoutFileOverride asUser;
  if (!asUser.works()) GTEST_SKIP() << "root that cannot drop its file override";
  const FileLocations noFallback{where_.programDir, where_.currentDir, QString(), where_.stateDir};
  auto window = Open(noFallback);
  MakeReadOnly(where_.programDir);
  window->Play("5 ENTER");
  window->session().SaveAll();
  EXPECT_EQ(window->session().Status(), SavingStatus::SavingFails);
  EXPECT_EQ(window->shown, SavingStatus::SavingFails);
  const FilesKeeper::CloseReport report = window->Close();
  EXPECT_EQ(report.status, SavingStatus::SavingFails);
  EXPECT_TRUE(report.journalKeepsIt);
}

// Something else at the journal's path: no journal, and the files are still
// saved at the close.
TEST_F(SavingSessionTest, AJournalThatCannotBeMadeIsShown) {
  const FileLocations besideOnly{where_.programDir, where_.currentDir, where_.userDir, QString()};
  ASSERT_TRUE(QDir().mkpath(JournalPath(besideOnly)));
  auto window = Open(besideOnly);
  EXPECT_EQ(window->shown, SavingStatus::Saving);
  window->Play("5 ENTER");
  EXPECT_EQ(window->shown, SavingStatus::NoJournal);
  EXPECT_EQ(window->Close().status, SavingStatus::NoJournal);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 05 \r\n");
}

}  // namespace
}  // namespace ovalith::test
