// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <malloc.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <cstring>

#include "app/absent_session_bus.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/font_config_preload.h"
#include "app/running_copy.h"
#include "app/session_bus_preconnect.h"
#include "app/startup_notice.h"
#include "ui/main_window/main_window.h"
#include "app/termination_signals.h"
#include "persistence/save_lock.h"
#include "saving/saving_session.h"

namespace {

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// --help and --version: the text on stdout, 0 once it is all written; 1 and a
// message when it cannot be (a full disk, /dev/full, a closed stdout).
int PrintAndExit(const QString& text) {
  Print(stdout, text);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int error = errno;
  Print(stderr, QStringLiteral("ovalith: write error: %1\n").arg(QString::fromLocal8Bit(std::strerror(error))));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ovalith;
  // A write to a pipe nobody reads any more (stderr of a finished log
  // reader) and a write past the file-size limit then fail with EPIPE and
  // EFBIG instead of ending the program: its messages are dropped, and a
  // save that does not fit fails and keeps the old file whole.
  std::signal(SIGPIPE, SIG_IGN);
  // One malloc arena for every thread: the program's few threads hardly
  // allocate, and an arena each costs resident memory.
  mallopt(M_ARENA_MAX, 1);
  std::signal(SIGXFSZ, SIG_IGN);

  // Set before anything reads them: the name also names the per-user data folder.
  QCoreApplication::setApplicationName(QStringLiteral("Ovalith"));
  QCoreApplication::setApplicationVersion(QStringLiteral(OVALITH_VERSION));

  const CommandLine commandLine(argc, argv);
  if (const QString error = commandLine.errorText(); !error.isEmpty()) {
    Print(stderr, error);
    return 2;
  }
  if (commandLine.helpRequested()) return PrintAndExit(commandLine.helpText());
  if (commandLine.versionRequested()) return PrintAndExit(CommandLine::versionText());
  if (commandLine.userFolderRequested() && !EnterUserFolder())
    Print(stderr, QStringLiteral("ovalith: cannot use the per-user data folder; staying in the current folder\n"));

  // Read before the toolkit starts: it takes the launcher's token out of the
  // environment for its own first window.
  const QByteArray startToken = running_copy::ActivationTokenOfThisStart();
  const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");

  // Before any thread starts: this sets an environment variable.
  NameAbsentSessionBus();
  FontConfigPreload fontConfig;
  DisplayCheck displayCheck(argc, argv);
  QApplication app(argc, argv);
  displayCheck.passed();
  fontConfig.wait();
  // The window carries the desktop entry's id (the Wayland app id), so a
  // desktop groups it with its menu entry and shows the entry's icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(OVALITH_APP_ID));

  // One window per set of files. The copy that takes the files' lock listens
  // at once, so a later start always reaches it; a later start whose files
  // are locked asks the copy that holds them to come forward and ends. Only
  // when that copy does not answer within 2 s (stopped, hung) does this one
  // open a window, which does not save until the files are free.
  const ovalith::FileLocations where = ovalith::FileLocations::ForRunningProgram();
  running_copy::Listener listener(running_copy::SocketName(where));
  auto lock = std::make_unique<ovalith::SaveLock>(where);
  if (lock->held()) {
    listener.Listen();
  } else {
    const QDeadlineTimer deadline(2000);
    for (;;) {
      const auto answer = running_copy::AskToComeForward(listener.name(), startToken, deadline.remainingTime());
      if (answer == running_copy::Answer::Raised) {
        CompleteStartupNotice(startupId);
        return 0;
      }
      if (answer == running_copy::Answer::Silent || deadline.hasExpired()) break;
      // Nobody listens yet: the holder is between its lock and its socket,
      // or has just ended and its lock is free now.
      lock = std::make_unique<ovalith::SaveLock>(where);
      if (lock->held()) {
        listener.Listen();
        break;
      }
      QThread::msleep(20);
    }
  }

  // This copy opens a window: the session bus is connected to meanwhile.
  SessionBusPreconnect sessionBus;
  MainWindow window(std::make_unique<ovalith::SavingSession>(where, std::move(lock)));
  // A copy that starts without saving listens once it takes the files over.
  QObject::connect(&window, &MainWindow::savingTakenOver, &listener, &running_copy::Listener::Listen);
  QObject::connect(&listener, &running_copy::Listener::comeForward, &window, &MainWindow::BringForward);
  TerminationSignals endSignals;
  QObject::connect(&endSignals, &TerminationSignals::requested, &window, &MainWindow::EndRun);

  window.show();
  // Showing activates the window, also where no window manager does it.
  window.activateWindow();
  return app.exec();
}
