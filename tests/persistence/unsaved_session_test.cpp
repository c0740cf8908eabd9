// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/unsaved_session.h"

#include <QFileInfo>

#include "core/text_lines.h"
#include "persistence/journal.h"
#include "tests/engine/key_script.h"

#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

using UnsavedSessionTest = PersistenceTest;

// A copy that did not save was killed: its folder holds what it loaded and a
// journal of its keys. The next start that saves the files merges it in,
// three ways against what it loaded; while its copy runs it is left alone,
// and a session kept at a clean end stays for the user.
TEST_F(UnsavedSessionTest, AKilledSessionIsMergedIntoTheFiles) {
  ASSERT_TRUE(SaveStateFiles({"\xBB 01 \r\n", JoinLinesCrLf(std::vector<std::string>(16, "M = ")), 2}, where_));
  Calculator copy;
  StartUp(copy);
  auto session = UnsavedSession::Begin(where_, copy.StateToSave());
  ASSERT_TRUE(session);
  copy.KeepTapeEdits(true);
  const JournalState start{"", JoinLinesCrLf(copy.state().RegisterLines), copy.state().ChosenPlaces};
  auto journal = Journal::Start(session->places(), start);
  ASSERT_TRUE(journal);
  testing::KeyScript(copy).Play("2 ENTER");
  const JournalState now{"", JoinLinesCrLf(copy.state().RegisterLines), copy.state().ChosenPlaces};
  journal->Add(copy.TakeTapeEdits(), &now);
  journal->Flush();
  journal.reset();  // killed, its lock still held by the session object

  // The first copy saved its own line meanwhile.
  ASSERT_TRUE(SaveStateFile(StateFile::Tape, "\xBB 01 \r\n\xBB 03 \r\n", where_));
  MergeUnsavedSessions(where_);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 01 \r\n\xBB 03 \r\n");  // its copy still runs
  const QString folder = session->folder();
  session.reset();  // the process is gone: so is its lock

  MergeUnsavedSessions(where_);
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "\xBB 01 \r\n\xBB 03 \r\n\xBB 02 \r\n");
  EXPECT_FALSE(QFileInfo::exists(folder));

  // Kept at a clean end: left for the user.
  session = UnsavedSession::Begin(where_, copy.StateToSave());
  ASSERT_TRUE(session);
  session->Keep();
  const QString kept = session->folder();
  session.reset();
  MergeUnsavedSessions(where_);
  EXPECT_TRUE(QFileInfo::exists(QDir(kept).filePath("tape.hxx")));
}

}  // namespace
}  // namespace ovalith::test
