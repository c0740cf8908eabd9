#include "persistence/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>

namespace ovalith {
namespace {

// A link planted by someone else (in a shared folder such as /tmp) would
// redirect the save onto any file the user can write. The kernel refuses to
// follow such links in sticky folders, but a save resolves the link itself,
// so the same rule is applied here: only the user's own links are followed.
bool IsForeignLink(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  return S_ISLNK(info.st_mode) && info.st_uid != ::geteuid();
}

}  // namespace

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
  // pushing that buffer out fails (a full disk, a file-size limit): push it
  // here and give up while the old file is still in place.
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace ovalith
