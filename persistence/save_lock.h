// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "persistence/file_locations.h"

class QLockFile;

namespace ovalith {

// Two copies of the program that share a folder would each save their own
// tape, registers and settings over the other's at close. The first copy
// takes a lock for each folder that holds its files (beside the program and
// the current folder); a later copy finds one taken and must not save. A copy
// that was killed leaves a stale lock, which the next one takes over.
//
// The lock file ".Ovalith.lock" lies in the folder it guards, so every copy
// that would write the same files finds it, whatever its environment and
// whoever runs it. A folder that cannot be written has its lock in its
// per-user fallback folder, where its files will then go.
class SaveLock {
 public:
  explicit SaveLock(const FileLocations& where);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // False when another running copy holds one of the folders.
  bool held() const { return held_; }

  // Dates the held lock files now. The lock of a copy on another machine
  // cannot be checked by its process; it counts as stale once nobody has
  // dated it for kForeignStaleSeconds. A second thread dates the locks every
  // kRefreshSeconds while they are held.
  void Refresh() const;
  static constexpr int kRefreshSeconds = 30 * 60;
  static constexpr int kForeignStaleSeconds = 4 * 60 * 60;

 private:
  void RefreshUntilStopped();

  std::vector<std::unique_ptr<QLockFile>> locks_;
  bool held_ = true;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread refresher_;
};

// Takes the locks on a second thread and hands them over through the future.
// Making a lock file waits for the disk (it is synced), and that wait can
// overlap the building of the window. Without a second thread the locks are
// taken at once.
std::future<std::unique_ptr<SaveLock>> TakeSaveLockSoon(const FileLocations& where);

}  // namespace ovalith
