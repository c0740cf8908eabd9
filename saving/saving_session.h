// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include <memory>

#include "persistence/file_locations.h"
#include "persistence/form_settings.h"
#include "persistence/journal.h"
#include "persistence/save_lock.h"
#include "persistence/state_files.h"
#include "saving/files_keeper.h"

namespace ovalith {

class UnsavedSession;

// The files of one window's session: the lock on their folders, the state
// files and settings saved once per change, the journal of what changed
// since, its recovery at the start, the sessions of copies that could not
// save, and the watch for the files coming free.
class SavingSession : public FilesKeeper {
 public:
  // Takes the files' lock now.
  explicit SavingSession(const FileLocations& where);
  // With the files' lock already tried (held or not) by the program's start.
  SavingSession(const FileLocations& where, std::unique_ptr<SaveLock> lock);
  ~SavingSession() override;

  void Start(Calculator& calc, FilesKeeperHost host) override;
  bool Saving() const override { return saveLock_->held(); }
  SavingStatus Status() const;

  WindowPlace RestoreSettings() override;
  void RestoreDecimalPlaces() override;
  void RestoreState() override;
  void StateLoaded() override;
  void StateChanged() override;
  void Moved() override;
  CloseReport Closing() override;
  void SaveAll() override;
  void WindowGone() override;

 private:
  void ShowStatus();
  // While another copy holds the files, this one tries their lock every
  // second; once it gets it, it takes over the files: the other copy's
  // saved tape followed by this session's lines, then saves and journals
  // as the first copy did.
  void WatchForTakeOver();
  void TryTakeOver();
  void TakeOverSaving(std::unique_ptr<SaveLock> lock);
  // A copy that never got the files keeps its session, when it ends, in a
  // folder of its own under the per-user folder ("unsaved/...").
  void KeepUnsavedSession();
  // The files' state, from the journal's replay where it could not be saved.
  StateFileReader StateReader() const;
  void SaveStateFilesOnce();
  void SaveFormSettingsOnce();
  FormBounds Bounds() const;

  // The session's journal: started once the saved state is loaded, it gets
  // what each event changed; a clean save of every file removes it.
  void OpenJournal();
  void RecordToJournal();
  void DiscardJournalIfSaved();
  JournalState JournalStateNow() const;

  FileLocations where_;
  Calculator* calc_ = nullptr;
  FilesKeeperHost host_;
  // Taken before the saved state is read; without it this run saves nothing.
  std::unique_ptr<SaveLock> saveLock_;
  std::unique_ptr<QTimer> takeOverTimer_;
  // What the start made of the journal left for the files: after a replay
  // that could not be saved, the session starts from its result and goes on
  // in that journal.
  Recovery recovery_;
  std::unique_ptr<Journal> journal_;
  // The small state as the journal last got it.
  JournalState journaled_;
  bool journalWanted_ = false;
  // The journal could not be made (its folder, a file at its path).
  bool journalFailed_ = false;
  bool stateSaveOk_ = false;
  bool settingsSaveOk_ = false;
  // A save of this session failed, and no later one succeeded.
  bool saveFailed_ = false;
  // The journal writes on its own thread: the status is looked at again
  // once it has had time to fail or succeed.
  std::unique_ptr<QTimer> statusCheck_;
  // The session of a copy that does not save, and where it was kept at the end.
  std::unique_ptr<UnsavedSession> unsavedSession_;
  QString unsavedKeptIn_;
  // Saved once for the current state: each change clears them.
  bool stateSaved_ = false;
  bool settingsSaved_ = false;
};

}  // namespace ovalith
