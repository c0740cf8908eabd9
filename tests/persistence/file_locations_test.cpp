// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "persistence/file_locations.h"

namespace ovalith::test {
namespace {

TEST(FileLocationsTest, PerUserFolderComesOnlyFromAbsolutePaths) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"", "/home/ann", "/home/ann/.local/share/Ovalith"},
      {"/data/ann/", "/home/ann", "/data/ann/Ovalith"},
      {"relative/share", "/home/ann", "/home/ann/.local/share/Ovalith"},
      {"", "", ""},
      {"", "ann", ""},
      {"share", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdgDataHome) + " | " + c.home);
    EXPECT_EQ(FileLocations::UserFolderFrom(c.xdgDataHome, c.home), QString(c.folder));
  }
}

TEST(FileLocationsTest, EachFolderHasAFallbackOfItsOwn) {
  QTemporaryDir root;
  QDir(root.path()).mkpath("a/bin");
  QDir(root.path()).mkpath("b/bin");
  const FileLocations where{{}, {}, "/home/ann/.local/share/Ovalith", {}};
  const QString a = where.FallbackFor(root.filePath("a/bin"));
  const QString b = where.FallbackFor(root.filePath("b/bin"));
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.startsWith("/home/ann/.local/share/Ovalith/bin-")) << a.toStdString();
  // The same folder by another spelling or through a link.
  EXPECT_EQ(where.FallbackFor(root.filePath("a/../a/bin/")), a);
  ASSERT_TRUE(QFile::link(root.filePath("a/bin"), root.filePath("link")));
  EXPECT_EQ(where.FallbackFor(root.filePath("link")), a);
  // Odd folder names give one plain name below the per-user folder.
  const QString odd = where.FallbackFor("/");
  EXPECT_EQ(QFileInfo(odd).dir().path(), where.userDir);
  EXPECT_EQ(FileLocations{}.FallbackFor(root.path()), QString());
}

// Even where it could write there (as root), an installed program keeps its
// files in its per-user folder, "parm.hxx" too, wherever it was started;
// elsewhere the program's folder and the current folder are used.
TEST(FileLocationsTest, InstalledProgramKeepsItsFilesInThePerUserFolder) {
  QTemporaryDir root;
  const QString user = root.filePath("user/Ovalith");
  struct Case {
    QString appDir;
    bool installed;
  };
  const Case cases[] = {
      {"/usr/bin", true}, {"/usr/local/bin", true}, {"/opt/ovalith/bin", true},
      {"/bin", true},     {root.path(), false},     {"/usr2/bin", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appDir.toStdString());
    const FileLocations where = FileLocations::For(c.appDir, "/home/ann", user);
    EXPECT_EQ(where.programDir, c.installed ? where.FallbackFor(c.appDir) : c.appDir);
    EXPECT_EQ(where.currentDir, c.installed ? user : QString("/home/ann"));
  }
  // Without a per-user folder there is nowhere else to go.
  const FileLocations homeless = FileLocations::For("/usr/bin", "/home/ann", QString());
  EXPECT_EQ(homeless.programDir, QString("/usr/bin"));
  EXPECT_EQ(homeless.currentDir, QString("/home/ann"));
}

}  // namespace
}  // namespace ovalith::test
