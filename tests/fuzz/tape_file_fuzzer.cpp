// SPDX-License-Identifier: GPL-3.0-or-later
// "tape.hxx": loaded, every byte but the line ends kept in its lines; saved
// as those lines with CR LF; loaded again, the same lines.
#include "core/tape.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace ovalith;
using namespace ovalith::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Tape tape;
  tape.ReplaceText(input);
  std::string joined;
  std::string expected;
  for (const std::string& line : tape.Lines()) {
    Check(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
    joined += line;
    expected += line + "\r\n";
  }
  Check(joined == WithoutLineEnds(input), "the lines lost or changed bytes");

  const std::string saved = tape.Text();
  Check(saved == expected, "the saved tape is not its lines with CR LF");
  Tape again;
  again.ReplaceText(saved);
  Check(again.Lines() == tape.Lines(), "the saved tape loads as other lines");
  return 0;
}
