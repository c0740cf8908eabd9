// SPDX-License-Identifier: GPL-3.0-or-later
// Where the end-to-end tests click: builds the real window on the offscreen
// platform and prints each of its named controls with the control's centre in
// window coordinates, one a line ("BtnPlus 190 365"). The spin box's arrows
// are parts of one control; they follow as "RxSpinEdit1.up" and
// "RxSpinEdit1.down", at the right end of the box, up above down.
// tests/e2e/lib.sh runs it once per script and reads the list in key_centre.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>

#include "persistence/file_locations.h"
#include "saving/saving_session.h"
#include "ui/main_window/main_window.h"

using namespace ovalith;

namespace {

void Print(const QString& name, int x, int y) { std::printf("%s %d %d\n", qPrintable(name), x, y); }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  // The window reads and writes its files in a folder of its own.
  QTemporaryDir dir;
  if (!dir.isValid() || !QDir::setCurrent(dir.path())) {
    std::fprintf(stderr, "control_centres: no temporary folder\n");
    return 1;
  }
  const QString path = dir.path();
  MainWindow form(std::make_unique<ovalith::SavingSession>(ovalith::FileLocations{path, path, path, path}));
  form.show();
  // The register list of the shorter window is built just after the first frame.
  QElapsedTimer waited;
  waited.start();
  while (!form.findChild<QWidget*>(QStringLiteral("MRegs")) && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

  for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Popup menus are windows of their own, not places in this one.
    if (control->objectName().isEmpty() || control->isWindow()) continue;
    const QRect place = control->geometry();
    Print(control->objectName(), place.left() + place.width() / 2, place.top() + place.height() / 2);
    if (qobject_cast<QSpinBox*>(control)) {
      const int arrows = place.left() + place.width() - 6;
      Print(control->objectName() + QStringLiteral(".up"), arrows, place.top() + place.height() / 4);
      Print(control->objectName() + QStringLiteral(".down"), arrows, place.top() + place.height() * 3 / 4);
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
