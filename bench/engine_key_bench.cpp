// One key through the calculator: a digit, ENTER and +, each from a state a
// user would have when pressing it.
#include <benchmark/benchmark.h>

#include "core/calculator.h"

namespace {

using ovalith::Calculator;
using ovalith::Key;

Calculator Started(void (Calculator::*radix)()) {
  Calculator calc;
  calc.FormCreate();
  calc.ApplyRestoredOptions();
  (calc.*radix)();
  return calc;
}

void BM_DigitKey(benchmark::State& state, void (Calculator::*radix)()) {
  Calculator calc = Started(radix);
  for (auto _ : state) {
    calc.EntryState = ovalith::EntryMode::Lift;  // each press starts a new number
    calc.Btn0Click(Key::Btn7);
    benchmark::DoNotOptimize(calc.EditXText.data());
  }
}

void BM_Enter(benchmark::State& state, void (Calculator::*radix)()) {
  Calculator calc = Started(radix);
  calc.Btn0Click(Key::Btn5);
  for (auto _ : state) {
    calc.BtnEnterClick();
    if (calc.tape.Lines().size() > 100000) calc.tape.Clear();
  }
}

void BM_Plus(benchmark::State& state, void (Calculator::*radix)()) {
  Calculator calc = Started(radix);
  for (auto _ : state) {
    calc.OperatorLatched = false;
    calc.Y = 5;
    calc.X = 3;
    calc.BtnPlusClick();
    if (calc.tape.Lines().size() > 100000) calc.tape.Clear();
  }
}

BENCHMARK_CAPTURE(BM_DigitKey, hex, &Calculator::BtnHexClick);
BENCHMARK_CAPTURE(BM_DigitKey, dec, &Calculator::BtnDecClick);
BENCHMARK_CAPTURE(BM_Enter, hex, &Calculator::BtnHexClick);
BENCHMARK_CAPTURE(BM_Enter, dec, &Calculator::BtnDecClick);
BENCHMARK_CAPTURE(BM_Plus, hex, &Calculator::BtnHexClick);
BENCHMARK_CAPTURE(BM_Plus, dec, &Calculator::BtnDecClick);

}  // namespace
