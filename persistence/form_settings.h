#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/file_locations.h"

namespace ovalith {

class Calculator;

// The window's saved bounds; 0 means "not saved, leave the placement alone".
struct FormBounds {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
};

// Reads "Ovalith.ini" (section "AForm1") and applies each stored property
// through the calculator, as a user's change would (a radio button runs its
// radix change, the check box its view switch). Returns the bounds read.
FormBounds LoadFormSettings(Calculator& calc, const FileLocations& where);

// The same from the file's bytes.
FormBounds ApplyFormSettings(Calculator& calc, std::string_view bytes);

// The settings file to write: `existing` (its other sections and keys kept)
// with the bounds and the seventeen stored properties; nothing on failure.
std::optional<std::string> FormSettingsBytes(const Calculator& calc, const FormBounds& bounds,
                                             std::string_view existing);

// Writes the bounds and the seventeen stored properties; false if the file
// could not be written anywhere.
bool SaveFormSettings(const Calculator& calc, const FormBounds& bounds, const FileLocations& where);

}  // namespace ovalith
