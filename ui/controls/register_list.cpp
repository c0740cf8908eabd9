// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/register_list.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace ovalith {

RegisterList::RegisterList(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFocusPolicy(Qt::ClickFocus);
  viewport()->setCursor(Qt::IBeamCursor);
}

void RegisterList::setLines(const QStringList& lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

void RegisterList::setLine(int index, const QString& text) {
  // Blocks count from 0 and match the entries given to setLines as long as no entry holds a line
  // feed.
  const QTextBlock block = document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  // The selection stops short of the block separator, so replacing it leaves the neighbouring
  // lines alone. Read-only bars the user's edits, not a cursor's.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(text);
}

}  // namespace ovalith
