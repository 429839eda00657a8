/*
 * Lays out and draws a small bar strip from a plan worked out once in the constructor. The plan is
 * optional, and without one the widget hides itself, asks for no size and paints nothing. The size
 * hint, the bar rectangles and the painting add up the same stack from the top: heading, gap, bar
 * area, gap, label line. A change to one of these sums has to be made in the others too, or bars
 * and labels drift apart.
 */
#include "features/insights/presentation/widgets/century_strip.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kCenturyHeadingGap = 4;
constexpr double kCenturyLabelGap = 2;
constexpr double kCenturyColumnGap = 4;
constexpr double kCenturyBarRadius = 2;
constexpr double kCenturyUndatedGap = 6;

// Measuring and painting both take the font from here, so the heights reserved for the heading
// match what is drawn.
QFont centuryHeadingFont()
{
    QFont font = fontPx(10.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return font;
}

QFont centuryLabelFont()
{
    return fontPx(9.5);
}

} // namespace

CenturyStrip::CenturyStrip(QMap<int, int> counts, double height, QWidget *parent)
    : QWidget(parent)
    , m_plan(centuryStripPlan(counts, height))
    , m_height(height)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A child hidden explicitly stays hidden when its parent is shown, and a layout gives it no
    // room.
    setVisible(m_plan.has_value());
    if (m_plan) {
        // The bars are only painted, so a screen reader gets them as one name: the heading, then
        // "label: count" for each bar, then "+N", all joined by commas.
        QStringList spoken{m_plan->heading};
        for (const CenturyStripBar &bar : m_plan->bars) {
            spoken.append(QStringLiteral("%1: %2").arg(bar.label).arg(bar.count));
        }
        if (m_plan->undated > 0) {
            spoken.append(QStringLiteral("+%1").arg(m_plan->undated));
        }
        setAccessibleName(spoken.join(QStringLiteral(", ")));
    }
}

QSize CenturyStrip::sizeHint() const
{
    if (!m_plan) {
        return QSize(0, 0);
    }
    const double height = QFontMetricsF(centuryHeadingFont()).height() + kCenturyHeadingGap + m_height + kCenturyLabelGap
        + QFontMetricsF(centuryLabelFont()).height();
    // Each bar asks for 28 pixels, so five bars with no undated count give a width of 140. The
    // height is rounded up so that the label line isn't cut.
    return QSize(int(m_plan->bars.size() * 28 + undatedWidth()), int(std::ceil(height)));
}

QSize CenturyStrip::minimumSizeHint() const
{
    // Zero width lets a layout squeeze the strip below its hint, while the full height is kept.
    return QSize(0, sizeHint().height());
}

double CenturyStrip::undatedWidth() const
{
    if (!m_plan || m_plan->undated <= 0) {
        return 0;
    }
    // Includes the gap before the text, so callers subtract this one number to get the room left
    // for the columns.
    return kCenturyUndatedGap + QFontMetricsF(centuryLabelFont()).horizontalAdvance(QStringLiteral("+%1").arg(m_plan->undated));
}

QRectF CenturyStrip::barRect(int index) const
{
    if (!m_plan || index < 0 || index >= m_plan->bars.size()) {
        return QRectF();
    }
    const qsizetype columns = m_plan->bars.size();
    // The gaps lie between columns, one fewer than there are bars. At width 300 with five bars and
    // nothing undated, 300 - 16 leaves 284, so a column is 56.8 wide and the second starts at
    // 60.8. The clamp keeps a very narrow strip from getting negative widths.
    const double room = std::max(0.0, width() - undatedWidth() - (columns - 1) * kCenturyColumnGap);
    const double column = room / columns;
    const double base = QFontMetricsF(centuryHeadingFont()).height() + kCenturyHeadingGap + m_height;
    const double barHeight = m_plan->bars.at(index).height;
    return QRectF(index * (column + kCenturyColumnGap), base - barHeight, column, barHeight);
}

void CenturyStrip::paintEvent(QPaintEvent *)
{
    if (!m_plan) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont heading = centuryHeadingFont();
    const QFontMetricsF headingMetrics(heading);
    painter.setFont(heading);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(0, 0, width(), headingMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        headingMetrics.elidedText(m_plan->heading, Qt::ElideRight, width()));
    const QFont label = centuryLabelFont();
    const double labelHeight = QFontMetricsF(label).height();
    const double labelTop = headingMetrics.height() + kCenturyHeadingGap + m_height + kCenturyLabelGap;
    painter.setFont(label);
    for (int i = 0; i < m_plan->bars.size(); ++i) {
        const CenturyStripBar &bar = m_plan->bars.at(i);
        const QRectF rect = barRect(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::accent().withOpacity(bar.opacity)));
        painter.drawRoundedRect(rect, kCenturyBarRadius, kCenturyBarRadius);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(
            QRectF(rect.left(), labelTop, rect.width(), labelHeight), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, bar.label);
    }
    if (m_plan->undated > 0) {
        const double w = undatedWidth();
        // Uses the label font and muted pen still set on the painter, and centres the text half a
        // bar height above the top of the label line.
        painter.drawText(QRectF(width() - w, labelTop - labelHeight / 2 - m_height / 2, w, labelHeight), Qt::AlignRight | Qt::AlignVCenter,
            QStringLiteral("+%1").arg(m_plan->undated));
    }
}
