// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tape.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "core/tape_edit.h"

namespace ovalith {

// Changes the stored lines and, while edits are kept, notes each change as a TapeEdit that replays
// it on the lines as they stood before. Clear and ReplaceLines, which ReplaceText ends in, also
// raise the generation; Append and EditLines leave it.
void Tape::Append(std::string line) {
  if (keepEdits_) Note(lines_.size(), 0, {line});
  lines_.push_back(std::move(line));
}

void Tape::KeepEdits(bool keep) {
  keepEdits_ = keep;
  // Edits not yet taken are dropped whether keeping starts or stops.
  edits_.clear();
}

void Tape::Note(size_t first, size_t count, const std::vector<std::string>& lines) {
  edits_.push_back(TapeEdit{first, count, lines});
}

void Tape::Clear() {
  if (keepEdits_) Note(0, lines_.size(), {});
  lines_.clear();
  ++generation_;
}

void Tape::ReplaceLines(std::vector<std::string> lines) {
  if (keepEdits_) Note(0, lines_.size(), lines);
  lines_ = std::move(lines);
  ++generation_;
}

void Tape::ReplaceText(std::string_view text) { ReplaceLines(SplitLines(text)); }

void Tape::EditLines(size_t first, size_t count, std::vector<std::string> lines) {
  const size_t size = lines_.size();
  std::optional<TapeEdit> noted;
  // Copied before lines is moved from, but stored only once the range is accepted, so a refused
  // edit leaves no note.
  if (keepEdits_) noted = TapeEdit{first, count, lines};
  if (!ApplyTapeEdit(lines_, TapeEdit{first, count, std::move(lines)})) {
    throw std::out_of_range("tape lines " + std::to_string(first) + "+" + std::to_string(count) + " of " +
                            std::to_string(size));
  }
  if (noted) edits_.push_back(std::move(*noted));
}

std::string Tape::Text() const { return JoinLinesCrLf(lines_); }

}  // namespace ovalith
