#pragma once

#include <string_view>

#include <QString>

namespace ovalith {

// Replaces the file at `path` with `bytes`: the bytes go to a temporary file
// beside it, which is renamed over the old file only once it is complete and
// flushed without error, so a crash, a kill or a full disk leaves the previous
// file whole. A symbolic link at `path` that belongs to another user is not
// written through. False if the file could not be written; the old file is
// then untouched.
bool WriteFileAtomically(const QString& path, std::string_view bytes);

}  // namespace ovalith
