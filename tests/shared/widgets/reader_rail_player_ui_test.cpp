/*
 * Checks that the rail player and the playback store stay in step, and that the speed sheet
 * reports the chosen row. The tests either change the store and read the player's widgets, or
 * click the widgets and read the store. The player's Spec decides through its owns callback
 * whether the loaded track belongs to the screen, which selects the idle or the active layout.
 * Animations advance through a ManualTickerProvider, so a test can stop halfway through one. The
 * last test saves grabs of both widgets in two palettes.
 */
#include "shared/widgets/reader_rail_player.h"

#include "constants/bible_theme_palettes.h"
#include "navigator_test_page.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/playback_speed_sheet.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Makes a track whose queue has one file per section: confession(3) queues 1.mp3 to 3.mp3. Each
// queue begins with the same file whatever its length, so a test that changes the length has to
// clear the store first.
HymnAudioPlaybackStore::Track confession(int sections)
{
    QStringList queue;
    for (int i = 0; i < sections; ++i) {
        queue << QStringLiteral("/audio/wcf/%1.mp3").arg(i + 1);
    }
    return HymnTrack::confession(
        QStringLiteral("confession:westminster"), QStringLiteral("Westminster Confession"), std::nullopt, std::nullopt, queue);
}

// Returns a new label without a parent on each call, so the caller has to take it over. The
// function itself serves as the Spec's artwork callback.
QWidget *artwork(int size)
{
    auto *art = new QLabel;
    art->setAutoFillBackground(true);
    QPalette palette = art->palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::primary().withOpacity(0.3)));
    art->setPalette(palette);
    art->setFixedSize(size, size);
    return art;
}

class RailPlayerTest : public ::testing::Test
{
protected:
    // The listen callback captures the fixture, so a player must not outlive its test; the tests
    // hold it in a local variable. The size is set once from the idle height, and later growth is
    // read through heightForWidth rather than from the widget's size.
    std::unique_ptr<ReaderRailPlayer> makePlayer()
    {
        ReaderRailPlayer::Spec spec;
        // With no track loaded the id is empty, which must be ruled out before the prefix is read.
        spec.owns = [](const std::optional<QString> &id) { return id && id->startsWith(QLatin1String("confession:")); };
        spec.title = QStringLiteral("The Westminster Confession of Faith");
        spec.subtitle = QStringLiteral("Chapter 1 · Of the Holy Scripture");
        spec.artwork = artwork;
        spec.listen = [this] { ++listens; };
        auto player = std::make_unique<ReaderRailPlayer>(store, spec, frames);
        player->resize(280, player->heightForWidth(280));
        return player;
    }

    // Motion stays on because the layout test measures the card partway through its growth.
    ScopedMotionPolicy motion{true};
    ManualTickerProvider frames;
    HymnAudioPlaybackStore store;
    int listens = 0;
};

} // namespace

TEST_F(RailPlayerTest, TheLayoutFollowsWhetherTheLoadedTrackIsTheScreens)
{
    auto player = makePlayer();
    EXPECT_EQ(player->currentLayout()->objectName(), "reader-rail-player-idle");
    player->listenButton()->click();
    EXPECT_EQ(listens, 1);

    // Someone else's hymn: still idle.
    HymnAudioPlaybackStore::Track hymn;
    // This id lacks the "confession:" prefix, so owns returns false for it.
    hymn.id = QStringLiteral("h12");
    hymn.kind = QStringLiteral("hymn");
    hymn.uri = QStringLiteral("/audio/h12.mp3");
    store.play(hymn);
    EXPECT_EQ(player->currentLayout()->objectName(), "reader-rail-player-idle");

    // Taken while the hymn is still loaded, as the starting height for the growth checked below.
    const int idleHeight = player->heightForWidth(280);
    store.play(confession(3));
    EXPECT_EQ(player->currentLayout()->objectName(), "reader-rail-player-active");
    // The card grows over 200 ms from the idle height.
    EXPECT_EQ(player->heightForWidth(280), idleHeight);
    // This is half of the growth; the second half, run in frames below, must add still more
    // height.
    frames.advance(100ms);
    const int midway = player->heightForWidth(280);
    EXPECT_GT(midway, idleHeight);
    frames.advanceInFrames(100ms);
    EXPECT_GT(player->heightForWidth(280), midway);
    EXPECT_FALSE(player->isActiveLayout() && player->heightForWidth(280) == idleHeight);

    // Stopping clears the track from the store, and with no id to own the player returns to idle.
    player->stopButton()->click();
    EXPECT_FALSE(store.currentTrack().has_value());
    EXPECT_EQ(player->currentLayout()->objectName(), "reader-rail-player-idle");
}

TEST_F(RailPlayerTest, SectionsAndTransportFollowTheQueue)
{
    auto player = makePlayer();
    // One row per state of the queue: its length, the index set, whether the section line shows,
    // its text, and whether the previous and next buttons are enabled.
    struct Case
    {
        int sections;
        int index;
        bool line;
        QString text;
        bool previous;
        bool next;
    };
    // A single section needs no section line and has nowhere to step to. An index past the end is
    // treated as the last one: 7 in a queue of 3 reads "Section 3 of 3", with previous enabled and
    // next disabled.
    const QList<Case> cases = {
        {1, 0, false, QString(), false, false},
        {3, 0, true, "Section 1 of 3", false, true},
        {3, 1, true, "Section 2 of 3", true, true},
        {3, 2, true, "Section 3 of 3", true, false},
        {3, 7, true, "Section 3 of 3", true, false},
    };
    for (const Case &c : cases) {
        // The same first source would keep the loaded queue.
        store.stopAndClear();
        store.play(confession(c.sections));
        store.setQueueIndex(c.index);
        // Tests isHidden because the player is never shown here, and isVisible would be false for
        // every child of an unshown widget.
        EXPECT_EQ(!player->sectionLine()->isHidden(), c.line) << c.sections << "/" << c.index;
        if (c.line) {
            EXPECT_EQ(player->sectionLabel()->text(), c.text);
        }
        EXPECT_EQ(player->transport()->previousSection()->isEnabled(), c.previous) << c.index;
        EXPECT_EQ(player->transport()->nextSection()->isEnabled(), c.next) << c.index;
        EXPECT_TRUE(player->transport()->back()->isEnabled());
    }

    store.play(confession(3));
    // The middle of three sections has a neighbour on either side, so both clicks below can move.
    store.setQueueIndex(1);
    player->transport()->nextSection()->click();
    EXPECT_EQ(store.queueIndex(), 2);
    player->transport()->previousSection()->click();
    EXPECT_EQ(store.queueIndex(), 1);
    store.setDuration(60000ms);
    store.setPosition(5000ms);
    // The step is 10 s: 5 s becomes 15 s. Two steps back give 5 s and then stop at 0 instead of
    // going to minus 5 s.
    player->transport()->forward()->click();
    EXPECT_EQ(store.position(), 15000ms);
    player->transport()->back()->click();
    player->transport()->back()->click();
    EXPECT_EQ(store.position(), 0ms);
    // The tool tip names what a click will do, so it reads "Pause" while the track plays.
    EXPECT_EQ(player->transport()->playPause()->toolTip(), "Pause");
    player->transport()->playPause()->click();
    EXPECT_FALSE(store.isPlaying());
    EXPECT_EQ(player->transport()->playPause()->toolTip(), "Play");
}

TEST_F(RailPlayerTest, TheScrubberShowsAndSeeksThePlayingItem)
{
    // With no duration known yet the maximum is 1, which keeps the slider's range from being
    // empty.
    EXPECT_EQ(ReaderRailScrubber::maximumFor(0ms), 1);
    // Labels show minutes and seconds only, without the hour, and cut off the milliseconds instead
    // of rounding up.
    EXPECT_EQ(ReaderRailScrubber::timeLabel(1h + 5min + 7s), "05:07");
    EXPECT_EQ(ReaderRailScrubber::timeLabel(59s + 999ms), "00:59");

    auto player = makePlayer();
    store.play(confession(1));
    QSlider *slider = player->scrubber()->slider();
    EXPECT_EQ(slider->maximum(), 1);
    EXPECT_EQ(slider->value(), 0);

    store.setDuration(90500ms);
    // The position lies 4.5 s past the duration. The slider is held at its maximum of 90500, while
    // the label still shows the store's own 95 s as 01:35.
    store.setPosition(95000ms);
    EXPECT_EQ(slider->maximum(), 90500);
    EXPECT_EQ(slider->value(), 90500) << "past the end is drawn at the end";
    EXPECT_EQ(player->scrubber()->positionLabel()->text(), "01:35");
    EXPECT_EQ(player->scrubber()->durationLabel()->text(), "01:30");

    // Qt emits sliderMoved only while the slider is down, so this makes the next line count as a
    // drag by the user.
    slider->setSliderDown(true);
    slider->setSliderPosition(42000);
    EXPECT_EQ(store.position(), 42000ms);
}

TEST(PlaybackSpeedSheetTest, RowsAreLabelledAndOnlyAnEqualSpeedIsMarked)
{
    QStringList labels;
    for (double speed : PlaybackSpeeds::offered()) {
        labels << PlaybackSpeeds::label(speed);
    }
    EXPECT_EQ(labels, (QStringList{"0.75x", "1x", "1.25x", "1.5x", "1.75x", "2x"}));
    // A speed between two offered ones marks nothing, not the nearest row: 1.1 gives -1. Rows
    // count from 0, so 1x is row 1 and 2x is row 5.
    EXPECT_EQ(PlaybackSpeedList(1.1, {}).markedRow(), -1);
    EXPECT_EQ(PlaybackSpeedList(1.0, {}).markedRow(), 1);
    EXPECT_EQ(PlaybackSpeedList(2.0, {}).markedRow(), 5);
}

TEST(PlaybackSpeedSheetTest, ChoosingARowSetsTheSpeedAndCloses)
{
    NavigatorWindow window;
    HymnAudioPlaybackStore store;
    store.setSpeed(1.25);
    QList<double> chosen;
    auto sheet = TestSupport::start(showPlaybackSpeedSheet(window.page, store.speed(), [&](double speed) {
        chosen.append(speed);
        store.setSpeed(speed);
    }));
    // Runs the window's opening animation before the list is looked up and clicked.
    window.frames.advanceInFrames(400ms);
    auto *list = window.navigator.findChild<PlaybackSpeedList *>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->markedRow(), 2);
    // The marked row again still sets the speed and closes the sheet.
    list->rows().at(2)->click();
    window.frames.advanceInFrames(400ms);
    EXPECT_TRUE(TestSupport::waitFor([&] { return sheet.isReady(); }));
    // The callback ran exactly once, with the speed that was already set.
    EXPECT_EQ(chosen, QList<double>{1.25});
}

TEST(RailPlayerGrabs, IdlePlayingAndTheSpeedSheetInBothPalettes)
{
    ScopedMotionPolicy motion{false};
    TestSupport::loadReadingFonts();
    for (const char *paletteId : {"light", "dark"}) {
        // Applied before the page and the player are built, since colours are read during
        // construction.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(paletteId)));
        // The store and the ticker are declared before the page, so they outlive the player, which
        // the page deletes as its child.
        HymnAudioPlaybackStore store;
        ManualTickerProvider frames;
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, toQColor(AppColors::background()));
        page.setPalette(palette);
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        ReaderRailPlayer::Spec spec;
        spec.owns = [](const std::optional<QString> &id) { return id && id->startsWith(QLatin1String("confession:")); };
        spec.title = QStringLiteral("The Westminster Confession of Faith");
        spec.subtitle = QStringLiteral("Chapter 1 · Of the Holy Scripture");
        spec.artwork = artwork;
        auto *player = new ReaderRailPlayer(store, spec, frames);
        column->addWidget(player);
        column->addStretch();
        page.resize(312, 520);
        page.show();
        TestSupport::pumpFrame();
        // The idle phase has to come first, because nothing in the loop unloads the track again.
        // The playing phase shows section 2 of 3 at 3:21 of 12:34.
        for (const char *phase : {"idle", "playing"}) {
            if (QLatin1String(phase) == QLatin1String("playing")) {
                store.play(confession(3));
                store.setQueueIndex(1);
                store.setDuration(754000ms);
                store.setPosition(201000ms);
                TestSupport::pumpFrame();
            }
            // The ratio ends the file name, as in "rail-player-idle-light-x1".
            for (double ratio : {1.0, 2.0}) {
                TestSupport::saveGrab(TestSupport::renderWidget(&page, ratio),
                    QStringLiteral("rail-player-%1-%2-x%3").arg(QString::fromLatin1(phase), QString::fromLatin1(paletteId)).arg(ratio));
            }
        }

        NavigatorWindow window(QSize(420, 560));
        auto sheet = TestSupport::start(showPlaybackSpeedSheet(window.page, 1.0, {}));
        window.frames.advanceInFrames(400ms);
        TestSupport::pumpFrame();
        TestSupport::saveGrab(
            TestSupport::renderWidget(&window.navigator, 2.0), QStringLiteral("speed-sheet-%1").arg(QString::fromLatin1(paletteId)));
        // Closes the sheet and lets its closing animation run before the window is destroyed.
        TestSupport::pressEscape(&window.navigator);
        window.frames.advanceInFrames(400ms);
    }
    AppColors::resetToInitial();
}
