// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/ta_form1.h"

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

using ovalith::Key;

void TAForm1::BindControls() {
  for (int i = 0; i < ovalith::kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    QAbstractButton* key = keys_[static_cast<size_t>(i)];
    if (k == Key::BtnQuit) {
      connect(key, &QAbstractButton::clicked, this, [this] { ButtonXClick(); });
      continue;
    }
    connect(key, &QAbstractButton::clicked, this, [this, k] { Dispatch([this, k] { calc_.ClickKey(k); }); });
  }
  auto* comma = static_cast<PushKey*>(keys_[static_cast<size_t>(ovalith::Index(Key::BtnComma))]);
  connect(comma, &PushKey::mouseUp, this, [this] { Dispatch([this] { calc_.BtnCommaMouseUp(); }); });

  connect(titleBar_.ButtonTray, &QAbstractButton::clicked, this, [this] {
    BuildLateParts();
    ButtonTrayClick();
  });
  connect(titleBar_.ButtonOnTop, &QAbstractButton::clicked, this, [this] { ButtonOnTopClick(); });
  connect(titleBar_.ButtonMin, &QAbstractButton::clicked, this, [this] { ButtonMinClick(); });
  connect(titleBar_.ButtonX, &QAbstractButton::clicked, this, [this] { ButtonXClick(); });

  // The refresh sets these with their signals blocked, so only the user's
  // changes arrive here.
  for (int i = 0; i < static_cast<int>(radixRow_.radioButtons.size()); ++i) {
    connect(radixRow_.radioButtons[static_cast<size_t>(i)], &QAbstractButton::toggled, this, [this, i](bool checked) {
      if (checked) Dispatch([this, i] { calc_.CheckRadioButton(static_cast<ovalith::RadixCode>(i)); });
    });
  }
  connect(radixRow_.CheckBox1, &QAbstractButton::toggled, this, [this](bool checked) { CheckBox1Click(checked); });
  connect(radixRow_.RxSpinEdit1, &QSpinBox::valueChanged, this,
          [this](int value) { Dispatch([this, value] { calc_.SetSpinValue(value); }); });

  // Typed text is the calculator's before the next handler reads it.
  connect(displays_.EditX, &QLineEdit::textEdited, this,
          [this](const QString& text) { Dispatch([this, typed = ToWindows1252(text)] { calc_.EditXTyped(typed); }); });
  connect(displays_.umEdit1, &QLineEdit::textEdited, this, [this](const QString& text) {
    Dispatch([this, typed = ToWindows1252(text)] { calc_.umEdit1Typed(typed); });
  });
}

void TAForm1::BuildLateParts() {
  if (latePartsBuilt_) return;
  latePartsBuilt_ = true;
  RefreshRegisters();
  RefreshFonts();
  spokenNames_.give();
  // The window manager shows the icon; the first frame need not wait for it.
  setWindowIcon(LoadProgramIcon());
  BuildMenus();
  RefreshMenus();

  RxTrayIcon1 = new QSystemTrayIcon(LoadTrayIcon(), this);
  RxTrayIcon1->setObjectName(QStringLiteral("RxTrayIcon1"));
  RxTrayIcon1->setToolTip(QString());
  // A double click's second press is no click; the middle button is none.
  connect(RxTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context) RxTrayIcon1Click();
  });
  if (QSystemTrayIcon::isSystemTrayAvailable()) RxTrayIcon1->show();
  emit latePartsBuilt();
}
