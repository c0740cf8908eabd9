// SPDX-License-Identifier: GPL-3.0-or-later
#include "saving/saving_session.h"

#include <QFile>

#include <utility>

#include "core/calculator.h"
#include "core/text_lines.h"
#include "persistence/file_error.h"
#include "persistence/unsaved_session.h"

namespace ovalith {

SavingSession::SavingSession(const FileLocations& where) : SavingSession(where, std::make_unique<SaveLock>(where)) {}

SavingSession::SavingSession(const FileLocations& where, std::unique_ptr<SaveLock> lock)
    : where_(where), saveLock_(std::move(lock)) {}

SavingSession::~SavingSession() = default;

void SavingSession::Start(Calculator& calc, FilesKeeperHost host) {
  calc_ = &calc;
  host_ = std::move(host);
  statusCheck_ = std::make_unique<QTimer>();
  statusCheck_->setSingleShot(true);
  statusCheck_->setInterval(250);
  QObject::connect(statusCheck_.get(), &QTimer::timeout, statusCheck_.get(), [this] { ShowStatus(); });

  // Another copy that uses the same files keeps them: this one then runs
  // without saving, says so, and takes them over once they are free.
  if (!saveLock_->held()) {
    calc_->KeepLoadedTape(true);
    WatchForTakeOver();
  } else {
    // A run that did not close cleanly left its journal: its files first.
    recovery_ = RecoverJournal(where_);
    saveFailed_ = recovery_.outcome == Recovery::Outcome::Failed;
    // Copies that ran without saving and were killed: their sessions too.
    if (!saveFailed_) MergeUnsavedSessions(where_);
  }
  ShowStatus();
}

SavingStatus SavingSession::Status() const {
  if (!saveLock_->held()) return SavingStatus::NotSaving;
  if (saveFailed_ || (journal_ && journal_->failing())) return SavingStatus::SavingFails;
  if (journalWanted_ && journalFailed_) return SavingStatus::NoJournal;
  return SavingStatus::Saving;
}

void SavingSession::ShowStatus() {
  if (host_.showStatus) host_.showStatus(Status());
}

WindowPlace SavingSession::RestoreSettings() {
  const FormSettings settings =
      recovery_.outcome == Recovery::Outcome::Failed ? ParseFormSettings(recovery_.settings) : LoadFormSettings(where_);
  calc_->RestoreControls(settings.controls);
  return {settings.bounds.top, settings.bounds.left, settings.bounds.width, settings.bounds.height};
}

void SavingSession::RestoreDecimalPlaces() {
  if (recovery_.outcome == Recovery::Outcome::Failed) {
    calc_->SetDecimalPlaces(recovery_.state.decimalPlaces);
    return;
  }
  // A file that cannot be read leaves the places as they are.
  try {
    if (const auto places = ReadParmFile(where_)) calc_->SetDecimalPlaces(*places);
  } catch (const FileError&) {
  }
}

void SavingSession::RestoreState() { calc_->RestoreState(StateReader()); }

void SavingSession::StateLoaded() {
  // A copy that does not save keeps its session in a folder of its own,
  // journaled there as well.
  if (!saveLock_->held() && !unsavedSession_) {
    unsavedSession_ = UnsavedSession::Begin(where_, calc_->StateToSave());
    if (!unsavedSession_) return;
    SaveFormSettings(calc_->ControlsToSave(), Bounds(), unsavedSession_->places());
  }
  journalWanted_ = true;
  calc_->KeepTapeEdits(true);
  // The journal (its file and its thread) is made at the first change:
  // until then the files hold everything.
  journaled_ = JournalStateNow();
  ShowStatus();
}

void SavingSession::StateChanged() {
  stateSaved_ = false;
  settingsSaved_ = false;
  RecordToJournal();
}

void SavingSession::Moved() {
  settingsSaved_ = false;
  RecordToJournal();
}

FilesKeeper::CloseReport SavingSession::Closing() {
  // A copy that is not saving tries the files once more: free now, it takes
  // them over and saves; otherwise it keeps its session in a folder of its
  // own. Then it takes nothing over any more.
  if (takeOverTimer_) {
    takeOverTimer_->stop();
    if (!saveLock_->held() && !calc_->state().FirstActivation && !(host_.busy && host_.busy())) {
      auto lock = std::make_unique<SaveLock>(where_);
      if (lock->held()) TakeOverSaving(std::move(lock));
    }
  }
  SaveStateFilesOnce();
  ShowStatus();
  SaveFormSettingsOnce();
  KeepUnsavedSession();
  CloseReport report;
  report.status = Status();
  report.journalKeepsIt = journal_ && !journal_->failing();
  report.keptIn = unsavedKeptIn_;
  return report;
}

void SavingSession::SaveAll() {
  KeepUnsavedSession();
  SaveStateFilesOnce();
  SaveFormSettingsOnce();
  DiscardJournalIfSaved();
  ShowStatus();
}

void SavingSession::WindowGone() {
  SaveFormSettingsOnce();
  DiscardJournalIfSaved();
}

void SavingSession::KeepUnsavedSession() {
  if (saveLock_->held() || !unsavedSession_ || !unsavedKeptIn_.isEmpty() || calc_->state().FirstActivation) return;
  const FileLocations& there = unsavedSession_->places();
  if (!SaveStateFiles(calc_->StateToSave(), there)) return;
  SaveFormSettings(calc_->ControlsToSave(), Bounds(), there);
  if (journal_) {
    journal_->Discard();
    journal_.reset();
  }
  unsavedSession_->Keep();
  unsavedKeptIn_ = unsavedSession_->folder();
}

StateFileReader SavingSession::StateReader() const {
  if (recovery_.outcome != Recovery::Outcome::Failed) return StateFilesSkippingUnreadable(where_);
  const SavedState state = recovery_.state;
  return [state](StateFile file) -> std::optional<std::string> {
    return file == StateFile::Tape ? state.tapeText : state.registerListText;
  };
}

void SavingSession::SaveStateFilesOnce() {
  if (stateSaved_ || !saveLock_->held()) return;
  stateSaved_ = true;
  // Until the first activation has loaded the saved state, the files on
  // disk are newer than the window's blank state: writing would wipe them.
  if (calc_->state().FirstActivation) return;
  const FilesMark before = MarkFiles(where_);
  stateSaveOk_ = SaveStateFiles(calc_->StateToSave(), where_);
  saveFailed_ = !stateSaveOk_ || (settingsSaved_ && !settingsSaveOk_);
  FilesMark after = MarkFiles(where_);
  after.tapeHoldsEdits = after.tape != before.tape;
  if (!journal_) {
    // The tape edits that wait for a journal are in the saved tape now.
    if (after.tapeHoldsEdits) calc_->TakeTapeEdits();
  } else if (!stateSaveOk_) {
    // The journal goes on: it notes which files hold its records now.
    journal_->AddMark(after);
  }
}

void SavingSession::SaveFormSettingsOnce() {
  if (settingsSaved_ || !saveLock_->held()) return;
  settingsSaved_ = true;
  settingsSaveOk_ = SaveFormSettings(calc_->ControlsToSave(), Bounds(), where_);
  if (!settingsSaveOk_) saveFailed_ = true;
}

FormBounds SavingSession::Bounds() const {
  const WindowPlace place = host_.place ? host_.place() : WindowPlace{};
  FormBounds bounds;
  bounds.top = place.top;
  bounds.left = place.left;
  bounds.width = place.width;
  bounds.height = place.height;
  return bounds;
}

void SavingSession::WatchForTakeOver() {
  takeOverTimer_ = std::make_unique<QTimer>();
  takeOverTimer_->setInterval(1000);
  QObject::connect(takeOverTimer_.get(), &QTimer::timeout, takeOverTimer_.get(), [this] { TryTakeOver(); });
  takeOverTimer_->start();
}

void SavingSession::TryTakeOver() {
  // Not before this session's tape is loaded, nor inside a command (a box).
  if (calc_->state().FirstActivation || (host_.busy && host_.busy())) return;
  auto lock = std::make_unique<SaveLock>(where_);
  if (lock->held()) TakeOverSaving(std::move(lock));
}

void SavingSession::TakeOverSaving(std::unique_ptr<SaveLock> lock) {
  takeOverTimer_->stop();
  saveLock_ = std::move(lock);
  // A copy that ended without its clean close left its journal: its files first.
  recovery_ = RecoverJournal(where_);
  const StateFileReader reader = StateReader();
  if (host_.dispatch) {
    host_.dispatch([this, reader] { calc_->TakeOverFiles(reader); });
  } else {
    calc_->TakeOverFiles(reader);
    StateChanged();
  }
  calc_->KeepLoadedTape(false);
  if (recovery_.outcome != Recovery::Outcome::Failed) MergeUnsavedSessions(where_);
  SaveAll();
  // This copy's own session is in the files now.
  if (journal_) {
    journal_->Discard();
    journal_.reset();
  }
  if (unsavedSession_ && stateSaveOk_) unsavedSession_->Remove();
  unsavedSession_.reset();
  StateLoaded();
  if (host_.tookOver) host_.tookOver();
}

JournalState SavingSession::JournalStateNow() const {
  JournalState state;
  state.settings = FormSettingsBytes(calc_->ControlsToSave(), Bounds(), {}).value_or(std::string());
  state.registerListText = JoinLinesCrLf(calc_->state().RegisterLines);
  state.decimalPlaces = calc_->state().ChosenPlaces;
  return state;
}

// A journal from the state the files hold (journaled_).
void SavingSession::OpenJournal() {
  // The journal whose replay could not be saved is never replaced: the
  // session goes on after it.
  if (recovery_.outcome == Recovery::Outcome::Failed) {
    journal_ = Journal::Continue(recovery_.path, recovery_.mark, journaled_);
    if (journal_) recovery_.outcome = Recovery::Outcome::Replayed;
  } else {
    journal_ = Journal::Start(saveLock_->held() ? where_ : unsavedSession_->places(), journaled_);
  }
  journalFailed_ = !journal_;
  ShowStatus();
}

void SavingSession::RecordToJournal() {
  if (!journalWanted_) return;
  JournalState now = JournalStateNow();
  const bool stateChanged = !(now == journaled_);
  if (!calc_->state().tape.HasEdits() && !stateChanged) return;
  // Made anew after a clean save removed it. Without one, the tape's edits
  // wait in the calculator until a journal can be made.
  if (!journal_) OpenJournal();
  if (!journal_) return;
  journal_->Add(calc_->TakeTapeEdits(), stateChanged ? &now : nullptr);
  if (stateChanged) journaled_ = std::move(now);
  // The write happens on the journal's thread: the title follows once it
  // has had time to fail or succeed.
  if (!statusCheck_->isActive()) statusCheck_->start();
  // Kept small: past a few megabytes the files take it all and it starts anew.
  constexpr uint64_t kJournalBytesBeforeSave = 8u << 20;
  if (saveLock_->held() && journal_->size() > kJournalBytesBeforeSave) SaveAll();
}

void SavingSession::DiscardJournalIfSaved() {
  if (journal_ && stateSaved_ && settingsSaved_ && stateSaveOk_ && settingsSaveOk_) {
    journal_->Discard();
    journal_.reset();
    // The files hold the state now.
    journaled_ = JournalStateNow();
  } else if (!journal_ && recovery_.outcome == Recovery::Outcome::Failed && stateSaved_ && settingsSaved_ &&
             stateSaveOk_ && settingsSaveOk_) {
    // The replay that failed at the start is in the files now.
    QFile::remove(recovery_.path);
    recovery_.outcome = Recovery::Outcome::Replayed;
  }
}

}  // namespace ovalith
