#pragma once

#include <future>
#include <memory>
#include <vector>

#include "persistence/file_locations.h"

class QLockFile;

namespace ovalith {

// Two copies of the program that share a folder would each save their own
// tape, registers and settings over the other's at close. The first copy
// takes a lock for each folder that holds its files (beside the program and
// the current folder); a later copy finds one taken and must not save. A copy
// that was killed leaves a stale lock, which the next one takes over.
class SaveLock {
 public:
  explicit SaveLock(const FileLocations& where);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // False when another running copy holds one of the folders.
  bool held() const { return held_; }

 private:
  std::vector<std::unique_ptr<QLockFile>> locks_;
  bool held_ = true;
};

// Takes the locks on a second thread and hands them over through the future.
// Making a lock file waits for the disk (it is synced), and that wait can
// overlap the building of the window. Without a second thread the locks are
// taken at once.
std::future<std::unique_ptr<SaveLock>> TakeSaveLockSoon(const FileLocations& where);

}  // namespace ovalith
