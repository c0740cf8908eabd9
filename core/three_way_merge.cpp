// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/three_way_merge.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

namespace ovalith {
namespace {

using Lines = std::vector<std::string>;
using LineSpan = std::span<const std::string>;

// Bounds on the work of one diff, so that a tape rewritten wholesale still
// merges quickly. Past either, the rest of a differing stretch counts as
// rewritten as a whole: that loses nothing, it only shows both versions of
// more lines when the other side changed them too.
constexpr std::ptrdiff_t kMaxHalfEdits = 2000;           // per stretch: half its edit distance
constexpr std::ptrdiff_t kMaxComparisons = 200'000'000;  // per diff: line comparisons

// Base lines [baseBegin, baseEnd) and the lines [sideBegin, sideEnd) of one
// side that stand for them.
struct Stretch {
  std::size_t baseBegin, baseEnd, sideBegin, sideEnd;
};

// The changes from the base to one side in base order, found with Myers'
// O(ND) diff in its linear-space form: each stretch is split at a point of a
// shortest edit path, met by searching from both ends. Changes with no
// unchanged line between them are joined into one.
class LineDiff {
 public:
  LineDiff(const Lines& base, const Lines& side) : base_(base), side_(side) {}

  std::vector<Stretch> Changes() && {
    Diff({0, base_.size(), 0, side_.size()});
    return std::move(changes_);
  }

 private:
  // Offsets inside a stretch: x into the base, y into the side.
  struct Point {
    std::ptrdiff_t x, y;
  };

  // How far the paths with d edits reach on each diagonal k = x - y, searched
  // from one end of a stretch.
  class Frontier {
   public:
    explicit Frontier(std::ptrdiff_t rounds) : offset_(rounds), reach_(2 * rounds + 2, -1) { reach_[offset_ + 1] = 0; }

    // -1 for a diagonal not reached yet.
    std::ptrdiff_t Reach(std::ptrdiff_t k) const {
      const std::ptrdiff_t i = offset_ + k;
      return i >= 0 && i < std::ssize(reach_) ? reach_[i] : -1;
    }
    void SetReach(std::ptrdiff_t k, std::ptrdiff_t x) { reach_[offset_ + k] = x; }

    // Diagonals that left the grid at the low and high ends: not worth extending.
    std::ptrdiff_t lowOut = 0, highOut = 0;

   private:
    std::ptrdiff_t offset_;
    std::vector<std::ptrdiff_t> reach_;
  };

  void Diff(Stretch s) {
    TrimCommonEnds(s);
    if (s.baseBegin == s.baseEnd || s.sideBegin == s.sideEnd) {
      AddChange(s);
      return;
    }
    const std::optional<Point> split = FindSplit(s);
    if (!split) {
      AddChange(s);  // over the bounds, or nothing in common
      return;
    }
    const std::size_t baseSplit = s.baseBegin + split->x, sideSplit = s.sideBegin + split->y;
    Diff({s.baseBegin, baseSplit, s.sideBegin, sideSplit});
    Diff({baseSplit, s.baseEnd, sideSplit, s.sideEnd});
  }

  // Most edits touch few lines of a long tape: the equal ends cost one pass.
  void TrimCommonEnds(Stretch& s) const {
    while (s.baseBegin < s.baseEnd && s.sideBegin < s.sideEnd && base_[s.baseBegin] == side_[s.sideBegin]) {
      ++s.baseBegin;
      ++s.sideBegin;
    }
    while (s.baseBegin < s.baseEnd && s.sideBegin < s.sideEnd && base_[s.baseEnd - 1] == side_[s.sideEnd - 1]) {
      --s.baseEnd;
      --s.sideEnd;
    }
  }

  void AddChange(const Stretch& s) {
    if (s.baseBegin == s.baseEnd && s.sideBegin == s.sideEnd) return;
    if (!changes_.empty() && changes_.back().baseEnd == s.baseBegin && changes_.back().sideEnd == s.sideBegin) {
      changes_.back().baseEnd = s.baseEnd;
      changes_.back().sideEnd = s.sideEnd;
      return;
    }
    changes_.push_back(s);
  }

  // A point of a shortest edit path through the stretch, strictly inside it
  // (both ends are trimmed and differ); none past the bounds or when the
  // stretch has no line in common.
  std::optional<Point> FindSplit(const Stretch& s) {
    const std::ptrdiff_t n = s.baseEnd - s.baseBegin, m = s.sideEnd - s.sideBegin;
    const std::ptrdiff_t delta = n - m;
    // With an odd delta the search from the start meets the other first.
    const bool forwardMeets = delta % 2 != 0;
    const std::ptrdiff_t rounds = std::min((n + m + 1) / 2, kMaxHalfEdits);
    Frontier forward(rounds), backward(rounds);
    for (std::ptrdiff_t d = 0; d < rounds && comparisonsLeft_ > 0; ++d) {
      for (std::ptrdiff_t k = -d + forward.lowOut; k <= d - forward.highOut; k += 2) {
        const std::optional<Point> p = Advance<false>(forward, d, k, s);
        const std::ptrdiff_t back = backward.Reach(delta - k);
        if (p && forwardMeets && back >= 0 && p->x + back >= n) return p;
      }
      for (std::ptrdiff_t k = -d + backward.lowOut; k <= d - backward.highOut; k += 2) {
        const std::optional<Point> p = Advance<true>(backward, d, k, s);
        const std::ptrdiff_t x = forward.Reach(delta - k);
        if (p && !forwardMeets && x >= 0 && x + p->x >= n) return Point{x, x - (delta - k)};
      }
    }
    return std::nullopt;
  }

  // Extends the d-edit path on diagonal k by one edit and then along equal
  // lines; its end, unless it left the grid.
  template <bool kFromEnd>
  std::optional<Point> Advance(Frontier& f, std::ptrdiff_t d, std::ptrdiff_t k, const Stretch& s) {
    const std::ptrdiff_t n = s.baseEnd - s.baseBegin, m = s.sideEnd - s.sideBegin;
    std::ptrdiff_t x = (k == -d || (k != d && f.Reach(k - 1) < f.Reach(k + 1))) ? f.Reach(k + 1) : f.Reach(k - 1) + 1;
    std::ptrdiff_t y = x - k;
    const std::ptrdiff_t startX = x;
    while (x < n && y < m && SameLine<kFromEnd>(s, x, y)) {
      ++x;
      ++y;
    }
    comparisonsLeft_ -= x - startX + 1;
    f.SetReach(k, x);
    if (x > n) {
      f.highOut += 2;
      return std::nullopt;
    }
    if (y > m) {
      f.lowOut += 2;
      return std::nullopt;
    }
    return Point{x, y};
  }

  template <bool kFromEnd>
  bool SameLine(const Stretch& s, std::ptrdiff_t x, std::ptrdiff_t y) const {
    if constexpr (kFromEnd) return base_[s.baseEnd - 1 - x] == side_[s.sideEnd - 1 - y];
    return base_[s.baseBegin + x] == side_[s.sideBegin + y];
  }

  const Lines& base_;
  const Lines& side_;
  std::vector<Stretch> changes_;
  std::ptrdiff_t comparisonsLeft_ = kMaxComparisons;
};

// Base lines [baseBegin, baseEnd) where changes meet, and how many lines the
// changes of each side there add (negative: remove).
struct Region {
  std::size_t baseBegin, baseEnd;
  std::ptrdiff_t oursGrowth = 0, theirsGrowth = 0;
};

std::ptrdiff_t Growth(const Stretch& c) {
  return std::ptrdiff_t(c.sideEnd - c.sideBegin) - std::ptrdiff_t(c.baseEnd - c.baseBegin);
}

// Base order; an insertion goes before a change that starts at the same line.
bool ComesFirst(const Stretch& a, const Stretch& b) {
  return a.baseBegin != b.baseBegin ? a.baseBegin < b.baseBegin : a.baseEnd < b.baseEnd;
}

// Whether a change that comes no earlier than the region's first meets it.
bool Meets(const Region& r, const Stretch& c) {
  if (r.baseBegin == r.baseEnd) return c.baseBegin == r.baseBegin && c.baseEnd == c.baseBegin;  // same insertion point
  return c.baseBegin < r.baseEnd;
}

// The changes of both sides, gathered into regions of changes that meet.
std::vector<Region> FindRegions(const std::vector<Stretch>& ours, const std::vector<Stretch>& theirs) {
  std::vector<Region> regions;
  std::size_t o = 0, t = 0;
  while (o < ours.size() || t < theirs.size()) {
    const bool isOurs = t == theirs.size() || (o < ours.size() && ComesFirst(ours[o], theirs[t]));
    const Stretch& c = isOurs ? ours[o++] : theirs[t++];
    if (regions.empty() || !Meets(regions.back(), c)) regions.push_back({c.baseBegin, c.baseBegin});
    Region& r = regions.back();
    r.baseEnd = std::max(r.baseEnd, c.baseEnd);
    (isOurs ? r.oursGrowth : r.theirsGrowth) += Growth(c);
  }
  return regions;
}

LineSpan Slice(const Lines& lines, std::ptrdiff_t begin, std::ptrdiff_t end) {
  return LineSpan(lines).subspan(begin, end - begin);
}

void Append(Lines& out, LineSpan lines) { out.insert(out.end(), lines.begin(), lines.end()); }

void AppendResolved(Lines& out, LineSpan base, LineSpan ours, LineSpan theirs) {
  if (std::ranges::equal(ours, base)) {
    Append(out, theirs);
  } else if (std::ranges::equal(theirs, base) || std::ranges::equal(ours, theirs)) {
    Append(out, ours);
  } else {
    Append(out, theirs);  // both changed it differently: keep both
    Append(out, ours);
  }
}

}  // namespace

std::vector<std::string> MergeLines(const std::vector<std::string>& base, const std::vector<std::string>& ours,
                                    const std::vector<std::string>& theirs) {
  const std::vector<Region> regions = FindRegions(LineDiff(base, ours).Changes(), LineDiff(base, theirs).Changes());
  Lines merged;
  merged.reserve(std::max(ours.size(), theirs.size()));
  // Outside the regions both sides hold the base lines, shifted by the
  // growth of the regions before.
  std::ptrdiff_t basePos = 0, oursShift = 0, theirsShift = 0;
  for (const Region& r : regions) {
    const std::ptrdiff_t begin = r.baseBegin, end = r.baseEnd;
    Append(merged, Slice(base, basePos, begin));
    AppendResolved(merged, Slice(base, begin, end), Slice(ours, begin + oursShift, end + oursShift + r.oursGrowth),
                   Slice(theirs, begin + theirsShift, end + theirsShift + r.theirsGrowth));
    oursShift += r.oursGrowth;
    theirsShift += r.theirsGrowth;
    basePos = end;
  }
  Append(merged, Slice(base, basePos, std::ssize(base)));
  return merged;
}

}  // namespace ovalith

namespace ovalith {

std::vector<std::string> MergeRegisterLines(const std::vector<std::string>& base, const std::vector<std::string>& ours,
                                            const std::vector<std::string>& theirs) {
  const size_t count = std::max({base.size(), ours.size(), theirs.size()});
  std::vector<std::string> merged;
  merged.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    static const std::string kNoLine;
    const std::string& was = i < base.size() ? base[i] : kNoLine;
    const std::string& mine = i < ours.size() ? ours[i] : was;
    const std::string& other = i < theirs.size() ? theirs[i] : was;
    merged.push_back(mine != was ? mine : other);
  }
  return merged;
}

}  // namespace ovalith
