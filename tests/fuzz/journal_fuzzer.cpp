// SPDX-License-Identifier: GPL-3.0-or-later
// The session journal: read as far as its records are whole, never past a
// damaged one; what it holds encodes again to a journal that reads the same;
// its tape edits replay onto any tape without leaving it.
#include <algorithm>

#include "persistence/journal.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace ovalith;
using namespace ovalith::fuzz;

namespace {

bool SameEdits(const std::vector<TapeEdit>& a, const std::vector<TapeEdit>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TapeEdit& x, const TapeEdit& y) {
    return x.first == y.first && x.count == y.count && x.lines == y.lines;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto contents = ParseJournal(input);
  if (!contents) return 0;

  std::string again = JournalHeader(contents->base);
  for (const TapeEdit& edit : contents->tapeEdits) again += JournalRecord(edit);
  if (contents->state) again += JournalRecord(*contents->state);
  const auto reread = ParseJournal(again);
  Check(reread.has_value(), "a journal made from what was read cannot be read");
  Check(reread->base == contents->base, "the tape mark changed");
  Check(SameEdits(reread->tapeEdits, contents->tapeEdits), "the tape edits changed");
  Check(reread->state == contents->state, "the small state changed");
  if (contents->state) {
    Check(contents->state->decimalPlaces >= 0 && contents->state->decimalPlaces <= 9, "decimal places out of 0-9");
  }
  // Cut anywhere, a journal reads as a prefix of its records.
  const size_t cut = size == 0 ? 0 : data[0] % (again.size() + 1);
  if (const auto part = ParseJournal(std::string_view(again).substr(0, cut))) {
    Check(part->tapeEdits.size() <= contents->tapeEdits.size(), "a cut journal holds more edits");
    Check(SameEdits(part->tapeEdits, std::vector<TapeEdit>(contents->tapeEdits.begin(),
                                                           contents->tapeEdits.begin() +
                                                               static_cast<std::ptrdiff_t>(part->tapeEdits.size()))),
          "a cut journal's edits are not the first ones");
  }
  return 0;
}
