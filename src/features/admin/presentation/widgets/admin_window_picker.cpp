/*
 * Draws the window choices as chips and rebuilds the whole row when the selection changes. A tap
 * only reports the chip's hours through the callback; the picker's own selection moves when its
 * owner calls setSelected(), which does not call back. A chip's selected state is fixed at
 * construction, which is why a new selection needs new chips. The chip's size hint and its
 * painting use the same font and matching insets, so they must be changed together.
 */
#include "features/admin/presentation/widgets/admin_window_picker.h"

#include "features/admin/application/admin_dashboard_state.h"
#include "features/admin/application/admin_format.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kAdminChipHeight = 34;
constexpr double kAdminChipCheck = 16;

QFont adminChipFont()
{
    return fontPx(13, QFont::DemiBold);
}

} // namespace

AdminWindowChip::AdminWindowChip(int hours, bool selected, std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
    , m_hours(hours)
    , m_selected(selected)
{
    markAsSemanticButton(this, label());
    setSemanticButtonSelected(this, selected);
}

QString AdminWindowChip::label() const
{
    return formatWindowLabel(m_hours);
}

QSize AdminWindowChip::sizeHint() const
{
    // Measured in the font paintEvent sets; another font would make the reserved width wrong. A
    // label 30 wide gives 30 + 28 = 58, or 78 when selected, as the check and its gap add 20.
    // Rounding up keeps a fractional width from cutting the text.
    const double text = QFontMetricsF(adminChipFont()).horizontalAdvance(label());
    const double check = m_selected ? kAdminChipCheck + 4 : 0;
    return QSize(int(std::ceil(text + check + 28)), int(kAdminChipHeight));
}

void AdminWindowChip::paintEvent(QPaintEvent *)
{
    const AdminWindowChipTones tones = AdminWindowChipTones::resolve();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts the centre of the 1 wide outline on pixel centres and keeps the
    // whole stroke inside the widget.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = 8;
    painter.setPen(QPen(toQColor(tones.outline), 1));
    painter.setBrush(toQColor(m_selected ? tones.selectedFill : tones.unselectedFill));
    painter.drawRoundedRect(shape, radius, radius);
    const QColor ink = toQColor(m_selected ? tones.selectedForeground : tones.unselectedText);
    paintInk(painter, shape, radius, ink);
    double left = 14;
    if (m_selected) {
        // The check's square runs from 12 to 28 across. The text then starts at 14 + 18 = 32,
        // which leaves a gap of 4 after the check.
        MaterialIcons::paint(painter, QRectF(left - 2, (height() - kAdminChipCheck) / 2, kAdminChipCheck, kAdminChipCheck),
            QStringLiteral("check"), ink, kAdminChipCheck);
        left += kAdminChipCheck + 2;
    }
    painter.setFont(adminChipFont());
    painter.setPen(ink);
    painter.drawText(QRectF(left, 0, width() - left - 12, height()), Qt::AlignLeft | Qt::AlignVCenter, label());
}

AdminWindowPicker::AdminWindowPicker(int selectedHours, QList<int> choices, std::function<void(int)> onSelect, QWidget *parent)
    : QWidget(parent)
    , m_choices(std::move(choices))
    , m_selected(selectedHours)
    , m_onSelect(std::move(onSelect))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void AdminWindowPicker::setSelected(int hours)
{
    if (hours == m_selected) {
        return;
    }
    m_selected = hours;
    rebuild();
}

// Gives null when no choice has these hours. The pointer holds only until the next rebuild(), so
// look the chip up again after a new selection.
AdminWindowChip *AdminWindowPicker::chip(int hours) const
{
    for (AdminWindowChip *chip : m_chips) {
        if (chip->hours() == hours) {
            return chip;
        }
    }
    return nullptr;
}

void AdminWindowPicker::rebuild()
{
    // The selected chip carries a check mark, so every chip's size may change. The old row
    // goes later: a chip's own tap may be what asked for the new one.
    if (m_row) {
        // Deletion waits for the event loop, so the old row is hidden and taken out of the layout
        // now; otherwise it would still show beside the new one.
        m_row->hide();
        layout()->removeWidget(m_row);
        m_row->deleteLater();
    }
    // The old chips leave the list at once, so chips() and chip() give only those of the new row.
    m_chips.clear();
    m_row = new WrapRow(8, 8, this);
    for (int hours : m_choices) {
        auto *chip = new AdminWindowChip(hours, hours == m_selected, [this, hours] {
            if (m_onSelect) {
                m_onSelect(hours);
            }
        });
        m_chips.append(chip);
        m_row->add(chip);
    }
    layout()->addWidget(m_row);
}
