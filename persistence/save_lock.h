// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "persistence/file_locations.h"

namespace ovalith {

// Two copies of the program that share the files beside the program would each
// save their own tape, registers and settings over the other's. The first copy
// takes the lock of that folder; a later copy finds it taken and must not save.
//
// The lock is an flock(2) on the folder itself, so every copy that would write
// the same files finds it, whatever its environment and whoever runs it; it
// needs no file, so nothing can be planted in its place or left behind, and the
// system drops it with the process that held it. A folder that cannot be
// opened has its lock on its per-user fallback folder, where its files will
// then go. The current folder holds only "parm.hxx" and takes no lock, so
// copies in two program folders started from one folder never block each other.
class SaveLock {
 public:
  explicit SaveLock(const FileLocations& where);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // False when another running copy holds the folder.
  bool held() const { return held_; }
  // The folder locked; empty when none could be (nothing there can be saved
  // anyway) or another copy holds it.
  const QString& folder() const { return folder_; }

 private:
  int fd_ = -1;
  QString folder_;
  bool held_ = true;
};

}  // namespace ovalith
