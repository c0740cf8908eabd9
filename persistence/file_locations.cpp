// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/file_locations.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace ovalith {
namespace {

// The folder of the running executable, as the bytes the system names it by.
QByteArray ProgramFolderBytes() {
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe);
  if (n > 0 && n < static_cast<ssize_t>(sizeof exe)) {
    const QByteArray path(exe, static_cast<qsizetype>(n));
    const qsizetype slash = path.lastIndexOf('/');
    if (slash == 0) return QByteArrayLiteral("/");
    if (slash > 0) return path.left(slash);
  }
  return QFile::encodeName(QCoreApplication::applicationDirPath());
}

QByteArray CurrentFolderBytes() {
  if (char* cwd = ::getcwd(nullptr, 0)) {
    const QByteArray path(cwd);
    std::free(cwd);
    return path;
  }
  return QFile::encodeName(QDir::currentPath());
}

// The path of `dir` with links resolved, as bytes; as given (made absolute)
// for a folder that does not exist.
QByteArray RealPathBytes(const QString& dir) {
  if (char* real = ::realpath(QFile::encodeName(dir).constData(), nullptr)) {
    const QByteArray path(real);
    std::free(real);
    return path;
  }
  return QFile::encodeName(QDir::cleanPath(QFileInfo(dir).absoluteFilePath()));
}

QString KeyOfPath(const QByteArray& path) {
  QString name = QFile::decodeName(path.mid(path.lastIndexOf('/') + 1)).left(40);
  for (QChar& c : name) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                       c == u'_' || c == u'-';
    if (!plain) c = u'_';
  }
  if (name.isEmpty() || name.startsWith(u'.')) name.prepend(u'_');
  const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256);
  return name + u'-' + QString::fromLatin1(hash.toHex().left(16));
}

// A folder that cannot be reached by any name is replaced by its per-user
// folder, keyed by its bytes; without one, by a path that nothing can create.
QString ReachableFolder(const QByteArray& path, const QString& userDir) {
  const QString folder = FileLocations::FolderFromBytes(path);
  if (!folder.isEmpty()) return folder;
  if (userDir.isEmpty()) return QStringLiteral("/proc/self/fd/-1");
  return QDir(userDir).filePath(KeyOfPath(path));
}

}  // namespace

// The per-user folder is only named here; it is created when a save first
// needs it.
FileLocations FileLocations::ForRunningProgram() {
  const QString userDir = UserFolderFrom(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"));
  FileLocations where =
      For(ReachableFolder(ProgramFolderBytes(), userDir), ReachableFolder(CurrentFolderBytes(), userDir), userDir);
  where.stateDir = StateFolderFrom(qEnvironmentVariable("XDG_STATE_HOME"), qEnvironmentVariable("HOME"));
  return where;
}

FileLocations FileLocations::For(const QString& appDir, const QString& currentDir, const QString& userDir) {
  FileLocations where{appDir, currentDir, userDir, {}};
  QString path = QFileInfo(appDir).canonicalFilePath();
  if (path.isEmpty()) path = QDir::cleanPath(QFileInfo(appDir).absoluteFilePath());
  for (const char* system : {"/usr", "/bin", "/sbin", "/opt"}) {
    const QString top = QString::fromLatin1(system);
    if ((path == top || path.startsWith(top + u'/')) && !userDir.isEmpty()) {
      where.programDir = where.FallbackFor(appDir);
      // Started from a shell, too, it leaves nothing in the folder it was
      // started from: "parm.hxx" goes where the menu entry's --user-folder
      // puts it.
      where.currentDir = userDir;
      break;
    }
  }
  return where;
}

namespace {

// "Ovalith" in an XDG base folder: the variable's value, or the default
// below the home folder. Only absolute paths count.
QString OvalithFolderIn(const QString& xdgValue, const QString& home, const char* underHome) {
  QString base;
  if (QDir::isAbsolutePath(xdgValue)) {
    base = xdgValue;
  } else if (QDir::isAbsolutePath(home)) {
    base = home + u'/' + QLatin1String(underHome);
  } else {
    return {};
  }
  return QDir::cleanPath(base + QStringLiteral("/Ovalith"));
}

}  // namespace

QString FileLocations::UserFolderFrom(const QString& xdgDataHome, const QString& home) {
  return OvalithFolderIn(xdgDataHome, home, ".local/share");
}

QString FileLocations::StateFolderFrom(const QString& xdgStateHome, const QString& home) {
  return OvalithFolderIn(xdgStateHome, home, ".local/state");
}

QString FileLocations::FallbackFor(const QString& dir) const {
  if (userDir.isEmpty()) return {};
  return QDir(userDir).filePath(FolderKey(dir));
}

QString FileLocations::FolderKey(const QString& dir) { return KeyOfPath(RealPathBytes(dir)); }

QString FileLocations::FolderFromBytes(const QByteArray& path) {
  const QString text = QFile::decodeName(path);
  if (QFile::encodeName(text) == path) return text;
  // The same bytes give the same name, so one folder is never taken for two.
  static std::mutex guard;
  static std::map<QByteArray, QString> opened;
  const std::lock_guard<std::mutex> hold(guard);
  if (const auto known = opened.find(path); known != opened.end()) return known->second;
  const int fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  return opened[path] = QStringLiteral("/proc/self/fd/%1").arg(fd);
}

}  // namespace ovalith
