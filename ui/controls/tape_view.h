// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ovalith {

class Tape;

// The tape: right-aligned lines that wrap at word boundaries, a vertical
// scroll bar at all times, editable by the user. It draws straight from the
// calculator's tape and lays out only the lines in view, so a million lines
// load, show and grow as quickly as a few. It never changes the tape itself:
// each of the user's edits goes to the calculator at once, as "replace these
// lines with those", so what is shown is what is saved.
class TapeView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TapeView(QWidget* parent = nullptr);

  // Replaces `count` lines from `first` on with `lines` (Windows-1252).
  using LinesEdit = std::function<void(size_t first, size_t count, std::vector<std::string> lines)>;

  void setTape(const Tape* tape, LinesEdit edit);
  // Shows what the calculator changed: appended lines scroll into view, a
  // cleared or reloaded tape is shown anew.
  void refreshFromTape();
  void moveCaretToEnd();

  // The text as shown, lines separated by '\n' (for tests and the clipboard).
  QString text() const;
  int topLine() const;

 signals:
  void editedByUser();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Pos {
    qsizetype line = 0;
    qsizetype col = 0;
    bool operator<(const Pos& o) const { return line < o.line || (line == o.line && col < o.col); }
    bool operator==(const Pos& o) const { return line == o.line && col == o.col; }
  };
  struct Row {
    qsizetype start = 0;
    qsizetype length = 0;
    int width = 0;
  };

  qsizetype lineCount() const;
  QString lineAt(qsizetype line) const;
  qsizetype lineLength(qsizetype line) const;
  QString visiblePart(qsizetype line) const;
  int visibleRows() const;
  std::vector<Row> wrap(const QString& text, int maxRows) const;
  int textWidth() const;
  int rowsHeight(qsizetype line) const;
  void updateScrollRange();
  void scrollToEnd();
  void ensureCaretVisible();
  Pos hitTest(const QPoint& point) const;
  bool hasSelection() const { return !(anchor_ == caret_); }
  void moveCaret(Pos to, bool keepAnchor);
  QString selectedText() const;
  void removeSelection();
  void offerSelection();
  void insertText(const QString& text);
  void userEdited();

  const Tape* tape_ = nullptr;
  LinesEdit edit_;
  uint64_t shownGeneration_ = 0;
  size_t shownLines_ = 0;
  Pos caret_;
  Pos anchor_;
  bool caretVisible_ = false;
};

}  // namespace ovalith
