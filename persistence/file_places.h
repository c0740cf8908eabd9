// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace ovalith {

// A file has its usual folder (beside the program, or the current folder) and
// a per-user fallback folder (FileLocations::FallbackFor) that takes the file
// when the usual one cannot be written.

// The copy of `name` to read: the one in `dir`, or the one in `fallbackDir`
// when `dir` has none or the fallback copy is newer (the last save had to go
// there). Empty when neither folder holds the file.
QString FindFileToRead(const QString& dir, const QString& fallbackDir, const QString& name);

// Saves `bytes` as `name` in `dir`, or in `fallbackDir` (created if needed)
// when that fails or a file there could not be read (never saved over).
// Either way the file is replaced atomically. A usual folder that is gone is
// not made anew, but for an installed program's own per-user folders. A save to
// `dir` removes the fallback copy, which is then older. False if neither
// place could take it. A file over `maxSize`, which its reader refuses, is
// neither written nor saved over.
inline constexpr qint64 kMaxFileSize = qint64{256} << 20;
bool SaveFileWithFallback(const QString& dir, const QString& fallbackDir, const QString& name, std::string_view bytes,
                          qint64 maxSize = kMaxFileSize);

// The whole content of a regular file of at most `maxSize` bytes, or nothing
// when it cannot be opened or read, is larger, or is no regular file.
std::optional<std::string> ReadWholeFile(const QString& path, qint64 maxSize = kMaxFileSize);

// At most `count` bytes from the start of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileStart(const QString& path, qint64 count);

}  // namespace ovalith
