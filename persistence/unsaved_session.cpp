// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/unsaved_session.h"

#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "core/text_lines.h"
#include "core/three_way_merge.h"
#include "persistence/file_error.h"
#include "persistence/file_places.h"
#include "persistence/journal.h"
#include "persistence/state_files.h"

namespace ovalith {
namespace {

// Gives each copy that cannot save a folder of its own, and later merges such folders into the
// files. Begin writes the loaded tape and registers twice, as the base files and as the session's
// state files; the base files then stay as loaded. The base tape also serves as a marker: Keep
// deletes it, and MergeUnsavedSessions passes over a folder without it. The lock in each folder
// tells a running session from an ended one.
const QString kBaseTape = QStringLiteral("base.tape.hxx");
const QString kBaseRegisters = QStringLiteral("base.memory.hxx");

QString UnsavedFolder(const FileLocations& where) { return QDir(where.userDir).filePath(QStringLiteral("unsaved")); }

FileLocations PlacesIn(const QString& folder) { return FileLocations{folder, folder, QString(), QString()}; }

}  // namespace

// places_ is declared before lock_, so it is built first and the lock can be taken on it. Begin
// has made the folder by then.
UnsavedSession::UnsavedSession(const QString& folder) : places_(PlacesIn(folder)), lock_(places_) {}

std::unique_ptr<UnsavedSession> UnsavedSession::Begin(const FileLocations& where, const SavedState& loaded) {
  if (where.userDir.isEmpty()) return nullptr;
  // The key leads the name because MergeUnsavedSessions searches by "key-". With key K and process
  // 4242 the name is K-day-time-4242; the process id keeps apart two copies started in the same
  // second.
  const QString folder =
      QDir(UnsavedFolder(where))
          .filePath(QStringLiteral("%1-%2-%3")
                        .arg(FileLocations::FolderKey(where.programDir),
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")))
                        .arg(::getpid()));
  if (!QDir().mkpath(folder)) return nullptr;
  std::unique_ptr<UnsavedSession> session(new UnsavedSession(folder));
  QDir dir(folder);
  if (!SaveFileWithFallback(folder, QString(), kBaseTape, loaded.tapeText) ||
      !SaveFileWithFallback(folder, QString(), kBaseRegisters, loaded.registerListText) ||
      !SaveStateFiles(loaded, session->places_)) {
    // A folder left with its base tape would count as a session to merge, so a half-written one
    // goes.
    dir.removeRecursively();
    return nullptr;
  }
  return session;
}

void UnsavedSession::Keep() {
  const QDir dir(folder());
  // Call only after the state files are saved: without its base the session can no longer be
  // merged.
  QFile::remove(dir.filePath(kBaseTape));
  QFile::remove(dir.filePath(kBaseRegisters));
}

void UnsavedSession::Remove() {
  QDir dir(folder());
  dir.removeRecursively();
}

void MergeUnsavedSessions(const FileLocations& where) {
  // An empty path would make QDir look in the current folder.
  if (where.userDir.isEmpty()) return;
  const QDir unsaved(UnsavedFolder(where));
  const QString prefix = FileLocations::FolderKey(where.programDir) + u'-';
  // The time in the name has a fixed width, so sorting by name merges sessions in the order of
  // their start times.
  for (const QString& name : unsaved.entryList({prefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString folder = unsaved.filePath(name);
    // Kept at a clean end: the user's to take.
    if (!QFile::exists(QDir(folder).filePath(kBaseTape))) continue;
    const FileLocations session = PlacesIn(folder);
    SaveLock lock(session);
    if (!lock.held() || lock.folder().isEmpty()) continue;  // its copy still runs
    // Before the reads below, so that they see the replayed changes.
    RecoverJournal(session);
    try {
      const auto base = ReadWholeFile(QDir(folder).filePath(kBaseTape));
      const auto baseRegisters = ReadWholeFile(QDir(folder).filePath(kBaseRegisters));
      const auto tape = ReadStateFile(StateFile::Tape, session);
      const auto registers = ReadStateFile(StateFile::RegisterList, session);
      // Read again for each session: the second one merges into what the first one's merge saved.
      const auto filesTape = ReadStateFile(StateFile::Tape, where);
      const auto filesRegisters = ReadStateFile(StateFile::RegisterList, where);
      if (!base || !baseRegisters) continue;
      const std::string mergedTape = JoinLinesCrLf(
          MergeLines(SplitLines(*base), SplitLines(tape.value_or("")), SplitLines(filesTape.value_or(""))));
      const std::string mergedRegisters = JoinLinesCrLf(MergeRegisterLines(
          SplitLines(*baseRegisters), SplitLines(registers.value_or("")), SplitLines(filesRegisters.value_or(""))));
      // The folder goes only when both saves succeed, and while its lock is still held.
      if (SaveStateFile(StateFile::Tape, mergedTape, where) &&
          SaveStateFile(StateFile::RegisterList, mergedRegisters, where))
        QDir(folder).removeRecursively();
    } catch (const FileError&) {
      // A file that cannot be read: the session stays for a later start.
    }
  }
}

}  // namespace ovalith
