#include "persistence/file_locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace ovalith {

// The per-user folder is only named here; it is created when a save first
// needs it.
FileLocations FileLocations::ForRunningProgram() {
  return {QCoreApplication::applicationDirPath(), QDir::currentPath(),
          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

}  // namespace ovalith
