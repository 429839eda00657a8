// The score sync of the screens that follow the app's player: the cursor carried on by the
// clock between the player's reports, the frames that run only while it plays, and the
// score of the hymn asked for last; and full screen over the window's sidebar.

#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/application/hymn_score_sync.h"
#include "features/hymns/application/hymn_sheet_fullscreen.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/hymn_score_map.h"
#include "services/preferences/preference_store.h"
#include "shared/state/desktop_sidebar_store.h"
#include "test_support.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QHash>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

Task<std::shared_ptr<const HymnScoreMap>> noVersePlan(QString)
{
    co_return std::shared_ptr<const HymnScoreMap>();
}

// One pass of 10 s; the cursor's columns every tenth of it.
std::shared_ptr<const HymnScoreMap> tenSecondMap()
{
    Json cursor = Json::array();
    for (int i = 0; i < 10; ++i) {
        cursor.push_back(Json{{"f", i / 10.0}, {"x", 100 + i * 50}, {"sys", 0}});
    }
    return HymnScoreMap::parse(toJsonBytes(Json{{"format", "hymn-scoremap-v1"}, {"w", 800}, {"h", 400}, {"durationMs", 10000},
        {"audioPasses", 1}, {"systems", Json::parse(R"([{"y": 10, "h": 100}])")}, {"cursor", cursor}}));
}

HymnTrack hymnTrack(const QString &id)
{
    HymnTrack track;
    track.id = id;
    track.title = id;
    track.uri = QStringLiteral("https://host/") + id + QStringLiteral(".mp3");
    track.kind = HymnTrack::kHymn;
    track.hymnId = id;
    return track;
}

struct SyncRig
{
    MemoryPreferenceStore prefs;
    HymnAudioFocus focus;
    HymnAudioPlaybackStore store{HymnAudioStoreDeps{&prefs, nullptr, &focus, nullptr, noVersePlan, {}}};
    FakeClock clock;
    ManualTickerProvider frames;
    // Loads wait until the test answers them.
    QHash<QString, Promise<HymnScoreBundle>> loads;
    QStringList asked;
    std::unique_ptr<HymnScoreSync> sync;

    SyncRig()
    {
        HymnScoreSyncDeps deps;
        deps.clock = &clock;
        deps.frames = &frames;
        deps.loadScore = [this](QString id) -> Task<HymnScoreBundle> {
            asked.append(id);
            const SharedFuture<HymnScoreBundle> answer = loads[id].future();
            co_return co_await answer;
        };
        sync = std::make_unique<HymnScoreSync>(store, deps);
    }

    void answer(const QString &id, std::shared_ptr<const HymnScoreMap> map, const QString &svg)
    {
        loads[id].setValue(HymnScoreBundle{QStringLiteral("1. Words"), std::move(map), svg});
        TestSupport::pumpEvents();
    }

    // A hymn loaded, its score in hand, playing from the start of a 10 s recording.
    void playLoaded()
    {
        store.setCurrentTrack(hymnTrack(QStringLiteral("h1")));
        store.setDuration(10s);
        sync->follow();
        answer(QStringLiteral("h1"), tenSecondMap(), QStringLiteral("<svg/>"));
        store.setPosition(0ms);
        store.setPlaying(true);
    }

    double progress() const { return sync->progress().value(); }
};

} // namespace

TEST(HymnScoreSync, CarriesTheCursorOnEveryFrameBetweenReportsByAtMost450Ms)
{
    SyncRig rig;
    rig.playLoaded();
    ASSERT_TRUE(rig.sync->isTicking());
    EXPECT_DOUBLE_EQ(rig.progress(), 0.0);

    // The player reports every 200 ms; every 16 ms frame moves the cursor in between.
    QList<double> seen;
    for (int frame = 1; frame <= 30; ++frame) {
        rig.clock.advance(16ms);
        if (frame % 12 == 0) {
            rig.store.setPosition(std::chrono::milliseconds(frame * 16));
        }
        rig.frames.advance(16ms);
        seen.append(rig.progress());
    }
    for (int i = 1; i < seen.size(); ++i) {
        EXPECT_GT(seen.at(i), seen.at(i - 1)) << "frame " << i;
    }
    EXPECT_DOUBLE_EQ(seen.last(), 30 * 16 / 10000.0);

    // The last report was 384 ms, at 384 ms: the cursor goes on for 450 ms, then rests.
    rig.clock.advance(300ms);
    rig.frames.advance(16ms);
    EXPECT_DOUBLE_EQ(rig.progress(), 780 / 10000.0);
    rig.clock.advance(500ms);
    rig.frames.advance(16ms);
    EXPECT_DOUBLE_EQ(rig.progress(), (384 + 450) / 10000.0);
    EXPECT_EQ(rig.sync->positionNowMs(), 834);

    // Paused: the last report alone, and no frames.
    rig.store.setPlaying(false);
    EXPECT_FALSE(rig.sync->isTicking());
    EXPECT_EQ(rig.frames.activeTickerCount(), 0);
    EXPECT_DOUBLE_EQ(rig.progress(), 384 / 10000.0);
}

TEST(HymnScoreSync, FramesRunOnlyWhilePlayingWithALoadedMap)
{
    SyncRig rig;
    rig.store.setCurrentTrack(hymnTrack(QStringLiteral("h1")));
    rig.store.setDuration(10s);
    rig.sync->follow();
    rig.store.setPlaying(true);
    EXPECT_FALSE(rig.sync->isTicking()) << "no map yet";
    EXPECT_TRUE(rig.sync->loadingScore());
    rig.answer(QStringLiteral("h1"), tenSecondMap(), QStringLiteral("<svg/>"));
    EXPECT_FALSE(rig.sync->loadingScore());
    EXPECT_TRUE(rig.sync->isTicking());
    rig.store.setPlaying(false);
    EXPECT_FALSE(rig.sync->isTicking());

    // A zero duration gives progress 0; a position past the end rests at the end.
    rig.store.setPosition(4s);
    EXPECT_DOUBLE_EQ(rig.progress(), 0.4);
    rig.store.setPosition(30s);
    EXPECT_DOUBLE_EQ(rig.progress(), 1.0);
    rig.store.setDuration(0ms);
    EXPECT_DOUBLE_EQ(rig.progress(), 0.0);
}

TEST(HymnScoreSync, SwitchingHymnsDuringALoadInstallsOnlyTheLastOnesScore)
{
    SyncRig rig;
    rig.store.setCurrentTrack(hymnTrack(QStringLiteral("h1")));
    rig.sync->follow();
    rig.store.setCurrentTrack(hymnTrack(QStringLiteral("h2")));
    EXPECT_EQ(rig.asked, QStringList({"h1", "h2"}));
    EXPECT_EQ(rig.sync->pendingHymnId(), "h2");

    // The second answers first; the first's late answer is dropped.
    const std::shared_ptr<const HymnScoreMap> second = tenSecondMap();
    rig.answer(QStringLiteral("h2"), second, QStringLiteral("<svg id='2'/>"));
    EXPECT_FALSE(rig.sync->loadingScore());
    rig.answer(QStringLiteral("h1"), tenSecondMap(), QStringLiteral("<svg id='1'/>"));
    EXPECT_EQ(rig.sync->map(), second);
    EXPECT_EQ(rig.sync->svg(), "<svg id='2'/>");
    EXPECT_EQ(rig.sync->lyrics(), "1. Words");

    // The same hymn again asks for nothing more; a chapter asks for nothing.
    rig.sync->syncWithStore();
    rig.store.setCurrentTrack(HymnTrack::bibleChapter(
        QStringLiteral("bible:kjv:john"), QStringLiteral("John"), QStringLiteral("KJV"), QStringLiteral("john"), {"/a/1.mp3"}, 1));
    EXPECT_EQ(rig.asked, QStringList({"h1", "h2"}));
}

TEST(HymnSheetFullscreen, HidesTheSidebarWhileOnAndBringsItBackAlsoWhenItGoes)
{
    MemoryPreferenceStore prefs;
    DesktopSidebarStore sidebar(prefs);
    auto fullscreen = std::make_unique<HymnSheetFullscreen>(&sidebar);
    QSignalSpy changed(fullscreen.get(), &HymnSheetFullscreen::changed);
    fullscreen->setFullscreen(false);
    EXPECT_EQ(changed.count(), 0);
    fullscreen->toggleFullscreen();
    EXPECT_TRUE(fullscreen->fullscreen());
    EXPECT_TRUE(sidebar.forceHidden());
    fullscreen->setFullscreen(true);
    EXPECT_EQ(changed.count(), 1);
    fullscreen->toggleFullscreen();
    EXPECT_FALSE(sidebar.forceHidden());

    // Destroyed while full: the sidebar comes back.
    fullscreen->setFullscreen(true);
    fullscreen.reset();
    EXPECT_FALSE(sidebar.forceHidden());
    HymnSheetFullscreen alone(nullptr);
    alone.toggleFullscreen();
    EXPECT_TRUE(alone.fullscreen());
}
