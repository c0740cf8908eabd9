/*
 * Turns text into tape lines and back, and edits the tape's line list. Text enters through
 * SplitLines and leaves through JoinLinesCrLf, so CR, LF and CR LF all come out as CR LF.
 * Replacing or clearing the whole list raises generation_, while inserting or erasing lines does
 * not.
 */
#include "operations/tape.h"

#include <algorithm>

namespace ovalith {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF counts as one line end: "a\r\n\nb" gives "a", "" and "b".
    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A closing line end adds no empty last line.
  if (start < n) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const auto& l : lines) size += l.size() + 2;
  std::string out;
  out.reserve(size);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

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
  // Measured against what remains after first, so a huge count cannot overflow: with 5 lines,
  // first 3 and count 10 erase 2.
  count = std::min(count, lines_.size() - first);
  const auto begin = lines_.begin() + static_cast<std::ptrdiff_t>(first);
  lines_.erase(begin, begin + static_cast<std::ptrdiff_t>(count));
}

std::string Tape::Text() const { return JoinLinesCrLf(lines_); }

}  // namespace ovalith
