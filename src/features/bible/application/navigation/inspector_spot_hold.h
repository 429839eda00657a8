#pragma once

#include "features/bible/domain/reading_surface/reading_spot.h"

#include <functional>
#include <optional>

// What the reader gives the spot hold: its list's measures, the verses laid out, and the
// few things the hold does to it.
struct InspectorSpotHoldEnv
{
    struct Metrics
    {
        double pixels = 0.0;
        double minExtent = 0.0;
        double maxExtent = 0.0;
    };
    // The hold runs only with the desktop shell.
    std::function<bool()> desktopShell;
    // The spot at the viewport top now, or none.
    std::function<std::optional<ReadingSpot>()> capture;
    // False once the reader is gone.
    std::function<bool()> mounted;
    // None while the list has no single measured scroll position.
    std::function<std::optional<Metrics>()> metrics;
    std::function<QList<VerseTop>(const QString &bookId, int chapter)> verseTops;
    // The estimated offset of a verse that is not laid out.
    std::function<std::optional<double>(const ReadingSpot &spot)> estimate;
    std::function<bool()> moreChaptersComing;
    std::function<void(double offset)> jumpTo;
    // The hold ended with `spot` put back, before `finished`: the header goes on naming the
    // verse held (another starting on the same line at the new width would be named first).
    std::function<void(const ReadingSpot &spot)> placed;
    // The hold ended with the text in place: the display chapter and the saved location follow.
    std::function<void()> finished;
    // Runs `fn` after the next frame (and asks for one).
    std::function<void(std::function<void()> fn)> afterFrame;
};

// Keeps the verse under the reader's eyes in place while the desktop inspector closes and
// the reading column widens: captured before the panel closes, then scrolled back after
// every frame (its distance into the verse scaled to the verse's new height) until the
// width animation has ended and the verse stands where it was, at most 90 attempts. A
// change of the window's width is held the same way, on any shell, until the verse
// stands where it was.
class InspectorSpotHold
{
public:
    static constexpr int kMaxAttempts = 90;

    explicit InspectorSpotHold(InspectorSpotHoldEnv env);

    // Before the panel closes.
    void hold();
    // Before the rows take a new window width, while they are still laid out for the old
    // one. A hold already running keeps its spot (a panel closing, or the steps of one
    // drag of the window's edge).
    void holdAcrossResize();
    // Any show of the inspector: a scheduled attempt stops.
    void drop();
    // The panel's width animation ended.
    void onPanelResized();

    bool isHolding() const { return m_spot.has_value(); }
    bool isAwaitingResize() const { return m_awaitingResize; }
    int generation() const { return m_generation; }
    const std::optional<ReadingSpot> &spot() const { return m_spot; }

    // One attempt, and the next after the following frame.
    void restore(int generation, int attempt = 0);
    // One attempt right now, after a relayout the reader made itself (a step of the
    // panel's width); the per-frame attempts go on as they were.
    void restoreNow();

private:
    void start(bool awaitPanel);
    // Jumps or finishes; false when the attempt should be tried again later.
    bool attempt();
    void finish();

    InspectorSpotHoldEnv m_env;
    std::optional<ReadingSpot> m_spot;
    bool m_awaitingResize = false;
    int m_generation = 0;
};
