// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>

namespace ovalith {
namespace {

enum class Outcome { Taken, HeldByAnother, Impossible };

Outcome TryLockFolder(const QString& dir, int& fdOut) {
  const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Outcome::Impossible;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fdOut = fd;
    return Outcome::Taken;
  }
  const int error = errno;
  ::close(fd);
  return error == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Impossible;
}

}  // namespace

SaveLock::SaveLock(const FileLocations& where) {
  // As a save does: the folder itself (an installed program's per-user
  // folder is made first), else its fallback folder.
  const QString dir = where.programDir;
  Outcome outcome = QDir().mkpath(dir) ? TryLockFolder(dir, fd_) : Outcome::Impossible;
  if (outcome == Outcome::Taken) folder_ = dir;
  if (outcome == Outcome::Impossible) {
    const QString fallback = where.FallbackFor(dir);
    if (!fallback.isEmpty() && QDir(fallback) != QDir(dir) && QDir().mkpath(fallback)) {
      outcome = TryLockFolder(fallback, fd_);
      if (outcome == Outcome::Taken) folder_ = fallback;
    }
  }
  // A lock that cannot be taken at all (a folder that cannot be opened and no
  // per-user folder) guards nothing: the files there cannot be saved anyway.
  held_ = outcome != Outcome::HeldByAnother;
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace ovalith
