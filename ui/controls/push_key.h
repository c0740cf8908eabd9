// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>

class QEnterEvent;
class QEvent;
class QMouseEvent;
class QPaintEvent;

namespace ovalith {

// The raised push key of the digits and the point. It draws itself: face,
// 3-D edge from the palette's light and dark colours, caption, dotted focus
// rectangle. It turns hot (hot face, hot caption) while the pointer is over it
// or it holds the focus. A click gives it the focus, also when the press was
// posted by the program rather than made by the user. Disabled with
// setEnabled(false), it takes no pointer input and draws an embossed caption
// on its unchanged face.
class PushKey : public QAbstractButton {
  Q_OBJECT

 public:
  explicit PushKey(QWidget* parent = nullptr);

  QColor faceColor() const { return face_; }
  void setFaceColor(const QColor& color);
  QColor captionColor() const { return caption_; }
  void setCaptionColor(const QColor& color);
  QColor hotFaceColor() const { return hotFace_; }
  void setHotFaceColor(const QColor& color);
  QColor hotCaptionColor() const { return hotCaption_; }
  void setHotCaptionColor(const QColor& color);
  bool showFocus() const { return showFocus_; }
  void setShowFocus(bool show);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wrap);

  QSize sizeHint() const override;

 signals:
  // Left-button release on the key; comes after clicked() of the same press.
  void mouseUp();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor face_;
  QColor caption_;
  QColor hotFace_;
  QColor hotCaption_;
  bool showFocus_ = true;
  bool wordWrap_ = true;
  bool hovered_ = false;
};

}  // namespace ovalith
