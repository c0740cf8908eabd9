// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include <QFile>
#include <QSaveFile>

namespace ovalith {
namespace {

DiskSyncCall testSync = nullptr;

// Retries a sync that a signal interrupted.
bool Synced(int fd, int (*usual)(int)) {
  int result = 0;
  do {
    result = testSync ? testSync(fd) : usual(fd);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// A link planted by someone else (in a shared folder such as /tmp) would
// redirect the save onto any file the user can write. The kernel refuses to
// follow such links in sticky folders, but a save resolves the link itself,
// so the same rule is applied here: only the user's own links are followed.
bool IsForeignLink(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  return S_ISLNK(info.st_mode) && info.st_uid != ::geteuid();
}

// Syncs the folder that holds the file `path` names (through the user's own
// link, where the save went), so the rename is on the disk. A file system
// that cannot sync folders says so with EINVAL; that is no failure.
// The path is resolved as bytes: a folder name that is no valid text would
// not survive a decoding.
bool SyncFolderOf(const QString& path) {
  char* real = ::realpath(QFile::encodeName(path).constData(), nullptr);
  if (!real) return false;
  std::string folder(real);
  std::free(real);
  folder.resize(std::max<size_t>(folder.rfind('/'), 1));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = Synced(fd, ::fsync) || errno == EINVAL;
  ::close(fd);
  return synced;
}

}  // namespace

void SetDiskSyncForTesting(DiskSyncCall call) { testSync = call; }

bool WriteFileAtomically(const QString& path, std::string_view bytes) {
  if (IsForeignLink(path)) return false;
  QSaveFile file(path);
  // Never fall back to writing the old file in place: that is what would
  // truncate it when the disk fills up.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const char* data = bytes.data();
  qint64 left = static_cast<qint64>(bytes.size());
  while (left > 0) {
    const qint64 written = file.write(data, left);
    if (written <= 0) {
      file.cancelWriting();
      return false;
    }
    data += written;
    left -= written;
  }
  // Small writes wait in the buffer, and commit() renames the file even when
  // pushing that buffer out fails (a full disk, a file-size limit), or when
  // the sync to the disk fails: push and sync here, and give up while the old
  // file is still in place.
  if (!file.flush() || file.error() != QFileDevice::NoError || !Synced(file.handle(), ::fdatasync)) {
    file.cancelWriting();
    return false;
  }
  return file.commit() && SyncFolderOf(path);
}

}  // namespace ovalith
