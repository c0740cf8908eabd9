// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/dialog_frame.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>

namespace ovalith {

namespace {

// The room a title bar takes beside its title: an icon, three buttons and
// the gaps between them, at the usual title-bar height.
constexpr int kTitleBarRoom = 120;

}  // namespace

void FrameAsDialog(QMessageBox& box) {
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The box sizes itself to its contents and only a little beyond its title;
  // title bars draw the title in bold.
  QFont bold = box.font();
  bold.setBold(true);
  const int wanted = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!text || !box.layout()) return;
  const QMargins margins = box.layout()->contentsMargins();
  text->setMinimumWidth(qMax(text->minimumWidth(), wanted - margins.left() - margins.right()));
  // Fixed before the window is mapped: a window manager that reads the size
  // hints only then offers no maximise button for a box it cannot resize.
  box.layout()->activate();
  box.setFixedSize(box.layout()->totalMinimumSize());
}

}  // namespace ovalith
