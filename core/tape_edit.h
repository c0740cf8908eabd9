// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/saved_state.h"

namespace ovalith {

// The one way a tape edit is applied: `edit.count` lines from `edit.first` on
// give way to `edit.lines`. False, with `lines` untouched, for a range outside
// them. The tape and a journal's replay both edit through it, so a recovered
// tape file equals the one a clean close writes.
bool ApplyTapeEdit(std::vector<std::string>& lines, TapeEdit edit);

}  // namespace ovalith
