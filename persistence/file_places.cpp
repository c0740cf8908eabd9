// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/file_places.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "persistence/atomic_file.h"

namespace ovalith {
namespace {

// A folder of that name is not the file: it counts as missing.
bool HoldsFile(const QFileInfo& info) { return info.exists() && !info.isDir(); }

// Only a regular file is read: a FIFO or a device named like a state file
// would block the start or never end. The file is opened without waiting and
// checked after opening, so it cannot be swapped in between.
std::optional<std::string> ReadUpTo(const QString& path, qint64 limit, qint64 maxSize) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxSize) {
    ::close(fd);
    return std::nullopt;
  }
  std::string data;
  data.reserve(static_cast<size_t>(std::min<qint64>(info.st_size, limit)));
  // Up to the limit, and never past the cap even if the file grows meanwhile.
  const qint64 want = std::min<qint64>(limit, maxSize + 1);
  char buffer[65536];
  while (static_cast<qint64>(data.size()) < want) {
    const size_t chunk = static_cast<size_t>(std::min<qint64>(sizeof buffer, want - static_cast<qint64>(data.size())));
    const ssize_t n = ::read(fd, buffer, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (static_cast<qint64>(data.size()) > maxSize) return std::nullopt;
  return data;
}

// A file already there that the program could not read (no regular file,
// over the size cap, or not readable by this user) holds what no restore
// took in: it is never saved over.
bool MayReplace(const QString& path, qint64 maxSize) {
  struct stat info {};
  const QByteArray name = QFile::encodeName(path);
  if (::stat(name.constData(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode) || info.st_size > maxSize) return false;
  // Opened as a read would open it: the same rights decide.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

QString FindFileToRead(const QString& dir, const QString& fallbackDir, const QString& name) {
  const QFileInfo usual(QDir(dir).filePath(name));
  const bool haveUsual = HoldsFile(usual);
  if (!fallbackDir.isEmpty()) {
    const QFileInfo user(QDir(fallbackDir).filePath(name));
    if (HoldsFile(user) && (!haveUsual || user.lastModified() > usual.lastModified())) {
      return user.filePath();
    }
  }
  return haveUsual ? usual.filePath() : QString();
}

bool SaveFileWithFallback(const QString& dir, const QString& fallbackDir, const QString& name, std::string_view bytes,
                          qint64 maxSize) {
  if (static_cast<qint64>(bytes.size()) > maxSize) return false;
  const bool hasFallback = !fallbackDir.isEmpty() && QDir(fallbackDir) != QDir(dir);
  // The usual folder exists but for an installed program's per-user folders,
  // which the first save creates: its program folder's (a sibling of its own
  // fallback) and the per-user base folder that takes "parm.hxx" (the parent
  // of its fallback). Any other usual folder that is gone (deleted while the
  // program ran) is not made anew: the file goes to the per-user folder.
  const QString fallbackParent = QFileInfo(fallbackDir).absolutePath();
  const bool perUserFolder = hasFallback && (QFileInfo(dir).absolutePath() == fallbackParent ||
                                             QFileInfo(dir).absoluteFilePath() == fallbackParent);
  const bool folderThere = perUserFolder ? QDir().mkpath(dir) : QFileInfo(dir).isDir();
  const QString usual = QDir(dir).filePath(name);
  if (folderThere && MayReplace(usual, maxSize) && WriteFileAtomically(usual, bytes)) {
    // The usual folder holds the newest file again: an older copy in the
    // fallback folder goes, so that it cannot win a later start by its date
    // (a clock stepped back makes a stale copy look newer).
    if (hasFallback) QFile::remove(QDir(fallbackDir).filePath(name));
    return true;
  }
  if (!hasFallback || !MayReplace(QDir(fallbackDir).filePath(name), maxSize)) return false;
  if (!QDir().mkpath(fallbackDir)) return false;
  return WriteFileAtomically(QDir(fallbackDir).filePath(name), bytes);
}

std::optional<std::string> ReadWholeFile(const QString& path, qint64 maxSize) {
  return ReadUpTo(path, std::numeric_limits<qint64>::max(), maxSize);
}

std::optional<std::string> ReadFileStart(const QString& path, qint64 count) {
  return ReadUpTo(path, count, kMaxFileSize);
}

}  // namespace ovalith
