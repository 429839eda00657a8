/*
 * Draws one line of text behind an icon on a rounded box, with sizeHint adding up the same lead,
 * icon, gap and trail that paintEvent later steps through. The two must change together, or the
 * label no longer fits the width asked for.
 */
#include "features/onboarding/presentation/widgets/tour_icon_pill.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TourIconPill::TourIconPill(QString icon, const QString &label, const QFont &font, Metrics metrics, QWidget *parent)
    : PaintedTextWidget(label, parent)
    , m_icon(std::move(icon))
    , m_metrics(metrics)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TourIconPill::sizeHint() const
{
    const QFontMetrics metrics(font());
    const Metrics &m = m_metrics;
    // With lead 10, icon 16, gap 6, trail 12 and a label 50 px wide, the pill asks for 94 px.
    return QSize(
        m.lead + m.icon + m.gap + metrics.horizontalAdvance(m_text) + m.trail, std::max(m.icon, metrics.height()) + m.verticalPadding);
}

void TourIconPill::paintEvent(QPaintEvent *)
{
    const Metrics &m = m_metrics;
    QPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The test is on the optional and not its number, so an opacity of 0 is still applied.
    const Color fill = m.fillOpacity ? AppColors::surface().withOpacity(*m.fillOpacity) : AppColors::surface();
    paintOutlinedBox(painter, box, toQColor(fill), box.height() / 2);
    MaterialIcons::paint(
        painter, QRectF(m.lead, (height() - m.icon) / 2.0, m.icon, m.icon), m_icon, toQColor(AppColors::primary()), m.icon);
    painter.setFont(font());
    painter.setPen(toQColor(AppColors::text()));
    const int textLeft = m.lead + m.icon + m.gap;
    painter.drawText(QRectF(textLeft, 0, width() - textLeft - m.trail, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
