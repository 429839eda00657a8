/*
 * Draws a topic's name centred in a tinted shape with fully rounded ends, and reports the size
 * that shape needs. The size hint measures the text in the same font that the paint handler draws
 * with, so both must keep using the one helper.
 */
#include "features/hymns/presentation/widgets/hymn_topic_pill.h"

#include "features/hymns/domain/hymn_filters.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QPainter>

#include <cmath>

namespace {

QFont hymnTopicPillFont()
{
    return fontPx(12.5, QFont::DemiBold);
}

} // namespace

HymnTopicPill::HymnTopicPill(Topic topic, QWidget *parent)
    : TopicPillWidget(std::move(topic), parent)
{ }

QSize HymnTopicPill::sizeHint() const
{
    const QFontMetricsF metrics(hymnTopicPillFont());
    // The advance is rounded up and 12 px is left on either side: a name 61.3 wide gives 62 + 24 =
    // 86.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_topic.name))) + 24, 30);
}

void HymnTopicPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pill reads its colour by its own rule (six or eight digits), not the chips'.
    const Color tint = parseHymnHexColor(m_topic.color).value_or(AppColors::primary());
    // The 1 px outline is centred on its path, so half a pixel of inset keeps it inside the
    // widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(tint.withOpacity(0.40)), 1));
    painter.setBrush(toQColor(tint.withOpacity(0.14)));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(hymnTopicPillFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(pill, Qt::AlignCenter, m_topic.name);
}
