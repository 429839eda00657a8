/*
 * Paints a compact button of one text line with an optional icon before it, all in a single
 * colour. sizeHint() and paintEvent() share the same constants and font helper, which is what
 * makes the fixed size fit the text, as nothing is elided; spacing changed in one must be changed
 * in the other.
 */
#include "features/insights/presentation/widgets/insights_text_button.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kInsightsTextButtonPx = 12;
constexpr int kInsightsTextButtonPad = 6;
constexpr double kInsightsTextButtonIcon = 15;
constexpr double kInsightsTextButtonIconGap = 4;

QFont insightsTextButtonFont(const QFont &base)
{
    return fontPx(kInsightsTextButtonPx, QFont::DemiBold, base);
}

} // namespace

// Delegates with an empty icon name, which both measuring and painting read as no icon.
InsightsTextButton::InsightsTextButton(const QString &text, Color color, std::function<void()> onTap, QWidget *parent)
    : InsightsTextButton(QString(), text, color, std::move(onTap), parent)
{ }

InsightsTextButton::InsightsTextButton(const QString &icon, const QString &text, Color color, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_icon(icon)
    , m_text(text)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label is painted rather than held by a child widget, so its text is handed over here.
    markAsSemanticButton(this, text);
    setOnTap(std::move(onTap));
}

QSize InsightsTextButton::sizeHint() const
{
    double width = QFontMetricsF(insightsTextButtonFont(font())).horizontalAdvance(m_text);
    if (!m_icon.isEmpty()) {
        width += kInsightsTextButtonIcon + kInsightsTextButtonIconGap;
    }
    // Rounded up so the last glyph is not cut. A text 70.3 wide with an icon gives 70.3 + 15 + 4 =
    // 89.3, then 90 + 12 = 102.
    return QSize(int(std::ceil(width)) + 2 * kInsightsTextButtonPad, 28);
}

void InsightsTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (pressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(m_color.withOpacity(0.12)));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    QRectF area = QRectF(rect()).adjusted(kInsightsTextButtonPad, 0, -kInsightsTextButtonPad, 0);
    if (!m_icon.isEmpty()) {
        const QRectF icon(area.left(), (height() - kInsightsTextButtonIcon) / 2, kInsightsTextButtonIcon, kInsightsTextButtonIcon);
        MaterialIcons::paint(painter, icon, m_icon, toQColor(m_color), kInsightsTextButtonIcon);
        // With an icon the text starts at 6 + 15 + 4 = 25 from the left edge, without one at 6.
        area.setLeft(icon.right() + kInsightsTextButtonIconGap);
    }
    painter.setFont(insightsTextButtonFont(font()));
    painter.setPen(toQColor(m_color));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
