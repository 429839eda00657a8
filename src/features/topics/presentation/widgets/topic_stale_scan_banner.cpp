/*
 * Lays out and paints a rounded amber strip holding a history icon, a warning text and a button
 * that runs the callback passed to the constructor. The layout gives the text all the spare width,
 * and paintEvent() draws the tinted ground beneath those children.
 */
#include "features/topics/presentation/widgets/topic_stale_scan_banner.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kStaleBannerRadius = 12;
constexpr int kStaleBannerIcon = 18;

} // namespace

TopicStaleScanBanner::TopicStaleScanBanner(std::function<void()> onRescan, QWidget *parent)
    : QWidget(parent)
    , m_rescan(new KitTextButton(kRescan, QString(), 0, std::move(onRescan)))
{
    setObjectName(QStringLiteral("TopicStaleScanBanner"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 6, 8);
    row->setSpacing(10);
    row->addWidget(
        new MaterialGlyph(QStringLiteral("history"), lerpColor(kAmber, AppColors::text(), 0.25), kStaleBannerIcon), 0, Qt::AlignVCenter);
    QLabel *text = plainTextLabel(kText, fontPx(13, QFont::Medium), AppColors::text(), this, true);
    row->addWidget(text, 1, Qt::AlignVCenter);
    // Adding them to the layout makes the glyph and the button children of the banner, which then
    // owns them.
    row->addWidget(m_rescan, 0, Qt::AlignVCenter);
}

void TopicStaleScanBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, the 1 px pen covers whole pixels inside the widget instead of
    // straddling its edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kStaleBannerRadius, kStaleBannerRadius);
    painter.fillPath(shape, toQColor(kAmber.withOpacity(0.12)));
    painter.setPen(QPen(toQColor(kAmber.withOpacity(0.5)), 1));
    painter.drawPath(shape);
}
