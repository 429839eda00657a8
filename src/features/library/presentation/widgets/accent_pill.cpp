/*
 * Paints a rounded one-line label by hand and reports its size from the same font and side padding
 * that the painting uses. The size hints and paintEvent() must keep to the same padding, or the
 * text would be cut at its preferred width.
 */
#include "features/library/presentation/widgets/accent_pill.h"

#include "features/library/domain/history_accents.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QPainter>

namespace {

constexpr int kPillPadX = 9;
constexpr int kPillPadY = 3;
constexpr double kPillRadius = 11;

} // namespace

AccentPill::AccentPill(const QString &label, Color accent, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_accent(accent)
    , m_font(fontPx(11.5, QFont::ExtraBold))
{
    // The label is painted rather than held in a child widget, so assistive tools get it from
    // here.
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize AccentPill::sizeHint() const
{
    const QFontMetrics metrics(m_font);
    // A label 60 wide asks for 60 + 18 + 1 = 79; painting takes 18 off again and leaves 61, one
    // pixel to spare before the text is elided.
    return {metrics.horizontalAdvance(m_label) + 2 * kPillPadX + 1, metrics.height() + 2 * kPillPadY};
}

QSize AccentPill::minimumSizeHint() const
{
    // Narrowest useful width: the padding and an ellipsis.
    return {2 * kPillPadX + QFontMetrics(m_font).horizontalAdvance(QStringLiteral("\u2026")), sizeHint().height()};
}

void AccentPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(kParchment));
    painter.drawRoundedRect(QRectF(rect()), kPillRadius, kPillRadius);
    painter.setFont(m_font);
    painter.setPen(toQColor(inkOnLightChip(m_accent)));
    const QRect text = rect().adjusted(kPillPadX, 0, -kPillPadX, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        QFontMetrics(m_font).elidedText(m_label, Qt::ElideRight, text.width()));
}
