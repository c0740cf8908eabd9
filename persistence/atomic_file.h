// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include <QString>

namespace ovalith {

// Replaces the file at `path` with `bytes`: the bytes go to a temporary file
// beside it, which is renamed over the old file only once it is complete and
// synced to the disk without error, so a crash, a kill, a full disk or a disk
// error leaves the previous file whole. After the rename the folder is synced
// too, so the new name survives a crash. A symbolic link at `path` that
// belongs to another user is not written through. False if the file could
// not be written, in which case the old file is untouched, or if the folder
// could not be synced after the rename.
bool WriteFileAtomically(const QString& path, std::string_view bytes);

// The call that pushes a file's or a folder's data to the disk, returning 0
// or -1 with errno set as fsync does. The saves use fdatasync for the file
// and fsync for its folder; a test puts in its own to fail or to watch them.
// nullptr restores the usual calls.
using DiskSyncCall = int (*)(int fd);
void SetDiskSyncForTesting(DiskSyncCall call);

}  // namespace ovalith
