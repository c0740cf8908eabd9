// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/flat_key.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/key_edge.h"

namespace ovalith {

namespace {

// Edge colours of the flat keys: plain white light and grey shadow.
const QColor kEdgeLight(255, 255, 255);
const QColor kEdgeShadow(128, 128, 128);

}  // namespace

void FlatKey::setKeyEnabled(bool enabled) {
  if (enabled == keyEnabled_) return;
  keyEnabled_ = enabled;
  // A key without its spoken name yet is unknown to any assistive
  // technology: there is nobody to tell.
  if (!accessibleName().isEmpty() && QAccessible::isActive()) {
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
  }
}

FlatKey::FlatKey(QWidget* parent)
    : QAbstractButton(parent),
      face_(Qt::lightGray),
      border_(Qt::black),
      hoverFace_(Qt::lightGray),
      hoverCaption_(Qt::black),
      pressedFace_(Qt::lightGray),
      caption_(Qt::black) {
  // A flat key is drawn on the window rather than being a control of its
  // own: it never takes the keyboard focus, which stays where it was.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlatKey::setFaceColor(const QColor& color) {
  face_ = color;
  update();
}

void FlatKey::setBorderColor(const QColor& color) {
  border_ = color;
  update();
}

void FlatKey::setHoverFaceColor(const QColor& color) {
  hoverFace_ = color;
  update();
}

void FlatKey::setHoverCaptionColor(const QColor& color) {
  hoverCaption_ = color;
  update();
}

void FlatKey::setPressedFaceColor(const QColor& color) {
  pressedFace_ = color;
  update();
}

void FlatKey::setCaptionColor(const QColor& color) {
  caption_ = color;
  update();
}

QSize FlatKey::sizeHint() const { return QSize(36, 20); }

void FlatKey::paintEvent(QPaintEvent*) {
  const bool pressedLook = keyEnabled_ && held_ && heldInside_;
  const bool hoverLook = keyEnabled_ && !pressedLook && hovered_;

  QPainter painter(this);
  const QRect outer = rect();
  const QRect inner = outer.adjusted(1, 1, -1, -1);

  painter.setPen(border_);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(outer.adjusted(0, 0, -1, -1));

  const QColor face = pressedLook ? pressedFace_ : hoverLook ? hoverFace_ : face_;
  painter.fillRect(inner, face);

  if (pressedLook)
    DrawKeyEdge(painter, inner, kEdgeShadow, kEdgeLight);
  else if (hoverLook)
    DrawKeyEdge(painter, inner, kEdgeLight, kEdgeShadow);

  if (!text().isEmpty()) {
    painter.setFont(font());
    painter.setPen(hoverLook || pressedLook ? hoverCaption_ : caption_);
    const QRect textRect = pressedLook ? inner.translated(1, 1) : inner;
    painter.drawText(textRect, Qt::AlignCenter, text());
  }
}

void FlatKey::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  heldInside_ = held_;
  update();
  QAbstractButton::enterEvent(event);
}

void FlatKey::leaveEvent(QEvent* event) {
  hovered_ = false;
  heldInside_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void FlatKey::beginPress(QMouseEvent* event, bool clickOnRelease) {
  // Every press is taken here, so none falls through to the window behind.
  event->accept();
  if (event->button() != Qt::LeftButton || !keyEnabled_) return;
  held_ = true;
  heldInside_ = rect().contains(event->position().toPoint());
  clickOnRelease_ = clickOnRelease;
  repaint();
}

void FlatKey::mousePressEvent(QMouseEvent* event) { beginPress(event, true); }

void FlatKey::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click shows the press but clicks no second time.
  beginPress(event, false);
}

void FlatKey::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!held_) return;
  const bool inside = rect().contains(event->position().toPoint());
  if (inside != heldInside_) {
    heldInside_ = inside;
    update();
  }
}

void FlatKey::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !held_) return;
  const bool inside = rect().contains(event->position().toPoint());
  const bool click = inside && clickOnRelease_ && keyEnabled_;
  held_ = false;
  heldInside_ = false;
  // Released over the key the pointer is still on it: back to the hover look.
  if (inside) hovered_ = true;
  repaint();
  if (click) emit clicked(false);
}

}  // namespace ovalith
