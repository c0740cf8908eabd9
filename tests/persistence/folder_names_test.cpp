// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "persistence_test_support.h"

namespace ovalith::test {
namespace {

// The names in a folder, as bytes.
std::set<std::string> NamesIn(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(d);
  }
  return names;
}

std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Folder names are bytes: a name that is no valid UTF-8 still names its own
// folder. Its files are found and saved there, its per-user folder is its
// own, and no folder of a decoded name appears beside it.
TEST_F(PersistenceTest, FolderNamedByBytesThatAreNoText) {
  const std::string root = QFile::encodeName(root_.path()).toStdString();
  std::set<QString> keys{FileLocations::FolderKey(QString())};
  char here[4096];
  ASSERT_NE(::getcwd(here, sizeof here), nullptr);
  for (const char* name : {"caf\xE9", "caf\xE8", "\xFF\xFE"}) {
    SCOPED_TRACE(name);
    const std::string dir = root + "/" + name;
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    {
      std::ofstream tape(dir + "/tape.hxx", std::ios::binary);
      tape << "+ 01 \r\n";
    }
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    FileLocations where = FileLocations::ForRunningProgram();
    ASSERT_EQ(::chdir(here), 0);
    where.programDir = where.currentDir;
    where.userDir = where_.userDir;
    where.stateDir = where_.stateDir;

    EXPECT_EQ(ReadStateFile(StateFile::Tape, where), "+ 01 \r\n");
    ASSERT_TRUE(SaveStateFiles({"+ 01 \r\n= 02 \r\n", "M0 = 1\r\n", 3}, where));
    EXPECT_EQ(ReadRaw(dir + "/tape.hxx"), "+ 01 \r\n= 02 \r\n");
    EXPECT_EQ(ReadRaw(dir + "/memory.hxx"), "M0 = 1\r\n");
    EXPECT_EQ(ReadParmFile(where), 3);
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"tape.hxx", "memory.hxx", "parm.hxx"}));
    EXPECT_TRUE(keys.insert(FileLocations::FolderKey(where.currentDir)).second) << "a per-user folder is shared";
    EXPECT_NE(where.FallbackFor(where.currentDir), where.FallbackFor(QString()));
  }
  EXPECT_EQ(NamesIn(root), (std::set<std::string>{"program", "current", "caf\xE9", "caf\xE8", "\xFF\xFE"}));
}

}  // namespace
}  // namespace ovalith::test
