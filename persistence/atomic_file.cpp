#include "persistence/atomic_file.h"

#include <QSaveFile>

namespace ovalith {

bool WriteFileAtomically(const QString& path, std::string_view bytes) {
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
  return file.commit();
}

}  // namespace ovalith
