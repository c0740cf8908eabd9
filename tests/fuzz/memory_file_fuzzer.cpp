// "memory.hxx": loaded into the register list with every byte but the line
// ends kept; registers read back finite; saved and loaded again, the same
// list and the same registers.
#include <cmath>
#include <cstring>

#include "core/calculator.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace ovalith;
using namespace ovalith::fuzz;

namespace {

void Load(Calculator& calc, std::string_view bytes) {
  calc.MRegsLines = SplitLines(bytes);
  calc.ReadRegistersFromList();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Calculator calc;
  Load(calc, input);
  std::string joined;
  for (const std::string& line : calc.MRegsLines) {
    Check(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
    joined += line;
  }
  Check(joined == WithoutLineEnds(input), "the register lines lost or changed bytes");
  for (const Extended value : calc.MemoryRegisters) Check(std::isfinite(value), "a register is not finite");

  const std::string saved = JoinLinesCrLf(calc.MRegsLines);
  Calculator again;
  Load(again, saved);
  Check(again.MRegsLines == calc.MRegsLines, "the saved list loads as other lines");
  for (size_t i = 0; i < calc.MemoryRegisters.size(); ++i) {
    Check(std::memcmp(&again.MemoryRegisters[i], &calc.MemoryRegisters[i], 10) == 0,
          "a register reads back as another value");
  }
  return 0;
}
