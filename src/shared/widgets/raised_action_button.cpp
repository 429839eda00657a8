/*
 * Paints a button by hand: the setters store the icon, fill and ink and ask for a repaint, and
 * paintEvent draws icon and label as one centred group. The size hint and the painting measure
 * that group separately with the same sum, so a change to the icon box or gap must reach both.
 * Hover, press and disabled looks are worked out at paint time from the widget's state.
 */
#include "shared/widgets/raised_action_button.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

namespace {

constexpr int kRaisedActionHeight = 46;
constexpr int kRaisedActionIcon = 20;
constexpr int kRaisedActionGap = 8;

} // namespace

RaisedActionButton::RaisedActionButton(const QString &label, Style style, QWidget *parent)
    : QPushButton(label, parent)
    , m_style(style)
{
    setObjectName(label);
    setCursor(Qt::PointingHandCursor);
    setFont(fontPx(15, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RaisedActionButton::setIconName(const QString &name)
{
    m_icon = name;
    update();
}

void RaisedActionButton::setBold(bool bold)
{
    setFont(fontPx(15, bold ? QFont::Bold : QFont::DemiBold));
}

void RaisedActionButton::setFill(std::optional<Color> fill)
{
    m_fill = fill;
    update();
}

void RaisedActionButton::setInk(std::optional<Color> ink)
{
    m_ink = ink;
    update();
}

QSize RaisedActionButton::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(this->text());
    const int icon = m_icon.isEmpty() ? 0 : kRaisedActionIcon + kRaisedActionGap;
    // The 48 is room around the content: a 100 px label asks for 148 px, or 100 + 28 + 48 = 176 px
    // with an icon.
    return QSize(text + icon + 48, m_style == Style::raised ? kRaisedActionHeight : 40);
}

QSize RaisedActionButton::minimumSizeHint() const
{
    // Lets a layout squeeze the button narrower than its label, while the height stays that of the
    // style.
    return QSize(48, sizeHint().height());
}

void RaisedActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool raised = m_style == Style::raised;
    QColor ink = toQColor(m_ink.value_or(raised ? AppColors::background() : AppColors::textSecondary()));
    if (raised) {
        QColor fill = toQColor(m_fill.value_or(AppColors::primary()));
        if (isDown()) {
            fill = fill.darker(115);
        } else if (underMouse()) {
            fill = fill.lighter(108);
        }
        if (!isEnabled()) {
            fill.setAlphaF(0.4);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -1), 12, 12);
    } else if (underMouse() || isDown()) {
        // Copied before the disabled fade below, so the wash and the ink get their alphas
        // independently.
        QColor wash = ink;
        wash.setAlphaF(isDown() ? 0.14 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    if (!isEnabled()) {
        ink.setAlphaF(0.6);
    }
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int iconWidth = m_icon.isEmpty() ? 0 : kRaisedActionIcon + kRaisedActionGap;
    // At 300 px wide with a 100 px label and an icon, left is (300 - 100 - 28) / 2 = 86 and the
    // label starts at 114.
    const double left = (width() - textWidth - iconWidth) / 2.0;
    if (!m_icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(left, (height() - kRaisedActionIcon) / 2.0, kRaisedActionIcon, kRaisedActionIcon), m_icon, ink,
            kRaisedActionIcon);
    }
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(left + iconWidth, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
