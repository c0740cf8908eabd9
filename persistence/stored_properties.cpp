// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/stored_properties.h"

#include <optional>

namespace ovalith {
namespace {

using Kind = StoredProperty::Kind;

// What `index` means depends on the kind: a RadixCode for a radio button, a menu constant for a
// menu item, and an unused 0 for the rest. The number in a key is not the index: "Font101.Checked"
// goes with kFont9.
constexpr StoredProperty kStoredProperties[] = {
    {"RadioButton1.Checked", Kind::RadioChecked, static_cast<int>(RadixCode::Hex)},
    {"RadioButton2.Checked", Kind::RadioChecked, static_cast<int>(RadixCode::Dec)},
    {"RadioButton3.Checked", Kind::RadioChecked, static_cast<int>(RadixCode::Bin)},
    {"RadioButton4.Checked", Kind::RadioChecked, static_cast<int>(RadixCode::Oct)},
    {"EditX.Text", Kind::EntryLineText, 0},
    {"umEdit1.Text", Kind::CompanionLineText, 0},
    {"CheckBox1.Checked", Kind::ExtendedView, 0},
    {"Clear1.Checked", Kind::MenuChecked, kClearTape},
    {"Font81.Checked", Kind::MenuChecked, kFont8},
    {"Font101.Checked", Kind::MenuChecked, kFont9},
    {"Font121.Checked", Kind::MenuChecked, kFont12},
    {"Bold1.Checked", Kind::MenuChecked, kBoldTape},
    {"Symbol1.Checked", Kind::MenuChecked, kRadixSuffix},
    {"Clear2.Checked", Kind::MenuChecked, kClearRegisters},
    {"Right1.Checked", Kind::MenuChecked, kAlignRight},
    {"Center1.Checked", Kind::MenuChecked, kAlignCenter},
    {"Left1.Checked", Kind::MenuChecked, kAlignLeft},
};

// An unset state gives empty text, not "FALSE", so it stays distinct from a box that is unchecked.
std::string BoolText(std::optional<bool> value) {
  if (!value) return {};
  return *value ? "TRUE" : "FALSE";
}

std::optional<bool> ReadBool(std::string_view text) {
  if (text == "TRUE") return true;
  if (text == "FALSE") return false;
  return std::nullopt;
}

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const StoredProperty> StoredProperties() { return kStoredProperties; }

// A text that is unset and one that is set but empty both come out as an empty string.
std::string PropertyToText(const SavedControls& controls, const StoredProperty& property) {
  const auto index = static_cast<size_t>(property.index);
  switch (property.kind) {
    case Kind::RadioChecked: return BoolText(controls.radioChecked[index]);
    case Kind::ExtendedView: return BoolText(controls.extendedView);
    case Kind::MenuChecked: return BoolText(controls.menuChecked[index]);
    case Kind::EntryLineText: return controls.entryLineText.value_or(std::string());
    case Kind::CompanionLineText: return controls.companionLineText.value_or(std::string());
  }
  // Reached only if `kind` holds a value outside the enumerators, as each case above returns.
  return {};
}

void TextToProperty(SavedControls& controls, const StoredProperty& property, std::string_view text) {
  // Empty text returns before any assignment, so `controls` keeps what it held. Text that ReadBool
  // does not accept goes further: "True" for a check state overwrites the old value with nullopt.
  if (text.empty()) return;
  const auto index = static_cast<size_t>(property.index);
  switch (property.kind) {
    case Kind::RadioChecked: controls.radioChecked[index] = ReadBool(text); return;
    case Kind::ExtendedView: controls.extendedView = ReadBool(text); return;
    case Kind::MenuChecked: controls.menuChecked[index] = ReadBool(text); return;
    // The view is copied into a string of its own, so the caller's buffer need not outlive the
    // call.
    case Kind::EntryLineText: controls.entryLineText = std::string(text); return;
    case Kind::CompanionLineText: controls.companionLineText = std::string(text); return;
  }
}

}  // namespace ovalith
