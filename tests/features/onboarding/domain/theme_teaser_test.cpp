#include "features/onboarding/domain/theme_teaser.h"

#include "services/onboarding/welcome_carousel_memory.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A scroll whose glides end when the test says so (or when they are stopped).
class TeaserScrollDouble : public ThemeTeaserScroll
{
public:
    struct Glide
    {
        double offset;
        std::chrono::milliseconds duration;
    };

    bool attached() const override { return isAttached; }
    double maxExtent() const override { return extent; }
    void glideTo(double offset, std::chrono::milliseconds duration, Curve, std::function<void()> done) override
    {
        glides.push_back({offset, duration});
        pending = std::move(done);
    }
    void stopGlide() override
    {
        ++stops;
        finishGlide();
    }
    void finishGlide()
    {
        if (pending) {
            auto done = std::move(pending);
            pending = {};
            done();
        }
    }

    bool isAttached = true;
    double extent = 300;
    std::vector<Glide> glides;
    std::function<void()> pending;
    int stops = 0;
};

struct TeaserRig
{
    WelcomeCarouselMemory memory;
    FakeScheduler scheduler;
    TeaserScrollDouble scroll;
    std::optional<ThemeTeaser> teaser;

    TeaserRig() { teaser.emplace(scroll, memory, scheduler); }
    void renew() { teaser.emplace(scroll, memory, scheduler); }
    // The frame after scheduling, then the wait.
    void waitOut() { scheduler.advance(0ms + ThemeTeaser::kWait); }
};

} // namespace

TEST(ThemeTeaser, GlidesOutAndBackOnceAfterTheGridBecomesActive)
{
    TeaserRig rig;
    rig.scheduler.advance(5s);
    EXPECT_TRUE(rig.scroll.glides.empty());
    EXPECT_FALSE(rig.memory.themeTeaserPlayed());

    rig.teaser->setActive(true);
    // Marked as soon as it is scheduled.
    EXPECT_TRUE(rig.memory.themeTeaserPlayed());
    rig.scheduler.advance(549ms);
    EXPECT_TRUE(rig.scroll.glides.empty());
    rig.scheduler.advance(1ms);
    ASSERT_EQ(rig.scroll.glides.size(), 1u);
    EXPECT_EQ(rig.scroll.glides[0].offset, 300);
    EXPECT_EQ(rig.scroll.glides[0].duration, 2400ms);
    EXPECT_EQ(rig.teaser->phase(), ThemeTeaser::Phase::Out);

    rig.scroll.finishGlide();
    rig.scheduler.advance(499ms);
    EXPECT_EQ(rig.scroll.glides.size(), 1u);
    rig.scheduler.advance(1ms);
    ASSERT_EQ(rig.scroll.glides.size(), 2u);
    EXPECT_EQ(rig.scroll.glides[1].offset, 0);
    EXPECT_EQ(rig.scroll.glides[1].duration, 1900ms);
    rig.scroll.finishGlide();
    EXPECT_EQ(rig.teaser->phase(), ThemeTeaser::Phase::Done);

    // Turning active again, or a new grid over the same memory, does not tease.
    rig.teaser->setActive(false);
    rig.teaser->setActive(true);
    rig.renew();
    rig.teaser->setActive(true);
    rig.scheduler.advance(10s);
    EXPECT_EQ(rig.scroll.glides.size(), 2u);

    // After the memory is reset a new grid teases again.
    rig.memory.reset();
    rig.renew();
    rig.teaser->setActive(true);
    rig.waitOut();
    EXPECT_EQ(rig.scroll.glides.size(), 3u);
}

TEST(ThemeTeaser, AUserDragCancelsWhatIsLeft)
{
    // Before the wait ends: nothing glides.
    TeaserRig early;
    early.teaser->setActive(true);
    early.scheduler.advance(300ms);
    early.teaser->userScrolled();
    early.scheduler.advance(10s);
    EXPECT_TRUE(early.scroll.glides.empty());
    EXPECT_TRUE(early.memory.themeTeaserPlayed());

    // During the outward glide: it stops and there is no return.
    TeaserRig outward;
    outward.teaser->setActive(true);
    outward.waitOut();
    ASSERT_EQ(outward.scroll.glides.size(), 1u);
    outward.teaser->userScrolled();
    EXPECT_EQ(outward.scroll.stops, 1);
    outward.scheduler.advance(10s);
    EXPECT_EQ(outward.scroll.glides.size(), 1u);
    EXPECT_EQ(outward.teaser->phase(), ThemeTeaser::Phase::Done);

    // A drag before the grid ever turned active: no teaser at all, and it counts as played.
    TeaserRig dragged;
    dragged.teaser->userScrolled();
    dragged.teaser->setActive(true);
    dragged.scheduler.advance(10s);
    EXPECT_TRUE(dragged.scroll.glides.empty());
    EXPECT_TRUE(dragged.memory.themeTeaserPlayed());
}

TEST(ThemeTeaser, AGridWithNothingToShowOrGoneDoesNotGlide)
{
    TeaserRig fits;
    fits.scroll.extent = 8;
    fits.teaser->setActive(true);
    fits.scheduler.advance(10s);
    EXPECT_TRUE(fits.scroll.glides.empty());
    EXPECT_TRUE(fits.memory.themeTeaserPlayed());
    EXPECT_EQ(fits.teaser->phase(), ThemeTeaser::Phase::Done);

    TeaserRig detached;
    detached.scroll.isAttached = false;
    detached.teaser->setActive(true);
    detached.scheduler.advance(10s);
    EXPECT_TRUE(detached.scroll.glides.empty());

    // A grid destroyed while waiting leaves nothing behind to run.
    TeaserRig gone;
    gone.teaser->setActive(true);
    gone.teaser.reset();
    EXPECT_EQ(gone.scheduler.pendingCount(), 0);
    gone.scheduler.advance(10s);
    EXPECT_TRUE(gone.scroll.glides.empty());
}
