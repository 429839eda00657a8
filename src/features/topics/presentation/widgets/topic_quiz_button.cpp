/*
 * Paints a full-width outlined button by hand and opens a quiz location when it is clicked. The
 * proof text count given at construction decides through shows() whether there is a button at all,
 * and sizing, painting and pressing each ask it again. A left press inside the outline arms the
 * button, and a release inside it calls press(), which navigates.
 */
#include "features/topics/presentation/widgets/topic_quiz_button.h"

#include "features/topics/application/topic_quiz_session.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont topicQuizButtonFont()
{
    return fontPx(15, QFont::Bold);
}

} // namespace

TopicQuizButton::TopicQuizButton(const QString &topicId, int proofTextCount, std::function<void(const QString &)> navigate, QWidget *parent)
    : QWidget(parent)
    , m_topicId(topicId)
    , m_proofTextCount(proofTextCount)
    , m_navigate(std::move(navigate))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(kLabel);
    // Nothing changes the count later, so visibility is decided here once.
    setVisible(shows());
}

QString TopicQuizButton::location() const
{
    return topicQuizLocation(m_topicId);
}

void TopicQuizButton::press()
{
    // press() is public and can be called without a click, so it checks for itself.
    if (!shows()) {
        return;
    }
    // The given callback wins over the router; with neither, the press does nothing.
    if (m_navigate) {
        m_navigate(location());
    } else if (AppRouter *router = routerOf(this)) {
        router->push(location());
    }
}

QSize TopicQuizButton::sizeHint() const
{
    if (!shows()) {
        // With no size, a button that isn't offered asks for no room, gap included.
        return {0, 0};
    }
    const double line = std::max(QFontMetricsF(topicQuizButtonFont()).height(), kIconSize);
    // The taller of text and icon sets the line: with text 18 high the icon's 20 counts, giving 12
    // + 20 + 28 = 60.
    return {240, kTopGap + static_cast<int>(std::ceil(line)) + 2 * kVerticalPadding};
}

QSize TopicQuizButton::minimumSizeHint() const
{
    // Zero width lets a narrow page squeeze the button, while its height stays fixed.
    return {0, sizeHint().height()};
}

QRectF TopicQuizButton::buttonRect() const
{
    // The gap above belongs to the widget but not to the button: at height 60 the outline runs
    // from 12.5 to 59.5, and clicks in the gap are ignored.
    return QRectF(0, kTopGap, width(), height() - kTopGap).adjusted(0.5, 0.5, -0.5, -0.5);
}

void TopicQuizButton::paintEvent(QPaintEvent *)
{
    if (!shows()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    const QRectF box = buttonRect();
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    if (m_pressed) {
        QColor wash = primary;
        wash.setAlphaF(0.08);
        painter.fillPath(shape, wash);
    }
    QColor border = primary;
    border.setAlphaF(0.6);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);

    const QFont font = topicQuizButtonFont();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(kLabel);
    const double gap = 8;
    // Icon, gap and text are centred as one group: text 150 wide makes 178, so the icon starts 89
    // left of the middle.
    const double start = box.center().x() - (kIconSize + gap + textWidth) / 2;
    MaterialIcons::paint(
        painter, QRectF(start, box.center().y() - kIconSize / 2, kIconSize, kIconSize), QStringLiteral("quiz"), primary, kIconSize);
    painter.setFont(font);
    painter.setPen(primary);
    // The 2 spare pixels keep rounding from clipping the last letter.
    painter.drawText(QRectF(start + kIconSize + gap, box.top(), textWidth + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft, kLabel);
}

void TopicQuizButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && buttonRect().contains(event->position())) {
        m_pressed = true;
        update();
    }
}

void TopicQuizButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before m_pressed is cleared, so a release counts only if the press also began inside.
    const bool inside = m_pressed && buttonRect().contains(event->position());
    m_pressed = false;
    update();
    if (inside && event->button() == Qt::LeftButton) {
        // Navigation comes last, when the pressed look has already been reset.
        press();
    }
}
