// SPDX-License-Identifier: GPL-3.0-or-later
// The session journal: read as far as its records are whole, never past a
// damaged one; what it holds encodes again to a journal that reads the same;
// a write that failed part way is found and cut back, so the records written
// after it read whole.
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
  Check(contents->wholeSize <= size, "the whole records end past the input");

  std::string again = JournalHeader(contents->programKey, contents->currentDir, contents->tapeBase);
  if (contents->firstState) again += JournalRecord(*contents->firstState);
  for (const TapeEdit& edit : contents->tapeEdits) again += JournalRecord(edit);
  if (contents->mark != contents->tapeBase) again += JournalRecord(contents->mark);
  if (contents->state) again += JournalRecord(*contents->state);
  const auto reread = ParseJournal(again);
  Check(reread.has_value(), "a journal made from what was read cannot be read");
  Check(reread->currentDir == contents->currentDir && reread->programKey == contents->programKey,
        "the folders changed");
  Check(reread->mark == contents->mark && reread->tapeBase == contents->tapeBase, "the marks changed");
  Check(SameEdits(reread->tapeEdits, contents->tapeEdits), "the tape edits changed");
  Check(reread->state == contents->state, "the small state changed");
  Check(reread->wholeSize == again.size(), "a journal of whole records does not read whole");
  if (contents->state) {
    Check(contents->state->decimalPlaces >= 0 && contents->state->decimalPlaces <= 9, "decimal places out of 0-9");
  }

  // A write that failed in the middle of a record, cut back to the last whole
  // record as the writer does, then good records.
  const TapeEdit lost{0, 0, {"lost line"}};
  const TapeEdit kept{0, 0, {"kept line"}};
  const std::string lostRecord = JournalRecord(lost);
  const size_t cut = size == 0 ? 0 : data[0] % lostRecord.size();
  std::string torn = again + lostRecord.substr(0, cut);
  const auto tornRead = ParseJournal(torn);
  Check(tornRead && tornRead->wholeSize == again.size(),
        "the end of the whole records is not found after a torn write");
  torn.resize(tornRead->wholeSize);
  torn += JournalRecord(kept);
  const auto mended = ParseJournal(torn);
  Check(mended && mended->tapeEdits.size() == contents->tapeEdits.size() + 1 &&
            SameEdits(std::vector<TapeEdit>(mended->tapeEdits.begin(), mended->tapeEdits.end() - 1),
                      contents->tapeEdits) &&
            mended->tapeEdits.back().lines == kept.lines,
        "records after a cut-back torn write do not read whole");

  // Cut anywhere, a journal reads as a prefix of its records.
  const size_t anywhere = size < 2 ? 0 : data[1] % (again.size() + 1);
  if (const auto part = ParseJournal(std::string_view(again).substr(0, anywhere))) {
    Check(part->tapeEdits.size() <= contents->tapeEdits.size(), "a cut journal holds more edits");
    Check(SameEdits(part->tapeEdits, std::vector<TapeEdit>(contents->tapeEdits.begin(),
                                                           contents->tapeEdits.begin() +
                                                               static_cast<std::ptrdiff_t>(part->tapeEdits.size()))),
          "a cut journal's edits are not the first ones");
  }
  return 0;
}
