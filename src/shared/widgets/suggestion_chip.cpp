/*
 * Measures and paints a pill with a plus icon and a one-line label. The size hints and paintEvent
 * add up the same padding constants, and measuring and drawing share labelFont, so a change to
 * either must keep them in step or the name is cut. Taps are left to the pressable base.
 */
#include "shared/widgets/suggestion_chip.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kChipPadX = 10.0;
constexpr double kChipPadY = 6.0;
constexpr double kChipIcon = 14.0;
constexpr double kChipGap = 4.0;

} // namespace

SuggestionChip::SuggestionChip(TopicSuggestion suggestion, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent, true)
    , m_suggestion(std::move(suggestion))
{
    // The hint is the widest the chip gets; a tight layout may shrink it to minimumSizeHint, and
    // the name is then elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Outside the rounded ends the surface below shows.
    setAttribute(Qt::WA_NoSystemBackground);
    setOnTap(std::move(onTap));
    setAccessibleName(m_suggestion.name);
}

QFont SuggestionChip::labelFont() const
{
    QFont font = fontPx(12.5);
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize SuggestionChip::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    // A name 50.3 px wide gives 10 + 14 + 4 + 50.3 + 10 = 88.3, rounded up to 89.
    const double width = kChipPadX + kChipIcon + kChipGap + metrics.horizontalAdvance(m_suggestion.name) + kChipPadX;
    const double height = kChipPadY + std::max(kChipIcon, metrics.height()) + kChipPadY;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QSize SuggestionChip::minimumSizeHint() const
{
    // Leaves out the name: 10 + 14 + 4 + 10 = 38.
    return QSize(int(std::ceil(kChipPadX + kChipIcon + kChipGap + kChipPadX)), sizeHint().height());
}

void SuggestionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, the 1 px pen covers whole pixels.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = pill.height() / 2;
    QColor edge = toQColor(AppColors::primary());
    edge.setAlphaF(0.5);
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(pill, radius, radius);

    const QRectF icon(kChipPadX, (height() - kChipIcon) / 2, kChipIcon, kChipIcon);
    MaterialIcons::paint(painter, icon, QStringLiteral("add"), toQColor(AppColors::primary()), kChipIcon);
    // At width 89 the label starts at 28 and gets 51 px; below 38 the width stops at zero.
    const QRectF label(icon.right() + kChipGap, 0, std::max(0.0, width() - icon.right() - kChipGap - kChipPadX), height());
    painter.setFont(labelFont());
    painter.setPen(toQColor(AppColors::text()));
    const QString shown = QFontMetricsF(labelFont()).elidedText(m_suggestion.name, Qt::ElideRight, label.width());
    painter.drawText(label, int(Qt::AlignVCenter | Qt::AlignLeft) | Qt::TextSingleLine, shown);
}
