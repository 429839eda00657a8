#pragma once

#include "shared/widgets/reader_row.h"

#include <QColor>
#include <QFont>
#include <QString>

// How the reader sets its dividers: the reading font and size, and whether chapters open
// with a drop cap (the "reading_chapter_drop_cap" preference), which then carries the
// chapter number instead of the divider.
struct ChapterDividerStyle
{
    QString fontFamily = QStringLiteral("Cardo");
    double readingFontPx = 18.0;
    bool dropCap = false;
};

// The heading row between chapters in continuous reading: the book name in capitals and
// the chapter number on one line, with more room above where a new book begins. With
// drop caps on, a book boundary shows the book name alone and other chapters a blank gap.
// The row carries `key` at its top, so the reader can find where each chapter starts.
class BibleChapterDivider : public ReaderRow
{
public:
    static constexpr double kSidePadding = 10.0;
    static constexpr double kBottomPadding = 10.0;
    static constexpr double kBookSeamTop = 44.0;
    static constexpr double kChapterTop = 36.0;
    static constexpr double kDropCapGap = 28.0;

    BibleChapterDivider(const QString &bookName, int chapter, bool opensBook, const AnchorKey &key, const ChapterDividerStyle &style);

    // The line as shown ("GENESIS 1"); empty for the blank drop-cap gap.
    QString text() const { return m_text; }
    QFont font() const { return m_font; }
    // 55 % of the way from the secondary text colour to the text colour.
    static QColor colour();

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAnchor> anchors() const override { return {RowAnchor{m_key, 0.0}}; }

private:
    QString m_text;
    bool m_opensBook;
    bool m_blank;
    AnchorKey m_key;
    QFont m_font;
    double m_height = 0.0;
};
