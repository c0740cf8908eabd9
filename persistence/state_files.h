// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/saved_state.h"
#include "persistence/file_error.h"
#include "persistence/file_locations.h"
#include "persistence/file_places.h"

namespace ovalith {

// The decimal places from "parm.hxx", limited to 0 to 9 and rounded as the
// spin box takes them; nothing when there is no file. Throws FileError on a
// short or unreadable file.
std::optional<int> ReadParmFile(const FileLocations& where);

// The decimal places that the first 10 bytes of a "parm.hxx" give, or nothing
// for a short file or a pattern that is no number.
std::optional<int> DecimalPlacesFromParm(std::string_view bytes);

// "parm.hxx" for a number of decimal places: one 10-byte x87 value.
std::string ParmBytes(int places);

// The text of "tape.hxx" or "memory.hxx" for the first activation's restore;
// nothing when there is no file. Throws FileError when the file is there but
// cannot be read.
std::optional<std::string> ReadStateFile(StateFile file, const FileLocations& where);

// The window's reader of the two text files: a file that cannot be read is
// left alone and reads as missing, so the restore completes, the session is
// saved (to the per-user folder, as the file is never saved over) and the
// file stays as it was.
StateFileReader StateFilesSkippingUnreadable(const FileLocations& where);

// Writes "tape.hxx", "memory.hxx" and "parm.hxx", in this order; each file is
// replaced atomically. Returns false if a file could not be written anywhere.
// A text longer than `maxSize` bytes, which the next start would refuse to
// read, is cut at a line end: the tape keeps its newest lines, the register
// list its first ones.
bool SaveStateFiles(const SavedState& state, const FileLocations& where, qint64 maxSize = kMaxFileSize);
// One of them on its own, as SaveStateFiles saves it.
bool SaveStateFile(StateFile file, std::string_view text, const FileLocations& where, qint64 maxSize = kMaxFileSize);
bool SaveParmFile(int places, const FileLocations& where);

}  // namespace ovalith
