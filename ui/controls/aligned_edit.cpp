// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/aligned_edit.h"

#include <QFocusEvent>

namespace ovalith {

AlignedEdit::AlignedEdit(QWidget* parent) : QLineEdit(parent) { applyAlignment(); }

void AlignedEdit::setShownAlignment(Qt::Alignment alignment) {
  shown_ = alignment & Qt::AlignHorizontal_Mask;
  applyAlignment();
}

void AlignedEdit::applyAlignment() {
  const Qt::Alignment horizontal = editing_ ? Qt::AlignLeft : shown_;
  setAlignment(horizontal | Qt::AlignVCenter);
}

void AlignedEdit::focusInEvent(QFocusEvent* event) {
  editing_ = true;
  applyAlignment();
  QLineEdit::focusInEvent(event);
}

void AlignedEdit::focusOutEvent(QFocusEvent* event) {
  // A popup menu opened on the field leaves it in the middle of editing.
  if (event->reason() != Qt::PopupFocusReason) {
    editing_ = false;
    applyAlignment();
  }
  QLineEdit::focusOutEvent(event);
}

}  // namespace ovalith
