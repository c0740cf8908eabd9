#include "persistence/stored_properties.h"

#include <optional>

#include "core/calculator.h"

namespace ovalith {
namespace {

using Kind = StoredProperty::Kind;

constexpr StoredProperty kStoredProperties[] = {
    {"RadioButton1.Checked", Kind::RadioChecked, kRadioHex},
    {"RadioButton2.Checked", Kind::RadioChecked, kRadioDec},
    {"RadioButton3.Checked", Kind::RadioChecked, kRadioBin},
    {"RadioButton4.Checked", Kind::RadioChecked, kRadioOct},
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

std::string BoolText(bool value) { return value ? "TRUE" : "FALSE"; }

std::optional<bool> ReadBool(std::string_view text) {
  if (text == "TRUE") return true;
  if (text == "FALSE") return false;
  return std::nullopt;
}

}  // namespace

std::span<const StoredProperty> StoredProperties() { return kStoredProperties; }

std::string PropertyToText(const Calculator& calc, const StoredProperty& property) {
  switch (property.kind) {
    case Kind::RadioChecked: return BoolText(calc.checkedRadio == property.index);
    case Kind::CheckBox1Checked: return BoolText(calc.CheckBox1Checked);
    case Kind::MenuChecked: return BoolText(calc.menuChecked[static_cast<size_t>(property.index)]);
    case Kind::EditXText: return calc.EditXText;
    case Kind::umEdit1Text: return calc.umEdit1Text;
  }
  return {};
}

void TextToProperty(Calculator& calc, const StoredProperty& property, std::string_view text) {
  if (text.empty()) return;
  switch (property.kind) {
    case Kind::RadioChecked:
      // Unchecking one radio button of the group checks no other, and the
      // group's checked button comes from its own "TRUE".
      if (ReadBool(text) == true) calc.CheckRadioButton(static_cast<RadioButton>(property.index));
      return;
    case Kind::CheckBox1Checked:
      if (const auto checked = ReadBool(text)) calc.SetCheckBox1(*checked);
      return;
    case Kind::MenuChecked:
      if (const auto checked = ReadBool(text)) calc.menuChecked[static_cast<size_t>(property.index)] = *checked;
      return;
    case Kind::EditXText: calc.EditXText = std::string(text); return;
    case Kind::umEdit1Text: calc.umEdit1Text = std::string(text); return;
  }
}

}  // namespace ovalith
