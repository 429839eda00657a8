#pragma once

#include "shared/verse_text/drop_cap_layout.h"

#include <QColor>
#include <QFont>
#include <QRectF>

class QPainter;

// The chapter opening of plain previews (text mode): the numeral two lines tall, the
// verse's head beside it and, for a verse of six lines or more beside it, the rest from
// its third line on at full width below.
class BibleChapterDropCapText
{
public:
    // `font` is the verse font; `lineHeight` its line height factor.
    BibleChapterDropCapText(int chapter, QString text, QFont font, double lineHeight, QFont numeralFont, QColor colour);

    // The character index at which the third line of the text begins at `width`; the
    // whole length when it takes fewer than six lines.
    static int secondLineSplitIndex(const QString &text, const QFont &font, double width);

    double layout(double width);
    void paint(QPainter &painter, QPointF origin = QPointF()) const;

    const DropCapTextSplit &split() const { return m_split; }
    QRectF numeralRect() const { return m_numeral; }

private:
    int m_chapter;
    QString m_text;
    QFont m_font;
    double m_lineHeight;
    QFont m_numeralFont;
    QColor m_colour;
    DropCapTextSplit m_split;
    QRectF m_numeral;
    QRectF m_head;
    QRectF m_tail;
};
