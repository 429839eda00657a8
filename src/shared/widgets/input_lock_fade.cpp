/*
 * Wraps a block of controls and, while locked, swallows input meant for it through an event filter
 * on the whole application. The lock flag alone decides what is blocked; the opacity animation
 * only follows it.
 */
#include "shared/widgets/input_lock_fade.h"

#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

InputLockFade::InputLockFade(QWidget *child, bool locked, double lockedOpacity, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_child(child)
    , m_lockedOpacity(lockedOpacity)
    , m_locked(locked)
    , m_effect(new QGraphicsOpacityEffect(this))
    , m_fade(new AnimationController(ticker ? *ticker : TickerProvider::system(), kFadeDuration,
          AnimationController::Options{.lowerBound = lockedOpacity, .upperBound = 1.0, .value = locked ? lockedOpacity : 1.0}, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    child->setParent(this);
    column->addWidget(child);
    setGraphicsEffect(m_effect);
    // The signal is connected just below, so the starting opacity has to be applied by hand.
    applyOpacity(m_fade->value());
    connect(m_fade, &AnimationController::valueChanged, this, &InputLockFade::applyOpacity);
    // Every press and key of the block passes through here, so a control added later is
    // locked too.
    qApp->installEventFilter(this);
}

void InputLockFade::setLocked(bool locked)
{
    if (locked == m_locked) {
        return;
    }
    // The flag changes before the fade starts, so input stops or resumes at once and not 200 ms
    // later.
    m_locked = locked;
    if (locked) {
        m_fade->animateBack(m_lockedOpacity);
    } else {
        m_fade->animateTo(1.0);
    }
}

double InputLockFade::opacity() const
{
    return m_fade->value();
}

void InputLockFade::applyOpacity(double opacity)
{
    m_effect->setOpacity(opacity);
    // A full-opacity block is drawn straight, without the effect's off-screen pass.
    m_effect->setEnabled(opacity < 1.0);
}

bool InputLockFade::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_locked) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
        break;
    // Other events, such as paint and timer events, go through, so a locked block still redraws.
    default:
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    // True swallows the event. `isAncestorOf` holds only within one window, so a separate dialog
    // opened from the block stays usable.
    return widget && (widget == this || isAncestorOf(widget));
}
