// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/push_key.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/key_edge.h"

namespace ovalith {

// The hot colours start equal to the plain ones, so hovering or focusing changes no colour until
// the hot setters are called.
PushKey::PushKey(QWidget* parent)
    : QAbstractButton(parent),
      face_(Qt::lightGray),
      caption_(Qt::black),
      hotFace_(Qt::lightGray),
      hotCaption_(Qt::black) {
  // Clicking focuses the key; Tab never stops on it.
  setFocusPolicy(Qt::ClickFocus);
  // With this attribute Qt does not erase the background, so paintEvent has to cover the whole
  // rectangle; its first fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PushKey::setFaceColor(const QColor& color) {
  face_ = color;
  update();
}

void PushKey::setCaptionColor(const QColor& color) {
  caption_ = color;
  update();
}

void PushKey::setHotFaceColor(const QColor& color) {
  hotFace_ = color;
  update();
}

void PushKey::setHotCaptionColor(const QColor& color) {
  hotCaption_ = color;
  update();
}

void PushKey::setShowFocus(bool show) {
  showFocus_ = show;
  update();
}

void PushKey::setWordWrap(bool wrap) {
  wordWrap_ = wrap;
  update();
}

QSize PushKey::sizeHint() const { return QSize(36, 20); }

void PushKey::paintEvent(QPaintEvent*) {
  const bool enabled = isEnabled();
  const bool down = enabled && isDown();
  const bool hot = enabled && (hovered_ || hasFocus());

  QPainter painter(this);
  const QPalette& pal = palette();
  // The edge colours come from the Active group whatever the state, so the edges stay the same in
  // an inactive window or on a disabled key.
  const QColor light = pal.color(QPalette::Active, QPalette::Light);
  const QColor dark = pal.color(QPalette::Active, QPalette::Dark);
  const QColor shadow = pal.color(QPalette::Active, QPalette::Shadow);

  const QRect outer = rect();
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  painter.fillRect(outer, hot ? hotFace_ : face_);
  if (down) {
    DrawKeyEdge(painter, outer, shadow, light);
    DrawKeyEdge(painter, inner, dark, hot ? hotFace_ : face_);
  } else {
    DrawKeyEdge(painter, outer, light, shadow);
    // The inner top and left lines take the face colour and vanish into it, so only the outer
    // light line shows there, while bottom and right show both shadow and dark.
    DrawKeyEdge(painter, inner, hot ? hotFace_ : face_, dark);
  }

  if (!text().isEmpty()) {
    const int flags = Qt::AlignCenter | (wordWrap_ ? Qt::TextWordWrap : 0);
    QRect textRect = outer.adjusted(2, 2, -2, -2);
    if (down) textRect.translate(1, 1);
    painter.setFont(font());
    if (enabled) {
      painter.setPen(hot ? hotCaption_ : caption_);
      painter.drawText(textRect, flags, text());
    } else {
      // The light copy must come first: drawn later, it would cover parts of the dark caption.
      painter.setPen(light);
      painter.drawText(textRect.translated(1, 1), flags, text());
      painter.setPen(dark);
      painter.drawText(textRect, flags, text());
    }
  }

  if (showFocus_ && enabled && hasFocus()) {
    QPen pen(hot ? hotCaption_ : caption_);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The one-pixel pen reaches one pixel past the rectangle's width and height, hence 4 on the
    // right and bottom against 3 on the left and top: on a key 36 pixels wide the outline runs
    // from x = 3 to 32, leaving 3 pixels either side.
    painter.drawRect(outer.adjusted(3, 3, -4, -4));
  }
}

void PushKey::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void PushKey::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void PushKey::mousePressEvent(QMouseEvent* event) {
  // Qt moves the focus on click only for input from the window system;
  // a press posted by the keyboard map must focus the key just the same.
  if (event->button() == Qt::LeftButton && (focusPolicy() & Qt::ClickFocus) && !hasFocus())
    setFocus(Qt::MouseFocusReason);
  QAbstractButton::mousePressEvent(event);
}

void PushKey::mouseReleaseEvent(QMouseEvent* event) {
  // The base class emits clicked() from inside its handler, so mouseUp follows it.
  QAbstractButton::mouseReleaseEvent(event);
  // The position is not tested: a release after dragging off the key still emits mouseUp, though
  // the base class then emits no clicked().
  if (event->button() == Qt::LeftButton) emit mouseUp();
}

}  // namespace ovalith
