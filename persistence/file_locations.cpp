#include "persistence/file_locations.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace ovalith {

// The per-user folder is only named here; it is created when a save first
// needs it.
FileLocations FileLocations::ForRunningProgram() {
  FileLocations where =
      For(QCoreApplication::applicationDirPath(), QDir::currentPath(),
          UserFolderFrom(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME")));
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

QString FileLocations::FolderKey(const QString& dir) {
  const QFileInfo info(dir);
  QString path = info.canonicalFilePath();
  if (path.isEmpty()) path = QDir::cleanPath(info.absoluteFilePath());
  QString name = QFileInfo(path).fileName().left(40);
  for (QChar& c : name) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                       c == u'.' || c == u'_' || c == u'-';
    if (!plain) c = u'_';
  }
  if (name.isEmpty() || name.startsWith(u'.')) name.prepend(u'_');
  const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256);
  return name + u'-' + QString::fromLatin1(hash.toHex().left(16));
}

}  // namespace ovalith
