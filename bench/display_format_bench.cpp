// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/display_format.h"

namespace {

using ovalith::Extended;

// Built on the first call, which each benchmark makes before its timed loop. The mix covers zero,
// negatives, fractions that do not end, and sizes from 1e-9 to 5e20; 74565 is 12345 in hex and
// 4294967295 is eight F digits.
const std::vector<Extended>& Values() {
  static const std::vector<Extended> values = {
      0.0L,   7.0L,     -1234567.891L, 0.004L, 3.14159L,      99999999999.5L, 123456789012.0L,
      -5e20L, 1.0L / 3, 74565.0L,      -2.5L,  4294967295.0L, 1e-9L,          2.0L / 7 * 1e6L,
  };
  return values;
}

// Each iteration formats one value and moves to the next, so the reported time is an average over
// the list. The index wraps by a compare, which keeps a division out of the timed loop.
void BM_FormatDecimal(benchmark::State& state) {
  const auto& values = Values();
  const int places = static_cast<int>(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ovalith::FormatDecimal(values[i], places));
    if (++i == values.size()) i = 0;
  }
}
// Three separate runs, with 0, 2 and 9 as the places.
BENCHMARK(BM_FormatDecimal)->Arg(0)->Arg(2)->Arg(9);

// The radix travels as the run's integer argument and is cast back here; the last argument stays 2
// in both runs.
void BM_FormatInRadix(benchmark::State& state) {
  const auto& values = Values();
  const auto radix = static_cast<ovalith::RadixCode>(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ovalith::FormatInRadix(values[i], radix, 2));
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_FormatInRadix)
    ->Arg(static_cast<int64_t>(ovalith::RadixCode::Hex))
    ->Arg(static_cast<int64_t>(ovalith::RadixCode::Bin));

// Each text is paired with the radix it is written in, and the lengths run from 3 characters to
// 22.
void BM_PadDisplayText(benchmark::State& state) {
  static const std::vector<std::pair<std::string, ovalith::RadixCode>> texts = {
      {"FFFx", ovalith::RadixCode::Hex},       {"1 2345x", ovalith::RadixCode::Hex},
      {"FFFF FFFFx", ovalith::RadixCode::Hex}, {"377\xF8", ovalith::RadixCode::Oct},
      {"101b", ovalith::RadixCode::Bin},       {"1 0010 0011 0100 0101b", ovalith::RadixCode::Bin},
      {"11b,", ovalith::RadixCode::Bin},       {"1,234.00", ovalith::RadixCode::Dec},
  };
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ovalith::PadDisplayText(texts[i].first, texts[i].second));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_PadDisplayText);

}  // namespace
