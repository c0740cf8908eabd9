// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace ovalith {

// The few options the program knows, beside the toolkit's own (-platform,
// -display, -style, ...), which are accepted here and left to QApplication.
// Any other option is an error: the program says so and does not start.
class CommandLine {
 public:
  CommandLine(int argc, char** argv);

  // The message for a command line the program does not understand
  // ("ovalith: unknown option '--verison'" and a hint to --help), or empty.
  QString errorText() const;
  bool helpRequested() const;
  bool versionRequested() const;
  bool userFolderRequested() const;

  QString helpText() const;
  static QString versionText();

 private:
  QCommandLineParser parser_;
  QCommandLineOption help_;
  QCommandLineOption version_;
  QCommandLineOption userFolder_;
  QList<QCommandLineOption> toolkit_;
  QString error_;
};

// Makes the per-user data folder the current directory, creating it when
// missing, so files kept in the current directory ("parm.hxx") land there.
// False, with the current directory unchanged, when the folder has no
// absolute path or cannot be made.
bool EnterUserFolder();

}  // namespace ovalith
