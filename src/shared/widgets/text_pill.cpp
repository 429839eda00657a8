/*
 * Sizes itself from the font metrics of its text and paints outline, fill and text in one pass.
 */
#include "shared/widgets/text_pill.h"

#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

TextPill::TextPill(QString text, Look look, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_look(std::move(look))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TextPill::sizeHint() const
{
    const QFontMetricsF metrics(m_look.font);
    const QMargins &padding = m_look.padding;
    // The 2 is the outline's pixel on both sides; rounding up keeps a fractional text width from
    // being cut.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text) + padding.left() + padding.right() + 2)),
        int(std::ceil(metrics.height() + padding.top() + padding.bottom() + 2)));
}

void TextPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, the 1 px pen covers whole pixels inside the widget: at height 20 the box is
    // 19 high and the radius 9.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(m_look.border), 1));
    painter.setBrush(m_look.fill ? QBrush(toQColor(*m_look.fill)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(toQColor(m_look.ink));
    painter.setFont(m_look.font);
    painter.drawText(box, Qt::AlignCenter, m_text);
}
