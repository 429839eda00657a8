/*
 * Builds the control bar over a painted page in an 800 by 600 host and checks how it reacts to
 * audio, reading mode, the lexicon and its own buttons. State changes go into stores owned by the
 * fixture, which the bar reaches through the pointers in its deps; clicks travel back into the
 * same stores, the counters and the telemetry. A test calls makeBar() first, changes something,
 * then calls settle() where an animation has to end before visibility is read. The last tests turn
 * to the row layout arithmetic, the glass capture count and the fade of the edge buttons.
 */
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"

#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/audio/narration_fixture.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_row_layout.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_buttons.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_glass.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "shared/state/flag_store.h"
#include "test_support.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Narration;

namespace {

// The text under the bar: lines of dark text, so that the glass has something to blur.
class PageUnder : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        for (int y = 10; y < height(); y += 22) {
            painter.drawText(10, y, QStringLiteral("For God so loved the world, that he gave his only begotten Son"));
        }
    }
};

class ControlBarTest : public ::testing::Test
{
protected:
    ControlBarTest()
    {
        // Both chapters get ten seconds a verse, so a position can be turned into a verse by hand:
        // 155000 / 10000 leaves 15 full verses behind, which is verse 16.
        timings.serve("kjv:john:3", evenTiming(36, 10000));
        timings.serve("kjv:john:4", evenTiming(54, 10000));
        underlines.initialize();
        host.resize(800, 600);
        page = new PageUnder(&host);
        page->setGeometry(host.rect());
    }

    // The bar is a child of host, which owns it from then on. It works on the fixture's stores, so
    // a second bar in the same test starts from the state the first one left. No action for the
    // previous chapter is set, and the chevron test relies on that.
    BibleReaderControlBar &makeBar(bool desktop = false)
    {
        BibleReaderControlBarDeps deps;
        deps.audio = &audio;
        deps.listen = &listen;
        deps.cursor = &cursor;
        deps.underlines = &underlines;
        deps.readingMode = &readingMode;
        deps.bottomNav = &bottomNav;
        deps.telemetry = &telemetry;
        deps.ticker = &ticker;
        deps.openNowPlaying = [this] { ++sheetsOpened; };
        // Captured by value, because the bar can call this after makeBar() has returned and its
        // parameter is gone.
        deps.desktopShell = [desktop] { return desktop; };
        bar = new BibleReaderControlBar(deps, &host);
        bar->setBackdropSource(page);
        BibleReaderControls controls;
        controls.translationId = QStringLiteral("kjv");
        controls.bookId = QStringLiteral("john");
        controls.next = [this] { ++nexts; };
        controls.nextLabel = QStringLiteral("John 4");
        bar->setControls(controls);
        bar->setGeometry(0, host.height() - bar->sizeHint().height(), host.width(), bar->sizeHint().height());
        host.show();
        return *bar;
    }

    // The ticker is driven by hand, so animations stand still until this runs 300 ms of frames;
    // processEvents() then delivers what Qt has posted meanwhile, such as layout requests.
    void settle()
    {
        ticker.advanceInFrames(300ms);
        QCoreApplication::processEvents();
    }

    void playJohn3(int queue = 1)
    {
        audio.play(bibleTrack("kjv", "john", 3, queue, "john"));
        audio.setDuration(360000ms);
    }

    QWidget host;
    PageUnder *page;
    BibleReaderControlBar *bar = nullptr;
    ManualTickerProvider ticker;
    HymnAudioPlaybackStore audio;
    Timings timings;
    // Takes references to audio and timings, so it has to stay declared after both: members are
    // built in this order and destroyed in reverse.
    BibleAudioCursorController cursor{audio, cursorDeps(timings)};
    BibleListenStore listen;
    MemoryPreferenceStore prefs;
    LexiconUnderlineStore underlines{prefs};
    ReadingModeStore readingMode;
    BottomNavVisibilityStore bottomNav;
    FakeClock clock;
    FakeScheduler scheduler{&clock};
    DeviceRegistrationService devices{{&prefs, nullptr, nullptr}};
    BibleTelemetry telemetry{BibleTelemetryDeps{&prefs, &scheduler, nullptr, &devices, nullptr, nullptr, true}};
    int sheetsOpened = 0;
    int nexts = 0;
};

} // namespace

TEST_F(ControlBarTest, TheListenControlGrowsIntoThePillThatFollowsTheQueueAndTheVerse)
{
    BibleReaderControlBar &bar = makeBar();
    EXPECT_TRUE(bar.listenButton()->isHidden()) << "no audio known yet, no listen control";
    EXPECT_TRUE(bar.listenPill()->isHidden());
    bar.setListenOffered(true);
    EXPECT_FALSE(bar.listenButton()->isHidden());

    // The chapter's timing is still on its way: no verse yet.
    Promise<std::optional<QString>> timing = timings.hold("kjv:john:3");
    playJohn3(2);
    audio.setPosition(155000ms);
    settle();
    ASSERT_FALSE(bar.listenPill()->isHidden());
    EXPECT_TRUE(bar.listenButton()->isHidden());
    EXPECT_EQ(bar.listenPill()->label(), "john 3");
    EXPECT_TRUE(bar.lexiconPill()->isHidden()) << "the asides step aside";

    timing.setValue(evenTiming(36, 10000));
    // The timing arrives through a promise, so the verse is waited for and not read right after
    // setValue().
    ASSERT_TRUE(TestSupport::waitFor([&] { return cursor.activeVerse() == 16; }));
    EXPECT_EQ(bar.listenPill()->label(), "john 3:16");

    // Position reports within the verse rebuild nothing.
    const int rebuilds = bar.rebuildCount();
    // Twenty reports from 155100 to 158900 ms, all inside verse 16, which runs from 150000 to
    // 160000. One that crossed into the next verse would change the label and spoil the count.
    for (int ms = 155100; ms < 159000; ms += 200) {
        audio.setPosition(std::chrono::milliseconds(ms));
    }
    EXPECT_EQ(bar.rebuildCount(), rebuilds);

    // The index counts from zero, so 1 is John 4. Just the start of the label is compared, since a
    // verse may already follow it.
    audio.setQueueIndex(1);
    audio.setPosition(0ms);
    ASSERT_TRUE(TestSupport::waitFor([&] { return bar.listenPill()->label().startsWith("john 4"); }));

    // Stop listening: listening off and the track unloaded; the play button comes back.
    listen.setListening(true);
    // Listening was raised by hand just before, so that the check for false below can pass through
    // this click alone.
    bar.listenPill()->closeButton()->click();
    EXPECT_FALSE(listen.isListening());
    EXPECT_FALSE(audio.track().has_value());
    settle();
    EXPECT_FALSE(bar.listenButton()->isHidden());
    EXPECT_TRUE(bar.listenPill()->isHidden());
    EXPECT_FALSE(bar.lexiconPill()->isHidden());
}

// Tells two reasons for hiding apart: the pill needs both a Bible track and the offer of audio,
// while the lexicon pill gives way to a Bible track even when no listen control is offered.
TEST_F(ControlBarTest, AHymnKeepsThePlayButtonAndABibleTrackHidesTheAsidesWithoutAudio)
{
    BibleReaderControlBar &bar = makeBar();
    bar.setListenOffered(true);
    auto hymn = bibleTrack("kjv", "john", 3);
    hymn.kind = QStringLiteral("hymn");
    hymn.id = QStringLiteral("h12");
    audio.play(hymn);
    settle();
    EXPECT_FALSE(bar.listenButton()->isHidden());
    EXPECT_TRUE(bar.listenPill()->isHidden());
    EXPECT_FALSE(bar.lexiconPill()->isHidden());

    bar.setListenOffered(false);
    audio.play(bibleTrack("kjv", "john", 4, 1, "john"));
    settle();
    EXPECT_TRUE(bar.listenButton()->isHidden());
    EXPECT_TRUE(bar.listenPill()->isHidden());
    EXPECT_TRUE(bar.lexiconPill()->isHidden());
}

// The window is 800 wide, so the label may take 0.36 × 800 = 288 px and the whole centre group 800
// − 2 × 56 = 688 px, which keeps 12 + 44 px clear at each side.
TEST_F(ControlBarTest, ThePillActsAndItsLabelIsCutAt36PercentOfTheWindow)
{
    BibleReaderControlBar &bar = makeBar();
    bar.setListenOffered(true);
    HymnTrack track = bibleTrack("kjv", "john", 3, 1, "john");
    track.title = QStringLiteral("The Song of Solomon, which is Solomon's, the book of the songs");
    audio.play(track);
    settle();
    const QString shown = bar.listenPill()->shownLabel();
    // Without this check, a label short enough to fit would meet the width limit below and prove
    // nothing.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    QFont font;
    // Has to match the font the pill draws with, or the limit is tested on other glyph widths; the
    // extra pixel below allows for rounding.
    font.setPixelSize(13);
    font.setWeight(QFont::Bold);
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(shown), 0.36 * host.width() + 1);
    EXPECT_LE(bar.groupRect().width(), host.width() - 2 * (12 + 44));

    bar.listenPill()->labelButton()->click();
    EXPECT_EQ(sheetsOpened, 1);
    EXPECT_TRUE(audio.isPlaying());
    bar.listenPill()->playPauseButton()->click();
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_EQ(bar.listenPill()->closeButton()->accessibleName(), "Stop listening");
    EXPECT_EQ(bar.listenPill()->labelButton()->accessibleName(), bar.listenPill()->label() + ". Open full player");
}

TEST_F(ControlBarTest, ReadingModeAndListenOutsideAndInsideTheDesktopShell)
{
    {
        BibleReaderControlBar &bar = makeBar(false);
        bar.setListenOffered(true);
        ASSERT_FALSE(bar.modePill()->isHidden());
        // Hidden beforehand, so that finding it visible after the click shows that entering
        // reading mode raised it.
        bottomNav.setVisible(false);
        bar.listenButton()->click();
        EXPECT_TRUE(listen.isListening());
        EXPECT_TRUE(readingMode.readingMode());
        EXPECT_TRUE(bottomNav.visible()) << "entering reading mode shows the bottom bar";

        bottomNav.setVisible(false);
        bar.modePill()->click();
        EXPECT_FALSE(readingMode.readingMode());
        EXPECT_FALSE(bottomNav.visible()) << "leaving it changes nothing there";
        bar.modePill()->click();
        EXPECT_TRUE(readingMode.readingMode());
        EXPECT_TRUE(bottomNav.visible());
        // The bar came from new, and host drops a deleted child from its list, so it is not
        // deleted again later. This also keeps the first bar from reacting to the shared stores
        // while the second is tested.
        delete &bar;
    }
    readingMode.setReadingMode(false);
    listen.setListening(false);
    BibleReaderControlBar &wide = makeBar(true);
    wide.setListenOffered(true);
    EXPECT_TRUE(wide.modePill()->isHidden());
    wide.listenButton()->click();
    EXPECT_TRUE(listen.isListening());
    EXPECT_FALSE(readingMode.readingMode());

    const Json &actions = telemetry.day().actions;
    // The counts add up over both bars. One listen click in each shell makes 2; the mode pill was
    // clicked twice, also 2, so reading mode entered through the listen button is not counted as
    // an action of its own.
    EXPECT_EQ(actions.value("listen", 0), 2);
    EXPECT_EQ(actions.value("reading_mode", 0), 2);
}

TEST_F(ControlBarTest, ChevronsLexiconPillAndHintBand)
{
    BibleReaderControlBar &bar = makeBar();
    // No previous action: dimmed, untooltipped, inert.
    EXPECT_FALSE(bar.previousButton()->isEnabled());
    EXPECT_TRUE(bar.previousButton()->toolTip().isEmpty());
    EXPECT_NE(bar.previousButton()->cursor().shape(), Qt::PointingHandCursor);
    bar.previousButton()->click();
    EXPECT_TRUE(bar.nextButton()->isEnabled());
    EXPECT_EQ(bar.nextButton()->toolTip(), "John 4");
    bar.nextButton()->click();
    EXPECT_EQ(nexts, 1);

    EXPECT_EQ(bar.lexiconPill()->letter(), "α");
    BibleReaderControls genesis = bar.controls();
    genesis.bookId = QStringLiteral("genesis");
    bar.setControls(genesis);
    EXPECT_EQ(bar.lexiconPill()->letter(), "א");

    // The first switch-on shows the hint above the row; dismissing it hides it at once.
    EXPECT_TRUE(bar.hintBand()->isHidden());
    const int rowOnly = bar.sizeHint().height();
    bar.lexiconPill()->click();
    EXPECT_TRUE(underlines.isPinned());
    EXPECT_EQ(bar.lexiconPill()->accessibleName(), "Hide lexicon underlines");
    ASSERT_TRUE(underlines.isHintShowing());
    EXPECT_FALSE(bar.hintBand()->isHidden());
    EXPECT_GT(bar.sizeHint().height(), rowOnly);
    // No settle() follows: the band has to be gone, and the height back to the bare row, within
    // the click itself.
    bar.hintBand()->closeButton()->click();
    EXPECT_TRUE(bar.hintBand()->isHidden());
    EXPECT_EQ(bar.sizeHint().height(), rowOnly);
    // Dismissing the hint is not a toggle, so the single click on the pill is what counts.
    EXPECT_EQ(telemetry.day().actions.value("lexicon_toggle", 0), 1);
}

TEST_F(ControlBarTest, TheCentreGroupLimitsTheListenChildAndLaysOutFromTheStartEdge)
{
    // Two asides of 50, a main piece of 54, a spacer of 10, the listen child of 300 in a
    // room of 200: the listen child keeps 200 − 64 = 136, the asides are not counted.
    const QList<QSize> natural = {QSize(50, 36), QSize(50, 44), QSize(54, 40), QSize(10, 0), QSize(300, 44)};
    const ReaderRowCenterGroup ltr(2, true, Qt::LeftToRight);
    const auto a = ltr.arrange(natural, QSize(200, 44));
    EXPECT_EQ(a.rects[4].width(), 136);
    EXPECT_EQ(a.rects[0].left(), 0);
    EXPECT_EQ(a.rects[0].top(), 4) << "centred vertically";
    // The five widths come to 300, but without the two asides it is 54 + 10 + 136 = 200, exactly
    // the room.
    EXPECT_EQ(a.size, QSize(200, 44));

    const ReaderRowCenterGroup rtl(2, true, Qt::RightToLeft);
    const auto r = rtl.arrange({QSize(50, 36), QSize(54, 40)}, QSize(500, 44));
    // 50 + 54 = 104, so the group shrinks to its children when there is room to spare.
    // QRect::right() is inclusive: the first child covers 54 to 103, the second 0 to 53.
    EXPECT_EQ(r.size.width(), 104);
    EXPECT_EQ(r.rects[0].right(), 103) << "the first child stands at the right";
    EXPECT_EQ(r.rects[1].left(), 0);

    // The footprint: the child's natural size times the factor; held at the remembered size.
    struct Sized : QWidget
    {
        QSize hint{120, 40};
        QSize sizeHint() const override { return hint; }
    };
    ReaderRowFootprint footprint;
    auto *child = new Sized;
    footprint.setChild(child);
    footprint.setFactor(0.5);
    EXPECT_EQ(footprint.sizeHint(), QSize(60, 20));
    footprint.setHold(true);
    // Changed without any notice to the footprint. Half of 200 × 40 is 100 × 20, which appears as
    // soon as the hold ends, so the hint is read from the child anew.
    child->hint = QSize(200, 40);
    EXPECT_EQ(footprint.sizeHint(), QSize(60, 20)) << "held";
    footprint.setHold(false);
    EXPECT_EQ(footprint.sizeHint(), QSize(100, 20));
}

// grab() paints synchronously, so each call gives the glass a chance to capture. Later counts are
// compared with the first one, because setting up the bar may take more than one capture.
TEST_F(ControlBarTest, TheGlassIsCapturedOnceWhileTheTextUnderItStaysStill)
{
    BibleReaderControlBar &bar = makeBar();
    bar.setListenOffered(true);
    settle();
    bar.grab();
    const int captures = bar.backdrop()->captureCount();
    EXPECT_GE(captures, 1);
    playJohn3();
    for (int ms = 0; ms < 3000; ms += 250) {
        audio.setPosition(std::chrono::milliseconds(ms));
        bar.grab();
    }
    EXPECT_EQ(bar.backdrop()->captureCount(), captures) << "position ticks never capture again";
    page->update();
    QCoreApplication::processEvents();
    bar.grab();
    EXPECT_EQ(bar.backdrop()->captureCount(), captures) << "nor does a repaint alone";
    bar.backdrop()->invalidate();
    bar.grab();
    EXPECT_EQ(bar.backdrop()->captureCount(), captures + 1) << "the text under the bar moved";
    page->resize(page->width(), page->height() - 1);
    bar.grab();
    EXPECT_EQ(bar.backdrop()->captureCount(), captures + 2) << "so did a new geometry";
}

// The fade is still running after 100 ms and over by 220 ms. The button lets mouse events through
// as soon as hiding begins, not when its opacity reaches zero.
TEST_F(ControlBarTest, EdgeButtonsFadeOutAndIgnoreTapsWhileHidden)
{
    ReaderEdgeNewTab newTab(&ticker);
    ReaderEdgeAllTabs allTabs(&ticker);
    EXPECT_EQ(newTab.accessibleName(), "New tab");
    EXPECT_EQ(allTabs.accessibleName(), "All tabs");
    EXPECT_EQ(newTab.sizeHint(), QSize(30, 36));
    int taps = 0;
    newTab.setAction([&taps] { ++taps; });
    newTab.click();
    EXPECT_EQ(taps, 1);

    newTab.setHiddenOnEdge(true);
    EXPECT_TRUE(newTab.testAttribute(Qt::WA_TransparentForMouseEvents));
    ticker.advanceInFrames(100ms);
    EXPECT_GT(newTab.opacity(), 0.0);
    ticker.advanceInFrames(120ms);
    EXPECT_EQ(newTab.opacity(), 0.0);
    // click() is a direct call that does not pass through mouse delivery, so the transparency
    // attribute cannot stop it; the button itself has to drop the tap.
    newTab.click();
    EXPECT_EQ(taps, 1);
    newTab.setHiddenOnEdge(false);
    ticker.advanceInFrames(220ms);
    EXPECT_EQ(newTab.opacity(), 1.0);
}
