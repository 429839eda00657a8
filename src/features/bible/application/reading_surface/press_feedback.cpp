/*
 * Collects press actions behind one delay timer and runs them as a batch. The blocked test is made
 * twice, when an action is queued and again when the timer fires; a refusal at firing drops the
 * whole batch.
 */
#include "features/bible/application/reading_surface/press_feedback.h"

PressFeedback::PressFeedback(Scheduler &scheduler, std::function<bool()> blocked)
    : m_scheduler(scheduler)
    , m_blocked(std::move(blocked))
{ }

PressFeedback::~PressFeedback()
{
    cancel();
}

void PressFeedback::schedule(std::function<void()> action)
{
    if (m_blocked && m_blocked()) {
        return;
    }
    m_queue.append(std::move(action));
    if (!m_timer) {
        m_timer = m_scheduler.schedule(kDelay, [this] {
            // Cleared first, so cancel() inside fire() does not try to cancel the timer that has
            // just fired.
            m_timer.reset();
            fire();
        });
    }
}

void PressFeedback::fire()
{
    // Copied because cancel() empties the queue; an action may then schedule a new batch.
    const QList<std::function<void()>> actions = m_queue;
    cancel();
    if (m_blocked && m_blocked()) {
        return;
    }
    for (const std::function<void()> &action : actions) {
        action();
    }
}

void PressFeedback::cancel()
{
    if (m_timer) {
        m_scheduler.cancel(*m_timer);
        m_timer.reset();
    }
    m_queue.clear();
}

PressedState PressFeedback::afterScroll(const PressedState &state)
{
    PressedState next;
    if (state.word && state.wordHeld) {
        next.word = state.word;
        next.wordHeld = true;
    }
    return next;
}

PressedState PressFeedback::afterPinch(const PressedState &)
{
    return PressedState();
}
