#include "ui/tape_view.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

// Marks a change of the text as the program's, and keeps it out of the undo
// history so that the user's undo never takes back a line the program wrote.
class TapeView::ProgramChange
{
public:
    explicit ProgramChange(TapeView& view)
        : view_(view)
    {
        view_.programChanging_ = true;
        view_.document()->setUndoRedoEnabled(false);
    }
    ~ProgramChange()
    {
        view_.document()->setUndoRedoEnabled(true);
        view_.programChanging_ = false;
    }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    TapeView& view_;
};

TapeView::TapeView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);

    // Alignment on the document's default option applies to every block,
    // present and future, without touching each block's format.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    document()->setDefaultTextOption(option);

    connect(this, &QPlainTextEdit::textChanged, this, &TapeView::onTextChanged);
}

void TapeView::setPlainTextFast(const QString& text)
{
    ProgramChange change(*this);
    setPlainText(text);
}

void TapeView::setLines(const QStringList& lines)
{
    setPlainTextFast(lines.join(QLatin1Char('\n')));
}

QStringList TapeView::lines() const
{
    return toPlainText().split(QLatin1Char('\n'));
}

void TapeView::appendLine(const QString& line)
{
    {
        ProgramChange change(*this);
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        if (!document()->isEmpty())
            cursor.insertBlock();
        cursor.insertText(line);
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

void TapeView::moveCaretToEnd()
{
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

void TapeView::onTextChanged()
{
    if (!programChanging_)
        emit editedByUser();
}
