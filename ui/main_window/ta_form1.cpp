// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/ta_form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <exception>

#include "persistence/form_settings.h"
#include "core/text_lines.h"
#include "persistence/state_files.h"
#include "ui/main_window/keyboard_map.h"
#include "ui/controls/tape_view.h"
#include "ui/platform/windows1252.h"

// The pictures live in the window library; a static library needs this call
// so that the linker keeps them.
static void InitPictures() { Q_INIT_RESOURCE(resources); }

TAForm1::TAForm1(QWidget* parent) : TAForm1(ovalith::FileLocations::ForRunningProgram(), parent) {}

TAForm1::TAForm1(const ovalith::FileLocations& where, QWidget* parent) : QWidget(parent), where_(where) {
  InitPictures();
  Init();
}

void TAForm1::Init() {
  setObjectName(QStringLiteral("AForm1"));
  calc_.SetDivisionByZeroBox([this] { ShowDivisionByZero(); });
  // Another copy that uses the same folders keeps its files: this one then
  // runs without saving and says so. The locks are taken while the
  // controls are built.
  std::future<std::unique_ptr<ovalith::SaveLock>> lockTaking = ovalith::TakeSaveLockSoon(where_);

  BuildControls();
  WatchMenuHosts();
  BindControls();
  keyboardMap_ = new KeyboardMap(
      this, [this](ovalith::Key k) -> QWidget* { return keys_[static_cast<size_t>(ovalith::Index(k))]; },
      [this] { Dispatch([this] { calc_.KeyboardEnter(); }); });

  saveLock_ = lockTaking.get();
  if (!saveLock_->held()) {
    ShowNotSaving();
    WatchForTakeOver();
  } else
    // A run that did not close cleanly left its journal: its files first.
    ovalith::RecoverJournal(where_);

  // The saved settings go through the calculator as a user's changes would.
  ovalith::FormBounds bounds;
  Dispatch([&] {
    const ovalith::FormSettings settings = ovalith::LoadFormSettings(where_);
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
  bool restored = false;
  Dispatch([&] {
    calc_.FormActivate();
    if (calc_.state().FirstActivation) {
      calc_.RestoreState(ovalith::StateFilesSkippingUnreadable(where_));
      restored = true;
    }
  });
  if (restored) {
    displays_.Memo1->moveCaretToEnd();
    StartJournal();
  }
}

bool TAForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  if (event->type() == QEvent::Paint && !latePartsScheduled_) {
    // Runs once this paint is on the screen.
    latePartsScheduled_ = true;
    QTimer::singleShot(0, this, [this] { BuildLateParts(); });
  }
  return QWidget::event(event);
}

void TAForm1::closeEvent(QCloseEvent* event) {
  // A copy that is not saving takes nothing over once it closes: the box
  // below would otherwise say so of a window that saved after all.
  if (takeOverTimer_) takeOverTimer_->stop();
  FormCloseQuery();
  if (!saveLock_->held() && !closingQuietly_) {
    // Shown once: the close goes on whatever the answer.
    closingQuietly_ = true;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Ovalith"),
                    QStringLiteral("This window was not saving: another Ovalith used the same files."), QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("NotSavingBox"));
    box.exec();
  }
  event->accept();
}

void TAForm1::FormCloseQuery() { SaveStateFilesOnce(); }

void TAForm1::SaveAll() {
  SaveStateFilesOnce();
  SaveFormSettingsOnce();
  DiscardJournalIfSaved();
}

void TAForm1::SaveStateFilesOnce() {
  if (stateSaved_ || !saveLock_->held()) return;
  stateSaved_ = true;
  // Until the first activation has loaded the saved state, the files on
  // disk are newer than the window's blank state: writing would wipe them.
  if (!calc_.state().FirstActivation) stateSaveOk_ = ovalith::SaveStateFiles(calc_.StateToSave(), where_);
}

void TAForm1::SaveFormSettingsOnce() {
  if (settingsSaved_ || !saveLock_->held()) return;
  settingsSaved_ = true;
  ovalith::SaveFormSettings(calc_.ControlsToSave(), Bounds(), where_);
}

ovalith::FormBounds TAForm1::Bounds() const {
  ovalith::FormBounds bounds;
  bounds.top = y();
  bounds.left = x();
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
  // The lock is tried on a second thread, as at the start: it waits for the disk.
  if (!lockTry_.valid()) {
    lockTry_ = ovalith::TakeSaveLockSoon(where_);
    return;
  }
  if (lockTry_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  std::unique_ptr<ovalith::SaveLock> lock = lockTry_.get();
  if (lock->held()) TakeOverSaving(std::move(lock));
}

void TAForm1::TakeOverSaving(std::unique_ptr<ovalith::SaveLock> lock) {
  takeOverTimer_->stop();
  saveLock_ = std::move(lock);
  // A copy that ended without its clean close left its journal: its files first.
  ovalith::RecoverJournal(where_);
  Dispatch([this] { calc_.TakeOverTape(ovalith::StateFilesSkippingUnreadable(where_)); });
  displays_.Memo1->moveCaretToEnd();
  ShowSaving();
  SaveAll();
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
  if (!saveLock_->held()) return;
  journalWanted_ = true;
  calc_.KeepTapeEdits(true);
  OpenJournal();
}

void TAForm1::OpenJournal() {
  journaled_ = JournalStateNow();
  journal_ = ovalith::Journal::Start(where_, journaled_);
}

void TAForm1::RecordToJournal() {
  if (!journalWanted_) return;
  if (!journal_) {
    // A clean save removed it; the session goes on: a new one from the
    // files just saved, with what changed since.
    OpenJournal();
    if (!journal_) return;
  }
  std::vector<ovalith::TapeEdit> edits = calc_.TakeTapeEdits();
  ovalith::JournalState now = JournalStateNow();
  const bool stateChanged = !(now == journaled_);
  if (edits.empty() && !stateChanged) return;
  journal_->Add(std::move(edits), stateChanged ? &now : nullptr);
  if (stateChanged) journaled_ = std::move(now);
  // Kept small: past a few megabytes the files take it all and it starts anew.
  constexpr uint64_t kJournalBytesBeforeSave = 8u << 20;
  if (journal_->size() > kJournalBytesBeforeSave) SaveAll();
}

void TAForm1::DiscardJournalIfSaved() {
  // (A settings file that cannot be read is never saved over; the journal
  // need not wait for it.)
  if (journal_ && stateSaved_ && settingsSaved_ && stateSaveOk_) {
    journal_->Discard();
    journal_.reset();
  }
}
