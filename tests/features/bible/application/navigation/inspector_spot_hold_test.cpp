/*
 * Runs InspectorSpotHold against a fake reader list whose layout, scroll offset and frame queue
 * belong to the test, to check that the verse at the top of the view stays put while the column
 * changes width. hold() captures a spot and queues an attempt for the next frame; an attempt finds
 * the verse's new position and jumps there if needed. The hold ends when the spot is in place
 * after onPanelResized(), on drop(), or when the attempts run out. Frames pass only when a test
 * calls runFrames().
 */
#include "features/bible/application/navigation/inspector_spot_hold.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// A reader list of verses whose heights change when the column widens.
struct FakeReader
{
    bool desktop = true;
    double pixels = 100.0;
    double viewport = 500.0;
    // Each entry is height, top and verse: verse 1 is 400 high from 0, verse 2 is 100 high from
    // 400. With pixels at 100 the view starts 100 / 400, a quarter, into verse 1.
    QList<VerseTop> tops{{400, 0, 1}, {100, 400, 2}, {100, 500, 3}};
    std::deque<std::function<void()>> frames;
    QList<double> jumps;
    int saves = 0;

    // The callbacks capture this, so the reader must outlive the hold built from them and must not
    // be moved. The tests declare the reader first for that reason.
    InspectorSpotHoldEnv env()
    {
        InspectorSpotHoldEnv env;
        env.desktopShell = [this] { return desktop; };
        env.capture = [this]() -> std::optional<ReadingSpot> {
            const std::optional<SpotCapture> capture = captureInspectorSpotIn(tops, pixels, viewport, false);
            if (!capture) {
                return std::nullopt;
            }
            return ReadingSpot{QStringLiteral("psalms"), 119, capture->verse, capture->into, capture->span, std::nullopt};
        };
        env.metrics = [this] { return InspectorSpotHoldEnv::Metrics{pixels, 0, 5000}; };
        env.verseTops = [this](const QString &, int) { return tops; };
        env.jumpTo = [this](double offset) {
            jumps.append(offset);
            // Later metrics report the new offset, so the next attempt can find the spot already
            // in place.
            pixels = offset;
        };
        env.finished = [this] { ++saves; };
        env.afterFrame = [this](std::function<void()> fn) { frames.push_back(std::move(fn)); };
        return env;
    }

    // An attempt may queue the next one, so the queue need not run dry by itself; count is what
    // bounds the loop.
    void runFrames(int count)
    {
        for (int i = 0; i < count && !frames.empty(); ++i) {
            // Taken out and popped before the call, because fn may push another frame onto this
            // deque.
            auto fn = std::move(frames.front());
            frames.pop_front();
            fn();
        }
    }
};

} // namespace

TEST(InspectorSpotHoldTest, TheVerseUnderTheEyesStaysThereAsTheColumnWidens)
{
    FakeReader reader;
    InspectorSpotHold hold(reader.env());
    hold.hold();
    ASSERT_TRUE(hold.isHolding());
    EXPECT_TRUE(hold.isAwaitingResize());

    // The first verse reflows from 400 to 300 high: a quarter into it is 75.
    reader.tops = {{300, 0, 1}, {100, 300, 2}, {100, 400, 3}};
    reader.runFrames(1);
    EXPECT_EQ(reader.jumps, (QList<double>{75}));
    // In place, but the width still animates: it keeps watching.
    reader.runFrames(3);
    EXPECT_TRUE(hold.isHolding());
    EXPECT_EQ(reader.saves, 0);

    // Once the resize is reported, one more attempt with the spot in place ends the hold and calls
    // finished. Further frames do not call it again.
    hold.onPanelResized();
    reader.runFrames(1);
    EXPECT_FALSE(hold.isHolding());
    EXPECT_EQ(reader.saves, 1);
    reader.runFrames(10);
    EXPECT_EQ(reader.saves, 1);
    EXPECT_TRUE(reader.frames.empty());
}

TEST(InspectorSpotHoldTest, NothingIsHeldAtTheTopOrWithoutTheDesktopShell)
{
    FakeReader top;
    top.pixels = 0;
    InspectorSpotHold atTop(top.env());
    atTop.hold();
    EXPECT_FALSE(atTop.isHolding());
    EXPECT_TRUE(top.frames.empty());

    FakeReader narrow;
    narrow.desktop = false;
    InspectorSpotHold mobile(narrow.env());
    mobile.hold();
    EXPECT_FALSE(mobile.isHolding());
}

TEST(InspectorSpotHoldTest, ShowingTheInspectorAgainStopsTheRestore)
{
    FakeReader reader;
    InspectorSpotHold hold(reader.env());
    hold.hold();
    // The attempt queued by hold() stays in the deque, so it still runs below. It must notice the
    // drop itself and neither jump nor save.
    hold.drop();
    reader.tops = {{300, 0, 1}, {100, 300, 2}};
    reader.runFrames(5);
    EXPECT_TRUE(reader.jumps.isEmpty());
    EXPECT_EQ(reader.saves, 0);

    // A newer hold replaces the earlier one, whose attempt then stops.
    hold.hold();
    const int generation = hold.generation();
    hold.hold();
    EXPECT_EQ(hold.generation(), generation + 1);
    // Both attempts are queued, as the environment offers no way to take one back. Frames run in
    // order, so the single frame below belongs to the older hold.
    EXPECT_EQ(reader.frames.size(), 2u);
    reader.runFrames(1);
    EXPECT_TRUE(reader.jumps.isEmpty());
}

TEST(InspectorSpotHoldTest, AHoldThatNeverSettlesEndsAfterNinetyAttempts)
{
    FakeReader reader;
    InspectorSpotHold hold(reader.env());
    hold.hold();
    // Without verse tops the held verse has no position, so no attempt can settle. The hold
    // survives kMaxAttempts frames and ends on the next one, still calling finished once.
    reader.tops = {};
    hold.onPanelResized();
    reader.runFrames(InspectorSpotHold::kMaxAttempts);
    EXPECT_TRUE(hold.isHolding());
    reader.runFrames(1);
    EXPECT_FALSE(hold.isHolding());
    EXPECT_EQ(reader.saves, 1);
}
