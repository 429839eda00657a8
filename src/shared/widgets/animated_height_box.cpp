/*
 * Animates a height between two integers, m_from and m_to, with the controller's value as the
 * share already travelled. Child changes reach remeasure() through setChild(), layout requests and
 * the event filter, while width changes go through resizeEvent(), which swaps the target without
 * starting a run. Each value change calls updateGeometry(), so a parent layout asks for the height
 * again and resizes the box.
 */
#include "shared/widgets/animated_height_box.h"

#include "shared/platform/motion_policy.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

AnimatedHeightBox::AnimatedHeightBox(
    QWidget *child, std::chrono::milliseconds duration, Curve curve, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_duration(duration)
    , m_curve(curve)
    , m_run(new AnimationController(ticker ? *ticker : TickerProvider::system(), duration, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // At 1.0 heightNow() equals m_to, the resting state that the code outside a run relies on.
    m_run->setValue(1.0);
    connect(m_run, &AnimationController::valueChanged, this, [this] { updateGeometry(); });
    setChild(child);
}

AnimatedHeightBox::~AnimatedHeightBox() = default;

void AnimatedHeightBox::setChild(QWidget *child)
{
    if (child == m_child) {
        return;
    }
    if (m_child) {
        m_child->removeEventFilter(this);
        delete m_child.data();
    }
    // Set before the child is shown, because eventFilter() reacts only to the widget held here.
    m_child = child;
    if (child) {
        child->setParent(this);
        child->installEventFilter(this);
        child->show();
    }
    remeasure(m_measuredWidth >= 0);
}

double AnimatedHeightBox::heightNow() const
{
    return m_from + (m_to - m_from) * m_run->value();
}

bool AnimatedHeightBox::isAnimating() const
{
    return m_run->isAnimating();
}

int AnimatedHeightBox::childHeight(int width) const
{
    if (!m_child || m_child->isHidden()) {
        return 0;
    }
    if (m_child->hasHeightForWidth()) {
        return std::max(0, m_child->heightForWidth(width));
    }
    // A child of a fixed height may answer no size hint.
    return std::max({0, m_child->sizeHint().height(), m_child->minimumHeight()});
}

int AnimatedHeightBox::heightForWidth(int width) const
{
    // During a run the moving height is the answer for every width; at rest another width gets the
    // child's full height, so a layout can probe it before resizing.
    if (m_run->isAnimating() || width == m_measuredWidth) {
        return int(std::ceil(heightNow()));
    }
    return childHeight(width);
}

QSize AnimatedHeightBox::sizeHint() const
{
    const int w = m_child ? m_child->sizeHint().width() : 0;
    return {w, int(std::ceil(heightNow()))};
}

QSize AnimatedHeightBox::minimumSizeHint() const
{
    return {0, int(std::ceil(heightNow()))};
}

void AnimatedHeightBox::remeasure(bool animate)
{
    const int width = m_measuredWidth >= 0 ? m_measuredWidth : std::max(this->width(), sizeHint().width());
    const int target = childHeight(width);
    placeChild();
    // An unchanged target leaves a run in progress alone, so repeated layout requests do not
    // restart it.
    if (target == m_to) {
        return;
    }
    // Must be read before m_to changes, since heightNow() uses both ends. A run from 100 to 200
    // caught at 0.5 and sent to 80 restarts from 150, without a jump.
    m_from = int(std::round(heightNow()));
    m_to = target;
    if (animate) {
        m_run->setValue(0.0);
        MotionPolicy::animate(*m_run, 1.0, m_duration, m_curve);
    } else {
        m_run->stop();
        m_run->setValue(1.0);
    }
    updateGeometry();
}

void AnimatedHeightBox::placeChild()
{
    if (m_child) {
        m_child->setGeometry(0, 0, width(), childHeight(width()));
    }
}

bool AnimatedHeightBox::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // Before the box has a width it has shown no height to move from (setChild's own
        // show of the child lands here too).
        remeasure(m_measuredWidth >= 0);
    }
    return QWidget::event(event);
}

bool AnimatedHeightBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        remeasure(m_measuredWidth >= 0);
    }
    return QWidget::eventFilter(watched, event);
}

void AnimatedHeightBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() != m_measuredWidth) {
        m_measuredWidth = width();
        const int target = childHeight(width());
        if (target != m_to && !m_run->isAnimating()) {
            m_from = target;
            m_to = target;
            updateGeometry();
        } else if (m_run->isAnimating()) {
            // Only the end moves; the run keeps its start and progress.
            m_to = target;
        }
    }
    placeChild();
}
