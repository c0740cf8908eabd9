// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>

class QEnterEvent;
class QEvent;
class QMouseEvent;
class QPaintEvent;

namespace ovalith {

// The flat colour key: paints face, border, caption and a 3-D edge itself.
// It carries its own enabled flag (keyEnabled) that never greys the key: the
// widget stays enabled and keeps receiving the pointer, but while the flag is
// clear it shows no hover or pressed look and a click emits nothing.
// The look is driven by enter/leave and mouse events alone, so events posted
// through the application's queue act exactly like real pointer input.
class FlatKey : public QAbstractButton {
  Q_OBJECT

 public:
  explicit FlatKey(QWidget* parent = nullptr);

  QColor faceColor() const { return face_; }
  void setFaceColor(const QColor& color);
  QColor borderColor() const { return border_; }
  void setBorderColor(const QColor& color);
  QColor hoverFaceColor() const { return hoverFace_; }
  void setHoverFaceColor(const QColor& color);
  QColor hoverCaptionColor() const { return hoverCaption_; }
  void setHoverCaptionColor(const QColor& color);
  QColor pressedFaceColor() const { return pressedFace_; }
  void setPressedFaceColor(const QColor& color);
  QColor captionColor() const { return caption_; }
  void setCaptionColor(const QColor& color);

  bool keyEnabled() const { return keyEnabled_; }
  // Deliberately no repaint: a key looks the same enabled or not. Assistive
  // technology hears the change (available, unavailable).
  void setKeyEnabled(bool enabled);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void beginPress(QMouseEvent* event, bool clickOnRelease);

  QColor face_;
  QColor border_;
  QColor hoverFace_;
  QColor hoverCaption_;
  QColor pressedFace_;
  QColor caption_;
  bool keyEnabled_ = true;

  bool hovered_ = false;
  bool held_ = false;        // left button went down on the key and is not yet released
  bool heldInside_ = false;  // the pointer is still over the key while held
  bool clickOnRelease_ = false;
};

}  // namespace ovalith
