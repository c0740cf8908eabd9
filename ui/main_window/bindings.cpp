// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_window.h"

#include <QCheckBox>
#include <QIcon>
#include <QRadioButton>
#include <QSpinBox>
#include <QSystemTrayIcon>

#include "ui/controls/aligned_edit.h"
#include "ui/controls/flat_key.h"
#include "ui/platform/pictures.h"
#include "ui/controls/push_key.h"
#include "ui/controls/tape_view.h"
#include "ui/platform/windows1252.h"

namespace ovalith {

// Wires the controls' signals to the window's handlers, and builds the parts that the window can
// do without at first. BuildControls must have filled the control pointers before BindControls
// runs. Keypad, radix, decimal-place and typed-text signals reach the calculator through Dispatch,
// while the title keys, Quit and the extended view call the window's own click handlers.
void MainWindow::BindControls() {
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    QAbstractButton* key = keys_[static_cast<size_t>(i)];
    if (k == Key::Quit) {
      connect(key, &QAbstractButton::clicked, this, [this] { CloseClick(); });
      continue;
    }
    connect(key, &QAbstractButton::clicked, this, [this, k] { Dispatch([this, k] { calc_.ClickKey(k); }); });
  }
  // The unchecked cast holds because BuildKeypad makes Key::Point from kPushKeys; as a FlatKey it
  // would be undefined behaviour.
  auto* comma = static_cast<PushKey*>(keys_[static_cast<size_t>(Index(Key::Point))]);
  connect(comma, &PushKey::mouseUp, this, [this] { Dispatch([this] { calc_.PointKeyReleased(); }); });

  connect(titleBar_.hideToTray, &QAbstractButton::clicked, this, [this] {
    // The tray icon is created there, so an early click must not get ahead of it; later calls
    // return at once.
    BuildLateParts();
    HideToTrayClick();
  });
  connect(titleBar_.stayOnTop, &QAbstractButton::clicked, this, [this] { StayOnTopClick(); });
  connect(titleBar_.minimise, &QAbstractButton::clicked, this, [this] { MinimiseClick(); });
  connect(titleBar_.close, &QAbstractButton::clicked, this, [this] { CloseClick(); });

  // The refresh sets these with their signals blocked, so only the user's
  // changes arrive here.
  for (int i = 0; i < static_cast<int>(radixRow_.radioButtons.size()); ++i) {
    connect(radixRow_.radioButtons[static_cast<size_t>(i)], &QAbstractButton::toggled, this, [this, i](bool checked) {
      // Going from Hex to Bin toggles two buttons; only the one switched on counts, so the
      // calculator gets a single call, with i = 2.
      if (checked) Dispatch([this, i] { calc_.CheckRadixRadio(static_cast<RadixCode>(i)); });
    });
  }
  connect(radixRow_.extendedView, &QAbstractButton::toggled, this,
          [this](bool checked) { ExtendedViewClick(checked); });
  connect(radixRow_.decimalPlaces, &QSpinBox::valueChanged, this,
          [this](int value) { Dispatch([this, value] { calc_.SetDecimalPlaces(value); }); });

  // Typed text is the calculator's before the next handler reads it.
  connect(displays_.entryLine, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The text is converted now and captured by value, because a queued command may run after the
    // signal's reference is gone.
    Dispatch([this, typed = ToWindows1252(text)] { calc_.EntryLineTyped(typed); });
  });
  connect(displays_.companionLine, &QLineEdit::textEdited, this, [this](const QString& text) {
    Dispatch([this, typed = ToWindows1252(text)] { calc_.CompanionLineTyped(typed); });
  });
}

void MainWindow::BuildLateParts() {
  if (latePartsBuilt_) return;
  // Set before the work, so a nested call returns at once and RegisterViewWanted is already true
  // during the refreshes.
  latePartsBuilt_ = true;
  RefreshRegisters();
  RefreshFonts();
  spokenNames_.NameAll();
  // The window manager shows the icon; the first frame need not wait for it.
  setWindowIcon(LoadProgramIcon());
  BuildMenus();
  RefreshMenus();

  trayIcon = new QSystemTrayIcon(LoadTrayIcon(), this);
  trayIcon->setObjectName(QStringLiteral("RxTrayIcon1"));
  trayIcon->setToolTip(QString());
  // A double click's second press is no click; the middle button is none.
  connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context) TrayIconClick();
  });
  // Without a system tray the icon object still exists but stays hidden.
  if (QSystemTrayIcon::isSystemTrayAvailable()) trayIcon->show();
  emit latePartsBuilt();
}

}  // namespace ovalith
