#pragma once

#include <QString>

namespace ovalith {

// Where the program's files live: "tape.hxx", "memory.hxx" and the settings
// file beside the executable, "parm.hxx" in the current directory, and the
// per-user folder used when one of those places cannot be written.
struct FileLocations {
  QString programDir;
  QString currentDir;
  QString userDir;

  // The running program's places (QCoreApplication must exist).
  static FileLocations ForRunningProgram();
};

}  // namespace ovalith
