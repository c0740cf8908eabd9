#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_lines.h"

namespace ovalith {

// The tape's lines, oldest first, in Windows-1252. The calculator only ever
// appends; clearing, loading and the user's own edits replace the whole list
// and bump the generation, so a view can tell an append from a replacement.
class Tape {
 public:
  void Append(std::string line) { lines_.push_back(std::move(line)); }
  void Clear();
  void ReplaceLines(std::vector<std::string> lines);
  // Splits a file's text into lines; CR LF, a lone CR and a lone LF all end a line.
  void ReplaceText(std::string_view text);
  // The user's own edits in the tape view, which already shows them: they
  // change the lines in place and keep the generation.
  void SetLine(size_t index, std::string line) { lines_.at(index) = std::move(line); }
  void InsertLine(size_t index, std::string line);
  void EraseLines(size_t first, size_t count);

  // Each line followed by CR LF; an empty tape gives an empty text.
  std::string Text() const;

  const std::vector<std::string>& Lines() const { return lines_; }
  uint64_t Generation() const { return generation_; }

 private:
  std::vector<std::string> lines_;
  uint64_t generation_ = 0;
};

}  // namespace ovalith
