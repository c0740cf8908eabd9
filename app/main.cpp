// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/font_config_preload.h"
#include "app/running_copy.h"
#include "ui/main_window/ta_form1.h"
#include "app/termination_signals.h"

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
  // A write to a pipe nobody reads any more (stderr of a finished log
  // reader) and a write past the file-size limit then fail with EPIPE and
  // EFBIG instead of ending the program: its messages are dropped, and a
  // save that does not fit fails and keeps the old file whole.
  std::signal(SIGPIPE, SIG_IGN);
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

  FontConfigPreload fontConfig;
  DisplayCheck displayCheck(argc, argv);
  QApplication app(argc, argv);
  displayCheck.passed();
  fontConfig.wait();
  // The window carries the desktop entry's id (the Wayland app id), so a
  // desktop groups it with its menu entry and shows the entry's icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(OVALITH_APP_ID));

  // A copy already running on the same folders brings its window forward
  // instead: this one ends before it builds a window. One that does not
  // answer within 2 s (stopped, hung) leaves this one running without saving.
  const ovalith::FileLocations where = ovalith::FileLocations::ForRunningProgram();
  const QString socketPath = running_copy::SocketPath(where);
  if (running_copy::AskToComeForward(socketPath, 2000) == running_copy::Answer::Raised) return 0;

  TAForm1 window(where);
  // The saving copy answers later starts; it listens once the first frame
  // is painted, so the frame does not wait for it.
  // A copy that starts without saving listens once it takes the files over.
  running_copy::Listener listener(socketPath);
  QObject::connect(&window, &TAForm1::latePartsBuilt, &listener, [&] {
    if (window.Saving()) listener.Listen();
  });
  QObject::connect(&window, &TAForm1::savingTakenOver, &listener, &running_copy::Listener::Listen);
  QObject::connect(&listener, &running_copy::Listener::comeForward, &window, &TAForm1::BringForward);
  TerminationSignals endSignals;
  QObject::connect(&endSignals, &TerminationSignals::requested, &window, &TAForm1::EndRun);

  window.show();
  // Showing activates the window, also where no window manager does it.
  window.activateWindow();
  return app.exec();
}
