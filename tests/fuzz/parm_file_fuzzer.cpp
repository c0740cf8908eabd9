// SPDX-License-Identifier: GPL-3.0-or-later
// "parm.hxx": any content gives 0 to 9 decimal places or none (a short file,
// a pattern that is no number); saved as 10 bytes, it reads back the same.
#include "persistence/state_files.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace ovalith;
using namespace ovalith::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto places = DecimalPlacesFromParm(input);
  if (size < 10) Check(!places, "a short file was read");
  if (!places) return 0;
  Check(*places >= 0 && *places <= 9, "decimal places outside 0 to 9");
  Check(DecimalPlacesFromParm(input.substr(0, 10)) == places, "bytes after the tenth changed the value");
  const std::string saved = ParmBytes(*places);
  Check(saved.size() == 10, "parm.hxx is not 10 bytes");
  Check(DecimalPlacesFromParm(saved) == places, "the decimal places read back as another number");
  return 0;
}
