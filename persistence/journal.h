// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/saved_state.h"
#include "persistence/file_locations.h"

namespace ovalith {

// The session's journal: after every key the window adds what changed, and a
// thread of its own appends it to a file and syncs it to the disk. A run that
// ends without its clean close (a crash, a kill, a lost display, a power cut)
// leaves the journal; the next start on the same files, from whatever folder,
// replays it into the four files, exactly as a clean close at the last key
// would have written them. A clean close writes the files and removes it.
//
// There is one journal for each set of files (the folder beside the program),
// in the per-user state folder, or beside the files where there is none. It
// is replayed only when it is the user's own, writable by nobody else, in a
// folder where nobody else can replace it.
//
// The file: a header that names the folder of "parm.hxx" and marks the four
// files as the session found them, then records, each its length, a CRC-32
// and its bytes. Reading stops at the first record that is not whole, so a
// torn end loses only that record. A record is a tape edit (as large as the
// change, not as the tape), the whole of the small state, or a new mark of
// the files after the session saved them.

// Everything a clean close writes besides the tape.
struct JournalState {
  std::string settings;          // the settings file's bytes for the bounds and stored properties
  std::string registerListText;  // "memory.hxx"
  int decimalPlaces = 2;         // "parm.hxx"
  bool operator==(const JournalState&) const = default;
};

// A file as it lies on the disk. A save replaces the file, and the new one
// differs in at least one of these.
struct FileMark {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileMark&) const = default;
};

// The four files as a session found or left them. `tapeHoldsEdits`: the tape
// file holds every tape edit recorded before this mark (a start, or a save of
// the tape); otherwise those edits are still only in the journal.
struct FilesMark {
  FileMark tape, registerList, settings, parm;
  bool tapeHoldsEdits = true;
  bool operator==(const FilesMark&) const = default;
};
FilesMark MarkFiles(const FileLocations& where);

// A journal's whole records, in order; nothing without a whole header.
struct JournalContents {
  std::string programKey;                  // FileLocations::FolderKey of the folder of its files
  std::string currentDir;                  // the folder of "parm.hxx", as the bytes of its path
  FilesMark mark;                          // the last mark: the header's or a later record's
  FilesMark tapeBase;                      // the last mark whose tape holds the edits before it
  std::vector<TapeEdit> tapeEdits;         // the edits after tapeBase
  std::optional<JournalState> firstState;  // the state the session started from
  std::optional<JournalState> state;       // the last one
  size_t wholeSize = 0;                    // the bytes up to the end of the last whole record
  // A journal of an earlier version: it marks only the tape and names no
  // folder for "parm.hxx".
  bool tapeMarkOnly = false;
};
std::optional<JournalContents> ParseJournal(std::string_view bytes);

std::string JournalHeader(const std::string& programKey, const std::string& currentDir, const FilesMark& mark);
std::string JournalRecord(const TapeEdit& edit);
std::string JournalRecord(const JournalState& state);
std::string JournalRecord(const FilesMark& mark);

// Where a new journal of the files in these places goes: beside them
// (".Ovalith.journal") where nobody else can change that folder, else in the
// per-user state folder. A start replays the journals of both places.
QString JournalPath(const FileLocations& where);

// What the start made of the journal left for its files.
struct Recovery {
  enum class Outcome {
    Nothing,   // no journal: the files hold everything
    Replayed,  // written into the files and removed
    Failed,    // could not be written: the journal stays and the session goes on after it
    Refused,   // another user's, another folder's or an unreadable journal, or one in a folder others
               // can change: left alone
  };
  Outcome outcome = Outcome::Nothing;
  // After Failed: what the files should hold, which the session starts from.
  SavedState state;
  std::string settings;
  FilesMark mark;  // the files as the failed replay left them
  QString path;    // the journal that failed
};
Recovery RecoverJournal(const FileLocations& where);

class Journal {
 public:
  // A new journal for a session whose files hold `state` and the tape as it
  // is on disk, in the first of its places that holds no journal. It is
  // written beside its place and put there once its start is on the disk, so
  // a journal left there is never cut short; nothing when no journal can be
  // kept (the title then says so).
  static std::unique_ptr<Journal> Start(const FileLocations& where, const JournalState& state);
  // The journal whose replay failed, continued: cut back to its last whole
  // record, then a mark of the files as the replay left them and `state`.
  static std::unique_ptr<Journal> Continue(const QString& path, const FilesMark& mark, const JournalState& state);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Queues the tape's edits and, where given, the new small state; the
  // writer appends and syncs them at once. Cheap on the caller's thread.
  void Add(std::vector<TapeEdit> edits, const JournalState* state);
  // After a save that did not write every file: the files as they are now.
  void AddMark(const FilesMark& mark);
  // Waits until everything added is written and synced, or a write failed.
  void Flush();
  // Stops the writer and removes the file: the files hold everything now.
  void Discard();
  // Bytes written and queued so far.
  uint64_t size() const;
  // True while the last write failed (a full disk): what is queued waits
  // and goes out, in order, with the next write that succeeds.
  bool failing() const;

 private:
  Journal(QString path, QString tempPath, int fd, uint64_t wholeSize);
  void Write();
  void Queue(std::string records);

  const QString path_;
  // Where a new journal is written until its start is on the disk.
  QString tempPath_;
  int fd_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::string queued_;
  uint64_t size_ = 0;
  // The end of the last whole record on the disk.
  uint64_t written_ = 0;
  uint64_t attempts_ = 0;
  bool failing_ = false;
  // What was queued at the last failure, and whether a flush asks for a retry.
  size_t failed_ = 0;
  bool retry_ = false;
  bool writing_ = false;
  bool stop_ = false;
  std::thread writer_;
};

}  // namespace ovalith
