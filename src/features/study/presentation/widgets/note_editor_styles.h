#pragma once

#include <QColor>
#include <QFont>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;
class ReadingPreferencesStore;

// How a note reads in its editor: the body in the reader's font, headings, quotes and
// links. These are looks only: the document's own formats (and so what a note saves)
// never change with them.
struct NoteEditorStyles
{
    static constexpr double kBodyPx = 16.0;
    static constexpr double kBodyLineHeight = 1.5;
    static constexpr double kHeadingLineHeight = 1.3;
    static constexpr double kQuoteBarWidth = 3.0;

    // The reader's font family and weight, 16 px.
    QFont body;
    QColor text;
    QColor placeholder;
    QColor quoteText;
    QColor quoteBar;
    QColor link;

    // 24 px weight 800, 20 px 700, 17.5 px 700; none past level 3.
    QTextCharFormat heading(int level) const;
    QTextCharFormat quote() const;
    QTextCharFormat linkFormat() const;
    static double lineHeightFor(int headingLevel);
    // The text size of a line: the heading's, else the body's.
    static double pxFor(int headingLevel);
};

NoteEditorStyles noteEditorStyles(const ReadingPreferencesStore &reading);

// Gives every block the line height of its kind: the whole document, or the blocks the
// cursor touches.
void applyNoteLineHeights(QTextDocument &document);
void applyNoteLineHeights(QTextCursor cursor);

// Lays the styles over a note document as it is drawn.
class NoteStyleHighlighter : public QSyntaxHighlighter
{
public:
    NoteStyleHighlighter(NoteEditorStyles styles, QTextDocument *document);

    void setStyles(NoteEditorStyles styles);

protected:
    void highlightBlock(const QString &text) override;

private:
    NoteEditorStyles m_styles;
};
