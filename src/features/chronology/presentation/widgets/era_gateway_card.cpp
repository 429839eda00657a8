/*
 * Measures and paints an era's card from one cached layout. Every geometry question, from height()
 * and buttonRect() to paint(), goes through layout(), which stacks the texts from the top down and
 * records each position, so the measured height, the hit box and the drawing agree as long as
 * callers pass the same width. The cache holds a single width and is mutable state behind const
 * methods. All positions count from the card's top left, with kAbove of empty space included.
 */
#include "features/chronology/presentation/widgets/era_gateway_card.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/bible_year_format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QTransform>

#include <algorithm>
#include <optional>

namespace {

// `text` laid out in `font`, wrapped at `width` when given.
QStaticText eraCardText(const QString &text, const QFont &font, std::optional<double> width = std::nullopt)
{
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    laid.setTextOption(option);
    if (width) {
        laid.setTextWidth(std::max(1.0, *width));
    }
    // size() measures with the font given here, so prepare() has to run before any height is read
    // from the text.
    laid.prepare(QTransform(), font);
    return laid;
}

// An empty text counts as zero height instead of one blank line, so an era without a name leaves
// no hole in the card.
double eraCardTextHeight(const QStaticText &text)
{
    return text.text().isEmpty() ? 0.0 : text.size().height();
}

void eraCardDraw(QPainter &painter, const QFont &font, const QColor &colour, const QStaticText &text, QPointF at)
{
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawStaticText(at, text);
}

} // namespace

EraGatewayCard::EraGatewayCard(const BibleEra &era)
    : m_era(era)
    , m_eyebrowFont(fontPx(11.0, QFont::Black))
    , m_nameFont(fontPx(19.0, QFont::Bold))
    , m_lineFont(fontPx(13.0, QFont::Normal))
    , m_buttonFont(fontPx(14.0, QFont::DemiBold))
{
    m_eyebrowFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
}

QString EraGatewayCard::eyebrow() const
{
    // Six eras make the time line, whatever the data holds.
    return QStringLiteral("ERA %1 OF 6").arg(m_era.id);
}

QString EraGatewayCard::yearsLine() const
{
    const QString years = formatBibleYearRange(m_era.from, m_era.to);
    return m_era.reading.isEmpty() ? years : years + QStringLiteral(" · ") + m_era.reading;
}

const EraGatewayCard::Layout &EraGatewayCard::layout(double width) const
{
    // An empty m_layoutWidth equals no width, so the first call always builds. The returned
    // reference points into m_layout and is overwritten by a call with another width.
    if (m_layoutWidth == width) {
        return m_layout;
    }
    m_layoutWidth = width;
    m_layout = Layout();
    Layout &l = m_layout;
    // At width 360 this is 360 - 28 = 332, which leaves world events 332 - 56 = 276 beside the
    // year column.
    const double inner = std::max(1.0, width - 2 * kPadding);
    double y = kAbove + kPadding;
    l.eyebrow = eraCardText(eyebrow(), m_eyebrowFont);
    l.eyebrowTop = y;
    y += QFontMetricsF(m_eyebrowFont).height() + 3.0;
    l.name = eraCardText(m_era.name, m_nameFont, inner);
    l.nameTop = y;
    l.nameHeight = eraCardTextHeight(l.name);
    y += l.nameHeight + 2.0;
    l.years = eraCardText(yearsLine(), m_lineFont, inner);
    l.yearsTop = y;
    l.yearsHeight = eraCardTextHeight(l.years);
    y += l.yearsHeight + kPadding;
    l.headBottom = y;
    y += 10.0;
    // Each event appends one entry to all four world lists, because paint() reads them by a shared
    // index.
    for (const BibleEraWorldEvent &event : shownWorld()) {
        l.worldYears.append(eraCardText(formatBibleYear(event.year), m_lineFont));
        l.worldEvents.append(eraCardText(event.event, m_lineFont, inner - kYearColumn));
        const double h = std::max(QFontMetricsF(m_lineFont).height(), eraCardTextHeight(l.worldEvents.last()));
        l.worldTops.append(y);
        l.worldHeights.append(h);
        y += h + 4.0;
    }
    y += 6.0;
    const QString label = QStringLiteral("Open this era");
    l.buttonText = eraCardText(label, m_buttonFont);
    const QSizeF labelSize = l.buttonText.size();
    // The box starts 8 left of the padding and is 16 wider than the label. Centring the label in
    // paint() therefore puts its left edge back at kPadding, in line with the texts above.
    l.button = QRectF(kPadding - 8.0, y, labelSize.width() + 16.0, QFontMetricsF(m_buttonFont).height() + 12.0);
    y += l.button.height() + 8.0;
    l.cardBottom = y;
    return l;
}

double EraGatewayCard::height(double width) const
{
    return layout(width).cardBottom + kBelow;
}

QRectF EraGatewayCard::buttonRect(double width) const
{
    return layout(width).button;
}

void EraGatewayCard::paint(QPainter &painter, QPointF topLeft, double width) const
{
    const Layout &l = layout(width);
    painter.save();
    painter.translate(topLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 px outline covers whole pixels instead of blurring
    // across two.
    const QRectF card(0.5, kAbove + 0.5, width - 1.0, l.cardBottom - kAbove - 1.0);
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    painter.fillPath(shape, toQColor(AppColors::surface()));
    // The clip applies to the head line alone, and is dropped before the outline is stroked, which
    // would otherwise lose its outer half.
    painter.save();
    painter.setClipPath(shape);
    painter.setPen(QPen(toQColor(AppColors::borderLight()), 1.0));
    painter.drawLine(QPointF(0, l.headBottom), QPointF(width, l.headBottom));
    painter.restore();
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    eraCardDraw(painter, m_eyebrowFont, toQColor(AppColors::textMuted()), l.eyebrow, QPointF(kPadding, l.eyebrowTop));
    eraCardDraw(painter, m_nameFont, toQColor(AppColors::text()), l.name, QPointF(kPadding, l.nameTop));
    eraCardDraw(painter, m_lineFont, toQColor(AppColors::textSecondary()), l.years, QPointF(kPadding, l.yearsTop));
    for (int i = 0; i < l.worldTops.size(); ++i) {
        eraCardDraw(painter, m_lineFont, toQColor(AppColors::primary()), l.worldYears[i], QPointF(kPadding, l.worldTops[i]));
        eraCardDraw(
            painter, m_lineFont, toQColor(AppColors::textSecondary()), l.worldEvents[i], QPointF(kPadding + kYearColumn, l.worldTops[i]));
    }
    const QSizeF label = l.buttonText.size();
    eraCardDraw(painter, m_buttonFont, toQColor(AppColors::primary()), l.buttonText,
        l.button.center() - QPointF(label.width() / 2.0, label.height() / 2.0));
    painter.restore();
}

QList<BibleEraWorldEvent> EraGatewayCard::shownWorld() const
{
    // mid() returns what there is when the era has fewer than kWorldRows events, so the list may
    // be short or empty.
    return m_era.world.mid(0, kWorldRows);
}
