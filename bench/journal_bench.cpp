// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's share of one key on the window's thread: the tape's edits
// taken, the small state made (the settings section, the register list, the
// decimal places), and both queued for the journal's own thread; on an empty
// tape and on a million-line one. Also the bytes each key adds to the
// journal, and how long a key waits until it is synced to the disk.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "core/calculator.h"
#include "core/text_lines.h"
#include "persistence/form_settings.h"
#include "persistence/journal.h"

namespace {

using ovalith::Calculator;
using ovalith::Key;

struct Session {
  QTemporaryDir dir;
  ovalith::FileLocations where;
  Calculator calc;
  std::unique_ptr<ovalith::Journal> journal;

  explicit Session(size_t tapeLines) {
    where = {dir.path(), dir.path(), dir.path() + "/user", dir.path() + "/state"};
    calc.WindowCreated();
    std::string text;
    for (size_t i = 0; i < tapeLines; ++i) text += "\xBB 05 \r\n";
    calc.RestoreState([&](ovalith::StateFile file) {
      return file == ovalith::StateFile::Tape ? std::optional<std::string>(text) : std::nullopt;
    });
    calc.ClickKey(ovalith::Key::Hex);
    calc.KeepTapeEdits(true);
    journal = ovalith::Journal::Start(where, State());
  }
  ovalith::JournalState State() const {
    return {ovalith::FormSettingsBytes(calc.ControlsToSave(), {120, 80, 300, 385}, {}).value_or(""),
            ovalith::JoinLinesCrLf(calc.state().RegisterLines), calc.state().ChosenPlaces};
  }
  // What the window does after each event.
  void Record() {
    const ovalith::JournalState state = State();
    journal->Add(calc.TakeTapeEdits(), &state);
  }
  // 5 ENTER: a digit and a tape line, alternately.
  void Key(int64_t i) { calc.ClickKey(i % 2 == 0 ? Key::Digit5 : Key::Enter); }
};

void BM_JournalShareOfAKey(benchmark::State& state) {
  Session session(static_cast<size_t>(state.range(0)));
  int64_t i = 0;
  const uint64_t before = session.journal->size();
  for (auto _ : state) {
    state.PauseTiming();
    session.Key(i++);
    state.ResumeTiming();
    session.Record();
  }
  session.journal->Flush();
  state.counters["bytes_per_key"] =
      benchmark::Counter(static_cast<double>(session.journal->size() - before) / static_cast<double>(i));
}
BENCHMARK(BM_JournalShareOfAKey)->Arg(0)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// From a key's record queued to its bytes synced (the writer's fdatasync).
void BM_KeyToDisk(benchmark::State& state) {
  Session session(0);
  int64_t i = 0;
  for (auto _ : state) {
    session.Key(i++);
    session.Record();
    session.journal->Flush();
  }
}
BENCHMARK(BM_KeyToDisk)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
