/*
 * Measures and paints one chip from its text and style, with no child widgets. The size hint and
 * the painter add up the same paddings, icon sizes and gaps on their own, so a change to one must
 * be made in the other or the content stops fitting the box. An icon with an empty name takes no
 * room in either.
 */
#include "features/letters/presentation/widgets/letter_chip_pill.h"

#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

LetterChipPill::LetterChipPill(QString text, Style style, QWidget *parent)
    : PressableBase(parent)
    , m_text(std::move(text))
    , m_style(std::move(style))
{
    setAccessibleName(m_text);
}

QFont LetterChipPill::labelFont() const
{
    return fontPx(m_style.fontPx, QFont::Weight(m_style.weight));
}

QSize LetterChipPill::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    // With the default style, a 40 px label and one icon give 20 + 40 + 13 + 4 = 77 px.
    double width = m_style.padX * 2 + metrics.horizontalAdvance(m_text);
    if (!m_style.leadingIcon.isEmpty()) {
        width += m_style.iconPx + m_style.iconGap;
    }
    if (!m_style.trailingIcon.isEmpty()) {
        width += m_style.iconPx + m_style.iconGap;
    }
    // The font's own height wins over a smaller line height, so tight styles do not cut glyphs.
    const double line = std::max(m_style.fontPx * m_style.lineHeight, metrics.height());
    const double inner = std::max(line, (m_style.leadingIcon.isEmpty() && m_style.trailingIcon.isEmpty()) ? 0.0 : m_style.iconPx);
    return QSize(int(std::ceil(width)), int(std::ceil(inner + m_style.padY * 2)));
}

void LetterChipPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 px border lies on whole pixels inside the widget. A
    // 24 px chip gets a 23 px box and, without a set radius, corners of 11.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = m_style.radius ? *m_style.radius : box.height() / 2.0;
    painter.setPen(m_style.border ? QPen(toQColor(*m_style.border), 1) : Qt::NoPen);
    painter.setBrush(m_style.fill ? QBrush(toQColor(*m_style.fill)) : Qt::NoBrush);
    painter.drawRoundedRect(box, radius, radius);

    const QColor iconColor = toQColor(m_style.iconColor.value_or(m_style.textColor));
    double x = m_style.padX;
    if (!m_style.leadingIcon.isEmpty()) {
        const QRectF icon(x, (height() - m_style.iconPx) / 2.0, m_style.iconPx, m_style.iconPx);
        MaterialIcons::paint(painter, icon, m_style.leadingIcon, iconColor, m_style.iconPx);
        x += m_style.iconPx + m_style.iconGap;
    }
    painter.setFont(labelFont());
    painter.setPen(toQColor(m_style.textColor));
    const double textWidth = QFontMetricsF(labelFont()).horizontalAdvance(m_text);
    // The spare pixel keeps a rounded advance from clipping the last glyph; it is not counted when
    // the trailing icon is placed.
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    if (!m_style.trailingIcon.isEmpty()) {
        x += textWidth + m_style.iconGap;
        const QRectF icon(x, (height() - m_style.iconPx) / 2.0, m_style.iconPx, m_style.iconPx);
        MaterialIcons::paint(painter, icon, m_style.trailingIcon, iconColor, m_style.iconPx);
    }
}
