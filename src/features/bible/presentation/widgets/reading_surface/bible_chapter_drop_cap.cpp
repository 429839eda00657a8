/*
 * Lays out and paints a chapter opening made of a numeral and one or two text blocks. layout() has
 * to run before paint(), and again for a new width: it sizes the numeral font, splits the text and
 * stores the rectangles that paint() only reads.
 */
#include "features/bible/presentation/widgets/reading_surface/bible_chapter_drop_cap.h"

#include "shared/widgets/drop_cap_text_split.h"
#include "shared/widgets/font_px.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

BibleChapterDropCapText::BibleChapterDropCapText(int chapter, QString text, QFont font, double lineHeight, QFont numeralFont, QColor colour)
    : m_chapter(chapter)
    , m_text(std::move(text))
    , m_font(std::move(font))
    , m_lineHeight(lineHeight)
    , m_numeralFont(std::move(numeralFont))
    , m_colour(std::move(colour))
{ }

int BibleChapterDropCapText::secondLineSplitIndex(const QString &text, const QFont &font, double width)
{
    return dropCapThirdLineIndex(text, font, width);
}

double BibleChapterDropCapText::layout(double width)
{
    const double size = fontPxOf(m_font) > 0 ? fontPxOf(m_font) : 17.0;
    const double height = DropCapGeometry::numeralHeightFor(size, m_lineHeight);
    // The numeral is measured on a copy of the font at 100 px, and dropCapNumeralWidth gets that
    // advance together with the real height. m_numeralFont itself takes its final size below, for
    // paint() to use.
    QFont probe = m_numeralFont;
    probe.setWeight(QFont::DemiBold);
    setFontPx(probe, 100);
    const double numeralWidth = dropCapNumeralWidth(QFontMetricsF(probe).horizontalAdvance(QString::number(m_chapter)), 100, height);
    setFontPx(m_numeralFont, height);
    m_numeralFont.setWeight(QFont::DemiBold);
    const double column = dropCapTextColumnWidth(width, numeralWidth);
    m_split = dropCapTextSplit(m_text, secondLineSplitIndex(m_text, m_font, column));
    m_numeral = QRectF(0, 0, numeralWidth, height);
    const QFontMetricsF metrics(m_font);
    const auto blockHeight = [&](const QString &text, double w) { return wrappedLineCount(text, m_font, w) * metrics.height(); };
    m_head = QRectF(numeralWidth + DropCapGeometry::kGap, 0, column, blockHeight(m_split.head, column));
    // The tail starts below the taller of numeral and head, so a short head cannot let it run into
    // the numeral: a numeral of 60 and a head of 50 start it at 60.
    const double top = std::max(height, m_head.height());
    // An empty tail leaves a null rectangle, which both the returned height and paint() take as
    // the sign that there is no second block.
    m_tail = m_split.tail.isEmpty() ? QRectF() : QRectF(0, top, width, blockHeight(m_split.tail, width));
    return m_tail.isNull() ? top : m_tail.bottom();
}

void BibleChapterDropCapText::paint(QPainter &painter, QPointF origin) const
{
    painter.save();
    painter.translate(origin);
    painter.setPen(m_colour);
    painter.setFont(m_numeralFont);
    const QFontMetricsF numeral(m_numeralFont);
    const double natural = numeral.ascent() + numeral.descent();
    // Drawing at a point sets the baseline, so the numeral goes down by the ascent's share of its
    // box: ascent 75 and descent 25 in a box 60 tall give 45.
    painter.drawText(QPointF(0, natural > 0 ? m_numeral.height() * numeral.ascent() / natural : 0), QString::number(m_chapter));
    painter.setFont(m_font);
    painter.drawText(m_head, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_split.head);
    if (!m_tail.isNull()) {
        painter.drawText(m_tail, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_split.tail);
    }
    painter.restore();
}
