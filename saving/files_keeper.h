// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace ovalith {

class Calculator;

// What the title says of saving: the files saved and the journal kept, or
// why not.
enum class SavingStatus { Saving, NotSaving, SavingFails, NoJournal };

// The window's place and size, as the settings file keeps them.
struct WindowPlace {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
};

// What the keeper of the files asks of the window that shows the calculator.
struct FilesKeeperHost {
  // Runs a command as one event of the window: refreshed and recorded after.
  std::function<void(const std::function<void()>&)> dispatch;
  // A command is running (a modal box waits inside it).
  std::function<bool()> busy;
  std::function<WindowPlace()> place;
  std::function<void(SavingStatus)> showStatus;
  // This copy saves now: the copy that held its files has ended.
  std::function<void()> tookOver;
};

// What the window tells whoever keeps the calculator's files (its state
// files, settings and journal), and the little it asks back. The window
// knows nothing of files: it forwards its start, each change and its close.
class FilesKeeper {
 public:
  virtual ~FilesKeeper() = default;

  // At the window's start, before anything is restored; the status goes to
  // host.showStatus from here on.
  virtual void Start(Calculator& calc, FilesKeeperHost host) = 0;
  // False when another copy holds the files' folders: this one saves nothing.
  virtual bool Saving() const = 0;

  // Inside the start's command: the saved settings go to the calculator;
  // returns the saved place (0,0: none).
  virtual WindowPlace RestoreSettings() = 0;
  // Inside the start's command: the saved decimal places.
  virtual void RestoreDecimalPlaces() = 0;
  // Inside the first activation's command: the saved tape and registers.
  virtual void RestoreState() = 0;
  // After the first activation's command: the session's journal starts.
  virtual void StateLoaded() = 0;

  // After each command: the state may have changed.
  virtual void StateChanged() = 0;
  // The window moved: only the settings changed.
  virtual void Moved() = 0;

  // What a close has to say of saving.
  struct CloseReport {
    SavingStatus status = SavingStatus::Saving;
    // The journal keeps the session for the next start.
    bool journalKeepsIt = false;
    // Where a copy that did not save kept its session (empty: nowhere).
    QString keptIn;
  };
  // The window closes: the last try to take the files over, then the saves.
  virtual CloseReport Closing() = 0;
  // Saves the state files and the settings once for the current state.
  virtual void SaveAll() = 0;
  // The window goes: its settings saved once, the journal gone if all is saved.
  virtual void WindowGone() = 0;
};

}  // namespace ovalith
