#include "core/tape.h"

#include <algorithm>

namespace ovalith {

void Tape::Clear() {
  lines_.clear();
  ++generation_;
}

void Tape::ReplaceLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  ++generation_;
}

void Tape::ReplaceText(std::string_view text) { ReplaceLines(SplitLines(text)); }

void Tape::InsertLine(size_t index, std::string line) {
  if (index > lines_.size()) index = lines_.size();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

void Tape::EraseLines(size_t first, size_t count) {
  if (first >= lines_.size()) return;
  count = std::min(count, lines_.size() - first);
  const auto begin = lines_.begin() + static_cast<std::ptrdiff_t>(first);
  lines_.erase(begin, begin + static_cast<std::ptrdiff_t>(count));
}

std::string Tape::Text() const { return JoinLinesCrLf(lines_); }

}  // namespace ovalith
