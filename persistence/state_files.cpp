#include "persistence/state_files.h"

#include <cmath>
#include <cstring>

#include "core/extended.h"
#include "core/x87_extended_bytes.h"
#include "persistence/file_places.h"

namespace ovalith {
namespace {

const QString kParmFile = QStringLiteral("parm.hxx");
const QString kTapeFile = QStringLiteral("tape.hxx");
const QString kMemoryFile = QStringLiteral("memory.hxx");

[[noreturn]] void FailRead(const QString& name) {
  throw CalcError(CalcError::Kind::Conversion, "cannot read " + name.toStdString());
}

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

}  // namespace

std::optional<int> ReadParmFile(const FileLocations& where) {
  const QString path = FindFileToRead(where.currentDir, where.userDir, kParmFile);
  if (path.isEmpty()) return std::nullopt;
  ExtendedBytes bytes{};
  const auto start = ReadFileStart(path, static_cast<qint64>(bytes.size()));
  if (!start || start->size() < bytes.size()) FailRead(kParmFile);
  std::memcpy(bytes.data(), start->data(), bytes.size());
  const auto value = ExtendedFromBytes(bytes);
  if (!value) FailRead(kParmFile);
  return SpinValueOf(*value);
}

std::optional<std::string> ReadStateFile(StateFile file, const FileLocations& where) {
  const QString name = file == StateFile::Tape ? kTapeFile : kMemoryFile;
  const QString path = FindFileToRead(where.programDir, where.userDir, name);
  if (path.isEmpty()) return std::nullopt;
  auto text = ReadWholeFile(path);
  if (!text) FailRead(name);
  return text;
}

// Each file is saved on its own: one that cannot be written anywhere does not
// keep the others from being saved.
bool SaveStateFiles(const SavedState& state, const FileLocations& where) {
  bool saved = SaveFileWithFallback(where.programDir, where.userDir, kTapeFile, state.tapeText);
  saved &= SaveFileWithFallback(where.programDir, where.userDir, kMemoryFile, state.registerListText);
  const ExtendedBytes parm = ExtendedToBytes(static_cast<Extended>(state.decimalPlaces));
  saved &= SaveFileWithFallback(where.currentDir, where.userDir, kParmFile,
                                std::string_view(reinterpret_cast<const char*>(parm.data()), parm.size()));
  return saved;
}

}  // namespace ovalith
