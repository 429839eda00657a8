#pragma once

#include "utils/scheduler.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What the reader draws as pressed: a verse ("book:chapter:verse") and a word (its
// verse's id, "|", the word's place), the word perhaps held by a long press that is
// making a selection.
struct PressedState
{
    std::optional<QString> verse;
    std::optional<QString> word;
    bool wordHeld = false;

    bool operator==(const PressedState &) const = default;
    bool any() const { return verse || word; }
};

// Press highlights that wait 110 ms: a touch that turns into a scroll or a pinch within
// that time never lights up what was under it. Actions queued while the timer runs join
// it (the timer is not restarted); when it fires they run in order, unless the reader is
// scrolling or pinched by then.
class PressFeedback
{
public:
    static constexpr std::chrono::milliseconds kDelay{110};

    // `blocked` answers whether the reader is scrolling or being pinched.
    PressFeedback(Scheduler &scheduler, std::function<bool()> blocked);
    ~PressFeedback();
    PressFeedback(const PressFeedback &) = delete;
    PressFeedback &operator=(const PressFeedback &) = delete;

    void schedule(std::function<void()> action);
    void cancel();
    bool pending() const { return m_timer.has_value(); }

    // The state after a scroll began: a held word stays, everything else goes.
    static PressedState afterScroll(const PressedState &state);
    // After a second finger: nothing stays pressed.
    static PressedState afterPinch(const PressedState &state);

private:
    void fire();

    Scheduler &m_scheduler;
    std::function<bool()> m_blocked;
    std::optional<Scheduler::TimerId> m_timer;
    QList<std::function<void()>> m_queue;
};
