/*
 * Lays out and paints a passage's title with its date line below, either inside a host's painter
 * or as a widget of its own. layout() shapes the texts once per width, and height() and paint()
 * both use it, stepping down by the same gaps so that the painted heading fills the height it
 * reported. A change to the spacing in one of the two has to be made in the other.
 */
#include "features/chronology/presentation/widgets/pericope_heading.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Plain text format shows any markup in a title literally. Without `width` the text isn't wrapped.
// Preparing it with the font that paint() sets later spares a new layout at drawing time.
QStaticText headingText(const QString &text, const QFont &font, std::optional<double> width = std::nullopt)
{
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    if (width) {
        laid.setTextWidth(std::max(*width, 1.0));
    }
    laid.prepare(QTransform(), font);
    return laid;
}

} // namespace

// Only the title takes the reading font's family. At a text size of 20 the date is 15.2 pixels and
// "disputed" 13.6.
PericopeHeading::PericopeHeading(const Pericope &pericope, const QFont &readingFont, double textSize)
    : m_pericope(pericope)
    , m_titleFont(fontPx(textSize, QFont::Bold, readingFont))
    , m_dateFont(fontPx(textSize * 0.76, QFont::Bold))
    , m_disputedFont(fontPx(textSize * 0.68, QFont::Normal))
{ }

QString PericopeHeading::dateLine() const
{
    return m_pericope.hasPlace() ? m_pericope.dateLabel() : QString();
}

const PericopeHeading::Layout &PericopeHeading::layout(double width) const
{
    // Width alone is the key, because the passage and the fonts are set only in the constructor.
    // The initial -1 matches no real width, so the first call lays out.
    if (m_layout.width == width) {
        return m_layout;
    }
    m_layout = Layout{};
    m_layout.width = width;
    if (!m_pericope.title.isEmpty()) {
        m_layout.title = headingText(m_pericope.title, m_titleFont, width);
        m_layout.titleHeight = m_layout.title.size().height();
    }
    const QString date = dateLine();
    if (!date.isEmpty()) {
        const QString disputed = m_pericope.isDisputed() ? QStringLiteral("disputed") : QString();
        if (!disputed.isEmpty()) {
            m_layout.disputed = headingText(disputed, m_disputedFont);
        }
        // Space for the mark is taken off before the date is elided: at width 200, with a mark 44
        // wide and the gap of 6, the date gets 150.
        const double disputedWidth = disputed.isEmpty() ? 0.0 : kDisputedGap + m_layout.disputed.size().width();
        // The date keeps one line; "disputed" stays readable beside it.
        const QFontMetricsF metrics(m_dateFont);
        m_layout.date = headingText(metrics.elidedText(date, Qt::ElideRight, std::max(0.0, width - disputedWidth)), m_dateFont);
    }
    return m_layout;
}

// A title 24 high and a date 18 high give 18 + 24 + 2 + 18 + 8 = 70; with neither, the 26 pixels
// of margin remain.
double PericopeHeading::height(double width) const
{
    double height = kAbove + layout(width).titleHeight;
    if (!dateLine().isEmpty()) {
        height += kDateGap + QFontMetricsF(m_dateFont).height();
    }
    return height + kBelow;
}

void PericopeHeading::paint(QPainter &painter, QPointF topLeft, double width) const
{
    const Layout &laid = layout(width);
    double y = topLeft.y() + kAbove;
    painter.save();
    if (!m_pericope.title.isEmpty()) {
        painter.setFont(m_titleFont);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawStaticText(QPointF(topLeft.x(), y), laid.title);
    }
    y += laid.titleHeight;
    if (!dateLine().isEmpty()) {
        y += kDateGap;
        const QFontMetricsF dateMetrics(m_dateFont);
        painter.setFont(m_dateFont);
        painter.setPen(toQColor(AppColors::primary()));
        painter.drawStaticText(QPointF(topLeft.x(), y), laid.date);
        if (m_pericope.isDisputed()) {
            const QFontMetricsF disputedMetrics(m_disputedFont);
            painter.setFont(m_disputedFont);
            painter.setPen(toQColor(AppColors::textMuted()));
            // Static text is placed by its top left corner, so the smaller font is lowered by the
            // difference in ascent to share the date's baseline: ascents of 14 and 12.5 move it
            // down 1.5.
            painter.drawStaticText(
                QPointF(topLeft.x() + laid.date.size().width() + kDisputedGap, y + dateMetrics.ascent() - disputedMetrics.ascent()),
                laid.disputed);
        }
    }
    painter.restore();
}

PericopeHeadingWidget::PericopeHeadingWidget(const Pericope &pericope, const QFont &readingFont, double textSize, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(320), parent)
    , m_heading(pericope, readingFont, textSize)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A newly built policy has this flag off, and layouts ask for heightForWidth() only when it is
    // set.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int PericopeHeadingWidget::heightForWidth(int width) const
{
    // Rounded up so the last fraction of a pixel isn't cut off: 69.2 becomes 70.
    return int(std::ceil(m_heading.height(width)));
}

void PericopeHeadingWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_heading.paint(painter, QPointF(0, 0), width());
}
