#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ovalith {

class Calculator;

// One saved property of one control of the main window, stored under the key
// control name + "." + property name.
struct StoredProperty {
  enum class Kind { RadioChecked, CheckBox1Checked, MenuChecked, EditXText, umEdit1Text };
  const char* key;
  Kind kind;
  int index;  // the radio button or menu item
};

// The seventeen stored properties, in the order a new settings file lists them.
std::span<const StoredProperty> StoredProperties();

// "TRUE"/"FALSE" for a check state, the text itself for a text.
std::string PropertyToText(const Calculator& calc, const StoredProperty& property);

// Sets the property as a change of the control would: a radio button that
// becomes checked runs its radix change, the check box its view switch. A
// check state other than "TRUE" or "FALSE" in exactly these capitals, and an
// empty text, leave the property as it is.
void TextToProperty(Calculator& calc, const StoredProperty& property, std::string_view text);

}  // namespace ovalith
