/*
 * Measures and paints the heading of a dated section: a wrapped title and, below it, a one-line
 * date that may be followed by the word "disputed". The row first asks for the height and later
 * has the heading painted at a point, so both methods must add up the same gaps and measure the
 * title with the same helper and width.
 */
#include "features/bible/presentation/widgets/reference_lead_ins.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/bible_year_format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

// Shared by measuring and drawing, so that the title breaks into the same lines in both.
constexpr int kWrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

// The box is 1e6 high so that its height sets no practical limit on the lines, and at least 1 wide
// so that a zero or negative width still gives a usable box.
double wrappedHeight(const QFont &font, const QString &text, double width)
{
    if (text.isEmpty()) {
        return 0.0;
    }
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, std::max(width, 1.0), 1e6), kWrap, text).height();
}

void drawWrapped(QPainter &painter, const QFont &font, const QColor &colour, const QString &text, const QRectF &box)
{
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, kWrap, text);
}

} // namespace

PericopeHeading::PericopeHeading(const Pericope &pericope, const QFont &readingFont, double textSize)
    : m_pericope(pericope)
    , m_titleFont(fontPx(textSize, QFont::Bold, readingFont))
    , m_dateFont(fontPx(textSize * 0.76, QFont::Bold))
    , m_disputedFont(fontPx(textSize * 0.68, QFont::Normal))
{ }

QString PericopeHeading::dateLine() const
{
    // An empty string tells height() and paint() alike to leave out the date and its gap.
    return m_pericope.hasPlace() ? m_pericope.dateLabel() : QString();
}

double PericopeHeading::height(double width) const
{
    // With a title 24 high and a date 16 high this gives 18 + 24 + 2 + 16 + 8 = 68; without a date
    // it is 50.
    double height = kAbove + wrappedHeight(m_titleFont, m_pericope.title, width);
    if (!dateLine().isEmpty()) {
        height += kDateGap + QFontMetricsF(m_dateFont).height();
    }
    return height + kBelow;
}

void PericopeHeading::paint(QPainter &painter, QPointF topLeft, double width) const
{
    double y = topLeft.y() + kAbove;
    const double titleHeight = wrappedHeight(m_titleFont, m_pericope.title, width);
    drawWrapped(painter, m_titleFont, toQColor(AppColors::text()), m_pericope.title, QRectF(topLeft.x(), y, width, titleHeight));
    y += titleHeight;
    const QString date = dateLine();
    if (date.isEmpty()) {
        return;
    }
    y += kDateGap;
    const QFontMetricsF dateMetrics(m_dateFont);
    const QString disputed = m_pericope.isDisputed() ? QStringLiteral("disputed") : QString();
    // The word's room is set aside before the date is shortened: at width 300 and a word 40 wide,
    // the date gets 300 - 46 = 254.
    const double disputedWidth = disputed.isEmpty() ? 0.0 : kDisputedGap + QFontMetricsF(m_disputedFont).horizontalAdvance(disputed);
    // The date keeps one line; "disputed" stays readable beside it.
    const QString shown = dateMetrics.elidedText(date, Qt::ElideRight, std::max(0.0, width - disputedWidth));
    painter.setFont(m_dateFont);
    painter.setPen(toQColor(AppColors::primary()));
    const double baseline = y + dateMetrics.ascent();
    painter.drawText(QPointF(topLeft.x(), baseline), shown);
    if (!disputed.isEmpty()) {
        painter.setFont(m_disputedFont);
        painter.setPen(toQColor(AppColors::textMuted()));
        // Placed after the date as shown, which may be elided, and on the same baseline although
        // its font is smaller.
        painter.drawText(QPointF(topLeft.x() + dateMetrics.horizontalAdvance(shown) + kDisputedGap, baseline), disputed);
    }
}
