/*
 * Draws a bar of tab segments that share its width equally, each fading its selected fill in or
 * out. The bar paints the outlined background and the segments, its children, paint on top. A
 * click just calls back with the tab; the owner has to answer with setSelected(), which passes the
 * choice to each segment and so starts the fades. One fill value drives both the segment's
 * background and its ink, so the two change together.
 */
#include "features/admin/presentation/widgets/admin_tab_bar.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr double kAdminTabHeight = 44;
constexpr double kAdminTabRadius = 12;
constexpr double kAdminTabIcon = 18;

QFont adminTabFont()
{
    return fontPx(14, QFont::Bold);
}

} // namespace

// The fill starts at its end value, so the tab selected at the outset appears filled without a
// fade.
AdminTabSegment::AdminTabSegment(AdminTab tab, bool selected, TickerProvider &ticker, QWidget *parent)
    : QAbstractButton(parent)
    , m_tab(tab)
    , m_selected(selected)
    , m_fill(new AnimationController(
          ticker, std::chrono::milliseconds(200), AnimationController::Options{.value = selected ? 1.0 : 0.0}, this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Ignored makes the layout disregard the label's width, so the equal stretch factors alone
    // divide the bar and a long label gets no wider segment.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(int(kAdminTabHeight));
    connect(m_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    markAsSemanticButton(this, adminTabLabel(tab));
    setSemanticButtonSelected(this, selected);
}

void AdminTabSegment::setSelected(bool selected)
{
    // The bar calls this on each segment for every choice; those that keep their state stop here
    // and start no animation.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    setSemanticButtonSelected(this, selected);
    MotionPolicy::animate(*m_fill, selected ? 1.0 : 0.0, std::chrono::milliseconds(200));
    update();
}

double AdminTabSegment::fill() const
{
    return m_fill->value();
}

QSize AdminTabSegment::sizeHint() const
{
    const double label = QFontMetricsF(adminTabFont()).horizontalAdvance(adminTabLabel(m_tab));
    // Icon, a gap of 6 and 24 for the sides: a label 60.4 wide gives 108.4, rounded up to 109 so
    // that it is not cut.
    return QSize(int(std::ceil(label + kAdminTabIcon + 6 + 24)), int(kAdminTabHeight));
}

QSize AdminTabSegment::minimumSizeHint() const
{
    return QSize(int(kAdminTabIcon + 16), int(kAdminTabHeight));
}

void AdminTabSegment::paintEvent(QPaintEvent *)
{
    const AdminWindowChipTones tones = AdminWindowChipTones::resolve();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_fill->value();
    if (t > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(tones.selectedFill.withOpacity(t)));
        // The inset of 2 keeps the fill off the bar's outline, and the radius shrinks by the same
        // 2 so that the corners stay concentric.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), kAdminTabRadius - 2, kAdminTabRadius - 2);
    }
    const QColor ink = lerpQColor(toQColor(tones.unselectedText), toQColor(tones.selectedForeground), t);
    const QFont font = adminTabFont();
    const QFontMetricsF metrics(font);
    // What is left for the label after 8 at each side, the icon and the gap: a width of 120 leaves
    // 80, and anything under 40 is held at 0.
    const double room = std::max(0.0, width() - 16.0 - kAdminTabIcon - 6);
    const QString label = metrics.elidedText(adminTabLabel(m_tab), Qt::ElideRight, room);
    const double contentWidth = kAdminTabIcon + 6 + metrics.horizontalAdvance(label);
    // Centres icon and label as one block, at least 8 from the left edge. At width 120 a label of
    // 50 makes a block of 74, which starts at 23.
    const double left = std::max(8.0, (width() - contentWidth) / 2);
    MaterialIcons::paint(
        painter, QRectF(left, (height() - kAdminTabIcon) / 2, kAdminTabIcon, kAdminTabIcon), adminTabIcon(m_tab), ink, kAdminTabIcon);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(left + kAdminTabIcon + 6, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

AdminTabBar::AdminTabBar(AdminTab selected, std::function<void(AdminTab)> onSelect, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    auto *row = new QHBoxLayout(this);
    // Leaves the bar's one-pixel outline clear of the segments.
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    for (AdminTab tab : adminTabBarOrder()) {
        auto *segment = new AdminTabSegment(tab, tab == selected, frames, this);
        connect(segment, &QAbstractButton::clicked, this, [onSelect, tab] {
            if (onSelect) {
                onSelect(tab);
            }
        });
        m_segments.append(segment);
        row->addWidget(segment, 1);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AdminTabBar::setSelected(AdminTab tab)
{
    for (AdminTabSegment *segment : m_segments) {
        segment->setSelected(segment->tab() == tab);
    }
}

// Null for a tab that adminTabBarOrder() leaves out.
AdminTabSegment *AdminTabBar::segment(AdminTab tab) const
{
    for (AdminTabSegment *segment : m_segments) {
        if (segment->tab() == tab) {
            return segment;
        }
    }
    return nullptr;
}

void AdminTabBar::paintEvent(QPaintEvent *)
{
    const AdminWindowChipTones tones = AdminWindowChipTones::resolve();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(tones.outline), 1));
    painter.setBrush(toQColor(tones.unselectedFill));
    // Half a pixel inwards centres the one-pixel pen inside the widget, so the outline is not
    // clipped at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kAdminTabRadius, kAdminTabRadius);
}
