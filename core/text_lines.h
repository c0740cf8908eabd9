// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ovalith {

// Line splitting and joining shared by the tape, the register list and their
// files. CR LF, a lone CR and a lone LF all end a line; a last line without
// an end is still a line.
std::vector<std::string> SplitLines(std::string_view text);

// Each line followed by CR LF; no lines give an empty text.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace ovalith
