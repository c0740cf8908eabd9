// SPDX-License-Identifier: GPL-3.0-or-later
// A 1,000,000-line tape in the real window: from the first activation, which
// loads "tape.hxx", to the painted window; and one more line after that.
// Then a tape of one 50 MB line: the same start, and one key after it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/calculator.h"
#include "persistence/file_locations.h"
#include "saving/saving_session.h"
#include "ui/main_window/main_window.h"

using namespace ovalith;

namespace {

constexpr int kLines = 1000000;

void WriteTape(const QString& path) {
  QByteArray text;
  text.reserve(kLines * 20);
  for (int i = 0; i < kLines; ++i) text += "\xBB " + QByteArray::number(i) + ".00 \r\n";
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
}

// Shows the window and waits for the first activation's restore.
void ShowAndActivate(MainWindow& form) {
  form.show();
  form.activateWindow();
  for (int i = 0; i < 1000 && form.calculator().state().FirstActivation; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

ovalith::FileLocations Places(const QTemporaryDir& dir) {
  return {dir.path(), dir.path(), dir.path() + "/user", dir.path() + "/state"};
}

void BM_LoadAndShowMillionLineTape(benchmark::State& state) {
  QTemporaryDir dir;
  WriteTape(dir.filePath("tape.hxx"));
  for (auto _ : state) {
    MainWindow form(std::make_unique<ovalith::SavingSession>(Places(dir)));
    ShowAndActivate(form);
    form.grab();  // paints every control, the tape's lines in view included
    if (form.calculator().state().tape.Lines().size() != kLines) state.SkipWithError("tape not loaded");
  }
}

void BM_AppendLineToMillionLineTape(benchmark::State& state) {
  QTemporaryDir dir;
  WriteTape(dir.filePath("tape.hxx"));
  MainWindow form(std::make_unique<ovalith::SavingSession>(Places(dir)));
  ShowAndActivate(form);
  for (auto _ : state) {
    form.Dispatch([](ovalith::Calculator& calc) { calc.ClickKey(ovalith::Key::Enter); });
    form.grab();
  }
}

void WriteOneHugeLine(const QString& path) {
  QByteArray line(50 << 20, '7');
  for (qsizetype i = 9; i < line.size(); i += 10) line[i] = ' ';
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(line + "\r\n");
}

void BM_LoadAndShowFiftyMegabyteLine(benchmark::State& state) {
  QTemporaryDir dir;
  WriteOneHugeLine(dir.filePath("tape.hxx"));
  for (auto _ : state) {
    MainWindow form(std::make_unique<ovalith::SavingSession>(Places(dir)));
    ShowAndActivate(form);
    form.grab();
    if (form.calculator().state().tape.Lines().size() != 1) state.SkipWithError("tape not loaded");
  }
}

// A digit, then ENTER, which appends a line below the huge one; each repainted.
void BM_KeysBelowFiftyMegabyteLine(benchmark::State& state) {
  QTemporaryDir dir;
  WriteOneHugeLine(dir.filePath("tape.hxx"));
  MainWindow form(std::make_unique<ovalith::SavingSession>(Places(dir)));
  ShowAndActivate(form);
  for (auto _ : state) {
    form.Dispatch([](ovalith::Calculator& calc) { calc.ClickKey(ovalith::Key::Digit5); });
    form.grab();
    form.Dispatch([](ovalith::Calculator& calc) { calc.ClickKey(ovalith::Key::Enter); });
    form.grab();
  }
}

BENCHMARK(BM_LoadAndShowMillionLineTape)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AppendLineToMillionLineTape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndShowFiftyMegabyteLine)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_KeysBelowFiftyMegabyteLine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
