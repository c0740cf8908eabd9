#pragma once

#include <QString>

#include <vector>

#include "persistence/file_locations.h"

namespace ovalith {

// Two copies of the program that share the files beside the program would each
// save their own tape, registers and settings over the other's. The first copy
// takes the lock of that folder; a later copy finds it taken and must not save.
//
// The lock is an flock(2) on ".Ovalith.lock" in the folder it guards, so every
// copy that would write the same files finds it, whatever its environment and
// whoever runs it, and the system drops it with the process that held it: a
// killed copy leaves no lock to clear, and whatever the file holds (nothing, or
// garbage from a power cut) never blocks. A folder that cannot be written has
// its lock in its per-user fallback folder, where its files will then go. The
// current folder holds only "parm.hxx" and takes no lock, so copies in two
// program folders started from one folder never block each other.
class SaveLock {
 public:
  explicit SaveLock(const FileLocations& where);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // False when another running copy holds the folder.
  bool held() const { return held_; }
  // The lock file taken; empty when none could be made (nothing there can
  // be saved anyway) or another copy holds it.
  const QString& path() const { return path_; }

 private:
  int fd_ = -1;
  QString path_;
  bool held_ = true;
};

}  // namespace ovalith
