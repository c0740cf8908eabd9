#include "persistence/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>

namespace ovalith {
namespace {

const QString kLockName = QStringLiteral(".Ovalith.lock");

enum class Outcome { Taken, HeldByAnother, Impossible };

// Opens the lock file without following a link and without blocking on
// anything but a regular file. A link, a folder or anything else at its
// path was never made by a copy of the program: it is removed where that
// is possible (an empty folder, a link in our own folder) and made anew.
int OpenLockFile(const QByteArray& path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Read access is enough for flock, so a lock file made by another user
    // sharing the folder still works.
    const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd >= 0) {
      struct stat info {};
      if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // Readable by every user who shares the folder, whatever the umask.
        if (info.st_uid == ::geteuid() && (info.st_mode & 0444) != 0444) ::fchmod(fd, 0644);
        return fd;
      }
      ::close(fd);
    } else if (errno != ELOOP && errno != EISDIR && errno != ENXIO && errno != EACCES) {
      return -1;
    }
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode) ? ::rmdir(path.constData()) != 0 : ::unlink(path.constData()) != 0) return -1;
  }
  return -1;
}

// Takes the lock in `dir`. A copy that releases its lock removes the file,
// so after locking the path must still name the locked file; otherwise this
// copy locked a file that is gone and tries again.
Outcome TryLockIn(const QString& dir, int& fdOut, QString& pathOut) {
  const QString path = QDir(dir).filePath(kLockName);
  const QByteArray name = QFile::encodeName(path);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = OpenLockFile(name);
    if (fd < 0) return Outcome::Impossible;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Impossible;
    }
    struct stat locked {
    }, named{};
    if (::fstat(fd, &locked) == 0 && ::lstat(name.constData(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      fdOut = fd;
      pathOut = path;
      return Outcome::Taken;
    }
    ::close(fd);
  }
  return Outcome::Impossible;
}

}  // namespace

SaveLock::SaveLock(const FileLocations& where) {
  // As a save does: the folder itself (an installed program's per-user
  // folder is made first), else its fallback folder.
  const QString dir = where.programDir;
  Outcome outcome = QDir().mkpath(dir) ? TryLockIn(dir, fd_, path_) : Outcome::Impossible;
  if (outcome == Outcome::Impossible) {
    const QString fallback = where.FallbackFor(dir);
    if (!fallback.isEmpty() && QDir(fallback) != QDir(dir) && QDir().mkpath(fallback))
      outcome = TryLockIn(fallback, fd_, path_);
  }
  // A lock that cannot be made at all (a read-only folder and no per-user
  // folder) guards nothing: the files there cannot be saved anyway.
  held_ = outcome != Outcome::HeldByAnother;
}

SaveLock::~SaveLock() {
  if (fd_ < 0) return;
  // Removed while still held: a copy that opened it meanwhile finds the
  // path gone once it gets the lock, and makes a new one.
  ::unlink(QFile::encodeName(path_).constData());
  ::close(fd_);
}

}  // namespace ovalith
