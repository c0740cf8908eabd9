// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/saved_state.h"
#include "core/text_lines.h"

namespace ovalith {

// The tape's lines, oldest first, in Windows-1252. The calculator only ever
// appends; clearing and loading replace the whole list and bump the
// generation, so a view can tell an append from a replacement.
class Tape {
 public:
  void Append(std::string line);
  void Clear();
  void ReplaceLines(std::vector<std::string> lines);
  // Splits a file's text into lines; CR LF, a lone CR and a lone LF all end a line.
  void ReplaceText(std::string_view text);
  // The user's own edit in the tape view, which already shows it: `count`
  // lines from `first` on give way to `lines`, and the generation stays. A
  // range outside the tape is the caller's fault: std::out_of_range.
  void EditLines(size_t first, size_t count, std::vector<std::string> lines);

  // Each line followed by CR LF; an empty tape gives an empty text.
  std::string Text() const;

  const std::vector<std::string>& Lines() const { return lines_; }

  // While kept, the lines as the session's tape was loaded (MarkLoaded):
  // what a merge with the tape another copy saved starts from.
  void KeepLoaded(bool keep) { keepLoaded_ = keep; }
  void MarkLoaded() { loaded_ = keepLoaded_ ? lines_ : std::vector<std::string>(); }
  const std::vector<std::string>& Loaded() const { return loaded_; }
  uint64_t Generation() const { return generation_; }

  // While kept, each change is also noted as the edit that makes it, until
  // taken: what a journal of the session writes, as large as the change and
  // not as the tape.
  void KeepEdits(bool keep);
  std::vector<TapeEdit> TakeEdits() { return std::exchange(edits_, {}); }
  bool HasEdits() const { return !edits_.empty(); }

 private:
  void Note(size_t first, size_t count, const std::vector<std::string>& lines);

  std::vector<TapeEdit> edits_;
  bool keepEdits_ = false;
  bool keepLoaded_ = false;
  std::vector<std::string> loaded_;
  std::vector<std::string> lines_;
  uint64_t generation_ = 0;
};

}  // namespace ovalith
