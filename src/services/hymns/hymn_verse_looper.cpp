/*
 * Makes a recording that holds one pass of the tune play once per verse. HymnVersePasses does the
 * arithmetic between raw positions and positions over all passes, while HymnVerseLooper owns the
 * timer and calls the player back. A pass ends either when the timer fires at the loop point or
 * when the recording completes, and both go through advance. A plan exists only once both the map
 * and the duration have arrived, in either order.
 */
#include "services/hymns/hymn_verse_looper.h"

#include "services/hymns/hymn_score_map.h"

#include <algorithm>

using std::chrono::milliseconds;

bool HymnVersePasses::adopt(const std::optional<HymnVersePlan> &plan)
{
    if (plan == m_plan) {
        return false;
    }
    m_plan = plan;
    // With pass 2 reached, a new plan of 3 verses keeps the pass, while one of 2 verses starts
    // again at pass 0.
    if (!m_plan || m_pass >= m_plan->verses) {
        m_pass = 0;
        m_jumped = false;
    }
    return true;
}

bool HymnVersePasses::isLastVerse() const
{
    return m_pass >= verses() - 1;
}

bool HymnVersePasses::advance()
{
    if (!m_plan || isLastVerse()) {
        return false;
    }
    ++m_pass;
    m_jumped = true;
    m_staleCount = 0;
    return true;
}

void HymnVersePasses::rewind()
{
    m_pass = 0;
    m_jumped = false;
}

void HymnVersePasses::reset()
{
    m_plan.reset();
    rewind();
}

bool HymnVersePasses::accept(milliseconds raw)
{
    if (!m_jumped) {
        return true;
    }
    // After a jump a report of 58 s is dropped and one of 0.2 s ends the filter. The cap lets the
    // ninth late report through, so a player that really is past 2 s is not ignored for good.
    if (raw >= kStaleFrom && m_staleCount < kMaxStale) {
        ++m_staleCount;
        return false;
    }
    m_jumped = false;
    return true;
}

milliseconds HymnVersePasses::passLength(milliseconds rawDuration) const
{
    return m_plan && m_plan->passLength ? *m_plan->passLength : rawDuration;
}

milliseconds HymnVersePasses::position(milliseconds raw, milliseconds rawDuration) const
{
    if (!m_plan) {
        return raw;
    }
    const milliseconds length = passLength(rawDuration);
    // Reports may overshoot the loop point before the jump, so earlier passes are capped to keep
    // the total from running backwards. With 60 s passes in a 70 s recording, raw 65 s in pass 0
    // shows 60 s. The last verse plays to the recording's end and is not capped.
    const milliseconds within = isLastVerse() ? raw : std::min(raw, length);
    return within + length * m_pass;
}

milliseconds HymnVersePasses::duration(milliseconds rawDuration) const
{
    if (!m_plan) {
        return rawDuration;
    }
    // Only the last pass includes the ending: 3 verses with 60 s passes in a 70 s recording last 2
    // * 60 + 70 = 190 s.
    return passLength(rawDuration) * (verses() - 1) + rawDuration;
}

milliseconds HymnVersePasses::seek(milliseconds planPosition, milliseconds rawDuration)
{
    const milliseconds length = passLength(rawDuration);
    // Also guards the division below while the duration is still zero.
    if (!m_plan || length.count() <= 0) {
        return planPosition;
    }
    // With 60 s passes and 3 verses, 130 s selects pass 2 and raw 10 s. 185 s would be pass 3, is
    // clamped to 2 and gives raw 65 s, inside the ending.
    const int pass = int(std::clamp<qint64>(planPosition.count() / length.count(), 0, verses() - 1));
    m_pass = pass;
    m_jumped = false;
    return std::max(milliseconds(0), planPosition - length * pass);
}

std::optional<milliseconds> HymnVersePasses::untilLoop(milliseconds raw) const
{
    if (!m_plan || !m_plan->passLength || isLastVerse() || m_jumped) {
        return std::nullopt;
    }
    return std::max(milliseconds(0), *m_plan->passLength - raw);
}

HymnVerseLooper::HymnVerseLooper(Callbacks callbacks, Scheduler &scheduler)
    : m_callbacks(std::move(callbacks))
    , m_scheduler(scheduler)
{ }

HymnVerseLooper::~HymnVerseLooper()
{
    cancelTimer();
}

void HymnVerseLooper::setMap(std::shared_ptr<const HymnScoreMap> map, milliseconds raw)
{
    m_map = std::move(map);
    replan(raw);
}

void HymnVerseLooper::onDuration(milliseconds rawDuration, milliseconds raw)
{
    m_rawDuration = rawDuration;
    replan(raw);
}

bool HymnVerseLooper::onPosition(milliseconds raw)
{
    if (!m_passes.accept(raw)) {
        return false;
    }
    aim(raw);
    return true;
}

void HymnVerseLooper::onPlaying(bool playing, milliseconds raw)
{
    m_playing = playing;
    aim(raw);
}

bool HymnVerseLooper::onCompleted()
{
    cancelTimer();
    // A jump still waiting for its first fresh position means the timer has already moved to the
    // next verse, so a completion arriving now must not advance a second time. It only restarts
    // playback.
    if (!m_passes.jumped()) {
        if (!m_passes.advance()) {
            m_passes.rewind();
            return false;
        }
        m_callbacks.passChanged();
    }
    m_callbacks.seek(milliseconds(0));
    m_callbacks.play();
    return true;
}

std::optional<milliseconds> HymnVerseLooper::locate(milliseconds planPosition)
{
    if (!m_passes.plan()) {
        return std::nullopt;
    }
    // The timer was aimed from the old position. The next accepted position or playing event sets
    // a new one.
    cancelTimer();
    return m_passes.seek(planPosition, m_rawDuration);
}

void HymnVerseLooper::reset()
{
    cancelTimer();
    m_map.reset();
    m_rawDuration = milliseconds(0);
    m_passes.reset();
}

void HymnVerseLooper::replan(milliseconds raw)
{
    if (!m_map || m_rawDuration < milliseconds(1)) {
        return;
    }
    // An unchanged plan neither moves the timer nor notifies.
    if (m_passes.adopt(HymnVersePlan::of(m_map.get(), m_rawDuration.count()))) {
        aim(raw);
        m_callbacks.notify();
    }
}

void HymnVerseLooper::aim(milliseconds raw)
{
    // At most one timer exists, and it is replaced at each accepted position, so it follows the
    // player's real progress.
    cancelTimer();
    if (!m_playing) {
        return;
    }
    if (const std::optional<milliseconds> delay = m_passes.untilLoop(raw)) {
        m_timer = m_scheduler.schedule(*delay, [this] {
            // Cleared first, because a timer that has fired is no longer there to be cancelled.
            m_timer = 0;
            jump();
        });
    }
}

void HymnVerseLooper::jump()
{
    if (!m_playing) {
        return;
    }
    if (m_passes.advance()) {
        // The raw position is reset before the seek, so the store does not add the old position to
        // the new pass.
        m_callbacks.passChanged();
        m_callbacks.seek(milliseconds(0));
    }
}

void HymnVerseLooper::cancelTimer()
{
    if (m_timer != 0) {
        m_scheduler.cancel(m_timer);
        m_timer = 0;
    }
}
