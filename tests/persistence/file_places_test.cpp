// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "persistence/file_places.h"

#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

class FilePlacesTest : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    if (!asUser_.works()) GTEST_SKIP() << "cannot drop root's file access override";
  }
  static void MakeOld(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }

  WithoutFileOverride asUser_;
};

TEST_F(FilePlacesTest, ReadOnlyProgramFolderSavesToTheUserFolderAndReadsFromThere) {
  WriteBytes(ProgramFile("tape.hxx"), "installed \r\n");
  WriteBytes(ProgramFile("Ovalith.ini"), "[AForm1]\r\nTop=1\r\n");
  MakeOld(ProgramFile("tape.hxx"));
  MakeOld(ProgramFile("Ovalith.ini"));
  MakeReadOnly(where_.programDir);

  Calculator first;
  StartUp(first);
  AppendToTape(first, "new ");
  first.ClickKey(Key::Digit9);
  first.ClickKey(Key::Store);
  first.ClickKey(Key::Digit1);  // M1 = 9
  ASSERT_TRUE(SaveState(first));
  ASSERT_TRUE(SaveSettings(first, {50, 60, 300, 385}));
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "installed \r\n");
  EXPECT_FALSE(QFile::exists(ProgramFile("memory.hxx")));
  EXPECT_EQ(ReadBytes(UserFile("tape.hxx")), "installed \r\nnew \r\n");
  EXPECT_TRUE(QFile::exists(UserFile("memory.hxx")));
  EXPECT_TRUE(QFile::exists(CurrentFile("parm.hxx")));

  Calculator second;
  const FormBounds bounds = StartUp(second);
  EXPECT_EQ(bounds.top, 50);
  EXPECT_EQ(second.state().tape.Lines(), first.state().tape.Lines());
  EXPECT_EQ(second.state().MemoryRegisters[1], 9);
}

TEST_F(FilePlacesTest, NewerFileInTheUsualPlaceWins) {
  QDir().mkpath(where_.FallbackFor(where_.programDir));
  WriteBytes(UserFile("tape.hxx"), "old fallback \r\n");
  MakeOld(UserFile("tape.hxx"));
  WriteBytes(ProgramFile("tape.hxx"), "latest \r\n");
  Calculator calc;
  RestoreState(calc);
  EXPECT_EQ(calc.state().tape.Lines(), std::vector<std::string>{"latest "});
}

// A fallback copy dated ahead (a clock stepped back since) would win every
// start and hide each run's work in the usual folder: a save there retires it.
TEST_F(FilePlacesTest, ASaveToTheUsualPlaceRetiresTheFallbackCopy) {
  QDir().mkpath(where_.FallbackFor(where_.programDir));
  WriteBytes(UserFile("tape.hxx"), "fallback from the future \r\n");
  {
    QFile file(UserFile("tape.hxx"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(7200), QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(
      SaveFileWithFallback(where_.programDir, where_.FallbackFor(where_.programDir), "tape.hxx", "this run \r\n"));
  EXPECT_FALSE(QFileInfo::exists(UserFile("tape.hxx")));
  Calculator calc;
  RestoreState(calc);
  EXPECT_EQ(calc.state().tape.Lines(), std::vector<std::string>{"this run "});
}

TEST_F(FilePlacesTest, UnwritablePlacesLeaveExistingFilesWhole) {
  WriteBytes(ProgramFile("tape.hxx"), "keep me \r\n");
  WriteBytes(ProgramFile("Ovalith.ini"), "[AForm1]\r\nTop=1\r\n");
  QDir().mkpath(where_.userDir);
  MakeReadOnly(where_.programDir);
  MakeReadOnly(where_.userDir);

  Calculator calc;
  AppendToTape(calc, "lost ");
  calc.SetDecimalPlaces(5);
  EXPECT_FALSE(SaveState(calc));
  EXPECT_FALSE(SaveSettings(calc, {50, 60, 300, 385}));
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "keep me \r\n");
  EXPECT_EQ(ReadBytes(ProgramFile("Ovalith.ini")), "[AForm1]\r\nTop=1\r\n");
  EXPECT_TRUE(QDir(where_.userDir).isEmpty());
  // The decimal places have their own folder and are still saved.
  Calculator next;
  ReadParm(next);
  EXPECT_EQ(next.state().ChosenPlaces, 5);
}

// A settings file that cannot be read is never replaced: the settings go to
// the per-user folder, as the other files do.
TEST_F(FilePlacesTest, UnreadableSettingsFileIsNotReplaced) {
  WriteBytes(ProgramFile("Ovalith.ini"), "[Mine]\r\nA=1\r\n");
  fs::permissions(ProgramFile("Ovalith.ini").toStdString(), fs::perms::owner_write);
  Calculator calc;
  EXPECT_EQ(LoadSettings(calc).top, 0);
  EXPECT_TRUE(SaveSettings(calc, {50, 60, 300, 385}));
  EXPECT_TRUE(QFileInfo::exists(UserFile("Ovalith.ini")));
  fs::permissions(ProgramFile("Ovalith.ini").toStdString(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(ProgramFile("Ovalith.ini")), "[Mine]\r\nA=1\r\n");
}

// Each folder has a fallback of its own: a copy of the program in another
// folder, whose saves went to the per-user folder, never hands its tape to
// this copy, which would then save over its own lines.
TEST_F(FilePlacesTest, FallbackOfAnotherFolderIsNeitherReadNorWritten) {
  const FileLocations elsewhere{root_.filePath("readonly"), where_.currentDir, where_.userDir, where_.stateDir};
  QDir().mkpath(elsewhere.programDir);
  MakeReadOnly(elsewhere.programDir);
  WriteBytes(ProgramFile("tape.hxx"), "mine \r\n");
  MakeOld(ProgramFile("tape.hxx"));

  Calculator other;
  other.RestoreState([&](StateFile file) { return ReadStateFile(file, elsewhere); });
  AppendToTape(other, "theirs ");
  ASSERT_TRUE(SaveStateFiles(other.StateToSave(), elsewhere));
  EXPECT_NE(elsewhere.FallbackFor(elsewhere.programDir), where_.FallbackFor(where_.programDir));
  EXPECT_EQ(ReadBytes(QDir(elsewhere.FallbackFor(elsewhere.programDir)).filePath("tape.hxx")), "theirs \r\n");

  Calculator mine;
  RestoreState(mine);
  EXPECT_EQ(mine.state().tape.Lines(), std::vector<std::string>{"mine "});
  ASSERT_TRUE(SaveState(mine));
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "mine \r\n");
}

// A FIFO or a device under a state file's name would block the start or read
// without end: only regular files are read. Such a file counts as unreadable:
// the restore goes on without it, the session is saved to the per-user
// folder, and nothing is saved over the file.
TEST_F(FilePlacesTest, OnlyRegularFilesAreRead) {
  ASSERT_EQ(mkfifo(ProgramFile("tape.hxx").toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", ProgramFile("memory.hxx")));
  ASSERT_EQ(mkfifo(CurrentFile("parm.hxx").toLocal8Bit().constData(), 0600), 0);
  ASSERT_EQ(mkfifo(ProgramFile("Ovalith.ini").toLocal8Bit().constData(), 0600), 0);
  EXPECT_FALSE(ReadWholeFile(ProgramFile("memory.hxx")));

  Calculator calc;
  StartUp(calc);
  EXPECT_FALSE(calc.state().FirstActivation);
  EXPECT_EQ(calc.state().ChosenPlaces, 2);
  EXPECT_TRUE(SaveSettings(calc, {50, 60, 300, 385}));
  EXPECT_FALSE(QFileInfo(ProgramFile("Ovalith.ini")).isFile());
  EXPECT_TRUE(QFileInfo(UserFile("Ovalith.ini")).isFile());

  AppendToTape(calc, "kept ");
  EXPECT_TRUE(SaveState(calc));
  for (const QString& path : {ProgramFile("tape.hxx"), CurrentFile("parm.hxx")}) {
    EXPECT_FALSE(QFileInfo(path).isFile()) << path.toStdString();  // still the FIFO
  }
  EXPECT_TRUE(QFileInfo(ProgramFile("memory.hxx")).isSymLink());
  EXPECT_EQ(ReadBytes(UserFile("tape.hxx")), "kept \r\n");

  // The next start reads the session from there.
  Calculator next;
  StartUp(next);
  EXPECT_EQ(next.state().tape.Lines(), std::vector<std::string>{"kept "});
}

// Another user's file in a shared folder (mode 0600), or an unreadable
// register list alone: the restore completes with what it can read, the
// session is saved, and the unreadable file keeps its content.
TEST_F(FilePlacesTest, AFileThisUserCannotReadIsNeverSavedOver) {
  for (const char* name : {"tape.hxx", "memory.hxx"}) {
    SCOPED_TRACE(name);
    QFile::remove(ProgramFile("tape.hxx"));
    QFile::remove(ProgramFile("memory.hxx"));
    QDir(where_.FallbackFor(where_.programDir)).removeRecursively();
    WriteBytes(ProgramFile("tape.hxx"), "\xBB 05 \r\n");
    WriteBytes(ProgramFile(name), "someone else's \r\n");
    fs::permissions(ProgramFile(name).toStdString(), fs::perms::none);

    Calculator calc;
    StartUp(calc);
    EXPECT_FALSE(calc.state().FirstActivation);
    AppendToTape(calc, "session ");
    EXPECT_TRUE(SaveState(calc));
    fs::permissions(ProgramFile(name).toStdString(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(ProgramFile(name)), "someone else's \r\n");
    EXPECT_TRUE(QFileInfo::exists(UserFile(name)));
  }
}

// A program folder deleted while the program runs is not made again at the
// close: the files go to the per-user folder.
TEST_F(FilePlacesTest, AFolderDeletedMeanwhileIsNotMadeAgain) {
  Calculator calc;
  StartUp(calc);
  AppendToTape(calc, "late ");
  ASSERT_TRUE(QDir(where_.programDir).removeRecursively());
  EXPECT_TRUE(SaveState(calc));
  EXPECT_TRUE(SaveSettings(calc, {50, 60, 300, 385}));
  EXPECT_FALSE(QFileInfo::exists(where_.programDir));
  EXPECT_EQ(ReadBytes(UserFile("tape.hxx")), "late \r\n");
  EXPECT_TRUE(QFileInfo::exists(UserFile("Ovalith.ini")));
}

TEST_F(FilePlacesTest, FilesBeyondTheSizeCapAreUnreadable) {
  const QString path = ProgramFile("tape.hxx");
  ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
  ASSERT_TRUE(QFile::resize(path, kMaxFileSize));
  const auto atCap = ReadWholeFile(path);
  ASSERT_TRUE(atCap);
  EXPECT_EQ(static_cast<qint64>(atCap->size()), kMaxFileSize);
  ASSERT_TRUE(QFile::resize(path, kMaxFileSize + 1));
  EXPECT_FALSE(ReadWholeFile(path));
  // Never saved over: the session's tape goes to the per-user folder.
  EXPECT_TRUE(SaveFileWithFallback(where_.programDir, where_.FallbackFor(where_.programDir), "tape.hxx", "new \r\n"));
  EXPECT_EQ(QFileInfo(path).size(), kMaxFileSize + 1);
  EXPECT_EQ(ReadBytes(UserFile("tape.hxx")), "new \r\n");
}

// The per-user folders of an installed program do not exist before its
// first save, which creates them; the folder it was started from stays empty.
TEST_F(FilePlacesTest, InstalledProgramsFolderIsCreatedByTheFirstSave) {
  const FileLocations installed = FileLocations::For("/usr/bin", where_.currentDir, where_.userDir);
  Calculator calc;
  AppendToTape(calc, "first ");
  calc.SetDecimalPlaces(4);
  ASSERT_TRUE(SaveStateFiles(calc.StateToSave(), installed));
  EXPECT_EQ(ReadBytes(QDir(installed.programDir).filePath("tape.hxx")), "first \r\n");
  EXPECT_TRUE(QFileInfo::exists(QDir(where_.userDir).filePath("parm.hxx")));
  EXPECT_TRUE(QDir(where_.currentDir).isEmpty());
  Calculator next;
  next.RestoreState([&](StateFile file) { return ReadStateFile(file, installed); });
  EXPECT_EQ(next.state().tape.Lines(), std::vector<std::string>{"first "});
  EXPECT_EQ(ReadParmFile(installed), 4);
}

}  // namespace
}  // namespace ovalith::test
