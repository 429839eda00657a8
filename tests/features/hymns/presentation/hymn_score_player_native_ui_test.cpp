// The in-place score player with a fake player: what it shows with and without sources
// and a score, the transport following the session, the speed sheet, the header and the
// sheet view switch.

#include "fake_media_backend.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "features/hymns/presentation/widgets/hymn_score_speed_button.h"
#include "features/hymns/presentation/widgets/hymn_score_transport.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/hymns/hymn_score_map.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Builds the in-place score player over a fake media backend and compares its header, content and
// transport with the position the backend reports. NativeRig owns what the player points to and
// keeps a view of the backend it creates, so a test can move playback and then read the widgets.
// The sample page and its map come from the generated assets; a file that cannot be opened fails
// the test and yields no bytes. The speed sheet, the view switch and the header are also tested
// alone, without a player.
QByteArray sampleBytes(const char *name)
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/hymns/sample/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The labels matter: "Piano" and "Organ" enable the first and second transport segments, while
// another label enables neither.
const HymnInstruments kSampleSources{{"Piano", "https://host/tismid_piano.mp3"}, {"Organ", "https://host/tismid_organ.mp3"}};

// The page is declared after the preferences, focus and ticker, so it goes first on destruction
// and takes its child, the player, with it while they still exist. The factory captures this, so a
// rig must stay where it was built.
struct NativeRig
{
    MemoryPreferenceStore prefs;
    HymnPreferencesStore preferences{prefs};
    HymnAudioFocus focus;
    ManualTickerProvider ticker;
    // Only a view: the unique_ptr handed out by the factory owns the backend. It stays null until
    // the player asks for one.
    FakeMediaBackend *backend = nullptr;
    TestSupport::PalettePage page;
    HymnScorePlayerNative *player = nullptr;

    explicit NativeRig(HymnScorePlayerNative::Inputs inputs, QSize size = QSize(900, 640))
    {
        HymnScorePlayerNative::Deps deps;
        deps.makePlayer = [this] {
            auto made = std::make_unique<FakeMediaBackend>();
            // Three verses of 27429 ms give 82287 ms, which the transport shows as 1:22.
            made->autoLoad = std::chrono::milliseconds(3 * 27429);
            // Taken before the return moves the ownership away.
            backend = made.get();
            return made;
        };
        deps.preferences = &preferences;
        deps.ticker = &ticker;
        deps.session = HymnScorePlayerDeps{&focus, &prefs, nullptr, {}};
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(8, 8, 8, 8);
        player = new HymnScorePlayerNative(std::move(inputs), deps, &page);
        layout->addWidget(player);
        page.resize(size);
        page.show();
        // Delivers the pending show and layout events before a test reads the widgets.
        TestSupport::pumpEvents();
    }
};

// Supplies page, map, words and sources together, so a test can take one away and see what the
// player falls back to.
HymnScorePlayerNative::Inputs sampleInputs(HymnInstruments sources = kSampleSources)
{
    HymnScorePlayerNative::Inputs inputs;
    inputs.svg = QString::fromUtf8(sampleBytes("tismid.svg"));
    inputs.map = HymnScoreMap::parse(sampleBytes("tismid.scoremap.json"));
    inputs.lyrics = QStringLiteral("1. 'Tis midnight, and on Olive's brow\nThe star is dimmed");
    inputs.sources = std::move(sources);
    inputs.onToggleFullscreen = [] {};
    return inputs;
}

} // namespace

TEST(HymnScorePlayerNative, TheSamplePlaysInPlaceWithHeaderContentAndTransport)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    // Turns animation off, so the checks need no ticks from the manual ticker.
    ScopedMotionPolicy motion(false);
    NativeRig rig(sampleInputs());
    ASSERT_TRUE(rig.player->hasScore());
    ASSERT_TRUE(rig.player->transport());
    EXPECT_TRUE(rig.focus.isRegistered(&rig.player->session()));
    EXPECT_EQ(rig.player->content()->kind(), HymnScorePlayerContent::Kind::Score);
    EXPECT_DOUBLE_EQ(rig.player->zoom()->maxZoom(), 1.0) << "outside full screen";
    HymnScoreTransport *transport = rig.player->transport();
    EXPECT_EQ(transport->timeLabel()->text(), "0:00 / 1:22");
    EXPECT_TRUE(transport->segments().at(0)->isEnabled());
    EXPECT_TRUE(transport->segments().at(1)->isEnabled());

    // Playing mid-second verse: the header, the cursor and the time follow.
    transport->playButton()->click();
    EXPECT_TRUE(rig.player->session().isPlaying());
    // One full verse of 27429 ms plus 13000 ms is 40429 ms: 0:40 on the clock and inside the
    // second verse.
    rig.backend->reach(std::chrono::milliseconds(27429 + 13000));
    TestSupport::pumpEvents();
    EXPECT_EQ(rig.player->header()->verseLabelWidget()->text(), "Verse 2 of 3");
    EXPECT_EQ(rig.player->content()->scoreView()->inputs().verse, 2);
    EXPECT_EQ(transport->timeLabel()->text(), "0:40 / 1:22");
    // The page becomes ready some time after the widget is shown, so the grab waits for it.
    ASSERT_TRUE(TestSupport::waitFor([&] { return rig.player->content()->scoreView()->pageReady(); }));
    TestSupport::saveGrab(TestSupport::renderWidget(&rig.page, 1.0), QStringLiteral("hymn-score-player-native"));

    // The lyrics button hides the engraved words.
    ASSERT_TRUE(rig.player->header()->lyricsButton());
    EXPECT_EQ(rig.player->header()->lyricsButton()->toolTip(), "Hide lyrics");
    rig.player->header()->lyricsButton()->click();
    EXPECT_FALSE(rig.player->content()->scoreView()->inputs().showLyrics);
    EXPECT_EQ(rig.player->header()->lyricsButton()->toolTip(), "Show lyrics");

    // Dragging seeks at once.
    transport->slider()->setSliderDown(true);
    transport->slider()->setSliderPosition(5000);
    transport->slider()->setSliderDown(false);
    // Position 5000 stands for half the length: 0.5 × 82287 is 41143.5, which llround takes up to
    // 41144 ms.
    EXPECT_EQ(rig.backend->seeks.last(), std::chrono::milliseconds(std::llround(0.5 * 3 * 27429)));

    // The organ segment switches, keeping the place.
    const std::chrono::milliseconds at = rig.backend->at;
    transport->segments().at(1)->click();
    EXPECT_EQ(rig.backend->sources.last(), "https://host/tismid_organ.mp3");
    EXPECT_EQ(rig.backend->at, at);
}

TEST(HymnScorePlayerNative, WithoutSourcesOrWithoutAScore)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    // With no sources there is no transport and no entry in the audio focus, but the session still
    // exists and can be read: progress 0 and pass 1, as passes count from one.
    NativeRig silent(sampleInputs(HymnInstruments{}));
    EXPECT_FALSE(silent.player->transport());
    EXPECT_FALSE(silent.focus.isRegistered(&silent.player->session()));
    EXPECT_DOUBLE_EQ(silent.player->session().progress().value(), 0.0);
    EXPECT_EQ(silent.player->session().pass(), 1);

    HymnScorePlayerNative::Inputs words = sampleInputs();
    // Only the page goes; map, words and sources stay. The transport therefore remains, while the
    // content turns to the lyrics, and the verse label and lyrics button disappear.
    words.svg.reset();
    NativeRig unscored(std::move(words), QSize(500, 400));
    EXPECT_TRUE(unscored.player->transport());
    EXPECT_TRUE(unscored.player->header()->verseLabelWidget()->text().isEmpty());
    EXPECT_FALSE(unscored.player->header()->lyricsButton());
    EXPECT_EQ(unscored.player->content()->kind(), HymnScorePlayerContent::Kind::Lyrics);
    // A source labelled otherwise plays, and neither segment is lit.
    NativeRig other(sampleInputs(HymnInstruments{{"Acappella", "https://host/a.mp3"}}));
    EXPECT_FALSE(other.player->transport()->segments().at(0)->isEnabled());
    EXPECT_FALSE(other.player->transport()->segments().at(1)->isEnabled());
    // Comparing the whole list also shows that the source was loaded just once.
    EXPECT_EQ(other.backend->sources, QStringList{"https://host/a.mp3"});
}

TEST(HymnScoreSpeedSheet, MarksNormalAndTheChipNearTheRate)
{
    QList<double> chosen;
    // Slightly off 1 on purpose: the chip is matched within a tolerance, not by exact equality.
    HymnScoreSpeedSheet sheet(1.0000001, [&chosen](double rate) { chosen.append(rate); });
    ASSERT_EQ(sheet.chips().size(), 8);
    // Chips count from zero, so index 3 is the fourth.
    EXPECT_EQ(sheet.selectedChip(), 3);
    EXPECT_EQ(sheet.chips().at(3)->text(), QStringLiteral("1×"));
    // The word "Normal" is in the accessible name only; the visible text stays at the bare rate.
    EXPECT_EQ(sheet.chips().at(3)->accessibleName(), QStringLiteral("1× Normal"));
    EXPECT_EQ(sheet.chips().at(0)->text(), QStringLiteral("0.25×"));
    sheet.chips().at(5)->click();
    EXPECT_EQ(chosen, QList<double>{1.5});
    // No chip is near enough to 0.8, and -1 stands for none. The callback can be empty because
    // nothing is clicked.
    EXPECT_EQ(HymnScoreSpeedSheet(0.8, {}).selectedChip(), -1);
}

TEST(HymnSheetViewSwitch, SlidesToTheChosenFaceAndStandsStillForANewList)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider ticker;
    QList<HymnSheetView> picked;
    HymnSheetViewSwitch views(
        {HymnSheetView::Sheet, HymnSheetView::Notes, HymnSheetView::Lyrics}, HymnSheetView::Sheet,
        [&picked](HymnSheetView view) { picked.append(view); }, &ticker);
    views.resize(306, 32);
    views.show();
    // The position is measured in segments, not pixels: 0 is the first face and 2 the third.
    EXPECT_DOUBLE_EQ(views.thumbPosition(), 0);
    views.setSelected(HymnSheetView::Lyrics);
    // Stops part of the way through, where the thumb must lie between the two faces. The next step
    // brings the total to 230 ms, by which time it has arrived.
    ticker.advance(110ms);
    EXPECT_GT(views.thumbPosition(), 0);
    EXPECT_LT(views.thumbPosition(), 2);
    ticker.advance(120ms);
    EXPECT_DOUBLE_EQ(views.thumbPosition(), 2);
    // A 3 px inset on each side leaves 300 of the 306 px, so 100 for each of three faces. Segment
    // 2 starts at 3 + 200 = 203, and the height is 32 - 6 = 26.
    EXPECT_EQ(views.thumbRect(), QRectF(203, 3, 100, 26));

    // Another list: at once, and a face not offered stands on the first segment.
    views.setViews({HymnSheetView::Sheet, HymnSheetView::Lyrics}, HymnSheetView::Lyrics);
    EXPECT_DOUBLE_EQ(views.thumbPosition(), 1);
    views.setViews({HymnSheetView::Notes}, HymnSheetView::Portrait);
    EXPECT_DOUBLE_EQ(views.thumbPosition(), 0);
    EXPECT_FALSE(views.thumbRect().isEmpty()) << "one face still has its thumb";
    TestSupport::saveGrab(TestSupport::renderWidget(&views, 2.0), QStringLiteral("hymn-sheet-view-switch"));
}

TEST(HymnScoreHeader, TheVerseLabelNeedsTwoVerses)
{
    EXPECT_EQ(HymnScoreHeader::verseLabel(2, 4), "Verse 2 of 4");
    // A single verse gets an empty label rather than "Verse 1 of 1".
    EXPECT_TRUE(HymnScoreHeader::verseLabel(1, 1).isEmpty());
    bool asked = false;
    // The ask callback does nothing but set the flag, so a true value shows that the button's
    // click reached it.
    HymnScoreHeader header(HymnScoreHeader::Inputs{1, 3, true, {}, [] {}, true, [&asked] { asked = true; }, nullptr, nullptr});
    ASSERT_TRUE(header.askButton());
    EXPECT_EQ(header.askButton()->toolTip(), "Ask about this hymn");
    header.askButton()->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(header.fullscreenButton()->toolTip(), "Exit fullscreen");
    EXPECT_FALSE(header.lyricsButton());
}
