// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving a tape of 1,000,000 lines (about 19 MB) through the
// state files, as the first activation and the close do.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include "core/calculator.h"
#include "persistence/file_locations.h"
#include "persistence/state_files.h"

namespace {

// Times restoring and saving a tape of a million generated lines through state files in a
// temporary directory. Both benchmarks build the same text. The load writes it once and restores a
// fresh calculator from disk in each pass, while the save fills one calculator from memory and
// then writes its state again and again.
constexpr int kLines = 1'000'000;

// The text of "tape.hxx" for the tape.
std::string BigTapeText() {
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    // "+ 1,234,567.25 » ", 19 bytes with its line end, like a tape line.
    const std::string digits = std::to_string(1'000'000 + i);
    // The fixed cuts rely on seven digits, which holds from 1000000 to 1999999. For i = 234567 the
    // digits "1234567" become "+ 1,234,567.25 » ".
    lines.push_back(std::string(i % 2 ? "+ " : "= ") + digits.substr(0, 1) + "," + digits.substr(1, 3) + "," +
                    digits.substr(4) + ".25 \xBB ");
  }
  return ovalith::JoinLinesCrLf(lines);
}

// The reader keeps a reference to the locations, so they must outlive it.
ovalith::StateFileReader ReaderOf(const ovalith::FileLocations& where) {
  return [&where](ovalith::StateFile file) { return ovalith::ReadStateFile(file, where); };
}

struct Places {
  QTemporaryDir root;
  ovalith::FileLocations where;
  Places() {
    QDir(root.path()).mkpath("program");
    QDir(root.path()).mkpath("current");
    where = {root.filePath("program"), root.filePath("current"), root.filePath("user"), root.filePath("state")};
  }
};

void BM_LoadTape(benchmark::State& state) {
  Places places;
  const ovalith::SavedState source{BigTapeText(), "", 2};
  if (!ovalith::SaveStateFiles(source, places.where)) state.SkipWithError("could not write the tape");
  for (auto _ : state) {
    ovalith::Calculator calc;
    calc.RestoreState(ReaderOf(places.where));
    benchmark::DoNotOptimize(calc.state().tape.Lines().data());
    // The loaded calculator is moved into a scope that ends while the clock is stopped, so freeing
    // its lines is not counted as loading.
    state.PauseTiming();
    { ovalith::Calculator discard = std::move(calc); }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.tapeText.size()));
}
BENCHMARK(BM_LoadTape)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SaveTape(benchmark::State& state) {
  Places places;
  ovalith::Calculator calc;
  const std::string text = BigTapeText();
  // Only the tape has text here; the other state files answer with nothing, so the restore needs
  // no disk.
  calc.RestoreState([&text](ovalith::StateFile file) {
    return file == ovalith::StateFile::Tape ? std::optional<std::string>(text) : std::nullopt;
  });
  for (auto _ : state) {
    // StateToSave runs inside the timed loop, so building the saved state counts along with
    // writing it.
    if (!ovalith::SaveStateFiles(calc.StateToSave(), places.where)) state.SkipWithError("could not write the tape");
  }
}
BENCHMARK(BM_SaveTape)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
