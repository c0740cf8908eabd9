// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/stored_properties.h"

#include <optional>

namespace ovalith {
namespace {

using Kind = StoredProperty::Kind;

constexpr StoredProperty kStoredProperties[] = {
    {"RadioButton1.Checked", Kind::RadioChecked, static_cast<int>(RadixCode::Hex)},
    {"RadioButton2.Checked", Kind::RadioChecked, static_cast<int>(RadixCode::Dec)},
    {"RadioButton3.Checked", Kind::RadioChecked, static_cast<int>(RadixCode::Bin)},
    {"RadioButton4.Checked", Kind::RadioChecked, static_cast<int>(RadixCode::Oct)},
    {"EditX.Text", Kind::EditXText, 0},
    {"umEdit1.Text", Kind::umEdit1Text, 0},
    {"CheckBox1.Checked", Kind::CheckBox1Checked, 0},
    {"Clear1.Checked", Kind::MenuChecked, kClear1},
    {"Font81.Checked", Kind::MenuChecked, kFont81},
    {"Font101.Checked", Kind::MenuChecked, kFont101},
    {"Font121.Checked", Kind::MenuChecked, kFont121},
    {"Bold1.Checked", Kind::MenuChecked, kBold1},
    {"Symbol1.Checked", Kind::MenuChecked, kSymbol1},
    {"Clear2.Checked", Kind::MenuChecked, kClear2},
    {"Right1.Checked", Kind::MenuChecked, kRight1},
    {"Center1.Checked", Kind::MenuChecked, kCenter1},
    {"Left1.Checked", Kind::MenuChecked, kLeft1},
};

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

std::span<const StoredProperty> StoredProperties() { return kStoredProperties; }

std::string PropertyToText(const SavedControls& controls, const StoredProperty& property) {
  const auto index = static_cast<size_t>(property.index);
  switch (property.kind) {
    case Kind::RadioChecked: return BoolText(controls.radioChecked[index]);
    case Kind::CheckBox1Checked: return BoolText(controls.checkBox1Checked);
    case Kind::MenuChecked: return BoolText(controls.menuChecked[index]);
    case Kind::EditXText: return controls.editXText.value_or(std::string());
    case Kind::umEdit1Text: return controls.umEdit1Text.value_or(std::string());
  }
  return {};
}

void TextToProperty(SavedControls& controls, const StoredProperty& property, std::string_view text) {
  if (text.empty()) return;
  const auto index = static_cast<size_t>(property.index);
  switch (property.kind) {
    case Kind::RadioChecked: controls.radioChecked[index] = ReadBool(text); return;
    case Kind::CheckBox1Checked: controls.checkBox1Checked = ReadBool(text); return;
    case Kind::MenuChecked: controls.menuChecked[index] = ReadBool(text); return;
    case Kind::EditXText: controls.editXText = std::string(text); return;
    case Kind::umEdit1Text: controls.umEdit1Text = std::string(text); return;
  }
}

}  // namespace ovalith
