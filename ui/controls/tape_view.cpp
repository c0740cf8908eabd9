// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/tape_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "core/tape.h"
#include "ui/platform/windows1252.h"

namespace ovalith {

namespace {

// Draws, scrolls and edits a tape that it only reads. Painting and hit testing go the same way:
// visiblePart cuts a line, wrap splits it into rows, and each row is set flush right, so a click
// finds the character drawn there. Input moves caret_ and anchor_, between which the selection
// lies. Edits go out through edit_, and the tape is read again straight after, so edit_ must have
// applied them when it returns; userEdited then renews the scroll range and announces the change.
constexpr int kMargin = 3;

}  // namespace

TapeView::TapeView(QWidget* parent) : QAbstractScrollArea(parent) {
  // The bar stays even when everything fits, so the viewport's width, and with it the word wrap,
  // does not change as the tape grows.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::ClickFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(true);
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TapeView::setTape(const Tape* tape, LinesEdit edit) {
  // The tape is held by pointer and not owned here, so it must outlive its use by the view; null
  // is allowed and shows as an empty tape.
  tape_ = tape;
  edit_ = std::move(edit);
  shownGeneration_ = tape_ ? tape_->Generation() : 0;
  shownLines_ = tape_ ? tape_->Lines().size() : 0;
  caret_ = anchor_ = Pos{};
  updateScrollRange();
  viewport()->update();
}

qsizetype TapeView::lineCount() const { return tape_ ? static_cast<qsizetype>(tape_->Lines().size()) : 0; }

QString TapeView::lineAt(qsizetype line) const {
  if (line < 0 || line >= lineCount()) return {};
  return FromWindows1252(tape_->Lines()[static_cast<size_t>(line)]);
}

// One byte of the tape is one character of the view.
qsizetype TapeView::lineLength(qsizetype line) const {
  if (line < 0 || line >= lineCount()) return 0;
  return static_cast<qsizetype>(tape_->Lines()[static_cast<size_t>(line)].size());
}

// Layout and painting look at no more of a line than the viewport can show:
// its first rows, at most a pixel a character. A line of millions of
// characters then costs no more than a short one.
QString TapeView::visiblePart(qsizetype line) const {
  if (line < 0 || line >= lineCount()) return {};
  const std::string_view bytes = tape_->Lines()[static_cast<size_t>(line)];
  // With 10 rows and a text width of 200, at most 10 * 201 = 2010 bytes are converted.
  const size_t shown = static_cast<size_t>(visibleRows()) * static_cast<size_t>(textWidth() + 1);
  return FromWindows1252(bytes.substr(0, shown));
}

int TapeView::visibleRows() const { return viewport()->height() / qMax(1, QFontMetrics(font()).lineSpacing()) + 2; }

QString TapeView::text() const {
  QStringList lines;
  for (qsizetype i = 0; i < lineCount(); ++i) lines << lineAt(i);
  return lines.join('\n');
}

int TapeView::topLine() const { return verticalScrollBar()->value(); }

void TapeView::refreshFromTape() {
  if (!tape_) return;
  const size_t count = tape_->Lines().size();
  // Positions in the old text may not exist in the new, so caret and selection return to the
  // start, even when the line count is equal.
  if (tape_->Generation() != shownGeneration_) {
    shownGeneration_ = tape_->Generation();
    shownLines_ = count;
    caret_ = anchor_ = Pos{};
    updateScrollRange();
    viewport()->update();
    return;
  }
  // userEdited stores the count itself, so after the user's own edit a refresh with the same
  // generation stops here and does not jump to the end.
  if (count == shownLines_) return;
  const bool appended = count > shownLines_;
  shownLines_ = count;
  updateScrollRange();
  if (appended) scrollToEnd();
  viewport()->update();
}

void TapeView::moveCaretToEnd() {
  const qsizetype last = lineCount() - 1;
  caret_ = anchor_ = last < 0 ? Pos{} : Pos{last, lineLength(last)};
  scrollToEnd();
  viewport()->update();
}

int TapeView::textWidth() const { return qMax(1, viewport()->width() - 2 * kMargin); }

// Greedy word wrap: a row breaks after a blank where the next word no longer
// fits; a word wider than the whole row breaks anywhere.
std::vector<TapeView::Row> TapeView::wrap(const QString& text, int maxRows) const {
  const QFontMetrics fm(font());
  const int width = textWidth();
  std::vector<Row> rows;
  qsizetype start = 0;
  const qsizetype n = text.size();
  // An empty line still takes one row, so it has height, can be clicked and can hold the caret.
  if (n == 0) return {Row{0, 0, 0}};
  while (start < n && static_cast<int>(rows.size()) < maxRows) {
    int rowWidth = 0;
    qsizetype end = start;
    qsizetype lastBreak = -1;
    int widthAtBreak = 0;
    while (end < n) {
      const int w = fm.horizontalAdvance(text.at(end));
      // A blank does not start a new row but hangs past the edge. Taking at least one character
      // per row keeps a character wider than the row from looping forever.
      if (rowWidth + w > width && end > start && text.at(end) != ' ') break;
      rowWidth += w;
      if (text.at(end) == ' ') {
        lastBreak = end + 1;
        widthAtBreak = rowWidth;
      }
      ++end;
    }
    // With 10 pixel characters, a width of 50 and "abc def", the e would reach 60, so end is 5 and
    // lastBreak 4: the row is "abc " at 40 pixels, and the next starts at the d. Without a blank
    // the row runs to end.
    if (end < n && lastBreak > start) {
      rows.push_back(Row{start, lastBreak - start, widthAtBreak});
      start = lastBreak;
    } else {
      rows.push_back(Row{start, end - start, rowWidth});
      start = end;
    }
  }
  return rows;
}

int TapeView::rowsHeight(qsizetype line) const {
  return static_cast<int>(wrap(visiblePart(line), visibleRows()).size()) * QFontMetrics(font()).lineSpacing();
}

// The scroll bar counts lines; its maximum puts the last line at the bottom.
void TapeView::updateScrollRange() {
  const qsizetype count = lineCount();
  const int height = viewport()->height() - 2 * kMargin;
  int used = 0;
  qsizetype first = count;
  // Walks up from the last line, so only about a viewport of lines is laid out. With 10 lines of
  // 20 pixels and a height of 100, first ends at 5: the bar runs from 0 to 5 with a page of 5. The
  // last line counts even when taller than the viewport.
  while (first > 0) {
    const int h = rowsHeight(first - 1);
    if (used + h > height && first < count) break;
    used += h;
    --first;
  }
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, static_cast<int>(qMin<qsizetype>(first, INT_MAX)));
  bar->setPageStep(qMax<int>(1, static_cast<int>(count - first)));
  bar->setSingleStep(1);
}

void TapeView::scrollToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void TapeView::ensureCaretVisible() {
  QScrollBar* bar = verticalScrollBar();
  if (caret_.line < bar->value()) {
    bar->setValue(static_cast<int>(caret_.line));
    return;
  }
  // Find the top line that shows the caret's line last.
  const int height = viewport()->height() - 2 * kMargin;
  int used = 0;
  qsizetype top = caret_.line + 1;
  while (top > 0) {
    const int h = rowsHeight(top - 1);
    if (used + h > height && top <= caret_.line) break;
    used += h;
    --top;
  }
  if (top > bar->value()) bar->setValue(static_cast<int>(top));
}

void TapeView::paintEvent(QPaintEvent*) {
  // An empty tape without its caret shows only the background, which the
  // viewport fills itself; its font is then not even loaded (the window's
  // first frame comes before the saved tape is read).
  if (lineCount() == 0 && !caretVisible_) return;
  QPainter p(viewport());
  const QFontMetrics fm(font());
  const int lineHeight = fm.lineSpacing();
  const int right = viewport()->width() - kMargin;
  const Pos selFrom = qMin(anchor_, caret_);
  const Pos selTo = qMax(anchor_, caret_);
  const QColor textColor = palette().color(QPalette::Text);
  int y = kMargin;
  for (qsizetype line = topLine(); line < lineCount() && y < viewport()->height(); ++line) {
    const QString text = visiblePart(line);
    const std::vector<Row> rows = wrap(text, visibleRows());
    for (size_t r = 0; r < rows.size(); ++r) {
      const Row& row = rows[r];
      const int x = right - row.width;
      // Selection inside this row.
      if (hasSelection()) {
        // The selected columns of this line, clipped to the row.
        const qsizetype from = selFrom.line < line ? 0 : selFrom.line == line ? selFrom.col : text.size() + 1;
        // Lines outside the selection get an empty span: from lies past the text for a line above
        // it, and to is -1 for a line below, so a < b fails.
        const qsizetype to = selTo.line > line ? text.size() : selTo.line == line ? selTo.col : -1;
        const qsizetype a = qMax(from, row.start);
        const qsizetype b = qMin(to, row.start + row.length);
        if (a < b) {
          const int xa = x + fm.horizontalAdvance(text.mid(row.start, a - row.start));
          const int xb = x + fm.horizontalAdvance(text.mid(row.start, b - row.start));
          p.fillRect(QRect(xa, y, xb - xa, lineHeight), palette().color(QPalette::Highlight));
        }
      }
      p.setPen(textColor);
      p.drawText(QPoint(x, y + fm.ascent()), text.mid(row.start, row.length));
      const bool lastRow = r + 1 == rows.size();
      // The end of a wrapped row is also the start of the next, and the caret is drawn there; only
      // the line's last row shows it behind its last character.
      if (caretVisible_ && caret_.line == line && caret_.col >= row.start &&
          (caret_.col < row.start + row.length || (lastRow && caret_.col <= row.start + row.length))) {
        const int cx = x + fm.horizontalAdvance(text.mid(row.start, caret_.col - row.start));
        p.fillRect(QRect(cx, y, 1, lineHeight), textColor);
      }
      y += lineHeight;
    }
  }
  if (caretVisible_ && lineCount() == 0) p.fillRect(QRect(right, kMargin, 1, lineHeight), textColor);
}

// Walks the rows as paintEvent lays them out. A point above the first row counts as in that row;
// one below the last gives the end of the last line walked, and an empty tape gives 0,0.
TapeView::Pos TapeView::hitTest(const QPoint& point) const {
  const QFontMetrics fm(font());
  const int lineHeight = fm.lineSpacing();
  const int right = viewport()->width() - kMargin;
  int y = kMargin;
  Pos last;
  for (qsizetype line = topLine(); line < lineCount() && y < viewport()->height(); ++line) {
    const QString text = visiblePart(line);
    const std::vector<Row> rows = wrap(text, visibleRows());
    for (size_t r = 0; r < rows.size(); ++r) {
      const Row& row = rows[r];
      last = Pos{line, lineLength(line)};
      if (point.y() < y + lineHeight || (point.y() < y && line == topLine())) {
        int x = right - row.width;
        qsizetype col = row.start;
        // The place after a wrapped row's last character belongs to the next row. For a row of 4
        // characters from column 0, the furthest hit is column 3.
        const qsizetype end = row.start + row.length - ((r + 1 < rows.size()) ? 1 : 0);
        while (col < end) {
          const int w = fm.horizontalAdvance(text.at(col));
          // The left half of a character puts the caret before it, the right half after: with w =
          // 10, 4 pixels in stays before, 5 goes past.
          if (point.x() < x + w / 2) break;
          x += w;
          ++col;
        }
        return Pos{line, col};
      }
      y += lineHeight;
    }
  }
  return last;
}

void TapeView::moveCaret(Pos to, bool keepAnchor) {
  caret_ = to;
  if (!keepAnchor) anchor_ = to;
  ensureCaretVisible();
  viewport()->update();
}

QString TapeView::selectedText() const {
  const Pos from = qMin(anchor_, caret_);
  const Pos to = qMax(anchor_, caret_);
  if (from.line == to.line) return lineAt(from.line).mid(from.col, to.col - from.col);
  QStringList parts;
  parts << lineAt(from.line).mid(from.col);
  for (qsizetype l = from.line + 1; l < to.line; ++l) parts << lineAt(l);
  parts << lineAt(to.line).left(to.col);
  return parts.join('\n');
}

void TapeView::removeSelection() {
  if (!hasSelection() || !tape_ || !edit_) return;
  const Pos from = qMin(anchor_, caret_);
  const Pos to = qMax(anchor_, caret_);
  const QString joined = lineAt(from.line).left(from.col) + lineAt(to.line).mid(to.col);
  edit_(static_cast<size_t>(from.line), static_cast<size_t>(to.line - from.line + 1), {ToWindows1252(joined)});
  caret_ = anchor_ = from;
}

// Typed or pasted text; a line break splits the line.
void TapeView::insertText(const QString& typed) {
  if (!tape_ || !edit_) return;
  // The selection goes first, since the line and column read below must be those after its
  // removal.
  removeSelection();
  // An empty tape gets its first line; otherwise the caret's line is replaced.
  const size_t replaced = lineCount() == 0 ? 0 : 1;
  const QString current = lineAt(caret_.line);
  const QString left = current.left(caret_.col);
  const QString right = current.mid(caret_.col);
  QString normalised = typed;
  // The pair is replaced first; otherwise its \r would become a second line break.
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
  QStringList parts = normalised.split('\n');
  const qsizetype lastLine = caret_.line + parts.size() - 1;
  // Counted before the text right of the caret is appended, so the caret lands just behind the
  // insertion. At column 3 of abcdef, inserting x, a break and y sends abcx and ydef with the
  // caret at column 1 of the second; a plain x gives column 4.
  const qsizetype lastCol = (parts.size() == 1 ? left.size() : 0) + parts.last().size();
  parts.first().prepend(left);
  parts.last().append(right);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(parts.size()));
  for (const QString& part : parts) lines.push_back(ToWindows1252(part));
  edit_(static_cast<size_t>(caret_.line), replaced, std::move(lines));
  caret_ = anchor_ = Pos{lastLine, lastCol};
  userEdited();
}

void TapeView::userEdited() {
  shownLines_ = tape_ ? tape_->Lines().size() : 0;
  // The range is renewed before the caret is sought, because the bar clamps values to its range
  // and a new last line could otherwise stay out of reach.
  updateScrollRange();
  ensureCaretVisible();
  viewport()->update();
  emit editedByUser();
}

// Shortcuts come first, then moving and deleting keys, then printable text; what none of them
// takes goes to the base class. Shift keeps the anchor, so moves extend the selection.
void TapeView::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const qsizetype lastLine = qMax<qsizetype>(0, lineCount() - 1);
  const qsizetype lineEnd = lineLength(caret_.line);
  if (event->matches(QKeySequence::SelectAll)) {
    anchor_ = Pos{};
    caret_ = Pos{lastLine, lineLength(lastLine)};
    viewport()->update();
    return;
  }
  if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
    if (hasSelection()) {
      QApplication::clipboard()->setText(selectedText());
      if (event->matches(QKeySequence::Cut)) {
        removeSelection();
        userEdited();
      }
    }
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    const QString pasted = QApplication::clipboard()->text();
    if (!pasted.isEmpty()) insertText(pasted);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
      if (caret_.col > 0)
        moveCaret(Pos{caret_.line, caret_.col - 1}, shift);
      else if (caret_.line > 0)
        moveCaret(Pos{caret_.line - 1, lineLength(caret_.line - 1)}, shift);
      return;
    case Qt::Key_Right:
      if (caret_.col < lineEnd)
        moveCaret(Pos{caret_.line, caret_.col + 1}, shift);
      else if (caret_.line < lastLine)
        moveCaret(Pos{caret_.line + 1, 0}, shift);
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const qsizetype step = (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)
                                 ? qMax(1, verticalScrollBar()->pageStep())
                                 : 1;
      const bool up = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
      const qsizetype target = qBound<qsizetype>(0, caret_.line + (up ? -step : step), lastLine);
      moveCaret(Pos{target, qMin(caret_.col, lineLength(target))}, shift);
      return;
    }
    case Qt::Key_Home: moveCaret(event->modifiers() & Qt::ControlModifier ? Pos{} : Pos{caret_.line, 0}, shift); return;
    case Qt::Key_End:
      moveCaret(
          event->modifiers() & Qt::ControlModifier ? Pos{lastLine, lineLength(lastLine)} : Pos{caret_.line, lineEnd},
          shift);
      return;
    case Qt::Key_Backspace:
      if (!tape_ || lineCount() == 0) return;
      // Without a selection, the character before the caret is selected and removed; at column 0
      // it is the line break, which joins the two lines.
      if (!hasSelection()) {
        if (caret_.col > 0)
          anchor_ = Pos{caret_.line, caret_.col - 1};
        else if (caret_.line > 0)
          anchor_ = Pos{caret_.line - 1, lineLength(caret_.line - 1)};
        else
          return;
      }
      removeSelection();
      userEdited();
      return;
    case Qt::Key_Delete:
      if (!tape_ || lineCount() == 0) return;
      if (!hasSelection()) {
        if (caret_.col < lineEnd)
          anchor_ = Pos{caret_.line, caret_.col + 1};
        else if (caret_.line < lastLine)
          anchor_ = Pos{caret_.line + 1, 0};
        else
          return;
      }
      removeSelection();
      userEdited();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: insertText(QStringLiteral("\n")); return;
    default: break;
  }
  const QString typed = event->text();
  if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
    insertText(typed);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void TapeView::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) {
    moveCaret(hitTest(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    offerSelection();
  } else if (event->button() == Qt::MiddleButton) {
    // A middle click pastes what is selected elsewhere, where it clicks.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString selected = clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
    if (!selected.isEmpty()) {
      // Dropping the anchor first keeps insertText from replacing a selection made here earlier.
      moveCaret(hitTest(event->position().toPoint()), false);
      insertText(selected);
    }
  }
}

void TapeView::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (event->buttons() & Qt::LeftButton) {
    moveCaret(hitTest(event->position().toPoint()), true);
    offerSelection();
  }
}

void TapeView::offerSelection() {
  // What the mouse selects is the primary selection, pasted elsewhere by a middle click.
  QClipboard* clipboard = QGuiApplication::clipboard();
  // An empty selection is not offered, so a plain click leaves the earlier primary selection in
  // place.
  if (hasSelection() && clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
}

void TapeView::focusInEvent(QFocusEvent* event) {
  caretVisible_ = true;
  viewport()->update();
  QAbstractScrollArea::focusInEvent(event);
}

void TapeView::focusOutEvent(QFocusEvent* event) {
  caretVisible_ = false;
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(event);
}

void TapeView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new width changes the word wrap and a new height the number of lines that fit, so the last
  // top line must be worked out again.
  updateScrollRange();
}

void TapeView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    updateScrollRange();
    // Fewer lines fit in a larger font: the newest stay in view.
    scrollToEnd();
    viewport()->update();
  }
}

// The bar counts lines, so its steps are no pixel distance to shift the picture by; the viewport
// is drawn anew from topLine.
void TapeView::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace ovalith
