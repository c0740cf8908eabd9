// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard latency of the real window under X: from a key release sent to the
// X server (XTest, from this process) to the repainted entry line. Alternates
// a main-row digit and Delete so that every release changes the entry line.
// Prints the median and the 90th percentile; run it with keyboard_latency.sh,
// which starts a private X server.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "persistence/file_locations.h"
#include "saving/saving_session.h"
#include "ui/main_window/main_window.h"

using namespace ovalith;

// The X side lives at the end of the file, away from Qt: Xlib's macros
// (KeyPress, None, Bool) clash with Qt's names.
namespace xinput {
bool Open();
void Close();
// Gives the X input focus to a window.
void Focus(unsigned long window);
// A real key event, as a keyboard sends it, by keysym name ("5", "Delete").
void Key(const char* keysym, bool press);
}  // namespace xinput

namespace {

using Clock = std::chrono::steady_clock;

// Notes the moment the entry line first paints a text it has not painted yet.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QLineEdit* edit) : edit_(edit), painted_(edit->text()) {}
  bool changed = false;
  Clock::time_point at;
  int keyPresses = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++keyPresses;
    if (watched == edit_ && event->type() == QEvent::Paint && edit_->text() != painted_ && !changed) {
      painted_ = edit_->text();
      changed = true;
      at = Clock::now();
    }
    return false;
  }

 private:
  QLineEdit* edit_;
  QString painted_;
};

// Runs the event loop until the condition holds or the time is up.
template <class Condition>
bool WaitFor(Condition done, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::atoi(argv[1]) : 200;
  QApplication app(argc, argv);
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !xinput::Open()) {
    std::fprintf(stderr, "needs an X server with the XTest extension (run keyboard_latency.sh)\n");
    return 2;
  }

  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  MainWindow form(
      std::make_unique<ovalith::SavingSession>(ovalith::FileLocations{dir.path(), dir.path(), dir.path(), dir.path()}));
  form.show();
  form.activateWindow();
  if (!WaitFor([&] { return form.isActiveWindow() && !form.calculator().state().FirstActivation; }, 5000)) {
    std::fprintf(stderr, "the window did not become active\n");
    return 1;
  }
  xinput::Focus(form.winId());
  auto* edit = form.findChild<QLineEdit*>(QStringLiteral("EditX"));
  PaintWatch watch(edit);
  edit->installEventFilter(&watch);
  qApp->installEventFilter(&watch);
  // Let the first paints settle.
  WaitFor([] { return false; }, 300);

  const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::vector<double> latencies;
  int missed = 0;
  for (int i = 0; i < keys; ++i) {
    const char* key = i % 2 == 0 ? digits[(i / 2) % 9] : "Delete";
    const int pressesBefore = watch.keyPresses;
    xinput::Key(key, true);
    // The press changes nothing; let it pass before the release is timed.
    WaitFor([&] { return watch.keyPresses > pressesBefore; }, 1000);
    WaitFor([] { return false; }, 2);

    watch.changed = false;
    const Clock::time_point sent = Clock::now();
    xinput::Key(key, false);
    if (!WaitFor([&] { return watch.changed; }, 1000)) {
      ++missed;
      continue;
    }
    latencies.push_back(std::chrono::duration<double, std::milli>(watch.at - sent).count());
  }
  edit->removeEventFilter(&watch);
  qApp->removeEventFilter(&watch);
  xinput::Close();

  if (latencies.empty()) {
    std::fprintf(stderr, "no key changed the entry line\n");
    return 1;
  }
  std::printf(
      "keyboard latency, key release to repainted entry line, %zu keys: "
      "median %.3f ms, p90 %.3f ms, min %.3f ms, max %.3f ms\n",
      latencies.size(), Percentile(latencies, 0.5), Percentile(latencies, 0.9), Percentile(latencies, 0.0),
      Percentile(latencies, 1.0));
  if (missed > 0) {
    std::fprintf(stderr, "%d keys did not change the entry line within a second\n", missed);
    return 1;
  }
  return 0;
}

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace xinput {

static Display* display = nullptr;

bool Open() {
  display = XOpenDisplay(nullptr);
  if (!display) return false;
  int event, error, major, minor;
  return XTestQueryExtension(display, &event, &error, &major, &minor);
}

void Close() {
  if (display) XCloseDisplay(display);
  display = nullptr;
}

void Focus(unsigned long window) {
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
}

void Key(const char* keysym, bool press) {
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym));
  XTestFakeKeyEvent(display, code, press ? True : False, CurrentTime);
  XFlush(display);
}

}  // namespace xinput
