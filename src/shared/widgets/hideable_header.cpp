/*
 * Shrinks and restores a header by scaling the height it hints, while the child inside keeps its
 * full height. A change of the bottom bar's visibility picks a new target, the animation moves the
 * factor towards it, and each step asks the parent layout for a new height and places the child
 * again. Resizes and the child's own layout requests repeat that placement, so the child's bottom
 * edge stays on the header's.
 */
#include "shared/widgets/hideable_header.h"

#include "shared/state/flag_store.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

HideableHeader::HideableHeader(QWidget *child, BottomNavVisibilityStore &bottomNav, bool keepShown, QWidget *parent)
    : HideableHeader(child, bottomNav, keepShown, TickerProvider::system(), parent)
{ }

HideableHeader::HideableHeader(QWidget *child, BottomNavVisibilityStore &bottomNav, bool keepShown, TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_bottomNav(bottomNav)
    , m_keepShown(keepShown)
    , m_factor(ticker, kShowDuration, AnimationController::Options{.value = 1.0})
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (m_child) {
        m_child->setParent(this);
    }
    // With no connections made, the factor is never animated and pointer input is never switched
    // off.
    if (m_keepShown) {
        return;
    }
    connect(&m_factor, &AnimationController::valueChanged, this, &HideableHeader::applyFactor);
    connect(&m_bottomNav, &BottomNavVisibilityStore::changed, this, &HideableHeader::followBottomBar);
    followBottomBar();
}

double HideableHeader::factor() const
{
    return m_keepShown ? 1.0 : m_factor.value();
}

int HideableHeader::childHeight() const
{
    if (!m_child) {
        return 0;
    }
    // The height a layout would give the child: its hint within its own limits.
    const int hint = m_child->hasHeightForWidth() && width() > 0 ? m_child->heightForWidth(width()) : m_child->sizeHint().height();
    // The same height feeds the size hint and the child's geometry; if the two differed, a fully
    // shown header would cut the child or leave a gap.
    return std::clamp(hint, m_child->minimumHeight(), m_child->maximumHeight());
}

QSize HideableHeader::sizeHint() const
{
    const QSize childHint = m_child ? m_child->sizeHint() : QSize(0, 0);
    return QSize(childHint.width(), int(std::lround(factor() * childHeight())));
}

QSize HideableHeader::minimumSizeHint() const
{
    const QSize childMinimum = m_child ? m_child->minimumSizeHint() : QSize(0, 0);
    // The minimum height follows the animated hint, since the child's own minimum would stop the
    // header from collapsing to 0.
    return QSize(childMinimum.width(), sizeHint().height());
}

void HideableHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_child) {
        const int full = childHeight();
        // The offset turns negative as the header shrinks: a child 80 high in a header 40 high
        // sits at y = -40, showing its lower half.
        m_child->setGeometry(0, height() - full, width(), full);
    }
}

bool HideableHeader::event(QEvent *event)
{
    // A child that grows or shrinks (a row shown under a search field) tells its parent:
    // the header takes its new height and gives it to the child.
    if (event->type() == QEvent::LayoutRequest && m_child) {
        updateGeometry();
        const int full = childHeight();
        m_child->setGeometry(0, height() - full, width(), full);
    }
    return QWidget::event(event);
}

void HideableHeader::followBottomBar()
{
    const bool visible = m_bottomNav.visible();
    // A change signal that leaves the visibility as it was must not restart a running animation.
    if (visible == m_target) {
        return;
    }
    m_target = visible;
    if (visible) {
        m_factor.animateTo(1.0, kShowDuration, Curves::easeInOutCubic());
    } else {
        m_factor.animateTo(0.0, kHideDuration, Curves::easeOutCubic());
    }
}

void HideableHeader::applyFactor()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, factor() < 0.5);
    updateGeometry();
    if (m_child) {
        const int full = childHeight();
        // Uses the height the header has now; when the layout grants the new one, resizeEvent
        // places the child again.
        m_child->setGeometry(0, height() - full, width(), full);
    }
}
