// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The yardstick for the calculator's start-up time and memory: a frameless
// Qt window of the calculator's size holding as many plain widgets as the
// calculator's window owns (69 in all: 40 keys, the rest displays, boxes,
// scroll bars, pictures and menus), with no pictures, files or logic.
int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QWidget window;
  window.setWindowFlags(Qt::FramelessWindowHint);
  window.setWindowTitle(QStringLiteral("BareWindow"));
  window.setFixedSize(300, 385);

  constexpr int kButtons = 40;
  constexpr int kLabels = 29;
  for (int i = 0; i < kButtons; ++i) {
    auto* button = new QPushButton(QString::number(i), &window);
    button->setGeometry(12 + (i % 7) * 40, 235 + (i / 7) * 24, 36, 20);
  }
  for (int i = 0; i < kLabels; ++i) {
    auto* label = new QLabel(QStringLiteral("label %1").arg(i), &window);
    label->setGeometry(12 + (i % 5) * 56, 20 + (i / 5) * 34, 52, 20);
  }

  window.show();
  window.activateWindow();
  return app.exec();
}
