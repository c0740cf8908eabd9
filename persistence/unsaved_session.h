// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <string>

#include "core/saved_state.h"
#include "persistence/file_locations.h"
#include "persistence/save_lock.h"

namespace ovalith {

// A copy that runs without saving (another copy holds the files) keeps its
// session in a folder of its own, "unsaved/<folder key>-<time>-<pid>" in the
// per-user folder: the tape and register list as it loaded them
// ("base.tape.hxx", "base.memory.hxx"), its own files and its journal. It
// holds that folder's lock while it runs, so a kill loses nothing: the next
// copy that saves the files merges the session into them.
class UnsavedSession {
 public:
  // A new folder for a session on the files of `where` that loaded `loaded`;
  // nothing without a per-user folder or when it cannot be written.
  static std::unique_ptr<UnsavedSession> Begin(const FileLocations& where, const SavedState& loaded);

  // The session's own places: its files and its journal lie in its folder.
  const FileLocations& places() const { return places_; }
  const QString& folder() const { return places_.programDir; }

  // The folder's files hold the whole session now (a clean end): it stays
  // for the user, and no later start merges it.
  void Keep();
  // The session is in the files: its folder goes.
  void Remove();

 private:
  explicit UnsavedSession(const QString& folder);

  FileLocations places_;
  SaveLock lock_;
};

// The sessions of copies that ran without saving and ended without their
// clean end: each one's journal is replayed into its folder, its tape and
// register list are merged three ways with the files' own against what it
// loaded, and its folder goes. A folder whose copy still runs is left alone.
void MergeUnsavedSessions(const FileLocations& where);

}  // namespace ovalith
