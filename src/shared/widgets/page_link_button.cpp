/*
 * Draws a text link and pushes its location on the router when tapped. sizeHint() and paintEvent()
 * add up the same font and spacing constants separately, so a change to one must be made in the
 * other, or the label and chevron no longer fit.
 */
#include "shared/widgets/page_link_button.h"

#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int kPageLinkHeight = 44;
constexpr int kPageLinkIcon = 18;
constexpr int kPageLinkPadding = 8;
constexpr int kPageLinkGap = 6;

QFont pageLinkFont()
{
    return fontPx(14, QFont::Bold);
}

} // namespace

PageLinkButton::PageLinkButton(const QString &label, const QString &location, const QString &icon, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
    , m_location(location)
    , m_icon(icon)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    markAsSemanticButton(this, label);
    const QPointer<PageLinkButton> self(this);
    // The guarded pointer is checked at the tap, and the router is looked up then too; with no
    // router found, the tap does nothing.
    setOnTap([self] {
        if (!self) {
            return;
        }
        if (AppRouter *router = routerOf(self)) {
            router->push(self->m_location);
        }
    });
}

QSize PageLinkButton::sizeHint() const
{
    const int text = QFontMetrics(pageLinkFont()).horizontalAdvance(m_label);
    const int icon = m_icon.isEmpty() ? 0 : kPageLinkIcon + kPageLinkGap;
    // A 100 px label with an icon gives 8 + 24 + 100 + 18 + 4 = 154 px, and 130 px without one.
    return {kPageLinkPadding + icon + text + kPageLinkIcon + kPageLinkPadding / 2, kPageLinkHeight};
}

void PageLinkButton::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void PageLinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered || hasFocus()) {
        QColor fill = toQColor(AppColors::surfaceLight());
        fill.setAlphaF(0.7F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The highlight is 4 px short at top and bottom: 36 px within a 44 px button.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 4, 0, -4), 10, 10);
    }
    const QColor ink = toQColor(accentOn(AppColors::background()));
    double x = kPageLinkPadding;
    const double iconTop = (height() - kPageLinkIcon) / 2.0;
    if (!m_icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(x, iconTop, kPageLinkIcon, kPageLinkIcon), m_icon, ink, kPageLinkIcon);
        x += kPageLinkIcon + kPageLinkGap;
    }
    const QFont font = pageLinkFont();
    const int text = QFontMetrics(font).horizontalAdvance(m_label);
    painter.setFont(font);
    // Drawing the highlight leaves the painter without a pen, so the text would not show unless
    // one is set here.
    painter.setPen(ink);
    // The extra pixel gives the text slack against clipping; the chevron still starts at the
    // measured width.
    painter.drawText(QRectF(x, 0, text + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_label);
    MaterialIcons::paint(
        painter, QRectF(x + text, iconTop, kPageLinkIcon, kPageLinkIcon), QStringLiteral("chevron_right"), ink, kPageLinkIcon);
}
