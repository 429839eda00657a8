/*
 * Turns scroll and pointer events, with times given by the caller, into expand and collapse
 * decisions. Scroll input feeds one overscroll value, which can fire an expansion once until
 * scrollEnded resets it. A press runs from pointerDown through pointerMove to pointerUp, and a
 * down position lost on the way means the press is no tap.
 */
#include "features/bible/application/commentary/commentary_card_press_rules.h"

#include <cmath>

bool CommentaryCardPressRules::dragScrolledTo(double offset, double maxExtent)
{
    // Set, not added: 10 px short of the end gives -10, so 50 px of overscroll after it makes 40,
    // still under 48.
    m_overscroll = offset - maxExtent;
    return expandOnce();
}

bool CommentaryCardPressRules::dragOverscrolled(double amount)
{
    if (amount <= 0) {
        return false;
    }
    m_overscroll += amount;
    return expandOnce();
}

bool CommentaryCardPressRules::expandOnce()
{
    if (m_expandFired || m_overscroll < kExpandOverscroll) {
        return false;
    }
    m_expandFired = true;
    return true;
}

void CommentaryCardPressRules::scrollEnded()
{
    m_overscroll = 0.0;
    m_expandFired = false;
}

void CommentaryCardPressRules::pointerDown(QPointF position, qint64 ms)
{
    if (m_claimed) {
        // The press belongs to the control that claimed it.
        m_claimed = false;
        m_downPosition.reset();
        return;
    }
    m_selectionAtDown = m_hasSelection;
    m_downPosition = position;
    m_downMs = ms;
}

void CommentaryCardPressRules::pointerMove(QPointF position)
{
    if (m_downPosition && std::hypot(position.x() - m_downPosition->x(), position.y() - m_downPosition->y()) > kTapSlop) {
        m_downPosition.reset();
    }
}

CommentaryCardPressRules::UpAction CommentaryCardPressRules::pointerUp(qint64 ms, Pointer pointer)
{
    const std::optional<QPointF> down = m_downPosition;
    const std::optional<qint64> downMs = m_downMs;
    // Cleared before the checks, so a second pointerUp without a new press gives none.
    m_downPosition.reset();
    if (!down || !downMs || m_selectionAtDown) {
        // A tap that only clears a selection does not collapse.
        return UpAction::none;
    }
    if (ms - *downMs >= kTapMs) {
        return UpAction::none;
    }
    return pointer == Pointer::mouse ? UpAction::collapseAfterDelay : UpAction::collapseNow;
}

void CommentaryCardPressRules::rebuilt(bool expanded)
{
    if (!expanded) {
        m_hasSelection = false;
        m_claimed = false;
    }
}
