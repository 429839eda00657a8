// The desktop now-playing panel: the body by kind, the queue's place, the frame by
// palette and the hymn score loaded once per hymn.

#include "../../hymns/presentation/hymn_now_playing_fixture.h"
#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/audio/presentation/widgets/desktop_now_playing_panel.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_fill.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_transport.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "shared/state/app_colors.h"
#include "ui_test_support.h"

#include <QAbstractButton>

using namespace std::chrono_literals;

namespace {

struct PanelRig : NowPlayingRig
{
    std::unique_ptr<DesktopNowPlayingPanel> panel;

    void open()
    {
        DesktopNowPlayingPanel::Deps deps;
        deps.sync = syncDeps();
        deps.preferences = &preferences;
        deps.ticker = &frames;
        panel = std::make_unique<DesktopNowPlayingPanel>(store, deps);
        panel->resize(DesktopNowPlayingPanel::kWidth, 860);
        panel->show();
        TestSupport::pumpEvents();
    }
};

HymnTrack panelQueue(const QString &kind, int length, int chapter = 0)
{
    QStringList queue;
    for (int i = 0; i < length; ++i) {
        queue << QStringLiteral("https://host/%1.mp3").arg(i);
    }
    if (kind == HymnTrack::kBible) {
        return HymnTrack::bibleChapter(
            QStringLiteral("bible:kjv:john"), QStringLiteral("John"), QStringLiteral("KJV"), QStringLiteral("john"), queue, chapter);
    }
    if (kind == HymnTrack::kLetter) {
        return HymnTrack::letter(QStringLiteral("letter:1"), QStringLiteral("A letter"), std::nullopt, std::nullopt, queue);
    }
    return HymnTrack::confession(QStringLiteral("wcf"), QStringLiteral("Westminster Confession"), std::nullopt, std::nullopt, queue);
}

} // namespace

TEST(DesktopNowPlayingPanel, ABibleQueueAdvancesFromChapterThreeToFour)
{
    PanelRig rig;
    rig.store.setCurrentTrack(panelQueue(HymnTrack::kBible, 3, 3));
    rig.open();
    ASSERT_NE(rig.panel->queueBody(), nullptr);
    EXPECT_EQ(rig.panel->queueBody()->label(), QStringLiteral("Chapter 3"));
    EXPECT_EQ(rig.panel->queueBody()->iconName(), "menu_book");
    rig.store.setQueueIndex(1);
    EXPECT_EQ(rig.panel->queueBody()->label(), QStringLiteral("Chapter 4"));
    TestSupport::saveGrab(TestSupport::renderWidget(rig.panel.get(), 1.0), QStringLiteral("desktop-now-playing-panel-bible"));
    EXPECT_TRUE(rig.panel->controls()->isVisibleTo(rig.panel.get()));
    // Bible chapters never load a score.
    EXPECT_TRUE(rig.asked.isEmpty());
}

TEST(DesktopNowPlayingPanel, ALetterQueueReadsItsSectionAndAnEmptyQueueNone)
{
    PanelRig rig;
    rig.store.setCurrentTrack(panelQueue(HymnTrack::kLetter, 5));
    rig.open();
    ASSERT_NE(rig.panel->queueBody(), nullptr);
    EXPECT_EQ(rig.panel->queueBody()->label(), QStringLiteral("Section 1 of 5"));
    EXPECT_EQ(rig.panel->queueBody()->iconName(), "shield");
    rig.store.setCurrentTrack(panelQueue(HymnTrack::kLetter, 0));
    EXPECT_EQ(rig.panel->queueBody()->label(), std::nullopt);
}

TEST(DesktopNowPlayingPanel, AConfessionShowsItsViewAndNoControls)
{
    // The confession body is the confessions feature's, lent as start-up lends it.
    installFeatureViews();
    PanelRig rig;
    rig.store.setCurrentTrack(panelQueue(HymnTrack::kConfession, 2));
    rig.open();
    EXPECT_NE(rig.panel->confessionBody(), nullptr);
    EXPECT_EQ(rig.panel->queueBody(), nullptr);
    EXPECT_FALSE(rig.panel->controls()->isVisibleTo(rig.panel.get()));
}

TEST(DesktopNowPlayingPanel, FloatsWithCornersOnAGradientPaletteElseSitsFlush)
{
    PanelRig rig;
    rig.store.setCurrentTrack(panelQueue(HymnTrack::kLetter, 1));
    rig.open();
    EXPECT_FALSE(rig.panel->floating());
    EXPECT_EQ(rig.panel->boxRect(), QRect(12, 0, DesktopNowPlayingPanel::kWidth - 12, 860));
    const BibleThemePalette *gradient = nullptr;
    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        if (!palette.gradient.empty()) {
            gradient = &palette;
            break;
        }
    }
    ASSERT_NE(gradient, nullptr);
    AppColors::applyPalette(*gradient);
    EXPECT_TRUE(rig.panel->floating());
    EXPECT_EQ(rig.panel->boxRect(), QRect(16, 16, DesktopNowPlayingPanel::kWidth - 32, 860 - 32));
    AppColors::resetToInitial();
}

TEST(DesktopNowPlayingPanel, HymnThenBibleThenTheSameHymnLoadsItsScoreOnce)
{
    PanelRig rig;
    rig.scores[QStringLiteral("amazing")] = nowPlayingSampleBundle();
    rig.store.setCurrentTrack(nowPlayingHymn(QStringLiteral("amazing")));
    rig.store.setDuration(82287ms);
    rig.store.setPosition(20000ms);
    rig.open();
    ASSERT_NE(rig.panel->sheet(), nullptr);
    if (HymnScorePlayerContent *score = rig.panel->sheet()->fill()->scoreContent()) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return score->scoreView()->pageReady(); }));
        TestSupport::pumpEvents();
    }
    TestSupport::saveGrab(TestSupport::renderWidget(rig.panel.get(), 1.0), QStringLiteral("desktop-now-playing-panel"));
    // The panel offers the score, the roll and the words, never the portrait.
    EXPECT_FALSE(rig.panel->sheet()->offeredFaces().contains(HymnSheetView::Portrait));
    rig.store.setCurrentTrack(panelQueue(HymnTrack::kBible, 2, 1));
    EXPECT_NE(rig.panel->queueBody(), nullptr);
    rig.store.setCurrentTrack(nowPlayingHymn(QStringLiteral("amazing")));
    EXPECT_NE(rig.panel->sheet(), nullptr);
    EXPECT_EQ(rig.asked, QStringList{"amazing"});
}

TEST(DesktopNowPlayingPanel, StopUnloadsTheTrack)
{
    PanelRig rig;
    rig.store.setCurrentTrack(panelQueue(HymnTrack::kLetter, 1));
    rig.open();
    rig.panel->stopButton()->click();
    EXPECT_FALSE(rig.store.track().has_value());
}
