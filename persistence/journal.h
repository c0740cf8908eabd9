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
// leaves the journal; the next start replays it into the four files, exactly
// as a clean close at the last key would have written them. A clean close
// writes the files and removes the journal.
//
// The file: a header naming the tape file the session started from, then
// records, each its length, a CRC-32 and its bytes. Reading stops at the
// first record that is not whole, so a torn end loses only that record. A
// record is a tape edit (as large as the change, not as the tape) or the
// whole of the small state.

// Everything a clean close writes besides the tape.
struct JournalState {
  std::string settings;          // the settings file's bytes for the bounds and stored properties
  std::string registerListText;  // "memory.hxx"
  int decimalPlaces = 2;         // "parm.hxx"
  bool operator==(const JournalState&) const = default;
};

// The tape file a session started from. A save replaces the file, and the
// new one differs in at least one of these.
struct TapeFileMark {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const TapeFileMark&) const = default;
};
TapeFileMark MarkTapeFile(const FileLocations& where);

// A journal's whole records, in order; nothing without a whole header.
struct JournalContents {
  TapeFileMark base;
  std::vector<TapeEdit> tapeEdits;
  std::optional<JournalState> state;  // the last one
};
std::optional<JournalContents> ParseJournal(std::string_view bytes);

std::string JournalHeader(const TapeFileMark& base);
std::string JournalRecord(const TapeEdit& edit);
std::string JournalRecord(const JournalState& state);

// The journal of the files in these places: in the per-user state folder, or
// beside the program's files where there is none.
QString JournalPath(const FileLocations& where);

// Replays a journal left by a run that did not close cleanly into the files
// and removes it. The tape edits count only while the tape file is still the
// one the session started from (otherwise a save already holds them); the
// small state always does. False when there was nothing to replay or it
// could not be written (the journal then stays for the next start).
bool RecoverJournal(const FileLocations& where);

class Journal {
 public:
  // A new journal for a session whose files hold `state` and the tape as it
  // is on disk; nothing when the file cannot be made.
  static std::unique_ptr<Journal> Start(const FileLocations& where, const JournalState& state);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Queues the tape's edits and, where given, the new small state; the
  // writer appends and syncs them at once. Cheap on the caller's thread.
  void Add(std::vector<TapeEdit> edits, const JournalState* state);
  // Waits until everything added is written and synced.
  void Flush();
  // Stops the writer and removes the file: the files hold everything now.
  void Discard();
  // Bytes written and queued so far.
  uint64_t size() const;

 private:
  Journal(QString path, int fd);
  void Write();

  const QString path_;
  int fd_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::string queued_;
  uint64_t size_ = 0;
  bool writing_ = false;
  bool stop_ = false;
  std::thread writer_;
};

}  // namespace ovalith
