#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// The tape: an editable, right-aligned text whose long lines wrap, with a
// vertical scroll bar at all times. Loading and appending are cheap even for
// a million lines. Changes made through setLines, setPlainTextFast and
// appendLine are the program's own; every other change of the text is the
// user's and is announced by editedByUser().
class TapeView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TapeView(QWidget* parent = nullptr);

    // Replaces the whole text; lines are separated by '\n'.
    void setPlainTextFast(const QString& text);
    void setLines(const QStringList& lines);
    QStringList lines() const;

    // Adds one line after the last and scrolls it into view.
    void appendLine(const QString& line);
    void moveCaretToEnd();

signals:
    void editedByUser();

private:
    class ProgramChange;

    void onTextChanged();

    bool programChanging_ = false;
};
