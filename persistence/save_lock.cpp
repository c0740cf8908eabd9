// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/save_lock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace ovalith {
namespace {

const QString kLockName = QStringLiteral(".Ovalith.lock");

// QLockFile takes over a lock only when its holder ran on this machine and
// its process is gone. A lock written on another machine (a shared or network
// folder) would then block every save there for good. Such a lock counts as
// stale once its holder has not dated it for hours: a running copy dates its
// locks far more often, so only a copy whose machine died or left leaves one
// that old. A lock dated ahead (clocks that differ) is never stale.
bool IsForeignAndOld(const QLockFile& lock, const QString& path) {
  qint64 pid = 0;
  QString host, app;
  if (!lock.getLockInfo(&pid, &host, &app)) return false;
  if (host.isEmpty() || host == QSysInfo::machineHostName()) return false;
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return false;
  return std::time(nullptr) - info.st_mtime > SaveLock::kForeignStaleSeconds;
}

// The lock in `dir`; LockFailedError when another copy holds it.
std::unique_ptr<QLockFile> TryLockIn(const QString& dir) {
  const QString path = QDir(dir).filePath(kLockName);
  auto lock = std::make_unique<QLockFile>(path);
  // On this machine, only a lock whose process is gone is stale, however old.
  lock->setStaleLockTime(0);
  if (lock->tryLock(0)) return lock;
  if (lock->error() == QLockFile::LockFailedError && IsForeignAndOld(*lock, path) && lock->removeStaleLockFile())
    lock->tryLock(0);
  return lock;
}

}  // namespace

SaveLock::SaveLock(const FileLocations& where) {
  QStringList taken;
  for (const QString& dir : {where.programDir, where.currentDir}) {
    // As a save does: the folder itself (an installed program's per-user
    // folder is made first), else its fallback folder.
    std::unique_ptr<QLockFile> lock;
    if (taken.contains(FileLocations::FolderKey(dir))) continue;
    if (QDir().mkpath(dir)) lock = TryLockIn(dir);
    if (!lock || (!lock->isLocked() && lock->error() != QLockFile::LockFailedError)) {
      const QString fallback = where.FallbackFor(dir);
      if (!fallback.isEmpty() && QDir(fallback) != QDir(dir) && QDir().mkpath(fallback)) lock = TryLockIn(fallback);
    }
    if (!lock) continue;
    // One folder reached by two paths (a link, an open descriptor) is one lock.
    const QString folder = FileLocations::FolderKey(QFileInfo(lock->fileName()).path());
    if (taken.contains(folder)) continue;
    if (lock->isLocked()) {
      taken << folder;
      locks_.push_back(std::move(lock));
    } else if (lock->error() == QLockFile::LockFailedError) {
      held_ = false;
    }
    // A lock that cannot be made at all (a read-only folder and no per-user
    // folder) guards nothing: the files there cannot be saved anyway.
  }
  if (locks_.empty()) return;
  try {
    refresher_ = std::thread([this] { RefreshUntilStopped(); });
  } catch (const std::system_error&) {
    // Without the thread the locks are still held; only a copy on another
    // machine may take them over after some hours.
  }
}

SaveLock::~SaveLock() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (refresher_.joinable()) refresher_.join();
}

void SaveLock::Refresh() const {
  for (const auto& lock : locks_) ::utimensat(AT_FDCWD, QFile::encodeName(lock->fileName()).constData(), nullptr, 0);
}

void SaveLock::RefreshUntilStopped() {
  std::unique_lock<std::mutex> hold(mutex_);
  while (!wake_.wait_for(hold, std::chrono::seconds(kRefreshSeconds), [this] { return stopping_; })) Refresh();
}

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
