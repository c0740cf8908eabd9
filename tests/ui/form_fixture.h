// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtTest>

#include <QDir>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include <memory>

#include "persistence/file_locations.h"
#include "saving/saving_session.h"
#include "ui/main_window/internal_errors.h"
#include "ui/main_window/main_window.h"
#include "ui/controls/tape_view.h"

using namespace ovalith;

// A programming error inside a command fails the running test; a user's
// build only reports it and goes on.
inline const bool kInternalErrorsFailTests = [] {
  ovalith::SetInternalErrorHandler([](const char* what) {
    QTest::qFail(qPrintable(QStringLiteral("internal error: ") + QLatin1String(what)), __FILE__, __LINE__);
  });
  return true;
}();

// The window under test: every file it reads or writes lives in a fresh
// temporary folder, which is also the current directory while it runs.
class FormFixture {
 protected:
  // Opens and activates the window, so the first activation's restore has
  // run, and waits for the parts built after the first paint (the menus).
  // Where activation is the window system's to give (a Wayland
  // compositor), `activated` false waits only for the window to be shown.
  bool openForm(bool activated = true) {
    originalDir_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) return false;
    QDir::setCurrent(dir_->path());
    const QString path = dir_->path();
    form_ = std::make_unique<MainWindow>(
        std::make_unique<ovalith::SavingSession>(ovalith::FileLocations{path, path, path, path}));
    form_->show();
    if (!activated) return QTest::qWaitForWindowExposed(form_.get());
    form_->activateWindow();
    return QTest::qWaitForWindowActive(form_.get()) && !form_->calculator().state().FirstActivation &&
           QTest::qWaitFor([this] { return form_->findChild<QMenu*>() != nullptr; });
  }

  void closeForm() {
    form_.reset();
    QDir::setCurrent(originalDir_);
    dir_.reset();
  }

  template <class T>
  T* find(const char* name) {
    T* widget = form_->findChild<T*>(QString::fromLatin1(name));
    if (!widget) qFatal("no control named %s", name);
    return widget;
  }

  // The window's pixel at a point of a control; by default a point on a key's face.
  QColor pixel(const char* name, QPoint at = QPoint(5, 5)) {
    QWidget* control = find<QWidget>(name);
    return form_->grab().toImage().pixelColor(control->geometry().topLeft() + at);
  }

  // The first radio button whose caption does not fit whole (its ink and
  // advance inside the part the style gives the text), as a message; empty
  // when all fit.
  QString radioCaptionThatDoesNotFit() {
    for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"}) {
      auto* radio = find<QRadioButton>(name);
      QStyleOptionButton option;
      option.initFrom(radio);
      option.text = radio->text();
      const QRect text = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
      const QFontMetrics metrics(radio->font(), radio);
      const int needed =
          qMax(metrics.horizontalAdvance(radio->text()), metrics.tightBoundingRect(radio->text()).right() + 1);
      if (needed > text.width())
        return QStringLiteral("%1 \"%2\" needs %3 px, has %4")
            .arg(QLatin1String(name), radio->text())
            .arg(needed)
            .arg(text.width());
    }
    return {};
  }

  QStringList tapeLines() {
    const QString text = find<TapeView>("Memo1")->text();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
  }

  QString originalDir_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<MainWindow> form_;
};
