// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

class QFocusEvent;

namespace ovalith {

// One-line edit whose chosen alignment shows only while it lacks the keyboard
// focus; while focused its text stands left-aligned for editing.
class AlignedEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit AlignedEdit(QWidget* parent = nullptr);

  Qt::Alignment shownAlignment() const { return shown_; }
  void setShownAlignment(Qt::Alignment alignment);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void applyAlignment();

  Qt::Alignment shown_ = Qt::AlignLeft;
  bool editing_ = false;
};

}  // namespace ovalith
