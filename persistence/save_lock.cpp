#include "persistence/save_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <system_error>

namespace ovalith {
namespace {

// The locks live in the user's runtime folder ($XDG_RUNTIME_DIR, private to
// the user and emptied at log-out), so even a read-only program folder gets
// one and neither the program's folder nor the per-user data folder is
// touched; without a runtime folder the lock lies in the folder itself.
QString LockPathFor(const QString& dir) {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty() || !QDir().mkpath(runtime + QStringLiteral("/Ovalith")))
    return QDir(dir).filePath(QStringLiteral(".Ovalith.lock"));
  return runtime + QStringLiteral("/Ovalith/") + FileLocations::FolderKey(dir) + QStringLiteral(".lock");
}

}  // namespace

SaveLock::SaveLock(const FileLocations& where) {
  QStringList folders;
  for (const QString& dir : {where.programDir, where.currentDir}) {
    const QString path = LockPathFor(dir);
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

std::future<std::unique_ptr<SaveLock>> TakeSaveLockSoon(const FileLocations& where) {
  try {
    return std::async(std::launch::async, [where] { return std::make_unique<SaveLock>(where); });
  } catch (const std::system_error&) {
    std::promise<std::unique_ptr<SaveLock>> taken;
    taken.set_value(std::make_unique<SaveLock>(where));
    return taken.get_future();
  }
}

}  // namespace ovalith
