// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/ta_form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "persistence/form_settings.h"
#include "core/text_lines.h"
#include "persistence/state_files.h"
#include "persistence/unsaved_session.h"
#include "ui/controls/aligned_edit.h"
#include "ui/main_window/keyboard_map.h"
#include "ui/controls/tape_view.h"
#include "ui/platform/dialog_frame.h"
#include "ui/platform/window_system.h"
#include "ui/platform/windows1252.h"

// The pictures live in the window library; a static library needs this call
// so that the linker keeps them.
static void InitPictures() { Q_INIT_RESOURCE(resources); }

TAForm1::TAForm1(QWidget* parent) : TAForm1(ovalith::FileLocations::ForRunningProgram(), parent) {}

TAForm1::TAForm1(const ovalith::FileLocations& where, QWidget* parent)
    : TAForm1(where, std::make_unique<ovalith::SaveLock>(where), parent) {}

TAForm1::TAForm1(const ovalith::FileLocations& where, std::unique_ptr<ovalith::SaveLock> lock, QWidget* parent)
    : QWidget(parent), where_(where), saveLock_(std::move(lock)) {
  InitPictures();
  Init();
}

void TAForm1::Init() {
  setObjectName(QStringLiteral("AForm1"));
  calc_.SetDivisionByZeroBox([this] { ShowDivisionByZero(); });

  BuildControls();
  WatchMenuHosts();
  BindControls();
  keyboardMap_ = new KeyboardMap(
      this, [this](ovalith::Key k) -> QWidget* { return keys_[static_cast<size_t>(ovalith::Index(k))]; },
      [this] { Dispatch([this] { calc_.KeyboardEnter(); }); });
  keyboardMap_->KeepKeysOutOf(displays_.EditX);
  keyboardMap_->KeepKeysOutOf(displays_.umEdit1);

  // Another copy that uses the same files keeps them: this one then runs
  // without saving, says so, and takes them over once they are free.
  if (!saveLock_->held()) {
    calc_.KeepLoadedTape(true);
    WatchForTakeOver();
  } else {
    // A run that did not close cleanly left its journal: its files first.
    recovery_ = ovalith::RecoverJournal(where_);
    saveFailed_ = recovery_.outcome == ovalith::Recovery::Outcome::Failed;
    // Copies that ran without saving and were killed: their sessions too.
    if (!saveFailed_) ovalith::MergeUnsavedSessions(where_);
  }
  ShowSavingStatus();

  // The saved settings go through the calculator as a user's changes would.
  ovalith::FormBounds bounds;
  Dispatch([&] {
    const ovalith::FormSettings settings = recovery_.outcome == ovalith::Recovery::Outcome::Failed
                                               ? ovalith::ParseFormSettings(recovery_.settings)
                                               : ovalith::LoadFormSettings(where_);
    bounds = settings.bounds;
    calc_.RestoreControls(settings.controls);
  });
  ApplySavedBounds(bounds.top, bounds.left);

  FormCreate();

  // The first showing activates the window both as a window and as the
  // application; each runs the activation handler.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) FormActivate();
  });
  // The desktop session may end the program without closing the window.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
    closingQuietly_ = true;
    SaveAll();
  });
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { SaveAll(); });
}

TAForm1::~TAForm1() {
  SaveFormSettingsOnce();
  DiscardJournalIfSaved();
}

void TAForm1::Dispatch(const std::function<void(ovalith::Calculator&)>& command) {
  Dispatch([&] { command(calc_); });
}

void TAForm1::Dispatch(const std::function<void()>& handler) {
  // A modal box inside a handler runs a nested event loop; whatever arrives
  // then waits for the handler to finish instead of interleaving with it.
  const bool outermost = !dispatching_;
  dispatching_ = true;
#ifdef NDEBUG
  // A programming error ends a debug build at once; a user's program
  // reports it and goes on, so the session's work can still be saved.
  try {
    ovalith::Calculator::Run(handler);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ovalith: internal error: %s\n", error.what());
  }
#else
  ovalith::Calculator::Run(handler);
#endif
  Refresh();
  stateSaved_ = false;
  settingsSaved_ = false;
  RecordToJournal();
  if (!outermost) return;
  dispatching_ = false;
  if (activationPending_) {
    activationPending_ = false;
    FormActivate();
  }
  if (endRunPending_) {
    endRunPending_ = false;
    EndRun();
  }
}

void TAForm1::FormCreate() {
  Dispatch([this] {
    calc_.FormCreate();
    skin_.Image1->lower();
    if (recovery_.outcome == ovalith::Recovery::Outcome::Failed) {
      calc_.SetSpinValue(recovery_.state.decimalPlaces);
      return;
    }
    // A file that cannot be read leaves the places as they are.
    try {
      if (const auto places = ovalith::ReadParmFile(where_)) calc_.SetSpinValue(*places);
    } catch (const ovalith::FileError&) {
    }
  });
}

void TAForm1::FormActivate() {
  if (dispatching_) {
    activationPending_ = true;
    return;
  }
  if (std::exchange(firstActivationAtShow_, false)) return;
  bool restored = false;
  Dispatch([&] {
    calc_.FormActivate();
    if (calc_.state().FirstActivation) {
      calc_.RestoreState(StateReader());
      restored = true;
    }
  });
  if (restored) {
    displays_.Memo1->moveCaretToEnd();
    StartJournal();
  }
}

bool TAForm1::event(QEvent* event) {
  // The saved state shows from the first frame, also where the window
  // system never activates the window: the first activation's handler runs
  // as the window is first shown, just before it is mapped, and the window
  // system's first activation, where it comes, finds it done.
  if (event->type() == QEvent::Show && calc_.state().FirstActivation) {
    FormActivate();
    firstActivationAtShow_ = !calc_.state().FirstActivation;
  }
  if (event->type() == QEvent::WindowActivate) FormActivate();
  if (event->type() == QEvent::Paint && !latePartsScheduled_) {
    // Runs once this paint is on the screen.
    latePartsScheduled_ = true;
    QTimer::singleShot(0, this, [this] { BuildLateParts(); });
  }
  return QWidget::event(event);
}

void TAForm1::closeEvent(QCloseEvent* event) {
  // A copy that is not saving tries the files once more: free now, it takes
  // them over and saves; otherwise it keeps its session in a folder of its
  // own. Then it takes nothing over any more.
  if (takeOverTimer_) {
    takeOverTimer_->stop();
    if (!saveLock_->held() && !calc_.state().FirstActivation && !dispatching_) {
      auto lock = std::make_unique<ovalith::SaveLock>(where_);
      if (lock->held()) TakeOverSaving(std::move(lock));
    }
  }
  FormCloseQuery();
  SaveFormSettingsOnce();
  KeepUnsavedSession();
  const SavingStatus status = CurrentSavingStatus();
  if ((status == SavingStatus::NotSaving || status == SavingStatus::SavingFails) && !closingQuietly_) {
    // Shown once: the close goes on whatever the answer.
    closingQuietly_ = true;
    const bool journalKeepsIt = journal_ && !journal_->failing();
    const QString notSaving =
        QStringLiteral("This window was not saving: another Ovalith, or another program, held the same files.");
    QMessageBox box(QMessageBox::Information, QStringLiteral("Ovalith"),
                    status == SavingStatus::NotSaving
                        ? (unsavedKeptIn_.isEmpty()
                               ? notSaving + QStringLiteral(" Its session was not kept: there is no per-user folder.")
                               : notSaving + QStringLiteral(" Its tape and registers are kept in ") +
                                     QDir::toNativeSeparators(unsavedKeptIn_) + u'.')
                    : journalKeepsIt ? QStringLiteral("Ovalith could not save its files. Its journal keeps this "
                                                      "session; the next start saves it.")
                                     : QStringLiteral("Ovalith could not save its files."),
                    QMessageBox::Ok, this);
    box.setObjectName(status == SavingStatus::NotSaving ? QStringLiteral("NotSavingBox")
                                                        : QStringLiteral("SavingFailsBox"));
    box.exec();
  }
  event->accept();
}

void TAForm1::FormCloseQuery() {
  SaveStateFilesOnce();
  ShowSavingStatus();
}

void TAForm1::SaveAll() {
  KeepUnsavedSession();
  SaveStateFilesOnce();
  SaveFormSettingsOnce();
  DiscardJournalIfSaved();
  ShowSavingStatus();
}

void TAForm1::KeepUnsavedSession() {
  if (saveLock_->held() || !unsavedSession_ || !unsavedKeptIn_.isEmpty() || calc_.state().FirstActivation) return;
  const ovalith::FileLocations& there = unsavedSession_->places();
  if (!ovalith::SaveStateFiles(calc_.StateToSave(), there)) return;
  ovalith::SaveFormSettings(calc_.ControlsToSave(), Bounds(), there);
  if (journal_) {
    journal_->Discard();
    journal_.reset();
  }
  unsavedSession_->Keep();
  unsavedKeptIn_ = unsavedSession_->folder();
}

ovalith::StateFileReader TAForm1::StateReader() const {
  if (recovery_.outcome != ovalith::Recovery::Outcome::Failed) return ovalith::StateFilesSkippingUnreadable(where_);
  const ovalith::SavedState state = recovery_.state;
  return [state](ovalith::StateFile file) -> std::optional<std::string> {
    return file == ovalith::StateFile::Tape ? state.tapeText : state.registerListText;
  };
}

void TAForm1::SaveStateFilesOnce() {
  if (stateSaved_ || !saveLock_->held()) return;
  stateSaved_ = true;
  // Until the first activation has loaded the saved state, the files on
  // disk are newer than the window's blank state: writing would wipe them.
  if (calc_.state().FirstActivation) return;
  const ovalith::FilesMark before = ovalith::MarkFiles(where_);
  stateSaveOk_ = ovalith::SaveStateFiles(calc_.StateToSave(), where_);
  saveFailed_ = !stateSaveOk_ || (settingsSaved_ && !settingsSaveOk_);
  ovalith::FilesMark after = ovalith::MarkFiles(where_);
  after.tapeHoldsEdits = after.tape != before.tape;
  if (!journal_) {
    // The tape edits that wait for a journal are in the saved tape now.
    if (after.tapeHoldsEdits) calc_.TakeTapeEdits();
  } else if (!stateSaveOk_) {
    // The journal goes on: it notes which files hold its records now.
    journal_->AddMark(after);
  }
}

void TAForm1::SaveFormSettingsOnce() {
  if (settingsSaved_ || !saveLock_->held()) return;
  settingsSaved_ = true;
  settingsSaveOk_ = ovalith::SaveFormSettings(calc_.ControlsToSave(), Bounds(), where_);
  if (!settingsSaveOk_) saveFailed_ = true;
}

ovalith::FormBounds TAForm1::Bounds() const {
  ovalith::FormBounds bounds;
  // A Wayland client never learns its place, and an X window manager that
  // does not report moves leaves it at 0,0, which the settings file reads as
  // no place at all: the place read at the start is kept.
  const QPoint place = WindowPlaceIsKnown() && pos() != QPoint(0, 0) ? pos() : placeRead_;
  bounds.top = place.y();
  bounds.left = place.x();
  bounds.width = width();
  bounds.height = height();
  return bounds;
}

void TAForm1::EndRun() {
  if (dispatching_) {
    endRunPending_ = true;
    // The handler waits in the division box; closing it lets the handler finish.
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    return;
  }
  closingQuietly_ = true;
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  close();
  // A window hidden to the tray is no visible last window: quit explicitly.
  QCoreApplication::quit();
}

void TAForm1::ShowDivisionByZero() {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error 0"), QStringLiteral("Division by zero"), QMessageBox::Ok,
                  this);
  box.setObjectName(QStringLiteral("DivisionByZeroBox"));
  FrameAsDialog(box);
  box.exec();
}

void TAForm1::WatchForTakeOver() {
  takeOverTimer_ = new QTimer(this);
  takeOverTimer_->setInterval(1000);
  connect(takeOverTimer_, &QTimer::timeout, this, &TAForm1::TryTakeOver);
  takeOverTimer_->start();
}

void TAForm1::TryTakeOver() {
  // Not before this session's tape is loaded, nor inside a handler (a box).
  if (calc_.state().FirstActivation || dispatching_) return;
  auto lock = std::make_unique<ovalith::SaveLock>(where_);
  if (lock->held()) TakeOverSaving(std::move(lock));
}

void TAForm1::TakeOverSaving(std::unique_ptr<ovalith::SaveLock> lock) {
  takeOverTimer_->stop();
  saveLock_ = std::move(lock);
  // A copy that ended without its clean close left its journal: its files first.
  recovery_ = ovalith::RecoverJournal(where_);
  Dispatch([this] { calc_.TakeOverFiles(StateReader()); });
  calc_.KeepLoadedTape(false);
  displays_.Memo1->moveCaretToEnd();
  if (recovery_.outcome != ovalith::Recovery::Outcome::Failed) ovalith::MergeUnsavedSessions(where_);
  SaveAll();
  // This copy's own session is in the files now.
  if (journal_) {
    journal_->Discard();
    journal_.reset();
  }
  if (unsavedSession_ && stateSaveOk_) unsavedSession_->Remove();
  unsavedSession_.reset();
  StartJournal();
  emit savingTakenOver();
}

ovalith::JournalState TAForm1::JournalStateNow() const {
  ovalith::JournalState state;
  state.settings = ovalith::FormSettingsBytes(calc_.ControlsToSave(), Bounds(), {}).value_or(std::string());
  state.registerListText = ovalith::JoinLinesCrLf(calc_.state().MRegsLines);
  state.decimalPlaces = calc_.state().RxSpinEdit1Value;
  return state;
}

void TAForm1::StartJournal() {
  // A copy that does not save keeps its session in a folder of its own,
  // journaled there as well.
  if (!saveLock_->held() && !unsavedSession_) {
    unsavedSession_ = ovalith::UnsavedSession::Begin(where_, calc_.StateToSave());
    if (!unsavedSession_) return;
    ovalith::SaveFormSettings(calc_.ControlsToSave(), Bounds(), unsavedSession_->places());
  }
  journalWanted_ = true;
  calc_.KeepTapeEdits(true);
  // The journal (its file and its thread) is made at the first change:
  // until then the files hold everything.
  journaled_ = JournalStateNow();
  ShowSavingStatus();
}

// A journal from the state the files hold (journaled_).
void TAForm1::OpenJournal() {
  // The journal whose replay could not be saved is never replaced: the
  // session goes on after it.
  if (recovery_.outcome == ovalith::Recovery::Outcome::Failed) {
    journal_ = ovalith::Journal::Continue(recovery_.path, recovery_.mark, journaled_);
    if (journal_) recovery_.outcome = ovalith::Recovery::Outcome::Replayed;
  } else {
    journal_ = ovalith::Journal::Start(saveLock_->held() ? where_ : unsavedSession_->places(), journaled_);
  }
  journalFailed_ = !journal_;
  ShowSavingStatus();
}

void TAForm1::RecordToJournal() {
  if (!journalWanted_) return;
  ovalith::JournalState now = JournalStateNow();
  const bool stateChanged = !(now == journaled_);
  if (!calc_.state().tape.HasEdits() && !stateChanged) return;
  // Made anew after a clean save removed it. Without one, the tape's edits
  // wait in the calculator until a journal can be made.
  if (!journal_) OpenJournal();
  if (!journal_) return;
  journal_->Add(calc_.TakeTapeEdits(), stateChanged ? &now : nullptr);
  if (stateChanged) journaled_ = std::move(now);
  // The write happens on the journal's thread: the title follows once it
  // has had time to fail or succeed.
  if (!statusCheckPending_) {
    statusCheckPending_ = true;
    QTimer::singleShot(250, this, [this] {
      statusCheckPending_ = false;
      ShowSavingStatus();
    });
  }
  // Kept small: past a few megabytes the files take it all and it starts anew.
  constexpr uint64_t kJournalBytesBeforeSave = 8u << 20;
  if (saveLock_->held() && journal_->size() > kJournalBytesBeforeSave) SaveAll();
}

void TAForm1::DiscardJournalIfSaved() {
  if (journal_ && stateSaved_ && settingsSaved_ && stateSaveOk_ && settingsSaveOk_) {
    journal_->Discard();
    journal_.reset();
    // The files hold the state now.
    journaled_ = JournalStateNow();
  } else if (!journal_ && recovery_.outcome == ovalith::Recovery::Outcome::Failed && stateSaved_ && settingsSaved_ &&
             stateSaveOk_ && settingsSaveOk_) {
    // The replay that failed at the start is in the files now.
    QFile::remove(recovery_.path);
    recovery_.outcome = ovalith::Recovery::Outcome::Replayed;
  }
}
