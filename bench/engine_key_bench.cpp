// SPDX-License-Identifier: GPL-3.0-or-later
// One key through the calculator: a digit, ENTER and +, each from a state a
// user would have when pressing it.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "core/calculator.h"

namespace {

using ovalith::Calculator;
using ovalith::Key;

Calculator Started(Key radix) {
  Calculator calc;
  calc.WindowCreated();
  calc.RestoreState([](ovalith::StateFile) { return std::optional<std::string>(); });
  calc.ClickKey(radix);
  return calc;
}

// Runs `press` on a fresh copy of `ready` per iteration. The copies are made
// a batch at a time with the clock stopped, so the stops cost next to nothing.
template <class Press>
void FromEach(benchmark::State& state, const Calculator& ready, Press press) {
  std::vector<Calculator> fresh;
  size_t next = 0;
  for (auto _ : state) {
    if (next == fresh.size()) {
      state.PauseTiming();
      fresh.assign(1024, ready);
      next = 0;
      state.ResumeTiming();
    }
    press(fresh[next++]);
  }
}

void BM_DigitKey(benchmark::State& state, Key radix) {
  // The radix change leaves a finished value: each press starts a new number.
  FromEach(state, Started(radix), [](Calculator& calc) {
    calc.ClickKey(Key::Digit7);
    benchmark::DoNotOptimize(calc.state().EntryLineText.data());
  });
}

void BM_Enter(benchmark::State& state, Key radix) {
  Calculator calc = Started(radix);
  calc.ClickKey(Key::Digit5);
  for (auto _ : state) {
    calc.ClickKey(Key::Enter);
    if (calc.state().tape.Lines().size() > 100000) calc.MenuItemClick(ovalith::kClearTape);
  }
}

void BM_Plus(benchmark::State& state, Key radix) {
  // Y = 5, X = 3, no operation run since.
  Calculator ready = Started(radix);
  for (Key k : {Key::Digit5, Key::Enter, Key::Digit3}) ready.ClickKey(k);
  FromEach(state, ready, [](Calculator& calc) { calc.ClickKey(Key::Add); });
}

BENCHMARK_CAPTURE(BM_DigitKey, hex, Key::Hex);
BENCHMARK_CAPTURE(BM_DigitKey, dec, Key::Dec);
BENCHMARK_CAPTURE(BM_Enter, hex, Key::Hex);
BENCHMARK_CAPTURE(BM_Enter, dec, Key::Dec);
BENCHMARK_CAPTURE(BM_Plus, hex, Key::Hex);
BENCHMARK_CAPTURE(BM_Plus, dec, Key::Dec);

}  // namespace
