/*
 * Checks the rules behind the welcome flow as plain functions from values to results. They decide
 * which slides appear and in what order, how the footer fades with the page position, how download
 * sizes are worded, and how two install jobs merge into one progress value. Nothing is shared
 * between the tests, and most cases sit in tables whose rows are named in failure output.
 */
#include "features/onboarding/domain/library_setup_rules.h"
#include "features/onboarding/domain/welcome_slide_keys.h"

#include <gtest/gtest.h>

TEST(WelcomeRules, SlideKeysAndLabels)
{
    EXPECT_EQ(welcomeSlideKeys(), (QStringList{"welcome", "appearance", "library_setup"}));
    EXPECT_EQ(liveFunnelSlideKeys(), (QStringList{"welcome", "appearance", "nav_swap", "notifications", "library_setup"}));
    // With these flags the nav_swap slide drops out and notifications stay; the remaining keys
    // keep their order.
    EXPECT_EQ(_slideKeys(false, true), (QStringList{"welcome", "appearance", "notifications", "library_setup"}));
    EXPECT_EQ(welcomePrimaryLabel(QStringLiteral("welcome")), QStringLiteral("Continue"));
    for (const char *key : {"appearance", "notifications", "library_setup"}) {
        EXPECT_EQ(welcomePrimaryLabel(QString::fromLatin1(key)), QStringLiteral("Next")) << key;
    }
    EXPECT_TRUE(isSetupStepKey(QStringLiteral("library_setup")));
    EXPECT_TRUE(isSetupStepKey(QStringLiteral("notifications")));
    EXPECT_FALSE(isSetupStepKey(QStringLiteral("appearance")));
}

TEST(WelcomeRules, FooterScrubHidesOverTheOwnCallToActionPage)
{
    struct Case
    {
        double page;
        double opacity;
        bool taps;
    };
    // Page 2 is the page with its own button, and the footer hides by how near the position is to
    // it: at 1.5 it is half hidden, at 0 not at all. Taps still count at exactly half and stop
    // just past it, at 1.51.
    const Case cases[] = {{1.0, 1.0, true}, {1.5, 0.5, true}, {1.51, 0.49, false}, {2.0, 0.0, false}, {0.0, 1.0, true}};
    for (const Case &c : cases) {
        const FooterScrub scrub = footerScrub(c.page, 0, {2});
        EXPECT_NEAR(1.0 - scrub.hideFactor, c.opacity, 1e-9) << c.page;
        EXPECT_EQ(scrub.acceptsTaps(), c.taps) << c.page;
        EXPECT_EQ(scrub.page, c.page);
    }
    // Before the controller has a size the given page counts; no own pages hide nothing.
    EXPECT_EQ(footerScrub(std::nullopt, 2, {2}).hideFactor, 1.0);
    EXPECT_EQ(footerScrub(std::nullopt, 2, {2}).page, 2.0);
    EXPECT_EQ(footerScrub(2.0, 0, {}).hideFactor, 0.0);
}

TEST(WelcomeRules, TierSizeLabels)
{
    constexpr qint64 kMiB = 1048576;
    EXPECT_EQ(libraryTierSizeLabel(20 * kMiB, false, std::nullopt, false), QStringLiteral("up to 20 MB"));
    // With the first flag false the fixed limit is worded, even when a measured size of 5 and the
    // unavailable flag are passed.
    EXPECT_EQ(libraryTierSizeLabel(90 * kMiB, false, 5, true), QStringLiteral("up to 90 MB"));
    EXPECT_EQ(libraryTierSizeLabel(150 * kMiB, false, std::nullopt, false), QStringLiteral("up to 150 MB"));
    EXPECT_EQ(libraryTierSizeLabel(300 * kMiB, false, std::nullopt, false), QStringLiteral("up to 300 MB"));
    struct Case
    {
        std::optional<qint64> size;
        bool unavailable;
        const char *label;
    };
    // With the flag true the measured size counts and the 8192 MiB limit is ignored. Sizes round
    // up to the next 10 MiB: one byte gives 10, and one byte over 20 gives 30. With no size, the
    // unavailable flag picks the text.
    const Case cases[] = {{1, false, "about 10 MB"}, {10 * kMiB, false, "about 10 MB"}, {20 * kMiB, false, "about 20 MB"},
        {20 * kMiB + 1, false, "about 30 MB"}, {std::nullopt, true, "size unavailable offline"}, {std::nullopt, false, "sizing…"}};
    for (const Case &c : cases) {
        EXPECT_EQ(libraryTierSizeLabel(8192 * kMiB, true, c.size, c.unavailable), QString::fromUtf8(c.label)) << c.label;
    }
}

TEST(WelcomeRules, DownloadStageCombinesTheTwoJobs)
{
    using S = BulkInstallState;
    struct Case
    {
        const char *name;
        S samples;
        S kit;
        // Empty means that the kit has not reported yet, which leaves the overall progress empty
        // as well, even if the samples have ended.
        std::optional<double> kitProgress;
        bool waitOver;
        bool finished;
        std::optional<double> progress;
        bool canContinue;
    };
    // Overall progress is the mean of both jobs, a failed or done one counting as 1: (0 + 0.5) / 2
    // = 0.25 and (1 + 0.5) / 2 = 0.75. Continuing is allowed once the wait is over or both jobs
    // have ended.
    const Case cases[] = {
        {"nothing ended", S::downloading, S::downloading, std::nullopt, false, false, std::nullopt, false},
        {"samples ended, no kit report: indeterminate", S::done, S::downloading, std::nullopt, false, false, std::nullopt, false},
        {"kit half way, samples running", S::downloading, S::downloading, 0.5, false, false, 0.25, false},
        {"samples failed count as ended", S::failed, S::downloading, 0.5, true, false, 0.75, true},
        {"both ended", S::done, S::failed, 1.0, false, true, 1.0, true},
    };
    for (const Case &c : cases) {
        const auto stage = LibrarySetupStage::of(c.samples, c.kit, c.kitProgress, c.waitOver);
        EXPECT_EQ(stage.finished, c.finished) << c.name;
        EXPECT_EQ(stage.overallProgress, c.progress) << c.name;
        EXPECT_EQ(stage.canContinue, c.canContinue) << c.name;
    }
}
