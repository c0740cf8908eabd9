// SPDX-License-Identifier: GPL-3.0-or-later
// "memory.hxx": loaded into the register list with every byte but the line
// ends kept; registers read back finite; saved and loaded again, the same
// list and the same registers.
#include <cmath>
#include <cstring>

#include "core/calculator.h"
#include "core/text_lines.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace ovalith;
using namespace ovalith::fuzz;

namespace {

// The first activation's restore with this register file and no tape.
void Load(Calculator& calc, std::string_view bytes) {
  calc.RestoreState([bytes](StateFile file) -> std::optional<std::string> {
    if (file == StateFile::RegisterList) return std::string(bytes);
    return std::nullopt;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Calculator calc;
  Load(calc, input);
  std::string joined;
  for (const std::string& line : calc.state().RegisterLines) {
    Check(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
    joined += line;
  }
  Check(joined == WithoutLineEnds(input), "the register lines lost or changed bytes");
  for (const Extended value : calc.state().MemoryRegisters) Check(std::isfinite(value), "a register is not finite");

  const std::string saved = calc.StateToSave().registerListText;
  Check(saved == JoinLinesCrLf(calc.state().RegisterLines), "the saved list is not its lines with CR LF");
  Calculator again;
  Load(again, saved);
  Check(again.state().RegisterLines == calc.state().RegisterLines, "the saved list loads as other lines");
  for (size_t i = 0; i < calc.state().MemoryRegisters.size(); ++i) {
    Check(std::memcmp(&again.state().MemoryRegisters[i], &calc.state().MemoryRegisters[i], 10) == 0,
          "a register reads back as another value");
  }
  return 0;
}
