/*
 * Places coloured squares and their names once, in the constructor, and keeps the finished
 * rectangles, so that painting only walks the list. A new width, or a change to the font, needs a
 * new legend.
 */
#include "features/lexicon/presentation/widgets/lexicon_swatch_legend.h"

#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr double kSwatchSize = 10;
constexpr double kSwatchTextGap = 6;
constexpr double kSwatchEntryGap = 14;
constexpr double kSwatchLine = 20;

} // namespace

QFont LexiconSwatchLegend::font()
{
    return fontPx(12);
}

LexiconSwatchLegend::LexiconSwatchLegend(const QList<Entry> &entries, double width, double top)
{
    if (entries.isEmpty()) {
        // No entries take no height, so what follows can start at the same top.
        m_bottom = top;
        return;
    }
    const QFontMetricsF metrics(font());
    double x = 0;
    double y = top;
    for (const Entry &entry : entries) {
        const double textWidth = metrics.horizontalAdvance(entry.text) + 1;
        const double entryWidth = kSwatchSize + kSwatchTextGap + textWidth;
        // With width 100 and two entries 56 wide, the second would run from 70 to 126, so it moves
        // down 20. The test on x keeps an entry wider than the whole row from leaving an empty
        // line above it.
        if (x > 0 && x + entryWidth > width) {
            x = 0;
            y += kSwatchLine;
        }
        m_entries.append({entry, QRectF(x, y + (kSwatchLine - kSwatchSize) / 2, kSwatchSize, kSwatchSize),
            QRectF(x + kSwatchSize + kSwatchTextGap, y, textWidth, kSwatchLine)});
        x += entryWidth + kSwatchEntryGap;
    }
    m_bottom = y + kSwatchLine;
}

void LexiconSwatchLegend::paint(QPainter &painter, const Color &textColor) const
{
    painter.save();
    painter.setFont(font());
    for (const Placed &placed : m_entries) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(placed.entry.color));
        painter.drawRoundedRect(placed.swatch, 2, 2);
        painter.setPen(toQColor(textColor));
        painter.drawText(placed.text, Qt::AlignLeft | Qt::AlignVCenter, placed.entry.text);
    }
    painter.restore();
}
