// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <exception>
#include <utility>

#include "ui/controls/aligned_edit.h"
#include "ui/main_window/internal_errors.h"
#include "ui/main_window/keyboard_map.h"
#include "ui/controls/tape_view.h"
#include "ui/platform/dialog_frame.h"
#include "ui/platform/window_system.h"
#include "ui/platform/windows1252.h"

// The pictures live in the window library; a static library needs this call
// so that the linker keeps them.
static void InitPictures() { Q_INIT_RESOURCE(resources); }

namespace ovalith {

MainWindow::MainWindow(std::unique_ptr<FilesKeeper> keeper, QWidget* parent)
    : QWidget(parent), keeper_(std::move(keeper)) {
  InitPictures();
  Init();
}

void MainWindow::Init() {
  setObjectName(QStringLiteral("AForm1"));
  calc_.SetDivisionByZeroBox([this] { ShowDivisionByZero(); });

  BuildControls();
  WatchMenuHosts();
  BindControls();
  keyboardMap_ = new KeyboardMap(
      this, [this](Key k) -> QWidget* { return keys_[static_cast<size_t>(Index(k))]; },
      [this] { Dispatch([this] { calc_.KeyboardEnter(); }); }, dispatcher_);
  keyboardMap_->KeepKeysOutOf(displays_.entryLine);
  keyboardMap_->KeepKeysOutOf(displays_.companionLine);

  keeper_->Start(calc_, KeeperHost());

  // The saved settings go through the calculator as a user's changes would.
  // Nothing runs yet, so the command runs now and `place` is set after it.
  WindowPlace place;
  Dispatch([&] { place = keeper_->RestoreSettings(); });
  ApplySavedBounds(place.top, place.left);

  WindowCreated();

  // The first showing activates the window both as a window and as the
  // application; each runs the activation handler.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) WindowActivated();
  });
  // The desktop session may end the program without closing the window.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
    closingQuietly_ = true;
    SaveAll();
  });
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { SaveAll(); });
}

MainWindow::~MainWindow() { keeper_->WindowGone(); }

FilesKeeperHost MainWindow::KeeperHost() {
  FilesKeeperHost host;
  host.dispatch = [this](const std::function<void()>& command) { Dispatch(command); };
  host.busy = [this] { return dispatcher_.busy(); };
  host.place = [this] { return Place(); };
  host.showStatus = [this](SavingStatus status) { ShowSavingStatus(status); };
  host.tookOver = [this] { SavingTakenOver(); };
  return host;
}

void MainWindow::SavingTakenOver() {
  displays_.tape->moveCaretToEnd();
  emit savingTakenOver();
}

void MainWindow::Dispatch(const std::function<void(Calculator&)>& command) {
  Dispatch([this, command] { command(calc_); });
}

void MainWindow::Dispatch(const std::function<void()>& handler) {
  // A modal box inside a handler runs a nested event loop; whatever arrives
  // then waits for the handler to finish instead of interleaving with it.
  dispatcher_.Run([this, handler] { RunCommand(handler); });
}

void MainWindow::RunCommand(const std::function<void()>& handler) {
#ifdef NDEBUG
  // A programming error ends a debug build at once; a user's program
  // reports it and goes on, so the session's work can still be saved.
  try {
    Calculator::Run(handler);
  } catch (const std::exception& error) {
    ReportInternalError(error.what());
  }
#else
  Calculator::Run(handler);
#endif
  Refresh();
  keeper_->StateChanged();
}

void MainWindow::WindowCreated() {
  Dispatch([this] {
    calc_.WindowCreated();
    skin_.picture->lower();
    keeper_->RestoreDecimalPlaces();
  });
}

void MainWindow::WindowActivated() {
  if (dispatcher_.busy()) {
    dispatcher_.Defer("activation", [this] { WindowActivated(); });
    return;
  }
  if (std::exchange(firstActivationAtShow_, false)) return;
  // No command runs (checked above): this one runs now, and `restored` is
  // read after it.
  bool restored = false;
  Dispatch([&] {
    calc_.WindowActivated();
    if (calc_.state().FirstActivation) {
      keeper_->RestoreState();
      restored = true;
    }
  });
  if (restored) {
    displays_.tape->moveCaretToEnd();
    keeper_->StateLoaded();
  }
}

bool MainWindow::event(QEvent* event) {
  // The saved state shows from the first frame, also where the window
  // system never activates the window: the first activation's handler runs
  // as the window is first shown, just before it is mapped, and the window
  // system's first activation, where it comes, finds it done.
  if (event->type() == QEvent::Show && calc_.state().FirstActivation) {
    WindowActivated();
    firstActivationAtShow_ = !calc_.state().FirstActivation;
  }
  if (event->type() == QEvent::WindowActivate) WindowActivated();
  if (event->type() == QEvent::Paint && !latePartsScheduled_) {
    // Runs once this paint is on the screen.
    latePartsScheduled_ = true;
    QTimer::singleShot(0, this, [this] { BuildLateParts(); });
  }
  return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The files saved (or the session kept elsewhere) first; a close that
  // could not save says so.
  const FilesKeeper::CloseReport report = keeper_->Closing();
  const SavingStatus status = report.status;
  if ((status == SavingStatus::NotSaving || status == SavingStatus::SavingFails) && !closingQuietly_) {
    // Shown once: the close goes on whatever the answer.
    closingQuietly_ = true;
    const QString notSaving =
        QStringLiteral("This window was not saving: another Ovalith, or another program, held the same files.");
    const QString text =
        status == SavingStatus::NotSaving
            ? (report.keptIn.isEmpty()
                   ? notSaving + QStringLiteral(" Its session was not kept: there is no per-user folder.")
                   : notSaving + QStringLiteral(" Its tape and registers are kept in ") +
                         QDir::toNativeSeparators(report.keptIn) + u'.')
        : report.journalKeepsIt ? QStringLiteral(
                                      "Ovalith could not save its files. Its journal keeps this "
                                      "session; the next start saves it.")
                                : QStringLiteral("Ovalith could not save its files.");
    const QString name =
        status == SavingStatus::NotSaving ? QStringLiteral("NotSavingBox") : QStringLiteral("SavingFailsBox");
    // Run as a command: keys and activations that come meanwhile wait for it.
    dispatcher_.Run([this, text, name] {
      QMessageBox box(QMessageBox::Information, QStringLiteral("Ovalith"), text, QMessageBox::Ok, this);
      box.setObjectName(name);
      box.exec();
    });
  }
  event->accept();
}

void MainWindow::SaveAll() { keeper_->SaveAll(); }

WindowPlace MainWindow::Place() const {
  // A Wayland client never learns its place, and an X window manager that
  // does not report moves leaves it at 0,0, which the settings file reads as
  // no place at all: the place read at the start is kept.
  const QPoint place = WindowPlaceIsKnown() && pos() != QPoint(0, 0) ? pos() : placeRead_;
  return {place.y(), place.x(), width(), height()};
}

void MainWindow::EndRun() {
  if (dispatcher_.busy()) {
    dispatcher_.Defer("end of the run", [this] { EndRun(); });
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

void MainWindow::ShowDivisionByZero() {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error 0"), QStringLiteral("Division by zero"), QMessageBox::Ok,
                  this);
  box.setObjectName(QStringLiteral("DivisionByZeroBox"));
  FrameAsDialog(box);
  box.exec();
}

}  // namespace ovalith
