#include "persistence/file_places.h"

#include <algorithm>
#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "persistence/atomic_file.h"

namespace ovalith {
namespace {

// A folder of that name is not the file: it counts as missing.
bool HoldsFile(const QFileInfo& info) { return info.exists() && !info.isDir(); }

std::optional<std::string> ReadUpTo(const QString& path, qint64 limit) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  std::string data;
  qint64 expected = file.size();
  if (expected > limit) expected = limit;
  data.resize(static_cast<size_t>(expected));
  qint64 got = 0;
  while (got < expected) {
    const qint64 n = file.read(data.data() + got, expected - got);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += n;
  }
  data.resize(static_cast<size_t>(got));
  // A file that grew, or one whose size the system does not report.
  while (static_cast<qint64>(data.size()) < limit) {
    char buffer[65536];
    const qint64 want = std::min<qint64>(sizeof buffer, limit - static_cast<qint64>(data.size()));
    const qint64 n = file.read(buffer, want);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

}  // namespace

QString FindFileToRead(const QString& dir, const QString& userDir, const QString& name) {
  const QFileInfo usual(QDir(dir).filePath(name));
  const bool haveUsual = HoldsFile(usual);
  if (!userDir.isEmpty()) {
    const QFileInfo user(QDir(userDir).filePath(name));
    if (HoldsFile(user) && (!haveUsual || user.lastModified() > usual.lastModified())) {
      return user.filePath();
    }
  }
  return haveUsual ? usual.filePath() : QString();
}

bool SaveFileWithFallback(const QString& dir, const QString& userDir, const QString& name,
                          std::string_view bytes) {
  if (WriteFileAtomically(QDir(dir).filePath(name), bytes)) return true;
  if (userDir.isEmpty() || QDir(userDir) == QDir(dir)) return false;
  if (!QDir().mkpath(userDir)) return false;
  return WriteFileAtomically(QDir(userDir).filePath(name), bytes);
}

std::optional<std::string> ReadWholeFile(const QString& path) {
  return ReadUpTo(path, std::numeric_limits<qint64>::max());
}

std::optional<std::string> ReadFileStart(const QString& path, qint64 count) { return ReadUpTo(path, count); }

}  // namespace ovalith
