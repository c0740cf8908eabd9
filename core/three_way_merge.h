// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace ovalith {

// Merges two sets of changes to one list of lines so that neither is lost:
// two running windows each changed the tape since both loaded it from the
// same file. base: the lines both started from; ours and theirs: each one's
// lines now.
//
// Lines compare as exact byte strings. A region changed by one side only takes
// that side's lines; a region both changed the same way appears once; a region
// both changed differently keeps both versions, theirs first, then ours.
// Changes of the two sides meet when they share a base line, when both insert
// at the same place, or when one inserts between lines the other changed; a
// change that merely ends where the other inserts does not meet it.
std::vector<std::string> MergeLines(const std::vector<std::string>& base, const std::vector<std::string>& ours,
                                    const std::vector<std::string>& theirs);

}  // namespace ovalith

namespace ovalith {

// The register list merged line by line: line i is register i. A line one
// side changed takes that side's text; one both changed takes ours (the live
// window's). A line a side lacks counts as unchanged by it.
std::vector<std::string> MergeRegisterLines(const std::vector<std::string>& base, const std::vector<std::string>& ours,
                                            const std::vector<std::string>& theirs);

}  // namespace ovalith
