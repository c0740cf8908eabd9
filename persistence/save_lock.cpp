#include "persistence/save_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace ovalith {
namespace {

// The lock lives in the folder's per-user fallback, so even a read-only
// program folder gets one and the program's own folder stays clean; without
// a per-user folder it lies in the folder itself.
QString LockPathFor(const FileLocations& where, const QString& dir) {
  const QString fallback = where.FallbackFor(dir);
  if (fallback.isEmpty()) return QDir(dir).filePath(QStringLiteral(".Ovalith.lock"));
  QDir().mkpath(fallback);
  return QDir(fallback).filePath(QStringLiteral("Ovalith.lock"));
}

}  // namespace

SaveLock::SaveLock(const FileLocations& where) {
  QStringList folders;
  for (const QString& dir : {where.programDir, where.currentDir}) {
    const QString path = LockPathFor(where, dir);
    if (folders.contains(path)) continue;
    folders << path;
    auto lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process is gone is stale, however old it is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
      locks_.push_back(std::move(lock));
    } else if (lock->error() == QLockFile::LockFailedError) {
      held_ = false;
    }
    // A lock that cannot be made at all (a read-only folder and no per-user
    // folder) guards nothing: the files there cannot be saved anyway.
  }
}

SaveLock::~SaveLock() = default;

}  // namespace ovalith
