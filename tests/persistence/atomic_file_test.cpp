// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "persistence/atomic_file.h"
#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

// While it lives, no file of the process may grow beyond `bytes`: writes past
// that fail as on a full disk (EFBIG instead of ENOSPC, the same path).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
  bool ok_ = false;
};

using AtomicFileTest = PersistenceTest;

// Small files wait in a buffer until the save commits; large ones fail while
// being written. Either way the old file must survive the full disk.
TEST_F(AtomicFileTest, FullDiskLeavesTheOldFileWhole) {
  for (const size_t size : {size_t{15}, size_t{100000}}) {
    SCOPED_TRACE(size);
    const QString path = ProgramFile("tape.hxx");
    WriteBytes(path, "» 12 \r\n");
    {
      FileSizeLimit limit(4);
      ASSERT_TRUE(limit.ok());
      EXPECT_FALSE(WriteFileAtomically(path, std::string(size, 'x')));
    }
    EXPECT_EQ(ReadBytes(path), "» 12 \r\n");
    EXPECT_EQ(QDir(where_.programDir).entryList(QDir::Files | QDir::Hidden), QStringList{"tape.hxx"});
  }
}

TEST_F(AtomicFileTest, FullDiskAtCloseKeepsEveryStateAndSettingsFile) {
  WriteBytes(ProgramFile("tape.hxx"), "» 7 \r\n");
  WriteBytes(ProgramFile("memory.hxx"), "M0 = 7\r\n");
  WriteBytes(ProgramFile("Ovalith.ini"), "[AForm1]\r\nTop=9\r\n");
  WriteBytes(CurrentFile("parm.hxx"), std::string("\0\0\0\0\0\0\0\xC0\0\x40", 10));
  Calculator calc;
  StartUp(calc);
  Calculator::Run([&] { calc.ClickKey(Key::Enter); });
  {
    FileSizeLimit limit(4);
    ASSERT_TRUE(limit.ok());
    // No per-user folder here: the fallback must not take the files either.
    const FileLocations noFallback{where_.programDir, where_.currentDir, QString(), QString()};
    EXPECT_FALSE(SaveStateFiles(calc.StateToSave(), noFallback));
    EXPECT_FALSE(SaveFormSettings(calc.ControlsToSave(), {50, 60, 300, 385}, noFallback));
  }
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "» 7 \r\n");
  EXPECT_EQ(ReadBytes(ProgramFile("memory.hxx")), "M0 = 7\r\n");
  EXPECT_EQ(ReadBytes(ProgramFile("Ovalith.ini")), "[AForm1]\r\nTop=9\r\n");
  EXPECT_EQ(ReadBytes(CurrentFile("parm.hxx")), std::string("\0\0\0\0\0\0\0\xC0\0\x40", 10));
}

// What each sync saw: the synced file or folder, and the saved file's bytes
// at that moment. A sync fails with EIO from call number `failAt` on.
struct SyncLog {
  static inline std::vector<QString> paths;
  static inline std::vector<std::optional<std::string>> savedBytes;
  static inline QString saved;
  static inline size_t failAt = SIZE_MAX;
  static int Sync(int fd) {
    paths.push_back(QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget());
    savedBytes.push_back(ReadBytes(saved));
    if (paths.size() > failAt) {
      errno = EIO;
      return -1;
    }
    return 0;
  }
};

class DiskSyncTest : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    SyncLog::paths.clear();
    SyncLog::savedBytes.clear();
    SyncLog::failAt = SIZE_MAX;
    SyncLog::saved = ProgramFile("tape.hxx");
    SetDiskSyncForTesting(&SyncLog::Sync);
  }
  void TearDown() override {
    SetDiskSyncForTesting(nullptr);
    PersistenceTest::TearDown();
  }
};

// A disk error while syncing the new file fails the save before the rename:
// the old file stays, no temporary file is left, and the failure reaches the
// caller of the state save (here without a per-user folder to fall back on).
TEST_F(DiskSyncTest, AFailedSyncKeepsTheOldFileAndFails) {
  WriteBytes(SyncLog::saved, "» 12 \r\n");
  SyncLog::failAt = 0;
  EXPECT_FALSE(WriteFileAtomically(SyncLog::saved, "» 13 \r\n"));
  EXPECT_EQ(ReadBytes(SyncLog::saved), "» 12 \r\n");
  EXPECT_EQ(QDir(where_.programDir).entryList(QDir::Files | QDir::Hidden), QStringList{"tape.hxx"});

  const FileLocations noFallback{where_.programDir, where_.currentDir, QString(), QString()};
  EXPECT_FALSE(SaveStateFiles(SavedState{}, noFallback));
  EXPECT_EQ(ReadBytes(SyncLog::saved), "» 12 \r\n");
}

// The file is synced before the rename, its folder after it; a folder that
// cannot be synced makes the save report failure, as the new name may not
// survive a crash.
TEST_F(DiskSyncTest, TheFolderIsSyncedAfterTheRename) {
  WriteBytes(SyncLog::saved, "old");
  EXPECT_TRUE(WriteFileAtomically(SyncLog::saved, "new"));
  ASSERT_EQ(SyncLog::paths.size(), 2u);
  EXPECT_NE(SyncLog::paths[0], where_.programDir);
  EXPECT_EQ(SyncLog::savedBytes[0], "old");
  EXPECT_EQ(SyncLog::paths[1], QFileInfo(where_.programDir).canonicalFilePath());
  EXPECT_EQ(SyncLog::savedBytes[1], "new");

  SyncLog::paths.clear();
  SyncLog::failAt = 1;
  EXPECT_FALSE(WriteFileAtomically(SyncLog::saved, "newer"));
  EXPECT_EQ(SyncLog::paths.size(), 2u);
}

// A link that another user planted is never written through; the user's own
// link (say, to a synced folder) is, and stays a link.
TEST_F(AtomicFileTest, OnlyTheUsersOwnLinksAreFollowed) {
  const QString target = root_.filePath("target.txt");
  WriteBytes(target, "someone's file");
  const QString link = ProgramFile("parm.hxx");
  ASSERT_TRUE(QFile::link(target, link));

  EXPECT_TRUE(WriteFileAtomically(link, "mine"));
  EXPECT_EQ(ReadBytes(target), "mine");
  EXPECT_TRUE(QFileInfo(link).isSymLink());

  if (geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to make";
  ASSERT_EQ(lchown(link.toLocal8Bit().constData(), 65534, 65534), 0);
  EXPECT_FALSE(WriteFileAtomically(link, "clobbered"));
  EXPECT_EQ(ReadBytes(target), "mine");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

}  // namespace
}  // namespace ovalith::test
