/*
 * Measures and paints one outlined label, taking the font from a single helper so that the size
 * hint fits the text drawn.
 */
#include "shared/widgets/hymn_tradition_chip.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QPainter>

#include <cmath>

namespace {

QFont hymnTraditionChipFont()
{
    return fontPx(11, QFont::Bold);
}

} // namespace

HymnTraditionChip::HymnTraditionChip(QString label, Color color, QWidget *parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_color(color)
{
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize HymnTraditionChip::sizeHint() const
{
    const QFontMetricsF metrics(hymnTraditionChipFont());
    // Across, 16 is 8 px of padding on each side and 2.4 is the 1.2 border twice; down, the
    // padding is 3 px on each side. An advance of 40.3 gives 58.7, rounded up to 59.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_label) + 16 + 2.4)), int(std::ceil(metrics.height() + 6 + 2.4)));
}

void HymnTraditionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the pen width, so the outer edge of the border meets the widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    painter.setPen(QPen(toQColor(m_color), 1.2));
    painter.setBrush(toQColor(AppColors::background()));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(hymnTraditionChipFont());
    painter.setPen(toQColor(m_color));
    painter.drawText(pill, Qt::AlignCenter, m_label);
}
