// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/state_files.h"

#include <cmath>
#include <cstring>

#include "core/extended.h"
#include "core/x87_extended_bytes.h"
#include "persistence/file_error.h"
#include "persistence/file_places.h"

namespace ovalith {
namespace {

const QString kParmFile = QStringLiteral("parm.hxx");
const QString kTapeFile = QStringLiteral("tape.hxx");
const QString kMemoryFile = QStringLiteral("memory.hxx");

[[noreturn]] void FailRead(const QString& name) { throw FileError("cannot read " + name.toStdString()); }

// The spin box limits a value to 0..9 and rounds it to the nearest whole
// number, halves to even (2.5 gives 2, 3.5 gives 4).
int SpinValueOf(Extended value) {
  if (!(value > 0)) return 0;
  if (value >= 9) return 9;
  const Extended whole = std::floor(value);
  const Extended fraction = value - whole;
  int n = static_cast<int>(whole);
  if (fraction > 0.5L || (fraction == 0.5L && n % 2 != 0)) ++n;
  return n;
}

// The newest whole lines of `text` that fit in `maxSize` bytes: a tape is a
// log read from its end, and its newest lines are what a restore shows. A
// last line longer than that keeps its end.
std::string_view NewestLinesWithin(std::string_view text, size_t maxSize) {
  if (text.size() <= maxSize) return text;
  const size_t firstKept = text.size() - maxSize;
  const size_t lineEnd = text.find('\n', firstKept - 1);
  if (lineEnd == std::string_view::npos || lineEnd + 1 == text.size()) return text.substr(firstKept);
  return text.substr(lineEnd + 1);
}

// The first whole lines of `text` that fit in `maxSize` bytes: the registers
// are read back from the first lines of the register list.
std::string_view FirstLinesWithin(std::string_view text, size_t maxSize) {
  if (text.size() <= maxSize) return text;
  if (maxSize == 0) return {};
  const size_t lineEnd = text.rfind('\n', maxSize - 1);
  return text.substr(0, lineEnd == std::string_view::npos ? maxSize : lineEnd + 1);
}

}  // namespace

std::optional<int> DecimalPlacesFromParm(std::string_view bytes) {
  ExtendedBytes pattern{};
  if (bytes.size() < pattern.size()) return std::nullopt;
  std::memcpy(pattern.data(), bytes.data(), pattern.size());
  const auto value = ExtendedFromBytes(pattern);
  if (!value) return std::nullopt;
  return SpinValueOf(*value);
}

std::string ParmBytes(int places) {
  const ExtendedBytes bytes = ExtendedToBytes(static_cast<Extended>(places));
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<int> ReadParmFile(const FileLocations& where) {
  const QString path = FindFileToRead(where.currentDir, where.FallbackFor(where.currentDir), kParmFile);
  if (path.isEmpty()) return std::nullopt;
  const auto start = ReadFileStart(path, static_cast<qint64>(ExtendedBytes{}.size()));
  const auto places = start ? DecimalPlacesFromParm(*start) : std::nullopt;
  if (!places) FailRead(kParmFile);
  return places;
}

std::optional<std::string> ReadStateFile(StateFile file, const FileLocations& where) {
  const QString name = file == StateFile::Tape ? kTapeFile : kMemoryFile;
  const QString path = FindFileToRead(where.programDir, where.FallbackFor(where.programDir), name);
  if (path.isEmpty()) return std::nullopt;
  auto text = ReadWholeFile(path);
  if (!text) FailRead(name);
  return text;
}

StateFileReader StateFilesSkippingUnreadable(const FileLocations& where) {
  return [where](StateFile file) -> std::optional<std::string> {
    try {
      return ReadStateFile(file, where);
    } catch (const FileError&) {
      return std::nullopt;
    }
  };
}

// Each file is saved on its own: one that cannot be written anywhere does not
// keep the others from being saved. A text file is cut to what the next start
// reads: otherwise every later run would find it unreadable and save nothing.
bool SaveStateFiles(const SavedState& state, const FileLocations& where, qint64 maxSize) {
  bool saved = SaveStateFile(StateFile::Tape, state.tapeText, where, maxSize);
  saved &= SaveStateFile(StateFile::RegisterList, state.registerListText, where, maxSize);
  saved &= SaveParmFile(state.decimalPlaces, where);
  return saved;
}

bool SaveStateFile(StateFile file, std::string_view text, const FileLocations& where, qint64 maxSize) {
  const auto limit = static_cast<size_t>(maxSize);
  const QString fallback = where.FallbackFor(where.programDir);
  if (file == StateFile::Tape)
    return SaveFileWithFallback(where.programDir, fallback, kTapeFile, NewestLinesWithin(text, limit));
  return SaveFileWithFallback(where.programDir, fallback, kMemoryFile, FirstLinesWithin(text, limit));
}

bool SaveParmFile(int places, const FileLocations& where) {
  return SaveFileWithFallback(where.currentDir, where.FallbackFor(where.currentDir), kParmFile, ParmBytes(places));
}

}  // namespace ovalith
