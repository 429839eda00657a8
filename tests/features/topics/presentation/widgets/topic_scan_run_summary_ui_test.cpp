// The scan sheet's run and summary faces: what they read before and during a scan, and
// what the summary offers for an empty run and for one with failed parts; grabs.

#include "features/topics/domain/topic_scan_config_rules.h"
#include "features/topics/presentation/widgets/topic_scan_cta_button.h"
#include "features/topics/presentation/widgets/topic_scan_run_view.h"
#include "features/topics/presentation/widgets/topic_scan_sheet_button.h"
#include "features/topics/presentation/widgets/topic_scan_summary_view.h"

#include "constants/bible_theme_palettes.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

// Drives the run view, the summary view and the call-to-action button on their own, with no scan
// or sheet around them, and reads back their texts, state and callbacks. Progress and results are
// structs filled by hand, so each expected string follows from a few numbers set shortly before
// it. Tap counters are captured by reference and declared ahead of the widgets that use them, so
// they outlive them. Tests that switch the palette change colours shared by the whole process and
// restore them at the end.
TEST(TopicScanRunView, ReadsItsProgressAndStops)
{
    int stops = 0;
    TopicScanRunView view([&] { ++stops; });
    view.resize(420, 640);
    view.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(view.statusText(), "Preparing scan");
    EXPECT_EQ(view.percentText(), "");
    EXPECT_EQ(view.tallyText(), "");
    EXPECT_TRUE(view.feed().isEmpty());
    EXPECT_TRUE(view.tallyChipTexts().isEmpty());
    EXPECT_FALSE(view.fraction());

    TopicScanProgress progress;
    progress.completed = 1;
    progress.total = 3;
    progress.stepLabel = QStringLiteral("Bible · Historical");
    progress.verseCount = 17;
    progress.hymnCount = 1;
    // Seven entries go in and the feed is expected to hold five, so this list has to stay longer
    // than the cap for the size check to mean anything.
    progress.recent = {"Genesis 6:8", "Exodus 33:12", "Exodus 33:13", "+14 more verses", "+1 hymn match", "older", "oldest"};
    view.setProgress(progress);
    EXPECT_EQ(view.statusText(), "Bible · Historical · 1 of 3");
    // 1 of 3 is 33.3 percent, shown as a whole number.
    EXPECT_EQ(view.percentText(), "33%");
    // The total adds up the chips: 17 verses, a middle count left at its default of 0, and 1 hymn
    // make 18.
    EXPECT_EQ(view.tallyText(), "18 matches found");
    EXPECT_EQ(view.tallyChipTexts(), QStringList({"17", "0", "1"}));
    EXPECT_EQ(view.feed().size(), 5);
    TestSupport::saveGrab(view.grab().toImage(), QStringLiteral("topic-scan-run-view-420"));

    TestSupport::tapCentre(view.stopButton());
    EXPECT_EQ(stops, 1);
}

TEST(TopicScanRunView, FadesTheMatchesAndFindsInAnewOnlyWhenTheyChange)
{
    // Animations are switched on explicitly, because with them off a change shows at full opacity
    // at once, as the end of this test checks.
    ScopedMotionPolicy animated(true);
    TopicScanRunView view([] {});
    view.resize(420, 640);
    view.show();
    TopicScanProgress progress;
    progress.total = 3;
    progress.verseCount = 2;
    progress.recent = {"Genesis 6:8"};
    // Their first showing is not a change.
    view.setProgress(progress);
    EXPECT_EQ(view.tallyOpacity(), 1.0);
    EXPECT_EQ(view.feedOpacity(), 1.0);
    // A new part with nothing new found leaves both as they are.
    progress.completed = 1;
    view.setProgress(progress);
    EXPECT_EQ(view.tallyOpacity(), 1.0);
    EXPECT_EQ(view.feedOpacity(), 1.0);

    progress.verseCount = 3;
    progress.recent.prepend("Exodus 33:12");
    view.setProgress(progress);
    // Read straight after setProgress(), with no time for the fade to finish. The text has already
    // changed to the new total while it is still fading in.
    EXPECT_LT(view.tallyOpacity(), 1.0);
    EXPECT_LT(view.feedOpacity(), 1.0);
    EXPECT_EQ(view.tallyText(), "3 matches found");

    // This second policy overrides the first until the end of the test, and the two are undone in
    // reverse order. The next change would fade if animated; here both opacities must be 1.0 at
    // once, even though the previous fade was never run to its end.
    ScopedMotionPolicy still(false);
    progress.hymnCount = 1;
    progress.recent.prepend("+1 hymn match");
    view.setProgress(progress);
    EXPECT_EQ(view.tallyOpacity(), 1.0);
    EXPECT_EQ(view.feedOpacity(), 1.0);
}

TEST(TopicScanSummaryView, OffersToSaveOnlyWhatWasFound)
{
    TopicScanRun empty;
    empty.complete = true;
    // The first flag chooses between "Create" and "Update" on the save button, the second marks a
    // save in progress. The three views in this test cover false/false, true/false and false/true.
    TopicScanSummaryView nothing(
        empty, false, false, [] {}, [] {});
    EXPECT_EQ(nothing.titleText(), "Scan complete");
    EXPECT_EQ(nothing.saveButton()->text(), "Create topic with 0 matches");
    EXPECT_FALSE(nothing.saveButton()->isEnabled());
    EXPECT_TRUE(nothing.discardButton()->isEnabled());
    EXPECT_EQ(nothing.failureText(), "");

    TopicScanRun partial;
    // The complete flag is left unset here, which is what turns the title into "Scan stopped
    // early"; the failure line depends on failedCount alone.
    partial.failedCount = 2;
    partial.result.verses = {TopicScanVerse{"john", 1, 17, TopicScanAttestation::word, std::nullopt, 1.0}};
    partial.result.hymns = {TopicScanContentMatch{"amazing-grace", TopicScanAttestation::word, std::nullopt}};
    int saves = 0;
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // Applied before the view is built, so that the view is constructed and grabbed in this
        // palette.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        TopicScanSummaryView view(
            partial, true, false, [&] { ++saves; }, [] {});
        view.resize(420, 520);
        view.show();
        TestSupport::pumpFrame();
        EXPECT_EQ(view.titleText(), "Scan stopped early");
        EXPECT_EQ(view.failureText(), "2 scan parts failed and can be retried by re-running the scan.");
        EXPECT_EQ(view.saveButton()->text(), "Update topic with 2 matches");
        TestSupport::saveGrab(view.grab().toImage(), QStringLiteral("topic-scan-summary-420-") + palette);
        TestSupport::tapCentre(view.saveButton());
    }
    AppColors::resetToInitial();
    // One tap in each of the two palettes; the views made with empty callbacks add nothing.
    EXPECT_EQ(saves, 2);

    TopicScanSummaryView saving(
        partial, false, true, [] {}, [] {});
    EXPECT_EQ(saving.saveButton()->text(), "Saving…");
    EXPECT_FALSE(saving.saveButton()->isEnabled());
    // Discarding is locked along with saving, so the sheet can't drop matches that are being
    // written.
    EXPECT_FALSE(saving.discardButton()->isEnabled());
}

TEST(TopicScanCtaButton, TurnsItsRingAndTapsThrough)
{
    int taps = 0;
    const Color accent = Color::argb(0xFF2ECC71);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        QWidget hero;
        hero.setAutoFillBackground(true);
        QPalette fill = hero.palette();
        fill.setColor(QPalette::Window, toQColor(accent));
        hero.setPalette(fill);
        auto *column = new QVBoxLayout(&hero);
        column->setContentsMargins(20, 20, 20, 20);
        // Adding the button to the layout makes hero its parent, so it is deleted with hero at the
        // end of each pass.
        auto *cta = new TopicScanCtaButton([&] { ++taps; }, accent, TopicScanConfigRules::ctaSubtitle(false));
        column->addWidget(cta);
        hero.resize(420, 110);
        hero.show();
        TestSupport::pumpFrame();
        EXPECT_EQ(cta->subtitle(), "Find verses, letters and hymns on this topic");
        // The expected colour depends on the current surface colour, so it has to be computed
        // after the palette is applied and not once before the loop.
        EXPECT_EQ(cta->iconColor(), TopicScanConfigRules::ctaIconColor(accent, AppColors::surface()));
        EXPECT_TRUE(cta->ring()->options().animate);
        EXPECT_EQ(cta->ring()->options().period, std::chrono::milliseconds(5200));
        TestSupport::saveGrab(hero.grab().toImage(), QStringLiteral("topic-scan-cta-420-") + palette);
        TestSupport::tapCentre(cta->face());
    }
    AppColors::resetToInitial();
    EXPECT_EQ(taps, 2);
}
