/*
 * Draws the search view's pill chips and builds the sideways scrolling strip that holds them. A
 * chip's label, count and selected state are set at construction, and sizeHint() and paintEvent()
 * measure them with the same fonts and gaps, so the hinted width fits what is painted. The strip
 * function hands back an empty row for the caller to fill.
 */
#include "shared/widgets/bible_search_chip.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "theme/color_conversion.h"

#include <QBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include <cmath>

namespace {

constexpr double kSearchChipPadX = 14.0;
constexpr double kSearchChipCountGap = 6.0;

// Used for both measuring and painting the count; a different weight in one of them would make the
// chip too narrow or too wide.
QFont searchChipCountFont(const QFont &label)
{
    QFont font = label;
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

BibleSearchChip::BibleSearchChip(
    const QString &label, std::optional<QString> count, bool selected, std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
    , m_count(std::move(count))
    , m_selected(selected)
{
    setText(label);
    QFont font = fontPx(13, this->font());
    font.setWeight(QFont::DemiBold);
    setFont(font);
    setCheckable(false);
    // The count is painted and is not part of text(), so it is added here for screen readers:
    // "Psalms" with "12" reads "Psalms 12".
    setAccessibleName(m_count ? label + QLatin1Char(' ') + *m_count : label);
}

QSize BibleSearchChip::sizeHint() const
{
    double width = kSearchChipPadX * 2 + QFontMetricsF(font()).horizontalAdvance(text());
    if (m_count) {
        width += kSearchChipCountGap + QFontMetricsF(searchChipCountFont(font())).horizontalAdvance(*m_count);
    }
    // Rounded up so a fraction is not cut off: a 50.3 px label with a 12 px count needs 28 + 50.3
    // + 6 + 12 = 96.3, which becomes 97.
    return QSize(int(std::ceil(width)), kHeight);
}

void BibleSearchChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    const QColor primary = toQColor(AppColors::primary());
    QColor fill = toQColor(AppColors::background());
    if (m_selected) {
        fill = primary;
        // Only the copy in fill becomes translucent; primary stays opaque for the border and the
        // label.
        fill.setAlphaF(0.16);
    }
    const QColor ink = m_selected ? primary : toQColor(AppColors::textSecondary());
    painter.setPen(QPen(m_selected ? primary : toQColor(AppColors::border()), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    paintInk(painter, box, radius, ink);

    painter.setPen(ink);
    painter.setFont(font());
    const double labelWidth = QFontMetricsF(font()).horizontalAdvance(text());
    const QRectF labelBox(kSearchChipPadX, 0, labelWidth + 1, height());
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (m_count) {
        // The UI fonts' digits are tabular already; Qt 6.4 cannot ask for them.
        painter.setFont(searchChipCountFont(font()));
        painter.drawText(
            QRectF(kSearchChipPadX + labelWidth + kSearchChipCountGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, *m_count);
    }
}

// The host must not have a layout yet, since one is installed here. The returned row belongs to
// the strip inside the scroll area and lives as long as it does.
QHBoxLayout *installBibleSearchChipRow(QWidget *host, int inset, int gap, int height)
{
    auto *outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = plainScrollArea(host);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *strip = new QWidget(scroll);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(inset, 0, inset, 0);
    row->setSpacing(gap);
    // Set after the strip has its layout, as QScrollArea requires for the content to show.
    scroll->setWidget(strip);
    outer->addWidget(scroll);
    host->setFixedHeight(height);
    host->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return row;
}
