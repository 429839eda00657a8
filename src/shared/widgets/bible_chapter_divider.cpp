/*
 * Sets and paints the heading row between chapters. The constructor fixes the text and font once,
 * layout() turns them into a height, and paint() draws at the offsets that height was built from,
 * so both must use the same top space.
 */
#include "shared/widgets/bible_chapter_divider.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Rounds to the nearest step: from 100 to 200 at 0.55 gives 155.
int mix(int from, int to, double t)
{
    return int(std::lround(from + (to - from) * t));
}

} // namespace

BibleChapterDivider::BibleChapterDivider(
    const QString &bookName, int chapter, bool opensBook, const AnchorKey &key, const ChapterDividerStyle &style)
    : m_opensBook(opensBook)
    , m_blank(style.dropCap && !opensBook)
    , m_key(key)
{
    if (!m_blank) {
        // With drop caps the numeral opens the chapter itself.
        m_text = style.dropCap ? bookName.toUpper() : QStringLiteral("%1 %2").arg(bookName.toUpper()).arg(chapter);
    }
    m_font = fontPx(style.readingFontPx * 1.25, QFont(style.fontFamily));
    m_font.setBold(true);
    m_font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
}

QColor BibleChapterDivider::colour()
{
    const QColor from = toQColor(AppColors::textSecondary());
    const QColor to = toQColor(AppColors::text());
    constexpr double t = 0.55;
    return QColor(
        mix(from.red(), to.red(), t), mix(from.green(), to.green(), t), mix(from.blue(), to.blue(), t), mix(from.alpha(), to.alpha(), t));
}

// The width is ignored because the heading never wraps; paint() shortens it instead. A chapter
// heading with a 30 px font height takes 36 + 30 + 10 = 76.
double BibleChapterDivider::layout(double)
{
    if (m_blank) {
        m_height = kDropCapGap;
    } else {
        m_height = (m_opensBook ? kBookSeamTop : kChapterTop) + QFontMetricsF(m_font).height() + kBottomPadding;
    }
    return m_height;
}

void BibleChapterDivider::paint(QPainter &painter, const QRectF &rect)
{
    if (m_blank) {
        return;
    }
    const QFontMetricsF metrics(m_font);
    const double top = m_opensBook ? kBookSeamTop : kChapterTop;
    const double width = std::max(0.0, rect.width() - 2 * kSidePadding);
    painter.setFont(m_font);
    painter.setPen(colour());
    const QString shown = metrics.elidedText(m_text, Qt::ElideRight, width);
    // Drawing at a point sets the baseline, so the ascent is added to keep the letters below the
    // top space.
    painter.drawText(QPointF(rect.left() + kSidePadding, rect.top() + top + metrics.ascent()), shown);
}
