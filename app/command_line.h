#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

// The few options the program knows. Every other argument is ignored, as it
// always was; the toolkit still takes its own (-platform, -display, ...).
class CommandLine {
 public:
  CommandLine(int argc, char** argv);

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
};

// Makes the per-user data folder the current directory, creating it when
// missing, so files kept in the current directory ("parm.hxx") land there.
// False, with the current directory unchanged, when the folder has no
// absolute path or cannot be made.
bool EnterUserFolder();
