/*
 * Shows the filters in force as chips that can be tapped away, with the measure switch before them
 * when the items ask for it. The bar is built once from its items: it holds no filter state to
 * change and passes taps on through the callbacks. When the items say it is not shown, no row is
 * made, and that null row is what the size and paint methods test to report nothing and draw
 * nothing.
 */
#include "features/lexicon/presentation/widgets/lexicon_filter_bar.h"

#include "features/lexicon/presentation/widgets/lexicon_toggles.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kFilterBarPad = 10;
constexpr double kFilterChipIcon = 16;
constexpr int kFilterChipHeight = 30;

QFont filterChipFont()
{
    return fontPx(12.5, QFont::DemiBold);
}

} // namespace

LexiconFilterChip::LexiconFilterChip(const QString &label, std::function<void()> onClear, QWidget *parent)
    : PaintedPressable(parent)
    , m_label(label)
{
    setOnTap(std::move(onClear));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markAsSemanticButton(this, label);
    setToolTip(QStringLiteral("Remove this filter"));
}

QSize LexiconFilterChip::sizeHint() const
{
    const double text = QFontMetricsF(filterChipFont()).horizontalAdvance(m_label);
    // Left pad 12, text, gap 6, icon 16 and right pad 8: a text 50 wide makes a chip of 92.
    // paintEvent repeats these figures, so a change here needs the same change there.
    return QSize(int(std::ceil(12 + text + 6 + kFilterChipIcon + 8)), kFilterChipHeight);
}

void LexiconFilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward, so the 1 px outline falls on whole pixels and is not clipped at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const Color primary = AppColors::primary();
    painter.setPen(QPen(toQColor(primary.withOpacity(0.35)), 1));
    painter.setBrush(toQColor(primary.withOpacity(pressed() ? 0.2 : 0.1)));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(filterChipFont());
    painter.setPen(toQColor(AppColors::text()));
    // The 14 is the gap of 6 plus the right pad of 8, so a chip of 92 leaves exactly the 50 its
    // text measured.
    const QRectF textBox(12, 0, width() - 12 - kFilterChipIcon - 14, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_label);
    MaterialIcons::paint(painter, QRectF(width() - 8 - kFilterChipIcon, (height() - kFilterChipIcon) / 2, kFilterChipIcon, kFilterChipIcon),
        QStringLiteral("close"), toQColor(primary), kFilterChipIcon);
}

LexiconFilterBar::LexiconFilterBar(const LexiconFilterItems &items, LexemeMeasure measure, Callbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , m_items(items)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Returns with m_row, m_measure and m_chips still empty, so measureToggle() gives null and
    // chips() an empty list.
    if (!items.shown) {
        // Takes no room at all.
        setFixedHeight(0);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        hide();
        return;
    }
    layout->setContentsMargins(kFilterBarPad, kFilterBarPad, kFilterBarPad, kFilterBarPad);
    auto *row = new WrapRow(10, 8, this);
    row->setCentred(true);
    row->setLineAlignment(Qt::AlignVCenter);
    if (items.measureSwitch) {
        m_measure = new LexiconMeasureToggle(measure, callbacks.measure, row);
        row->add(m_measure);
    }
    for (const LexiconFilterItems::ChipItem &chip : items.chips) {
        // Any kind other than book and cell falls through to clearRendering, so a new kind of chip
        // needs its own branch here.
        std::function<void()> clear = chip.chip == LexiconFilterItems::Chip::book ? callbacks.clearBook
            : chip.chip == LexiconFilterItems::Chip::cell                         ? callbacks.clearCell
                                                                                  : callbacks.clearRendering;
        auto *view = new LexiconFilterChip(chip.label, std::move(clear), row);
        row->add(view);
        m_chips.append(view);
    }
    m_row = row;
    layout->addWidget(row);
}

bool LexiconFilterBar::hasHeightForWidth() const
{
    return m_row != nullptr;
}

int LexiconFilterBar::heightForWidth(int width) const
{
    return m_row ? m_row->heightForWidth(width - 2 * kFilterBarPad) + 2 * kFilterBarPad : 0;
}

QSize LexiconFilterBar::sizeHint() const
{
    if (!m_row) {
        return QSize(0, 0);
    }
    const QSize row = m_row->sizeHint();
    return QSize(row.width() + 2 * kFilterBarPad, row.height() + 2 * kFilterBarPad);
}

void LexiconFilterBar::paintEvent(QPaintEvent *)
{
    if (!m_row) {
        return;
    }
    QPainter painter(this);
    // The outline has no fill, so whatever lies behind the bar shows through.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Qt::NoBrush, 12);
}
