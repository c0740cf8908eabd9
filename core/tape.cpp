// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tape.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace ovalith {

void Tape::Append(std::string line) {
  if (keepEdits_) Note(lines_.size(), 0, {line});
  lines_.push_back(std::move(line));
}

void Tape::KeepEdits(bool keep) {
  keepEdits_ = keep;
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
  if (first > lines_.size() || count > lines_.size() - first) {
    throw std::out_of_range("tape lines " + std::to_string(first) + "+" + std::to_string(count) + " of " +
                            std::to_string(lines_.size()));
  }
  if (keepEdits_) Note(first, count, lines);
  // Lines facing a new line are overwritten in place, so a typed character
  // moves no other line of a long tape; the rest are erased or inserted.
  const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(first);
  const auto overlap = static_cast<std::ptrdiff_t>(std::min(count, lines.size()));
  std::move(lines.begin(), lines.begin() + overlap, at);
  if (count > lines.size()) {
    lines_.erase(at + overlap, at + static_cast<std::ptrdiff_t>(count));
  } else {
    lines_.insert(at + overlap, std::make_move_iterator(lines.begin() + overlap), std::make_move_iterator(lines.end()));
  }
}

std::string Tape::Text() const { return JoinLinesCrLf(lines_); }

}  // namespace ovalith
