/*
 * Lays out and paints the assistant column by hand, with no Qt layout. The constructor builds the
 * chat panel as a child; each resize then places it inside the card rectangle that
 * desktopSideColumnCard gives, and painting draws the shadow, fill and frame around that same
 * rectangle. Both handlers ask whether the theme has a gradient, so the panel's inset and the
 * frame drawn for it have to change together.
 */
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"

#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/desktop_side_column.h"
#include "theme/color_conversion.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {

constexpr int kFloatingRadius = 28;

bool desktopAssistantFloats()
{
    return !AppColors::themeGradient().empty();
}

} // namespace

DesktopAssistantPanel::DesktopAssistantPanel(std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    AiChatPanelOptions options;
    options.onClose = [onClose = std::move(onClose)] {
        // Calling an empty std::function throws, so a panel made without a callback ignores its
        // close button here.
        if (onClose) {
            onClose();
        }
    };
    m_panel = new AiChatPanel(std::move(options), this);
}

QAbstractButton *DesktopAssistantPanel::closeButton() const
{
    return m_panel->header()->closeButton();
}

void DesktopAssistantPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect card = desktopSideColumnCard(rect());
    if (desktopAssistantFloats()) {
        // The 2 px inset leaves the frame visible round the panel, and the mask radius shrinks by
        // the same 2 px (28 to 26) to keep the corners concentric. The mask is in the panel's own
        // coordinates, hence its origin at 0, 0.
        m_panel->setGeometry(card.adjusted(2, 2, -2, -2));
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, m_panel->width(), m_panel->height()), kFloatingRadius - 2, kFloatingRadius - 2);
        m_panel->setMask(QRegion(clip.toFillPolygon().toPolygon()));
    } else {
        // One pixel stays free on the left for the border line that paintEvent draws.
        m_panel->setGeometry(card.adjusted(1, 0, 0, 0));
        // A mask set while floating would otherwise go on cutting the corners.
        m_panel->clearMask();
    }
}

void DesktopAssistantPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect card = desktopSideColumnCard(rect());
    // The shadow: black at 34/255, 16 px down, spread over a few soft rings.
    for (int ring = 0; ring < 4; ++ring) {
        painter.setPen(Qt::NoPen);
        // Integer division gives alphas 17, 11, 8 and 6 while the rings reach 2, 5, 8 and 11 px
        // beyond the card. They overlap, so the shadow is darkest near the card and fades outward.
        painter.setBrush(QColor(0, 0, 0, 34 / (ring + 2)));
        const int grow = 4 + ring * 6;
        painter.drawRoundedRect(QRectF(card.adjusted(-grow / 2, 16 - grow / 2, grow / 2, 16 + grow / 2)),
            desktopAssistantFloats() ? kFloatingRadius + grow / 2.0 : 0, desktopAssistantFloats() ? kFloatingRadius + grow / 2.0 : 0);
    }
    QPainterPath path;
    if (desktopAssistantFloats()) {
        path.addRoundedRect(card, kFloatingRadius, kFloatingRadius);
    } else {
        path.addRect(card);
    }
    painter.fillPath(path, toQColor(AppColors::scaffold()));
    if (desktopAssistantFloats()) {
        painter.setPen(QPen(QColor(255, 255, 255, 77), 2));
        painter.drawPath(path);
    } else {
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawLine(card.topLeft(), card.bottomLeft());
    }
}
