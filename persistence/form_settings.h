// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/saved_state.h"
#include "persistence/file_locations.h"

namespace ovalith {

// The window's saved bounds; 0 means "not saved, leave the placement alone".
struct FormBounds {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
};

// What the settings file holds for the window.
struct FormSettings {
  FormBounds bounds;
  SavedControls controls;
};

// Reads "Ovalith.ini" (section "AForm1"): the bounds, and each stored
// property the file holds in a form that restores it. A missing or
// unreadable file reads as empty.
FormSettings LoadFormSettings(const FileLocations& where);

// The same from the file's bytes.
FormSettings ParseFormSettings(std::string_view bytes);

// The settings file to write: `existing` (its other sections and keys kept)
// with the bounds and the seventeen stored properties; nothing on failure.
std::optional<std::string> FormSettingsBytes(const SavedControls& controls, const FormBounds& bounds,
                                             std::string_view existing);

// Writes the bounds and the seventeen stored properties; false if the file
// could not be written anywhere.
bool SaveFormSettings(const SavedControls& controls, const FormBounds& bounds, const FileLocations& where);

}  // namespace ovalith
