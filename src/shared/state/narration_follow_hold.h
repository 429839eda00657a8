#pragma once

#include <QString>

#include <chrono>
#include <optional>

class Clock;

// When a reading page follows the part being narrated: a part followed last is not
// followed again (a seek back to an earlier one follows that again), and for six seconds
// after each user drag nothing is followed, nor remembered, so that the first change
// after the hold scrolls to the part then being read.
class NarrationFollowHold
{
public:
    static constexpr std::chrono::milliseconds kUserScrollHold{6000};

    explicit NarrationFollowHold(const Clock &clock);

    // A user drag: holds following until six seconds from now (every drag pushes it out).
    void noteUserScroll();
    // The key to scroll to for the part now narrated (none: nothing narrated here), or
    // none when it was followed last or the hold runs.
    std::optional<QString> follow(const std::optional<QString> &key);

    qint64 heldUntilMs() const { return m_heldUntilMs; }
    const std::optional<QString> &lastFollowed() const { return m_lastFollowed; }

private:
    const Clock &m_clock;
    qint64 m_heldUntilMs = 0;
    std::optional<QString> m_lastFollowed;
};
