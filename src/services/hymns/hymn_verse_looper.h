#pragma once

#include "services/hymns/hymn_score_playback.h"
#include "utils/scheduler.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class HymnScoreMap;

// The arithmetic of replaying a one-pass recording once per stanza: which pass plays,
// how long a pass is (the plan's loop point, else the whole recording) and where a
// position over all passes falls. Pass numbers count from 0.
class HymnVersePasses
{
public:
    // After a pass jump the player keeps reporting positions of the pass before for a
    // while: positions from 2 s on are dropped, at most 8 of them.
    static constexpr std::chrono::milliseconds kStaleFrom{2000};
    static constexpr int kMaxStale = 8;

    const std::optional<HymnVersePlan> &plan() const { return m_plan; }
    int pass() const { return m_pass; }
    bool jumped() const { return m_jumped; }

    // False for the plan already held; otherwise takes it, and starts again from the
    // first pass when it is none or has fewer verses than the pass reached.
    bool adopt(const std::optional<HymnVersePlan> &plan);
    bool isLastVerse() const;
    // The next pass; false without a plan or at the last verse.
    bool advance();
    void rewind();
    void reset();
    // Whether to take a raw position the player reported (see kStaleFrom).
    bool accept(std::chrono::milliseconds raw);

    int verses() const { return m_plan ? m_plan->verses : 1; }
    std::chrono::milliseconds passLength(std::chrono::milliseconds rawDuration) const;
    // Over all passes.
    std::chrono::milliseconds position(std::chrono::milliseconds raw, std::chrono::milliseconds rawDuration) const;
    std::chrono::milliseconds duration(std::chrono::milliseconds rawDuration) const;
    // Selects the pass of a position over all passes and answers the raw position in it.
    std::chrono::milliseconds seek(std::chrono::milliseconds planPosition, std::chrono::milliseconds rawDuration);
    // How long until the loop point; none without a pass length, at the last verse and
    // while stale positions are still expected.
    std::optional<std::chrono::milliseconds> untilLoop(std::chrono::milliseconds raw) const;

private:
    std::optional<HymnVersePlan> m_plan;
    int m_pass = 0;
    bool m_jumped = false;
    int m_staleCount = 0;
};

// The timing of the verse passes inside the audio store: a one-shot timer that jumps
// back to the start at the loop point, the answer to a completed recording (play it
// again as the next verse, or end), and the filter of stale positions after a jump. The
// store feeds it the player's events; without a plan it changes nothing.
class HymnVerseLooper
{
public:
    struct Callbacks
    {
        std::function<void(std::chrono::milliseconds)> seek;
        std::function<void()> play;
        // A new pass starts: the store's raw position goes back to zero.
        std::function<void()> passChanged;
        std::function<void()> notify;
    };

    explicit HymnVerseLooper(Callbacks callbacks, Scheduler &scheduler = Scheduler::system());
    ~HymnVerseLooper();
    HymnVerseLooper(const HymnVerseLooper &) = delete;
    HymnVerseLooper &operator=(const HymnVerseLooper &) = delete;

    void setMap(std::shared_ptr<const HymnScoreMap> map, std::chrono::milliseconds raw);
    void onDuration(std::chrono::milliseconds rawDuration, std::chrono::milliseconds raw);
    // False when the position is stale (the store keeps its old one and stays quiet).
    bool onPosition(std::chrono::milliseconds raw);
    void onPlaying(bool playing, std::chrono::milliseconds raw);
    // The recording reached its end: true when it plays again as the next verse.
    bool onCompleted();
    // The raw position to seek to for a position over all passes; none without a plan.
    std::optional<std::chrono::milliseconds> locate(std::chrono::milliseconds planPosition);

    std::chrono::milliseconds position(std::chrono::milliseconds raw) const { return m_passes.position(raw, m_rawDuration); }
    std::chrono::milliseconds duration() const { return m_passes.duration(m_rawDuration); }
    // From 1.
    int verse() const { return m_passes.pass() + 1; }
    int verses() const { return m_passes.verses(); }
    const HymnVersePasses &passes() const { return m_passes; }
    bool hasTimer() const { return m_timer != 0; }

    // Forgets the map, the duration and the plan; the playing flag stays.
    void reset();
    void dispose() { cancelTimer(); }

private:
    void replan(std::chrono::milliseconds raw);
    void aim(std::chrono::milliseconds raw);
    void jump();
    void cancelTimer();

    Callbacks m_callbacks;
    Scheduler &m_scheduler;
    HymnVersePasses m_passes;
    std::shared_ptr<const HymnScoreMap> m_map;
    std::chrono::milliseconds m_rawDuration{0};
    bool m_playing = false;
    Scheduler::TimerId m_timer = 0;
};
