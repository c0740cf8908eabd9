#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <QDir>
#include <QFile>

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
  Calculator::Run([&] { calc.BtnEnterClick(); });
  {
    FileSizeLimit limit(4);
    ASSERT_TRUE(limit.ok());
    // No per-user folder here: the fallback must not take the files either.
    const FileLocations noFallback{where_.programDir, where_.currentDir, QString()};
    EXPECT_FALSE(SaveStateFiles(calc.StateToSave(), noFallback));
    EXPECT_FALSE(SaveFormSettings(calc.ControlsToSave(), {50, 60, 300, 385}, noFallback));
  }
  EXPECT_EQ(ReadBytes(ProgramFile("tape.hxx")), "» 7 \r\n");
  EXPECT_EQ(ReadBytes(ProgramFile("memory.hxx")), "M0 = 7\r\n");
  EXPECT_EQ(ReadBytes(ProgramFile("Ovalith.ini")), "[AForm1]\r\nTop=9\r\n");
  EXPECT_EQ(ReadBytes(CurrentFile("parm.hxx")), std::string("\0\0\0\0\0\0\0\xC0\0\x40", 10));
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
