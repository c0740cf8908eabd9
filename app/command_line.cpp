#include "app/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace {

QStringList Arguments(int argc, char** argv) {
  QStringList list;
  for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
  return list;
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv)
    : help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and exits.")),
      version_({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the version and exits.")),
      userFolder_(QStringLiteral("user-folder"),
                  QStringLiteral("Runs in the per-user data folder ($XDG_DATA_HOME/Ovalith, by default "
                                 "~/.local/share/Ovalith, created if missing), so parm.hxx is kept there "
                                 "and not in the folder the program was started from. The menu entry "
                                 "starts the program this way.")) {
  parser_.setApplicationDescription(
      QStringLiteral("Ovalith, a reverse Polish calculator for programmers.\n"
                     "It keeps tape.hxx, memory.hxx and Ovalith.ini beside the program, or under the\n"
                     "per-user data folder where the program's folder cannot be written, and\n"
                     "parm.hxx in the current folder. See ovalith(1)."));
  // Qt's own single-dash options (-reverse, -style, ...) must not read as a
  // bundle of short options such as -v.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser_.addOption(help_);
  parser_.addOption(version_);
  parser_.addOption(userFolder_);
  // Unknown options make parse() report an error; they are ignored on purpose.
  parser_.parse(Arguments(argc, argv));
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
         QLatin1Char('\n');
}

bool EnterUserFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return false;
  return QDir().mkpath(folder) && QDir::setCurrent(folder);
}
