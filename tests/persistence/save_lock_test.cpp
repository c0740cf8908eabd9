// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

class SaveLockTest : public PersistenceTest {
 protected:
  QStringList Entries(const QString& dir) const {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
  }
};

// Copies with different runtime folders (or none), started from any folder,
// saving into one program folder find the same lock: the folder itself. The
// current folder takes none, so another program folder started from the same
// folder is free. Nothing is made in either folder.
TEST_F(SaveLockTest, OneLockForTheFilesWhateverTheEnvironment) {
  QTemporaryDir runA;
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runA.path().toUtf8());
  {
    SaveLock first(where_);
    ASSERT_TRUE(first.held());
    EXPECT_EQ(first.folder(), where_.programDir);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(SaveLock(where_).held());
    const FileLocations otherCurrent{where_.programDir, root_.filePath("program"), where_.userDir, where_.stateDir};
    EXPECT_FALSE(SaveLock(otherCurrent).held());
    const FileLocations otherProgram{where_.currentDir, where_.currentDir, where_.userDir, where_.stateDir};
    EXPECT_TRUE(SaveLock(otherProgram).held());
    EXPECT_EQ(Entries(where_.programDir), QStringList());
  }
  if (saved.isNull())
    qunsetenv("XDG_RUNTIME_DIR");
  else
    qputenv("XDG_RUNTIME_DIR", saved);
  EXPECT_EQ(Entries(where_.programDir), QStringList());
  EXPECT_EQ(Entries(where_.currentDir), QStringList());
  EXPECT_TRUE(SaveLock(where_).held());
}

// The program folder may be reached by two paths: one lock.
TEST_F(SaveLockTest, OneFolderUnderTwoPathsIsOneLock) {
  ASSERT_TRUE(QFile::link(where_.programDir, root_.filePath("link")));
  SaveLock first(where_);
  ASSERT_TRUE(first.held());
  const FileLocations viaLink{root_.filePath("link"), where_.currentDir, where_.userDir, where_.stateDir};
  EXPECT_FALSE(SaveLock(viaLink).held());
  const FileLocations viaBytes{FileLocations::FolderFromBytes(QFile::encodeName(where_.programDir) + "/."),
                               where_.currentDir, where_.userDir, where_.stateDir};
  EXPECT_FALSE(SaveLock(viaBytes).held());
}

// A folder that cannot be written is locked all the same: a copy that saves
// into the per-user folder instead still keeps every other copy out.
TEST_F(SaveLockTest, ReadOnlyFolderIsLockedToo) {
  WithoutFileOverride plainUser;
  if (!plainUser.works()) GTEST_SKIP() << "cannot drop root's file override";
  MakeReadOnly(where_.programDir);
  SaveLock first(where_);
  ASSERT_TRUE(first.held());
  EXPECT_EQ(first.folder(), where_.programDir);
  EXPECT_FALSE(SaveLock(where_).held());
}

// Whatever lies in the folder (an old ".Ovalith.lock" of an earlier version,
// empty, of another user, or a folder of that name) never blocks: only a
// running copy holds the lock. A program that holds it blocks.
TEST_F(SaveLockTest, OnlyARunningCopyBlocks) {
  WriteBytes(QDir(where_.programDir).filePath(".Ovalith.lock"), "");
  ::chmod(QFile::encodeName(QDir(where_.programDir).filePath(".Ovalith.lock")).constData(), 0);
  {
    SaveLock copy(where_);
    EXPECT_TRUE(copy.held());
  }
  const int holder = ::open(QFile::encodeName(where_.programDir).constData(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  EXPECT_FALSE(SaveLock(where_).held());
  ::close(holder);
  EXPECT_TRUE(SaveLock(where_).held());
}

}  // namespace
}  // namespace ovalith::test
