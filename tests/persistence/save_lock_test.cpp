// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/save_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include <QFileInfo>
#include <QSysInfo>

#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

class SaveLockTest : public PersistenceTest {
 protected:
  QString LockIn(const QString& dir) const { return QDir(dir).filePath(".Ovalith.lock"); }
};

// A process id that no running process has.
constexpr qint64 kGonePid = 0x7ffffff0;

void DateBack(const QString& path, long seconds) {
  const timespec when[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), when, 0), 0);
}

// Copies with different runtime folders (or none) saving into one folder
// must find the same lock: it lies in that folder, and goes with the copy.
TEST_F(SaveLockTest, CopiesWithDifferentEnvironmentsFindOneLock) {
  QTemporaryDir runA, runB;
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runA.path().toUtf8());
  {
    SaveLock first(where_);
    ASSERT_TRUE(first.held());
    EXPECT_TRUE(QFileInfo::exists(LockIn(where_.programDir)));
    EXPECT_TRUE(QFileInfo::exists(LockIn(where_.currentDir)));
    qputenv("XDG_RUNTIME_DIR", runB.path().toUtf8());
    EXPECT_FALSE(SaveLock(where_).held());
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(SaveLock(where_).held());
    // Another program folder, the same current folder: still taken.
    const FileLocations other{root_.filePath("current"), where_.currentDir, where_.userDir, where_.stateDir};
    EXPECT_FALSE(SaveLock(other).held());
  }
  if (saved.isNull())
    qunsetenv("XDG_RUNTIME_DIR");
  else
    qputenv("XDG_RUNTIME_DIR", saved);
  // A clean close leaves no lock behind.
  EXPECT_EQ(QDir(where_.programDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  EXPECT_EQ(QDir(where_.currentDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  EXPECT_TRUE(SaveLock(where_).held());
}

// The program and current folder may be one folder under two paths: it
// takes one lock, which the copy holds.
TEST_F(SaveLockTest, OneFolderUnderTwoPathsIsLockedOnce) {
  ASSERT_TRUE(QFile::link(where_.programDir, root_.filePath("link")));
  const QByteArray raw = QFile::encodeName(where_.programDir);
  for (const FileLocations& where :
       {FileLocations{where_.programDir, root_.filePath("link"), where_.userDir, where_.stateDir},
        FileLocations{FileLocations::FolderFromBytes(raw + "/."), where_.programDir, where_.userDir,
                      where_.stateDir}}) {
    SaveLock copy(where);
    EXPECT_TRUE(copy.held()) << where.currentDir.toStdString();
    EXPECT_TRUE(QFileInfo::exists(LockIn(where_.programDir)));
  }
}

// A folder that cannot be written saves into its per-user folder, so that
// is where its lock lies; a writable folder leaves the per-user folder alone.
TEST_F(SaveLockTest, ReadOnlyFolderIsLockedInItsFallback) {
  WithoutFileOverride plainUser;
  if (!plainUser.works()) GTEST_SKIP() << "cannot drop root's file override";
  MakeReadOnly(where_.programDir);
  SaveLock first(where_);
  ASSERT_TRUE(first.held());
  EXPECT_TRUE(QFileInfo::exists(LockIn(where_.FallbackFor(where_.programDir))));
  EXPECT_FALSE(QFileInfo::exists(where_.FallbackFor(where_.currentDir)));
  EXPECT_FALSE(SaveLock(where_).held());
}

// Lock files written by hand as QLockFile writes them: process id, program
// name and machine name, one a line.
TEST_F(SaveLockTest, StaleLocksAreTakenOverConservatively) {
  const QString here = QSysInfo::machineHostName();
  const QString running = QFileInfo(QFile::decodeName(realpath("/proc/self/exe", nullptr))).fileName();
  const long hours = 60 * 60;
  struct Case {
    const char* what;
    qint64 pid;
    QString app;
    QString host;
    long age;
    bool taken;
  } cases[] = {
      {"gone process on this machine", kGonePid, "ovalith", here, 0, true},
      {"running process on this machine, however old", ::getpid(), running, here, 100 * hours, false},
      {"another machine, recently dated", kGonePid, "ovalith", "elsewhere", 3 * hours, false},
      {"another machine, dated long ago", kGonePid, "ovalith", "elsewhere", 5 * hours, true},
      {"another machine, dated ahead", kGonePid, "ovalith", "elsewhere", -100 * hours, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString lock = LockIn(where_.programDir);
    WriteBytes(lock, QString("%1\n%2\n%3\n").arg(c.pid).arg(c.app, c.host).toStdString());
    DateBack(lock, c.age);
    {
      SaveLock copy(where_);
      EXPECT_EQ(copy.held(), c.taken);
      if (copy.held()) {
        // A held lock is ours now, dated by its holder.
        DateBack(lock, 10 * hours);
        copy.Refresh();
        EXPECT_LT(std::time(nullptr) - QFileInfo(lock).lastModified().toSecsSinceEpoch(), 60);
      }
    }
    QFile::remove(lock);
  }
}

}  // namespace
}  // namespace ovalith::test
