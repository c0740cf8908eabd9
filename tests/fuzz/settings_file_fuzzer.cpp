// SPDX-License-Identifier: GPL-3.0-or-later
// "Ovalith.ini": any content loads without harm; saved once, the file is
// stable: loading and saving it again gives the same bytes and bounds.
#include "core/calculator.h"
#include "persistence/form_settings.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace ovalith;
using namespace ovalith::fuzz;

namespace {

// A load and a save, as one run of the window does: the file into the
// controls, the controls out again.
std::string Run(std::string_view bytes, FormBounds& bounds) {
  const FormSettings settings = ParseFormSettings(bytes);
  Calculator calc;
  calc.RestoreControls(settings.controls);
  bounds = settings.bounds;
  const auto saved = FormSettingsBytes(calc.ControlsToSave(), bounds, bytes);
  Check(saved.has_value(), "the settings could not be written");
  return *saved;
}

bool operator==(const FormBounds& a, const FormBounds& b) {
  return a.top == b.top && a.left == b.left && a.width == b.width && a.height == b.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  FormBounds first, second;
  const std::string once = Run(input, first);
  const std::string twice = Run(once, second);
  Check(first == second, "the bounds changed on the second run");
  if (once != twice) {
    Show("input", input);
    Show("saved once", once);
    Show("saved twice", twice);
    Fail("the settings file changed on the second run");
  }
  return 0;
}
