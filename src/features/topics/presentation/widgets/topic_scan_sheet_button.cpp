/*
 * Paints a push button in one of four looks and passes its clicks to a callback. The look chosen
 * at construction sets the font size, the padding and the colours; the text may change later
 * through setLabel.
 */
#include "features/topics/presentation/widgets/topic_scan_sheet_button.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"

#include <QPainter>

#include <cmath>

TopicScanSheetButton::TopicScanSheetButton(Look look, const QString &text, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    setText(text);
    setFont(fontPx(look == Look::text ? 14 : 15, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    markAsSemanticButton(this, text);
    // The callback may be empty: the click then does nothing.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

void TopicScanSheetButton::setLabel(const QString &text)
{
    setText(text);
    // The name for screen readers is kept apart from the text, so both change together;
    // updateGeometry makes the layout ask sizeHint again.
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize TopicScanSheetButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const double padX = m_look == Look::outlined ? 22 : 16;
    const double padY = m_look == Look::filled ? 14 : 12;
    // An outlined button with 100.3 by 18 px of text asks for 145 by 42: 100.3 + 44 rounded up,
    // and 18 + 24.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 2 * padX)), int(std::ceil(metrics.height() + 2 * padY)));
}

void TopicScanSheetButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 1.2 px border on each side, so the outline is not cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    const double radius = box.height() / 2;
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    QColor textColor = toQColor(AppColors::textSecondary());
    if (m_look == Look::filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary()));
        painter.drawRoundedRect(box, radius, radius);
        textColor = toQColor(AppColors::background());
    } else if (m_look == Look::outlined) {
        painter.setPen(QPen(toQColor(AppColors::border()), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, radius, radius);
        textColor = toQColor(AppColors::text());
    } else if (m_look == Look::link) {
        textColor = toQColor(AppColors::primary());
    }
    // Hover and press lay a veil over the face but under the text, which is drawn last.
    if (isEnabled() && (underMouse() || isDown())) {
        QColor ink = toQColor(AppColors::text());
        ink.setAlphaF(isDown() ? 0.12 : 0.06);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawRoundedRect(box, radius, radius);
    }
    painter.setFont(font());
    painter.setPen(textColor);
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
}
