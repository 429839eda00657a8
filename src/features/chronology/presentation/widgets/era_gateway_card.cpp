#include "features/chronology/presentation/widgets/era_gateway_card.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/bible_year_format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kEraCardWrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

double eraCardWrappedHeight(const QFont &font, const QString &text, double width)
{
    if (text.isEmpty()) {
        return 0.0;
    }
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, std::max(width, 1.0), 1e6), kEraCardWrap, text).height();
}

void eraCardDrawWrapped(QPainter &painter, const QFont &font, const QColor &colour, const QString &text, const QRectF &box)
{
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, kEraCardWrap, text);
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

EraGatewayCard::Layout EraGatewayCard::layout(double width) const
{
    Layout l;
    const double inner = std::max(1.0, width - 2 * kPadding);
    double y = kAbove + kPadding;
    l.eyebrowTop = y;
    y += QFontMetricsF(m_eyebrowFont).height() + 3.0;
    l.nameTop = y;
    l.nameHeight = eraCardWrappedHeight(m_nameFont, m_era.name, inner);
    y += l.nameHeight + 2.0;
    l.yearsTop = y;
    l.yearsHeight = eraCardWrappedHeight(m_lineFont, yearsLine(), inner);
    y += l.yearsHeight + kPadding;
    l.headBottom = y;
    y += 10.0;
    for (int i = 0; i < std::min(kWorldRows, int(m_era.world.size())); ++i) {
        const double h = std::max(
            QFontMetricsF(m_lineFont).height(), eraCardWrappedHeight(m_lineFont, m_era.world[i].event, std::max(1.0, inner - kYearColumn)));
        l.worldTops.append(y);
        l.worldHeights.append(h);
        y += h + 4.0;
    }
    y += 6.0;
    const QFontMetricsF button(m_buttonFont);
    const QString label = QStringLiteral("Open this era");
    l.button = QRectF(kPadding - 8.0, y, button.horizontalAdvance(label) + 16.0, button.height() + 12.0);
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
    const Layout l = layout(width);
    const double inner = std::max(1.0, width - 2 * kPadding);
    painter.save();
    painter.translate(topLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(0.5, kAbove + 0.5, width - 1.0, l.cardBottom - kAbove - 1.0);
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    painter.fillPath(shape, toQColor(AppColors::surface()));
    painter.save();
    painter.setClipPath(shape);
    painter.setPen(QPen(toQColor(AppColors::borderLight()), 1.0));
    painter.drawLine(QPointF(0, l.headBottom), QPointF(width, l.headBottom));
    painter.restore();
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    painter.setFont(m_eyebrowFont);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QPointF(kPadding, l.eyebrowTop + QFontMetricsF(m_eyebrowFont).ascent()), eyebrow());
    eraCardDrawWrapped(painter, m_nameFont, toQColor(AppColors::text()), m_era.name, QRectF(kPadding, l.nameTop, inner, l.nameHeight));
    eraCardDrawWrapped(
        painter, m_lineFont, toQColor(AppColors::textSecondary()), yearsLine(), QRectF(kPadding, l.yearsTop, inner, l.yearsHeight));
    for (int i = 0; i < l.worldTops.size(); ++i) {
        const BibleEraWorldEvent &event = m_era.world[i];
        painter.setFont(m_lineFont);
        painter.setPen(toQColor(AppColors::primary()));
        painter.drawText(QPointF(kPadding, l.worldTops[i] + QFontMetricsF(m_lineFont).ascent()), formatBibleYear(event.year));
        eraCardDrawWrapped(painter, m_lineFont, toQColor(AppColors::textSecondary()), event.event,
            QRectF(kPadding + kYearColumn, l.worldTops[i], inner - kYearColumn, l.worldHeights[i]));
    }
    painter.setFont(m_buttonFont);
    painter.setPen(toQColor(AppColors::primary()));
    painter.drawText(l.button, Qt::AlignCenter, QStringLiteral("Open this era"));
    painter.restore();
}

QList<BibleEraWorldEvent> EraGatewayCard::shownWorld() const
{
    return m_era.world.mid(0, kWorldRows);
}
