// SPDX-License-Identifier: GPL-3.0-or-later
// Merging two windows' changes to the tape against the lines both loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/three_way_merge.h"

namespace ovalith {
namespace {

using Lines = std::vector<std::string>;

// Lines "<prefix>0" .. "<prefix><count - 1>": all different.
Lines Numbered(int count, const std::string& prefix = "line ") {
  Lines lines;
  for (int i = 0; i < count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

// Copies the parts in the order given, so a caller can put changed stretches around a fixed one
// and still use each part afterwards.
Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Without printing a million lines when they differ.
void ExpectSameLines(const Lines& actual, const Lines& expected) {
  // Equal sizes make both iterators below stop at the same index, so when a is short of the end, e
  // is too and both can be read. A size mismatch returns from this helper only; the calling test
  // goes on.
  ASSERT_EQ(actual.size(), expected.size());
  const auto [a, e] = std::ranges::mismatch(actual, expected);
  // The message is built only when the expectation fails, so *a is never read at the end.
  EXPECT_TRUE(a == actual.end()) << "first difference at line " << (a - actual.begin()) << ": \"" << *a
                                 << "\", expected \"" << *e << "\"";
}

// Each row expects a region changed by one side to take that side's lines, a change made alike to
// appear once, and a conflict to keep both, theirs first. When one change spans several of the
// other, the whole span is one conflict: ours turns b c d into X, theirs edits b and d, and the
// result is B c D, then X.
TEST(ThreeWayMerge, MergesRegionsByWhoChangedThem) {
  const Lines tape = Numbered(100);
  Lines tapeLine1Edited = tape;
  tapeLine1Edited[1] = "edited";
  struct Case {
    const char* name;
    // Rows are filled by position, in the order MergeLines takes its arguments. Swapping ours and
    // theirs would reverse the expected order in the conflict rows.
    Lines base, ours, theirs, expected;
  } cases[] = {
      {"all empty", {}, {}, {}, {}},
      {"nothing changed", {"a", "b"}, {"a", "b"}, {"a", "b"}, {"a", "b"}},
      {"only theirs changed", {"a", "b", "c"}, {"a", "b", "c"}, {"x", "b"}, {"x", "b"}},
      {"only ours changed", {"a", "b", "c"}, {"a", "c", "y"}, {"a", "b", "c"}, {"a", "c", "y"}},
      {"both filled an empty tape alike", {}, {"a", "b"}, {"a", "b"}, {"a", "b"}},
      {"both filled an empty tape differently", {}, {"a"}, {"b"}, {"b", "a"}},
      {"both appended differently",
       {"a", "b", "c"},
       {"a", "b", "c", "x"},
       {"a", "b", "c", "y"},
       {"a", "b", "c", "y", "x"}},
      {"both appended alike", {"a", "b"}, {"a", "b", "x"}, {"a", "b", "x"}, {"a", "b", "x"}},
      {"both inserted at the top", {"a"}, {"x", "a"}, {"y", "a"}, {"y", "x", "a"}},
      {"ours edited a line, theirs appended", tape, tapeLine1Edited, Concat({tape, {"new"}}),
       Concat({tapeLine1Edited, {"new"}})},
      {"ours cleared, theirs appended", {"a", "b", "c"}, {}, {"a", "b", "c", "z"}, {"z"}},
      {"ours deleted the top, theirs inserted above it", {"a", "b"}, {"b"}, {"x", "a", "b"}, {"x", "b"}},
      {"both cleared", {"a", "b"}, {}, {}, {}},
      {"both deleted the same line", {"a", "b", "c"}, {"a", "c"}, {"a", "c"}, {"a", "c"}},
      {"adjacent lines edited apart",
       {"a", "b", "c", "d"},
       {"a", "B", "c", "d"},
       {"a", "b", "C", "d"},
       {"a", "B", "C", "d"}},
      {"same line edited differently",
       {"a", "b", "c"},
       {"a", "ours", "c"},
       {"a", "theirs", "c"},
       {"a", "theirs", "ours", "c"}},
      {"ours deleted the line theirs edited", {"a", "b", "c"}, {"a", "c"}, {"a", "B", "c"}, {"a", "B", "c"}},
      {"ours inserted inside lines theirs replaced",
       {"a", "b", "c", "d"},
       {"a", "b", "x", "c", "d"},
       {"a", "Y", "d"},
       {"a", "Y", "b", "x", "c", "d"}},
      {"one change spans two of the other",
       {"a", "b", "c", "d", "e"},
       {"a", "X", "e"},
       {"a", "B", "c", "D", "e"},
       {"a", "B", "c", "D", "X", "e"}},
      {"lines compare byte for byte", {"a", "b"}, {"a ", "b"}, {"A", "b"}, {"A", "a ", "b"}},
      {"a trailing CR is a change", {"1", "2"}, {"1", "2\r"}, {"1", "2"}, {"1", "2\r"}},
      {"empty lines count", {"", "x"}, {"", "", "x"}, {"x"}, {"", "x"}},
      {"a NUL inside a line counts",
       {std::string("a\0b", 3)},
       {std::string("a\0c", 3)},
       {std::string("a\0b", 3)},
       {std::string("a\0c", 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MergeLines(c.base, c.ours, c.theirs), c.expected);
  }
}

// Lines from a small alphabet repeat a lot, so many edit paths are equally
// short: whichever the diff takes, the merge must rebuild each side.
TEST(ThreeWayMerge, RebuildsEitherSideFromRepetitiveLines) {
  // The fixed seed repeats the same rounds on every run; an added or removed draw changes all the
  // inputs after it.
  std::mt19937 random(12345);
  auto randomLines = [&](int maxCount) {
    // Lengths run from 0 to maxCount inclusive, so empty tapes occur as well.
    Lines lines(random() % (maxCount + 1));
    for (std::string& line : lines) line = std::string(1, char('a' + random() % 3));
    return lines;
  };
  for (int round = 0; round < 300; ++round) {
    const Lines base = randomLines(30), changed = randomLines(30);
    SCOPED_TRACE(round);
    // With base "a a" and changed "a", either "a" may count as the deleted one; the result must be
    // "a" both ways.
    EXPECT_EQ(MergeLines(base, changed, base), changed);
    EXPECT_EQ(MergeLines(base, base, changed), changed);
    EXPECT_EQ(MergeLines(base, changed, changed), changed);
    // Edits on either side of a stretch of unique lines never meet.
    const Lines gap = Numbered(5, "gap "), head = randomLines(20), tail = randomLines(20);
    const Lines newHead = randomLines(20), newTail = randomLines(20);
    // Ours changes only the head and theirs only the tail. The gap lines cannot equal the
    // one-letter lines around them, so they keep the two changes apart.
    EXPECT_EQ(MergeLines(Concat({head, gap, tail}), Concat({newHead, gap, tail}), Concat({head, gap, newTail})),
              Concat({newHead, gap, newTail}));
  }
}

// Over the diff's bounds a rewrite counts as one change: still nothing is lost.
TEST(ThreeWayMerge, RewrittenTapeKeepsBothSidesWork) {
  const Lines base = Numbered(20000);
  Lines ours = base;
  for (std::size_t i = 0; i < ours.size(); i += 2) ours[i] = "rewritten " + std::to_string(i);
  ExpectSameLines(MergeLines(base, ours, Concat({base, {"appended"}})), Concat({ours, {"appended"}}));
  ExpectSameLines(MergeLines(base, ours, ours), ours);
}

TEST(ThreeWayMerge, MillionLineTapeWithFewEditsOnEachSide) {
  const int kLines = 1'000'000;
  const Lines base = Numbered(kLines);
  Lines ours = base, theirs = base, expected = base;
  // Back to front, so the indexes above stay those of the base.
  for (Lines* lines : {&ours, &expected}) lines->push_back("ours appended");
  // The line appended to expected sits behind this index, so the same base line goes from both
  // lists.
  for (Lines* lines : {&theirs, &expected}) lines->erase(lines->begin() + 999'990);
  for (Lines* lines : {&ours, &theirs, &expected}) (*lines)[700'000] = "both edited alike";
  for (Lines* lines : {&theirs, &expected}) lines->insert(lines->begin() + 500'000, "theirs inserted");
  for (Lines* lines : {&ours, &expected}) (*lines)[250'000] = "ours edited";
  expected[123'456] = "theirs edited";
  // The conflict keeps their line at 123,456 and puts ours after it. This insertion moves every
  // later line down by one, so the edit at 250,000 has to be made in expected before it.
  expected.insert(expected.begin() + 123'457, "ours edited too");
  ours[123'456] = "ours edited too";
  theirs[123'456] = "theirs edited";
  for (Lines* lines : {&theirs, &expected}) (*lines)[3] = "theirs edited";
  // One line appended, one deleted, one inserted and one doubled by the conflict leave 1,000,002
  // expected lines.
  ExpectSameLines(MergeLines(base, ours, theirs), expected);
}

}  // namespace
}  // namespace ovalith
