// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tape_edit.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace ovalith {

bool ApplyTapeEdit(std::vector<std::string>& lines, TapeEdit edit) {
  if (edit.first > lines.size() || edit.count > lines.size() - edit.first) return false;
  // Lines facing a new line are overwritten in place, so a typed character
  // moves no other line of a long tape; the rest are erased or inserted.
  std::vector<std::string>& with = edit.lines;
  const auto at = lines.begin() + static_cast<std::ptrdiff_t>(edit.first);
  const auto overlap = static_cast<std::ptrdiff_t>(std::min(edit.count, with.size()));
  std::move(with.begin(), with.begin() + overlap, at);
  if (edit.count > with.size()) {
    lines.erase(at + overlap, at + static_cast<std::ptrdiff_t>(edit.count));
  } else {
    lines.insert(at + overlap, std::make_move_iterator(with.begin() + overlap), std::make_move_iterator(with.end()));
  }
  return true;
}

}  // namespace ovalith
