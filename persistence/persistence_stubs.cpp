// Placeholders until the real file code lands; they keep the program linking.
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "core/calculator.h"
#include "persistence/file_locations.h"
#include "persistence/form_settings.h"
#include "persistence/state_files.h"

namespace ovalith {

// Needs a constructed QCoreApplication, since applicationDirPath() depends on it. The current
// folder is taken at the moment of the call, so a later change of the working folder does not
// reach a value already returned.
FileLocations FileLocations::ForRunningProgram() {
  return {QCoreApplication::applicationDirPath(), QDir::currentPath(),
          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

FormBounds LoadFormSettings(Calculator&, const FileLocations&) { return {}; }
bool SaveFormSettings(const Calculator&, const FormBounds&, const FileLocations&) { return true; }
void ReadParmFile(Calculator&, const FileLocations&) {}
// Reads no file: the options are applied first, and only then is FirstActivation cleared.
void RunStateRestore(Calculator& calc, const FileLocations&) {
  calc.ApplyRestoredOptions();
  calc.FirstActivation = false;
}
bool SaveStateFiles(const Calculator&, const FileLocations&) { return true; }

}  // namespace ovalith
