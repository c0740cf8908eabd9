// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace ovalith {

namespace {

QStringList Arguments(int argc, char** argv) {
  QStringList list;
  for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
  return list;
}

// The options QGuiApplication and QApplication take out of the command line
// themselves, with a value and without one (Qt 6.4). They are accepted here,
// hidden from the help, so that only what neither side knows is an error.
const char kToolkitOptionsWithValue[] =
    "platform platformpluginpath platformtheme plugin qwindowgeometry geometry qwindowtitle title qwindowicon icon "
    "display style stylesheet session name visual qmljsdebugger";
const char kToolkitFlags[] = "reverse widgetcount nograb dograb sync testability";

QCommandLineOption HiddenOption(const QString& name, bool takesValue) {
  QCommandLineOption option(name);
  if (takesValue) option.setValueName(QStringLiteral("value"));
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

// The argument as the user typed it that names `unknown` (an option name
// without its dashes or value), for the error message.
QString TypedArgument(const QStringList& arguments, const QString& unknown) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--")) break;
    if (!argument.startsWith(u'-') || argument.size() < 2) continue;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.section(u'=', 0, 0);
    if (name == unknown) return argument;
  }
  return QStringLiteral("-") + unknown;
}

// Qt takes a value after '=' only for -style, -stylesheet and -qmljsdebugger;
// any other of its options written so ("--platform=offscreen") would be
// accepted here and then ignored by Qt. Its message, or empty.
QString ValueQtWouldIgnore(const QStringList& arguments) {
  const QStringList withValue = QString::fromLatin1(kToolkitOptionsWithValue).split(u' ');
  const QStringList takesEquals = {QStringLiteral("style"), QStringLiteral("stylesheet"),
                                   QStringLiteral("qmljsdebugger")};
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--")) break;
    if (!argument.startsWith(u'-') || argument.size() < 2) continue;
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1).section(u'=', 0, 0);
    if (!argument.contains(u'=')) {
      if (withValue.contains(name)) ++i;  // its value, whatever it looks like
      continue;
    }
    if (withValue.contains(name) && !takesEquals.contains(name))
      return QStringLiteral("unknown option '%1' (Qt takes its value as the next argument)").arg(argument);
  }
  return {};
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv)
    : help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and exits.")),
      version_({QStringLiteral("v"), QStringLiteral("version")},
               QStringLiteral("Shows the version, the copyright and the licence, and exits.")),
      userFolder_(QStringLiteral("user-folder"),
                  QStringLiteral("Runs in the per-user data folder ($XDG_DATA_HOME/Ovalith, by default "
                                 "~/.local/share/Ovalith, created if missing), so that a copy of the program "
                                 "in a folder of your own keeps parm.hxx there too and not in the folder it "
                                 "was started from. The menu entry starts the program this way.")) {
  parser_.setApplicationDescription(
      QStringLiteral("Ovalith, a reverse Polish calculator for programmers.\n"
                     "Installed (in /usr, /bin, /sbin or /opt), it keeps tape.hxx, memory.hxx,\n"
                     "Ovalith.ini and parm.hxx in the per-user data folder ~/.local/share/Ovalith,\n"
                     "whichever folder it is started from. A copy in a folder of your own keeps the\n"
                     "first three beside itself and parm.hxx in the current folder.\n"
                     "Qt's own options (-platform, -display, -style, ...) are passed to Qt.\n"
                     "See ovalith(1)."));
  // Qt's own single-dash options (-reverse, -style, ...) must not read as a
  // bundle of short options such as -v.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser_.addOption(help_);
  parser_.addOption(version_);
  parser_.addOption(userFolder_);
  for (const QString& name : QString::fromLatin1(kToolkitOptionsWithValue).split(u' '))
    toolkit_ << HiddenOption(name, true);
  for (const QString& name : QString::fromLatin1(kToolkitFlags).split(u' ')) toolkit_ << HiddenOption(name, false);
  parser_.addOptions(toolkit_);
  const QStringList arguments = Arguments(argc, argv);
  if (parser_.parse(arguments)) {
    error_ = ValueQtWouldIgnore(arguments);
    return;
  }
  const QStringList unknown = parser_.unknownOptionNames();
  if (!unknown.isEmpty()) {
    error_ = QStringLiteral("unknown option '%1'").arg(TypedArgument(arguments, unknown.first()));
  } else {
    // "Missing value after '-platform'.", "Unexpected value after '--help=x'."
    error_ = parser_.errorText();
    if (error_.endsWith(u'.')) error_.chop(1);
    if (!error_.isEmpty()) error_[0] = error_[0].toLower();
  }
}

QString CommandLine::errorText() const {
  if (error_.isEmpty()) return {};
  return QStringLiteral("ovalith: %1\nTry 'ovalith --help' for more information.\n").arg(error_);
}

bool CommandLine::helpRequested() const { return parser_.isSet(help_); }

bool CommandLine::versionRequested() const { return parser_.isSet(version_); }

bool CommandLine::userFolderRequested() const { return parser_.isSet(userFolder_); }

QString CommandLine::helpText() const {
  // Without an application object the parser cannot name the executable.
  QString text = parser_.helpText();
  text.replace(QStringLiteral("<executable_name>"), QStringLiteral("ovalith"));
  return text;
}

QString CommandLine::versionText() {
  return QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
         QStringLiteral(
             "\nCopyright (C) 2026 The Ovalith developers\n"
             "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n");
}

bool EnterUserFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return false;
  return QDir().mkpath(folder) && QDir::setCurrent(folder);
}

}  // namespace ovalith
