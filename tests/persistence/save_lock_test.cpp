#include "persistence/save_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

#include <functional>

#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

class SaveLockTest : public PersistenceTest {
 protected:
  QString LockIn(const QString& dir) const { return QDir(dir).filePath(".Ovalith.lock"); }
  QStringList Entries(const QString& dir) const {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
  }
};

// Copies with different runtime folders (or none), started from any folder,
// saving into one program folder find the same lock: it lies in that folder.
// The current folder takes none, so another program folder started from the
// same folder is free.
TEST_F(SaveLockTest, OneLockForTheFilesWhateverTheEnvironment) {
  QTemporaryDir runA;
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runA.path().toUtf8());
  {
    SaveLock first(where_);
    ASSERT_TRUE(first.held());
    EXPECT_EQ(first.path(), LockIn(where_.programDir));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(SaveLock(where_).held());
    const FileLocations otherCurrent{where_.programDir, root_.filePath("program"), where_.userDir, where_.stateDir};
    EXPECT_FALSE(SaveLock(otherCurrent).held());
    const FileLocations otherProgram{where_.currentDir, where_.currentDir, where_.userDir, where_.stateDir};
    EXPECT_TRUE(SaveLock(otherProgram).held());
  }
  if (saved.isNull())
    qunsetenv("XDG_RUNTIME_DIR");
  else
    qputenv("XDG_RUNTIME_DIR", saved);
  // A clean close leaves no lock behind.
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

// A folder that cannot be written saves into its per-user folder, so that
// is where its lock lies.
TEST_F(SaveLockTest, ReadOnlyFolderIsLockedInItsFallback) {
  WithoutFileOverride plainUser;
  if (!plainUser.works()) GTEST_SKIP() << "cannot drop root's file override";
  MakeReadOnly(where_.programDir);
  SaveLock first(where_);
  ASSERT_TRUE(first.held());
  EXPECT_EQ(first.path(), LockIn(where_.FallbackFor(where_.programDir)));
  EXPECT_FALSE(SaveLock(where_).held());
}

// Whatever lies at the lock's path when no copy runs (an empty or garbage
// file from a power cut, an old lock naming a process, a folder, a link) never
// blocks: only a running copy holds the lock.
TEST_F(SaveLockTest, OnlyARunningCopyBlocks) {
  const QString lock = LockIn(where_.programDir);
  const struct Case {
    const char* what;
    std::function<void()> plant;
  } cases[] = {
      {"empty file", [&] { WriteBytes(lock, ""); }},
      {"garbage", [&] { WriteBytes(lock, std::string("\0\xff\x01 garbage", 12)); }},
      {"a lock of a process long gone", [&] { WriteBytes(lock, "2147483600\novalith\nthis-host\n"); }},
      {"an empty folder", [&] { ASSERT_TRUE(QDir().mkpath(lock)); }},
      {"a dangling link", [&] { ASSERT_TRUE(QFile::link(root_.filePath("nowhere"), lock)); }},
      {"a link to a file elsewhere",
       [&] {
         WriteBytes(root_.filePath("elsewhere"), "keep");
         ASSERT_TRUE(QFile::link(root_.filePath("elsewhere"), lock));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    {
      SaveLock copy(where_);
      EXPECT_TRUE(copy.held());
      EXPECT_EQ(copy.path(), lock);
      EXPECT_TRUE(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
      EXPECT_FALSE(SaveLock(where_).held());
    }
    EXPECT_FALSE(QFileInfo::exists(lock));
  }
  EXPECT_EQ(ReadBytes(root_.filePath("elsewhere")), "keep");

  // A lock file the user may only read (made by another user who shares the
  // folder) is locked all the same.
  WriteBytes(lock, "");
  ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0400), 0);
  SaveLock copy(where_);
  EXPECT_TRUE(copy.held());
}

}  // namespace
}  // namespace ovalith::test
