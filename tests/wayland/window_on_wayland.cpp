// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/form_fixture.h"
#include "ui/controls/aligned_edit.h"
#include "ui/controls/flat_key.h"
#include "ui/controls/tape_view.h"

#include <QtTest>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlatformSurfaceEvent>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QWindow>

using namespace ovalith;

// The window on a real Wayland compositor (run by e2e/wayland_session.sh
// under a headless weston): the title-bar keys must never take the window
// away from the user.
class WindowOnWayland : public QObject, private FormFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }
  // Activation is the compositor's to give; a shown window is enough.
  void init() { QVERIFY(openForm(false)); }
  void cleanup() { closeForm(); }

  void stayOnTopLeavesTheWindowInPlace();
  void trayKeyWithoutTrayKeepsTheWindowShown();
  void minimiseKeyKeepsTheWindowShown();
  void savedStateShowsInTheFirstFrame();

 private:
  // A click posted to the application's own event queue, as the keyboard
  // map presses keys where the pointer cannot be moved.
  void postClick(const char* name) {
    auto* key = find<QWidget>(name);
    const QPointF at(key->width() / 2, key->height() / 2);
    const QPointF global = key->mapToGlobal(at);
    QCoreApplication::postEvent(
        key, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        key, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QTest::qWait(300);
  }

  // A Wayland client never learns where the compositor put its window; a
  // window that is hidden and shown again, or whose surface is made anew,
  // is placed afresh. So "in place" means: never hidden, never unmapped,
  // the same native window throughout.
  struct Unmaps : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) ++count;
      if (event->type() == QEvent::PlatformSurface && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                                                          QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        ++count;
      return false;
    }
  };

  struct Shown {
    QPoint place;
    bool visible;
    bool exposed;
    bool minimised;
    QWindow* native;
    WId id;
  };
  Shown shown() {
    return {form_->pos(),         form_->isVisible(),    form_->windowHandle()->isExposed(),
            form_->isMinimized(), form_->windowHandle(), form_->winId()};
  }
  void expectUnchanged(const Shown& before, const Unmaps& unmaps) {
    const Shown now = shown();
    QCOMPARE(unmaps.count, 0);
    QCOMPARE(now.place, before.place);
    QVERIFY(now.visible);
    QVERIFY(now.exposed);
    QVERIFY(!now.minimised);
    QCOMPARE(now.native, before.native);
    QCOMPARE(now.id, before.id);
  }
  void watch(Unmaps& unmaps) {
    form_->installEventFilter(&unmaps);
    form_->windowHandle()->installEventFilter(&unmaps);
  }
};

void WindowOnWayland::stayOnTopLeavesTheWindowInPlace() {
  const Shown before = shown();
  Unmaps unmaps;
  watch(unmaps);
  auto* pin = find<FlatKey>("ButtonOnTop");
  postClick("ButtonOnTop");
  QVERIFY(form_->calculator().state().StayOnTop);
  QCOMPARE(pin->captionColor(), QColor(Qt::yellow));
  expectUnchanged(before, unmaps);
  postClick("ButtonOnTop");
  QVERIFY(!form_->calculator().state().StayOnTop);
  QCOMPARE(pin->captionColor(), QColor(Qt::white));
  expectUnchanged(before, unmaps);
}

void WindowOnWayland::trayKeyWithoutTrayKeepsTheWindowShown() {
  if (QSystemTrayIcon::isSystemTrayAvailable()) QSKIP("this compositor session has a notification area");
  const Shown before = shown();
  Unmaps unmaps;
  watch(unmaps);
  postClick("ButtonTray");
  expectUnchanged(before, unmaps);
}

void WindowOnWayland::minimiseKeyKeepsTheWindowShown() {
  // weston's desktop shell has no task bar: a minimised window would be out
  // of reach for good.
  const Shown before = shown();
  Unmaps unmaps;
  watch(unmaps);
  postClick("ButtonMin");
  expectUnchanged(before, unmaps);
}

// A compositor need not activate a new window (headless weston does not):
// the saved tape and radix are there when the first frame is drawn.
void WindowOnWayland::savedStateShowsInTheFirstFrame() {
  closeForm();
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.path();
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile file(QDir(path).filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  };
  QVERIFY(write("tape.hxx", "\xBB 07 \r\n+ 01 \r\n08 \r\n"));
  QVERIFY(write("Ovalith.ini", "[AForm1]\r\nRadioButton3.Checked=TRUE\r\nSymbol1.Checked=TRUE\r\n"));

  MainWindow form(std::make_unique<ovalith::SavingSession>(ovalith::FileLocations{path, path, path, path}));
  struct FirstFrame : QObject {
    MainWindow* form = nullptr;
    bool seen = false;
    QString tape, entry;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Expose && !seen) {
        seen = true;
        tape = form->findChild<TapeView*>(QStringLiteral("Memo1"))->text();
        entry = form->findChild<AlignedEdit*>(QStringLiteral("EditX"))->text();
      }
      return false;
    }
  } firstFrame;
  firstFrame.form = &form;
  form.winId();
  form.windowHandle()->installEventFilter(&firstFrame);
  form.show();
  QTRY_VERIFY(firstFrame.seen);
  QVERIFY(!form.calculator().state().FirstActivation);
  QCOMPARE(firstFrame.tape, QStringLiteral("» 07 \n+ 01 \n08 "));
  QVERIFY2(firstFrame.entry.endsWith(QLatin1Char('b')), qPrintable(firstFrame.entry));
}

QTEST_MAIN(WindowOnWayland)
#include "window_on_wayland.moc"
