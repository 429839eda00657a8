/*
 * Draws a small check box whose state is set from outside. A tap is handed to the onTap callback,
 * and nothing here changes the selection in response, so the owner has to call setSelected for the
 * mark to follow. The accessible name is set in the constructor and again on each real change, so
 * it agrees with what paintEvent draws.
 */
#include "features/bible/presentation/widgets/reading_surface/mr_select_checkbox.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

namespace {

constexpr double kRadius = 6.0;
constexpr double kBorder = 2.0;
constexpr double kCheck = 14.0;

} // namespace

MrSelectCheckbox::MrSelectCheckbox(bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent, true)
    , m_selected(selected)
{
    setFixedSize(kSize, kSize);
    // The transparent inside is part of the target.
    setAttribute(Qt::WA_NoSystemBackground);
    setOnTap(std::move(onTap));
    setAccessibleName(m_selected ? QStringLiteral("Selected") : QStringLiteral("Not selected"));
}

void MrSelectCheckbox::setSelected(bool selected)
{
    // An unchanged state returns early and causes neither a new accessible name nor a repaint.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    setAccessibleName(m_selected ? QStringLiteral("Selected") : QStringLiteral("Not selected"));
    update();
}

QSize MrSelectCheckbox::sizeHint() const
{
    return QSize(kSize, kSize);
}

void MrSelectCheckbox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    // The border is drawn inside the box.
    const QRectF box = QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2);
    painter.setPen(QPen(m_selected ? primary : toQColor(AppColors::textMuted()), kBorder));
    painter.setBrush(m_selected ? QBrush(primary) : QBrush(Qt::NoBrush));
    // A stroke lies half on each side of its path. The path is therefore 20 px wide in the 22 px
    // widget, and its radius is 6 - 1 = 5, which gives the outer edge the full radius of 6.
    painter.drawRoundedRect(box, kRadius - kBorder / 2, kRadius - kBorder / 2);
    if (m_selected) {
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("check"), toQColor(AppColors::background()), kCheck);
    }
}
