#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace ovalith {

// A file has its usual folder (beside the program, or the current folder) and
// a per-user folder that takes the file when the usual one cannot be written.

// The copy of `name` to read: the one in `dir`, or the one in `userDir` when
// `dir` has none or the user copy is newer (the last save had to go there).
// Empty when neither folder holds the file.
QString FindFileToRead(const QString& dir, const QString& userDir, const QString& name);

// Saves `bytes` as `name` in `dir`, or in `userDir` (created if needed) when
// that fails. Either way the file is replaced atomically. False if neither
// place could take it.
bool SaveFileWithFallback(const QString& dir, const QString& userDir, const QString& name,
                          std::string_view bytes);

// The whole content of a file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const QString& path);

// At most `count` bytes from the start of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileStart(const QString& path, qint64 count);

}  // namespace ovalith
