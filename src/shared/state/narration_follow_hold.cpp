/*
 * Compares each narrated key with the last one followed, and the clock with the end of the hold.
 */
#include "shared/state/narration_follow_hold.h"

#include "utils/clock.h"

NarrationFollowHold::NarrationFollowHold(const Clock &clock)
    : m_clock(clock)
{ }

void NarrationFollowHold::noteUserScroll()
{
    m_heldUntilMs = m_clock.nowMs() + kUserScrollHold.count();
}

std::optional<QString> NarrationFollowHold::follow(const std::optional<QString> &key)
{
    if (!key || key == m_lastFollowed) {
        return std::nullopt;
    }
    // A drag at 1000 ms blocks up to 6999; 7000 follows again.
    if (m_clock.nowMs() < m_heldUntilMs) {
        return std::nullopt;
    }
    m_lastFollowed = key;
    return key;
}
