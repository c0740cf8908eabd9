// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/saved_state.h"

namespace ovalith {

// One saved property of one control of the main window, stored under the key
// control name + "." + property name.
struct StoredProperty {
  enum class Kind { RadioChecked, ExtendedView, MenuChecked, EntryLineText, CompanionLineText };
  const char* key;
  Kind kind;
  int index;  // the radio button or menu item
};

// The seventeen stored properties, in the order a new settings file lists them.
std::span<const StoredProperty> StoredProperties();

// "TRUE"/"FALSE" for a check state, the text itself for a text; empty for a
// property the value does not hold.
std::string PropertyToText(const SavedControls& controls, const StoredProperty& property);

// Reads the property's text into the value. A check state other than "TRUE"
// or "FALSE" in exactly these capitals, and an empty text, restore nothing
// and leave the property empty.
void TextToProperty(SavedControls& controls, const StoredProperty& property, std::string_view text);

}  // namespace ovalith
