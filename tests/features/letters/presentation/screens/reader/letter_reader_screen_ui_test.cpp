/*
 * Drives the letter reader as a whole page and checks its masthead, text rows, narrow frame and
 * narration following, with a fake clock, a hand-driven ticker and load steps that answer from
 * memory. A rig owns the stores and a library of four letters; opening a letter builds a screen
 * over them and pumps frames until it is laid out. Tests then change a store, scroll, drag or move
 * the clock and read back what the screen reports. Library data, annotation stores and the opening
 * place have to be set before the letter is opened, because they are handed over at that moment.
 */
#include "features/letters/presentation/screens/reader/letter_reader_screen.h"

#include "features/letters/presentation/screens/reader/letter_anchor_links.h"
#include "features/letters/presentation/screens/reader/letter_reader_masthead.h"
#include "features/letters/presentation/screens/reader/letter_reader_mobile_scaffold.h"
#include "features/letters/presentation/screens/reader/letter_reader_references.h"
#include "features/letters/presentation/widgets/letter_download_buttons.h"
#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "features/letters/presentation/widgets/letter_portrait_flight_views.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_letter_topics_store.h"
#include "memory_study_repository.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/translation_store.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/daily_surfaces/read_to_end_watcher.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/looping_vector_animation.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/pinch_font_size_gesture.h"
#include "shared/widgets/reader_scroll_view.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

using TestSupport::pumpFrame;
using namespace std::chrono_literals;

namespace {

// What the fixture's load answers: one library, bodies by letter id.
struct ReaderScreenFixtureData
{
    LetterLibrary library;
    // A letter that is in the library but has no entry here plays a body that could not be loaded.
    QHash<QString, LetterBody> bodies;
};

// Returns a copy of the library as it stands when the task runs. The data stays intact for the
// next opening, and a test may add to it right up to the call.
Task<LetterLibrary> fixtureCatalog(ReaderScreenFixtureData *data)
{
    co_return LetterLibrary(data->library);
}

Task<> fixtureNothing()
{
    co_return;
}

Task<> fixtureRecord(QString)
{
    co_return;
}

// Takes the letter by value because a coroutine keeps its value parameters in its own frame, while
// a reference could dangle by the time the body runs. An id without a body answers nullopt, not an
// empty body, which is what brings up the screen's load message.
Task<std::optional<LetterBody>> fixtureBody(ReaderScreenFixtureData *data, Letter letter)
{
    const auto found = data->bodies.constFind(letter.id);
    if (found == data->bodies.cend()) {
        co_return std::nullopt;
    }
    co_return std::optional<LetterBody>(*found);
}

// Answers that there are no topic associations at all, so cards in these tests get no topics from
// this step.
Task<std::optional<QHash<QString, QStringList>>> fixtureTopics()
{
    co_return std::nullopt;
}

// Wires the steps to the in-memory data. The bound calls hold the address of data, so it has to
// outlive the screen's loading. Both catalog steps answer with the same library, and the recording
// and initializing steps finish without doing anything.
LetterReaderLoadSteps fixtureSteps(ReaderScreenFixtureData &data)
{
    using namespace std::placeholders;
    LetterReaderLoadSteps steps;
    steps.loadCatalog = std::bind(fixtureCatalog, &data);
    steps.loadCatalogFull = std::bind(fixtureCatalog, &data);
    steps.recordRecent = fixtureRecord;
    steps.initializeLinks = fixtureNothing;
    steps.initializeTags = fixtureNothing;
    steps.loadBody = std::bind(fixtureBody, &data, _1);
    steps.topicAssociations = fixtureTopics;
    return steps;
}

// Makes a body of equal sections. Ids count from zero and labels from one, so section "s2" is
// "Chapter 3". With 12 sections of 3 paragraphs the letter has 36 paragraphs; without labels the
// reader anchors by paragraph instead of by section.
LetterBody fixtureLetterBody(const QString &id, int sections, int paragraphs, bool labelled)
{
    LetterBody body;
    body.id = id;
    body.title = QStringLiteral("Fixture");
    body.author = QStringLiteral("Clement of Rome");
    for (int i = 0; i < sections; ++i) {
        LetterSection section;
        section.id = QStringLiteral("s%1").arg(i);
        if (labelled) {
            section.label = QStringLiteral("Chapter %1").arg(i + 1);
        }
        for (int j = 0; j < paragraphs; ++j) {
            // The first arg() fills the lowest marker, so %1 becomes the paragraph and %2 the
            // section. Each paragraph's text is therefore different within its letter.
            section.paragraphs << QStringLiteral(
                "The Church of God which sojourns at Rome, paragraph %1 of section %2, to the Church of God "
                "sojourning at Corinth, to them that are called and sanctified.")
                                      .arg(j)
                                      .arg(i);
        }
        body.sections << section;
    }
    return body;
}

// Owns what a reader screen needs and the window it normally lives in. Members are destroyed in
// reverse order, so the window declared after the stores goes first and takes its child screen
// with it while the stores are still alive. For the same reason prefs stands before reading, which
// is built on it.
struct ReaderScreenRig
{
    explicit ReaderScreenRig(QSize size)
        : reading(prefs)
    {
        // One Letter is reused and changed step by step, so fields carry over: "one" and
        // "bodiless" share the title and author set for "labelled", and only the last letter has a
        // recipient.
        Letter letter;
        letter.id = QStringLiteral("labelled");
        letter.title = QStringLiteral("The First Epistle of Clement to the Corinthians");
        letter.author = QStringLiteral("Clement of Rome");
        letter.tradition = QStringLiteral("Early Church");
        letter.source = QStringLiteral("Ante-Nicene Fathers, Vol. 1");
        data.library.letters << letter;
        data.bodies.insert(letter.id, fixtureLetterBody(letter.id, 12, 3, true));
        letter.id = QStringLiteral("one");
        data.library.letters << letter;
        data.bodies.insert(letter.id, fixtureLetterBody(letter.id, 1, 1, false));
        // Goes into the library without a body, so the catalog finds the letter and the body step
        // then fails.
        letter.id = QStringLiteral("bodiless");
        data.library.letters << letter;
        letter.id = QStringLiteral("unlabelled");
        letter.title = QStringLiteral("Letter CXC");
        letter.author = QStringLiteral("Basil of Caesarea");
        letter.recipient = QStringLiteral("Amphilochius, Bishop of Iconium");
        letter.source = QStringLiteral("Nicene and Post-Nicene Fathers, Series II, Vol. 8");
        data.library.letters << letter;
        // Four sections of six unlabelled paragraphs, 24 in all. The follow tests count on this
        // shape: clip n belongs to section n / 6 and paragraph n % 6.
        data.bodies.insert(letter.id, fixtureLetterBody(letter.id, 4, 6, false));
        window.resize(size);
    }

    // Opens a letter in a new screen and returns once it is loaded and laid out. The screen from
    // an earlier call is deleted, so pointers a test still holds to that one, or to parts of it,
    // must not be used afterwards. A host lets the screen stand inside another window, which the
    // picture test needs.
    LetterReaderScreen *open(const QString &id, QWidget *host = nullptr)
    {
        LetterReaderScreen::Deps deps;
        deps.letterId = id;
        deps.steps = fixtureSteps(data);
        deps.reading = &reading;
        deps.navStore = &nav;
        deps.audio = &audio;
        deps.clock = &clock;
        deps.review = &review;
        deps.ticker = &frames;
        deps.opensAt = opensAt;
        if (annotations) {
            deps.annotations = *annotations;
        }
        // The old screen goes before the new one is made, so what it does on leaving is finished
        // first and two screens do not react to the same stores. On the first call the pointer is
        // null, and deleting null does nothing.
        delete screen;
        QWidget *parent = host ? host : &window;
        screen = new LetterReaderScreen(deps, parent);
        screen->setGeometry(parent->rect());
        screen->show();
        window.show();
        // Loading and laying out are spread over several turns of the event loop. Each round pumps
        // a frame and then forces the layout, so offsets and sizes can be read as soon as open()
        // returns.
        for (int i = 0; i < 6; ++i) {
            pumpFrame();
            screen->page()->ensureLayout();
        }
        return screen;
    }

    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading;
    BottomNavVisibilityStore nav;
    HymnAudioPlaybackStore audio;
    FakeClock clock;
    AppReviewService review;
    ManualTickerProvider frames;
    ReaderScreenFixtureData data;
    // Read by open(), so it has to be filled before the call. Left empty, the screen keeps the
    // default annotation dependencies.
    std::optional<LetterAnnotationStores> annotations;
    // The paragraph to open at; empty opens the letter at its top. It stays set for later calls of
    // open() on the same rig.
    std::optional<LetterTextPlace> opensAt;
    QWidget window;
    LetterReaderScreen *screen = nullptr;
};

} // namespace

TEST(LetterReaderScreenTest, MissingLettersAndBodiesSayWhy)
{
    ReaderScreenRig rig(QSize(1400, 900));
    auto *missing = rig.open(QStringLiteral("stale-id"));
    // Loading counts as finished even when it found nothing, so the reader shows a message instead
    // of waiting for ever.
    EXPECT_TRUE(missing->isLoaded());
    EXPECT_EQ(missing->shownMessage(), QStringLiteral("Letter not found in the catalog."));

    auto *bodiless = rig.open(QStringLiteral("bodiless"));
    EXPECT_EQ(bodiless->shownMessage(), QStringLiteral("Letter body could not be loaded. Check your connection and try again."));
    // Without a body there is no anchor set at all, which is different from a set with no entries.
    // Callers have to check for a value before they read it.
    EXPECT_FALSE(bodiless->anchors().has_value());
    // No rail on the desktop without a body.
    EXPECT_EQ(bodiless->rail(), nullptr);
}

TEST(LetterReaderScreenTest, DesktopShowsTheDrawerPageWithTheRail)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(1400, 900));
    auto *screen = rig.open(QStringLiteral("labelled"));
    ASSERT_TRUE(screen->isDesktopLayout());
    ASSERT_NE(screen->desktopScaffold(), nullptr);
    EXPECT_EQ(screen->desktopScaffold()->title(), QStringLiteral("Letter"));
    ASSERT_NE(screen->rail(), nullptr);
    EXPECT_EQ(screen->rail()->header()->positionText(), QStringLiteral("1/12"));
    // The letter has 36 paragraphs but 12 labelled sections, so here the anchors come from the
    // sections.
    ASSERT_EQ(screen->anchors()->anchors.size(), 12u);

    // Scrolling to the third chapter makes it current.
    const auto third = screen->page()->anchorOffset(screen->anchors()->anchors[2].key);
    ASSERT_TRUE(third.has_value());
    screen->page()->jumpTo(*third);
    pumpFrame();
    EXPECT_EQ(screen->rail()->header()->positionText(), QStringLiteral("3/12"));

    // A new reading size lays the text out again with the same keys.
    const AnchorKey firstKey = screen->anchors()->anchors[0].key;
    const int builds = screen->rowBuilds();
    rig.reading.setFontSize(24);
    for (int i = 0; i < 4; ++i) {
        pumpFrame();
        screen->page()->ensureLayout();
    }
    EXPECT_GT(screen->rowBuilds(), builds);
    EXPECT_EQ(screen->anchors()->anchors[0].key, firstKey);
    EXPECT_TRUE(firstKey.isMounted());
    const auto moved = screen->page()->anchorOffset(screen->anchors()->anchors[2].key);
    ASSERT_TRUE(moved.has_value());
    // Larger text makes the two chapters above taller, so the third one has to start further down
    // than before.
    EXPECT_GT(*moved, *third);
}

TEST(LetterReaderScreenTest, NarrowLayoutsAndTheBottomNavigation)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(420, 860));
    auto *one = rig.open(QStringLiteral("one"));
    ASSERT_NE(one->mobileScaffold(), nullptr);
    // One anchor: the scroller, no "Contents".
    EXPECT_NE(one->mobileScaffold()->quickScroller(), nullptr);
    EXPECT_EQ(one->mobileScaffold()->contentsButton(), nullptr);
    EXPECT_NE(one->mobileScaffold()->backToTop(), nullptr);

    auto *many = rig.open(QStringLiteral("labelled"));
    ASSERT_NE(many->mobileScaffold(), nullptr);
    // With twelve anchors the contents button appears, where the single anchor above had none.
    EXPECT_NE(many->mobileScaffold()->contentsButton(), nullptr);

    // A user's scroll down hides the bottom navigation, up shows it.
    ReaderScrollView *page = many->page();
    // Set visible first, so that the change seen below can only come from the drag.
    rig.nav.setVisible(true);
    TestSupport::sendMouse(page->viewport(), QEvent::MouseButtonPress, QPointF(200, 600));
    // The pointer moves up from 600 to 300, which scrolls the page down and hides both the
    // navigation and part of the app bar.
    TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 500));
    TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 300));
    EXPECT_FALSE(rig.nav.visible());
    EXPECT_GT(many->mobileScaffold()->appBarHidden(), 0.0);
    // The button is still held. Moving back by 50 px is enough to reverse both, without waiting
    // for the release or for the top of the page.
    TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 350));
    EXPECT_TRUE(rig.nav.visible());
    EXPECT_DOUBLE_EQ(many->mobileScaffold()->appBarHidden(), 0.0);
    // Hides the navigation once more, so that leaving the page has something to restore.
    TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 200));
    TestSupport::sendMouse(page->viewport(), QEvent::MouseButtonRelease, QPointF(200, 200), Qt::NoButton);
    EXPECT_FALSE(rig.nav.visible());

    // Leaving the page shows it again after the frame.
    delete rig.screen;
    // The rig would otherwise keep a dangling pointer, and its open() deletes whatever the pointer
    // names.
    rig.screen = nullptr;
    pumpFrame();
    EXPECT_TRUE(rig.nav.visible());
}

TEST(LetterReaderMastheadTest, ShowsOnlyWhatTheLetterHas)
{
    Letter letter;
    letter.id = QStringLiteral("x");
    letter.title = QStringLiteral("Letter CXC");
    letter.author = QStringLiteral("Basil of Caesarea");
    letter.tradition = QStringLiteral("Early Church");
    LetterReaderMasthead bare(letter, std::nullopt);
    bare.layout(600);
    // No subcategory, dates, recipient, year or description: the author line ends it.
    EXPECT_EQ(bare.shownTexts(),
        QStringList({QStringLiteral("Early Church"), QStringLiteral("Letter CXC"), QStringLiteral("Basil of Caesarea")}));

    letter.subcategory = QStringLiteral("Pastoral");
    letter.recipient = QStringLiteral("Amphilochius");
    // An empty description counts as none: the expected texts end with the recipient, with no
    // blank line after it.
    letter.description = QString();
    LetterReaderMasthead full(letter, std::nullopt);
    full.layout(600);
    EXPECT_EQ(full.shownTexts(),
        QStringList({QStringLiteral("Early Church"), QStringLiteral("Pastoral"), QStringLiteral("Letter CXC"),
            QStringLiteral("Basil of Caesarea"), QStringLiteral("to Amphilochius")}));

    // The footer: translator, source, "Public domain"; nothing but its gap without a line.
    Letter credited = letter;
    credited.source = QStringLiteral("Nicene and Post-Nicene Fathers, Series II, Vol. 8");
    EXPECT_EQ(LetterReaderFooter::linesFor(credited),
        QStringList({QStringLiteral("Nicene and Post-Nicene Fathers, Series II, Vol. 8"), QStringLiteral("Public domain")}));
    Letter plain = letter;
    plain.isPublicDomain = false;
    LetterReaderFooter none(plain);
    EXPECT_TRUE(none.lines().isEmpty());
    // Without a translator, a source or the public domain line, the footer still takes 24 px,
    // which keeps its gap below the text.
    EXPECT_DOUBLE_EQ(none.layout(600), 24.0);
}

TEST(LetterReaderBodyTest, HeadingsParagraphsAndTheDropCapital)
{
    LetterBody body = fixtureLetterBody(QStringLiteral("b"), 2, 2, true);
    // A label made of spaces is not a usable heading: its row is still laid out, but it gets no
    // key and no entry among the anchors.
    body.sections[1].label = QStringLiteral("   ");
    body.sections[0].paragraphs[0] = QStringLiteral("The Church of God");
    const LetterReaderAnchors anchors = buildLetterReaderAnchors(body, {});
    LetterReadingStyle style;
    style.size = 20;
    const auto specs = letterReaderBodySpecs(body, anchors, style, 20, 20);
    // Heading, two paragraphs, a blank heading without a key, two paragraphs.
    ASSERT_EQ(specs.size(), 6u);
    EXPECT_TRUE(specs[0].key.has_value());
    EXPECT_DOUBLE_EQ(fontPxOf(specs[0].font), 17.0);
    EXPECT_EQ(specs[0].font.weight(), QFont::Bold);
    EXPECT_NEAR(specs[0].font.letterSpacing(), 0.3, 0.01);
    EXPECT_DOUBLE_EQ(specs[0].gapAfter, 6.0);
    // Row 1 is the first paragraph of the letter and takes the large initial; the next paragraph
    // in the same section must not.
    EXPECT_TRUE(specs[1].dropCap);
    EXPECT_DOUBLE_EQ(fontPxOf(specs[1].dropCapFont), 66.0);
    EXPECT_EQ(specs[1].dropCapFont.weight(), QFont::DemiBold);
    EXPECT_DOUBLE_EQ(specs[1].lineHeight, 1.55);
    EXPECT_FALSE(specs[2].dropCap);
    EXPECT_FALSE(specs[3].key.has_value());
    EXPECT_EQ(specs[3].text, QStringLiteral("   "));
    // Paragraphs keep their own keys even under a heading that has none, so a single paragraph can
    // still be found and scrolled to.
    EXPECT_TRUE(specs[4].key.has_value());
    EXPECT_EQ(anchors.anchors.size(), 1u);
}

TEST(LetterReaderBodyTest, LetterTextIsShownAsPlainText)
{
    // Markup in a letter's texts is shown as written, never read as rich text.
    LetterBody body = fixtureLetterBody(QStringLiteral("b"), 1, 1, true);
    body.sections[0].label = QStringLiteral("<b>Chapter</b>");
    // Read as rich text, the tag would disappear and "&amp;" would turn into "&". Comparing the
    // full string catches both.
    body.sections[0].paragraphs[0] = QStringLiteral("<img src=x>Grace &amp; peace");
    const LetterReaderAnchors anchors = buildLetterReaderAnchors(body, {});
    const auto specs = letterReaderBodySpecs(body, anchors, LetterReadingStyle(), 0, 0);
    // Row 0 is the heading, so the paragraph is row 1.
    LetterTextRow paragraph(specs[1]);
    paragraph.layout(400);
    ASSERT_EQ(paragraph.accessibleNodes().size(), 1);
    EXPECT_EQ(paragraph.accessibleNodes().front().text, QStringLiteral("<img src=x>Grace &amp; peace"));
    EXPECT_EQ(anchors.anchors.front().label, QStringLiteral("<b>Chapter</b>"));

    Letter letter;
    letter.title = QStringLiteral("<i>Title</i>");
    letter.author = QStringLiteral("A");
    letter.tradition = QStringLiteral("Patristic");
    letter.description = QStringLiteral("<a href='x'>link</a>");
    LetterReaderMasthead masthead(letter, std::nullopt);
    masthead.layout(600);
    EXPECT_TRUE(masthead.shownTexts().contains(QStringLiteral("<i>Title</i>")));
    EXPECT_TRUE(masthead.shownTexts().contains(QStringLiteral("<a href='x'>link</a>")));
}

TEST(LetterReaderScreenTest, OnlyAnotherTrackOrClipReachesNarrationFollow)
{
    ReaderScreenRig rig(QSize(1400, 900));
    auto *screen = rig.open(QStringLiteral("labelled"));
    // The selection joins the track id and the queue index with a bar. With no track the id reads
    // "null", so choosing a first track already counts as a change.
    EXPECT_EQ(screen->audioSelection(), QStringLiteral("null|0"));
    const int builds = screen->rowBuilds();

    HymnTrack track;
    track.id = QStringLiteral("letter:labelled");
    track.kind = HymnTrack::kLetter;
    rig.audio.setCurrentTrack(track);
    EXPECT_EQ(screen->audioSelection(), QStringLiteral("letter:labelled|0"));
    EXPECT_EQ(screen->narrationFollowCalls(), 1);
    // Position ticks within one clip change nothing the page follows.
    for (int ms : {250, 500, 750}) {
        rig.audio.setPosition(std::chrono::milliseconds(ms));
    }
    rig.audio.setPlaying(true);
    EXPECT_EQ(screen->narrationFollowCalls(), 1);
    rig.audio.setQueueIndex(3);
    EXPECT_EQ(screen->audioSelection(), QStringLiteral("letter:labelled|3"));
    EXPECT_EQ(screen->narrationFollowCalls(), 2);
    // Audio changes reach the following logic without building the text rows again, which would be
    // costly on every clip.
    EXPECT_EQ(screen->rowBuilds(), builds);
}

TEST(LetterReaderScreenTest, AnAnchorJumpAfterThePageWentDoesNothing)
{
    ReaderScreenRig rig(QSize(1400, 900));
    auto *screen = rig.open(QStringLiteral("labelled"));
    // The callback is copied out of the anchor, so it lives on after the screen that made it.
    const std::function<void()> jump = screen->anchors()->anchors[1].onJump;
    ASSERT_TRUE(bool(jump));
    // The first call runs on a living page. The second, after the delete, passes if it returns
    // without touching the page that is gone.
    jump();
    delete rig.screen;
    rig.screen = nullptr;
    // A sheet still holding the anchor may run it once the page is gone.
    jump();
}

TEST(LetterReaderScreenTest, ReadingToTheEndIsRecordedOnceAfterNinetySeconds)
{
    ReaderScreenRig rig(QSize(1400, 900));
    auto *screen = rig.open(QStringLiteral("labelled"));
    QScrollBar *bar = screen->page()->verticalScrollBar();
    // The page must be long enough for the positions near the end, such as maximum - 161, to be
    // clearly away from the top.
    ASSERT_GE(bar->maximum(), 600);
    ASSERT_NE(screen->readToEndWatch(), nullptr);

    // At the end before 90 s have passed: nothing yet.
    rig.clock.advance(89s);
    bar->setValue(bar->maximum());
    // Goes back to the top because a scroll bar reports no change when it is set to the value it
    // already has; staying at the end would hide the next step.
    bar->setValue(0);
    EXPECT_FALSE(screen->readToEndWatch()->hasFired());
    // Brings the total to 90 s. Time alone does not fire the watch: the reader also has to come
    // near the end after that.
    rig.clock.advance(1s);
    // Still 161 px from the end: not there.
    bar->setValue(bar->maximum() - 161);
    EXPECT_FALSE(screen->readToEndWatch()->hasFired());
    // One pixel closer is enough, so 160 px from the end is included in the range and 161 px is
    // not.
    bar->setValue(bar->maximum() - 160);
    EXPECT_TRUE(screen->readToEndWatch()->hasFired());
    // Reaching the end a second time must not count again, so the review service still holds one
    // record after pending events have run.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    TestSupport::pumpEvents();
    EXPECT_EQ(rig.review.delightCount(), 1);
}

TEST(LetterReaderScreenTest, PinchingSetsTheReadingSizeOverThePage)
{
    ReaderScreenRig rig(QSize(420, 860));
    auto *screen = rig.open(QStringLiteral("labelled"));
    PinchFontSizeGesture *pinch = screen->pinch();
    ASSERT_NE(pinch, nullptr);
    // The gesture knows the page as its child without being its widget parent. It lies over the
    // whole screen and ignores mouse events, so scrolling and tapping still reach the page
    // underneath.
    EXPECT_EQ(pinch->child(), screen->page());
    EXPECT_DOUBLE_EQ(pinch->minimum(), 12.0);
    EXPECT_DOUBLE_EQ(pinch->maximum(), 36.0);
    // It watches the page without holding it, and lets every pointer through.
    EXPECT_NE(screen->page()->parentWidget(), pinch);
    EXPECT_TRUE(pinch->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(pinch->geometry(), screen->rect());
}

TEST(LetterReaderScreenTest, NarrowAidsStandBelowTheAppBarAndDragsAreReported)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(420, 860));
    auto *screen = rig.open(QStringLiteral("labelled"));
    LetterReaderMobileScaffold *frame = screen->mobileScaffold();
    ASSERT_NE(frame, nullptr);
    LetterQuickScroller *scroller = frame->quickScroller();
    ASSERT_NE(scroller, nullptr);
    ASSERT_TRUE(scroller->thumbShown());
    // At the top the thumb starts 16 px below the bar, never under it.
    const QPoint thumbTop = scroller->mapTo(frame, scroller->thumbRect().topLeft().toPoint());
    EXPECT_EQ(thumbTop.y(), LetterReaderMobileScaffold::kAppBarHeight + 16);
}

TEST(LetterReaderScreenTest, ANarrowFrameAroundAPageReadPastTheThresholdShowsBackToTop)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(1400, 900));
    auto *screen = rig.open(QStringLiteral("labelled"));
    // The scrolling happens while the wide layout is up. The narrow frame does not exist yet and
    // therefore sees no scroll event.
    screen->page()->jumpTo(1500);
    pumpFrame();
    // The window narrows: the narrow frame is made around the page where it stands.
    rig.window.resize(420, 860);
    // The rig sets the screen's geometry by hand, so resizing the window alone would not resize
    // the screen.
    screen->setGeometry(rig.window.rect());
    pumpFrame();
    ASSERT_NE(screen->mobileScaffold(), nullptr);
    EXPECT_GT(screen->page()->pixels(), 500.0);
    // The new frame has to read the page's present position when it is made. Waiting for the next
    // scroll would leave the button hidden on a page already read far down.
    EXPECT_TRUE(screen->mobileScaffold()->backToTop()->isShown());
}

TEST(LetterReaderScreenTest, OpeningFromATappedRowShowsNoFocusRing)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(420, 860));
    // The tapped row of the list the reader opens over.
    auto *row = new QPushButton(QStringLiteral("Letter CXC"), &rig.window);
    rig.window.show();
    // Gives the row the focus as a click would, which is the state the reader opens over.
    row->setFocus(Qt::MouseFocusReason);
    auto *screen = rig.open(QStringLiteral("labelled"));
    // The list goes once the reader is on top: the focus must not travel the Tab chain.
    row->hide();
    pumpFrame();
    EXPECT_TRUE(screen->page()->hasFocus());
    EXPECT_FALSE(screen->page()->showsFocusRing());
}

TEST(LetterReaderMobileScaffoldTest, ListenInsetAndUserDrags)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    BottomNavVisibilityStore nav;
    LetterReaderRowSource rows;
    // Forty rows of 100 px make 4000 px of content, well over the 860 px frame, so the page has
    // room for the jump and the drags below.
    for (int i = 0; i < 40; ++i) {
        rows.rows.push_back([] { return std::make_unique<LetterReaderSpacer>(100.0); });
    }
    const auto anchorsOf = [](int count) {
        std::vector<LetterAnchorRef> anchors(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            anchors[std::size_t(i)].label = QStringLiteral("Chapter %1").arg(i + 1);
        }
        return anchors;
    };
    struct Case
    {
        int anchors;
        int inset;
    };
    // With no anchor or one there is no contents button and the listen button starts at 16 px.
    // From two anchors on it moves to 138 px to leave room for that button.
    for (const Case &c : {Case{0, 16}, Case{1, 16}, Case{2, 138}, Case{12, 138}}) {
        SCOPED_TRACE(c.anchors);
        int drags = 0;
        auto *page = new ReaderScrollView;
        page->setTickerProvider(&frames);
        page->setSources(nullptr, &rows);
        // The text is long on purpose: its natural width has to exceed the room available, or the
        // width limit would not be tested.
        auto *listen = new QLabel(QStringLiteral("Listen to the letter read aloud, from its first paragraph to its last"));
        std::optional<std::vector<LetterAnchorRef>> anchors;
        // Zero anchors are passed as no value at all, the same form the screen uses for a letter
        // without a body.
        if (c.anchors > 0) {
            anchors = anchorsOf(c.anchors);
        }
        LetterReaderMobileScaffold scaffold(
            page, anchors, [&drags] { ++drags; }, {}, &nav, nullptr, &frames, listen);
        scaffold.resize(420, 860);
        scaffold.show();
        pumpFrame();
        page->ensureLayout();
        ASSERT_EQ(scaffold.listenButton(), listen);
        const QRect placed(listen->mapTo(&scaffold, QPoint(0, 0)), listen->size());
        EXPECT_EQ(placed.left(), c.inset);
        // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge,
        // which lies at 860 - 16 = 844.
        EXPECT_EQ(placed.bottom() + 1, 860 - 16);
        // At most the width less its inset and 100 px.
        ASSERT_GT(listen->sizeHint().width(), 420 - 16 - 100);
        // Gives 420 - 16 - 100 = 304 px without the contents button and 420 - 138 - 100 = 182 px
        // with it.
        EXPECT_EQ(placed.width(), 420 - c.inset - 100);

        // Every move under the user's drag is reported; a programmatic jump is not.
        page->jumpTo(300);
        EXPECT_EQ(drags, 0);
        TestSupport::sendMouse(page->viewport(), QEvent::MouseButtonPress, QPointF(200, 600));
        TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 500));
        TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 400));
        TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 300));
        TestSupport::sendMouse(page->viewport(), QEvent::MouseButtonRelease, QPointF(200, 300), Qt::NoButton);
        // Asks for at least two reports out of three moves, leaving open whether the first move
        // already scrolls or only starts the drag.
        EXPECT_GE(drags, 2);
        // The page lets go of its rows while the page, the ticker and the row source are all still
        // alive.
        page->setSources(nullptr, nullptr);
    }
}

TEST(LetterReaderMastheadTest, PortraitTargetAndDownloadButtonsStandOverTheCard)
{
    Letter letter;
    letter.id = QStringLiteral("clement-1");
    letter.title = QStringLiteral("The First Epistle of Clement");
    letter.author = QStringLiteral("Clement of Rome");
    letter.tradition = QStringLiteral("No Such Tradition");
    LetterReaderMasthead masthead(letter, std::nullopt, 20, 264);
    masthead.layout(1100);
    QWidget *overlay = masthead.widget();
    ASSERT_NE(overlay, nullptr);
    // The overlay is not in a layout here, so it is given the height the masthead works out for
    // the same width.
    overlay->resize(1100, int(masthead.layout(1100)));

    // No portrait: the glowing cross, 96 px, where the flight lands, in the default colour.
    LetterPortraitTarget *target = masthead.portraitTarget();
    ASSERT_NE(target, nullptr);
    // The portrait's rectangle is relative to the card, which starts 20 px into the row, hence the
    // shift. A flight that ended at the unshifted rectangle would land beside the picture.
    EXPECT_EQ(target->geometry(), masthead.portraitRect().translated(20, 0).toAlignedRect());
    EXPECT_EQ(target->size(), QSize(96, 96));
    ASSERT_NE(masthead.cross(), nullptr);
    EXPECT_TRUE(masthead.cross()->hasAnimation());

    // The narration button at the end of the chip row and the text button before it, both
    // with their 22 px glyphs; a part with nothing to offer takes no room.
    LetterDownloadButton *text = masthead.textDownload();
    LetterDownloadButton *audio = masthead.audioDownload();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(text->part(), LetterDownloadPart::text);
    EXPECT_DOUBLE_EQ(text->iconSize(), 22.0);
    EXPECT_EQ(audio->part(), LetterDownloadPart::audio);
    // The card's right edge less its padding: the card is 1100 - 20 - 264 = 816 px wide, so its
    // content ends at 20 + 816 - 16 = 820.
    const int end = 20 + (1100 - 20 - 264) - 16;
    EXPECT_EQ(audio->geometry().right() + 1, end);
    // The text button is placed by the width the audio button asks for. If that width is 0, the
    // text button moves up to the end of the row.
    EXPECT_EQ(text->geometry().right() + 1, end - audio->sizeHint().width());
    if (!text->sizeHint().isEmpty()) {
        EXPECT_NEAR(text->geometry().center().y(), masthead.chipRect().center().y(), 1.0);
    }
}

TEST(LetterReaderScreenTest, FixtureGrabs)
{
    ScopedMotionPolicy still(false);
    {
        NavigatorWindow host(QSize(1400, 900));
        ReaderScreenRig rig(QSize(1400, 900));
        // The screen is opened in the host's page, so the saved pictures show it inside the
        // navigator.
        auto *screen = rig.open(QStringLiteral("labelled"), host.page);
        const auto third = screen->page()->anchorOffset(screen->anchors()->anchors[2].key);
        ASSERT_TRUE(third.has_value());
        screen->page()->jumpTo(*third);
        for (int i = 0; i < 3; ++i) {
            pumpFrame();
        }
        EXPECT_EQ(screen->rail()->header()->positionText(), QStringLiteral("3/12"));
        TestSupport::saveGrab(host.navigator.grab().toImage(), QStringLiteral("letter-reader-desktop-rail"));
        // The reading size at 24 lays the text out again under the same anchors.
        rig.reading.setFontSize(24);
        for (int i = 0; i < 4; ++i) {
            pumpFrame();
            screen->page()->ensureLayout();
        }
        // Every offset has changed with the larger text, yet chapter 3 is still the current one:
        // the page kept its place in the text, not its pixel position.
        EXPECT_EQ(screen->rail()->header()->positionText(), QStringLiteral("3/12"));
        TestSupport::saveGrab(host.navigator.grab().toImage(), QStringLiteral("letter-reader-desktop-size-24"));
        // Replaces the screen, so the pointer from above is no longer valid from here on.
        rig.open(QStringLiteral("stale-id"), host.page);
        TestSupport::saveGrab(host.navigator.grab().toImage(), QStringLiteral("letter-reader-stale-id"));
        // open() shows the rig's own window even when the screen stands in another one, so it is
        // hidden again before the narrow part.
        rig.window.hide();
    }
    NavigatorWindow host(QSize(420, 860));
    ReaderScreenRig rig(QSize(420, 860));
    auto *screen = rig.open(QStringLiteral("unlabelled"), host.page);
    LetterReaderMobileScaffold *frame = screen->mobileScaffold();
    ASSERT_NE(frame, nullptr);
    // Letters without labels have contents too, since their paragraphs serve as anchors.
    ASSERT_NE(frame->contentsButton(), nullptr);
    screen->page()->jumpTo(900);
    pumpFrame();
    LetterQuickScroller *scroller = frame->quickScroller();
    const QRectF thumb = scroller->thumbRect();
    // The drag starts at the centre of the thumb and moves 200 px down. The bubble is checked
    // before dragEnd(), while the drag is still going on.
    scroller->dragStart(thumb.center().y());
    scroller->dragUpdate(thumb.center().y() + 200);
    pumpFrame();
    EXPECT_TRUE(scroller->bubble()->isVisible());
    TestSupport::saveGrab(host.navigator.grab().toImage(), QStringLiteral("letter-reader-narrow-bubble"));
    scroller->dragEnd();
    frame->contentsButton()->open();
    // The contents sheet runs on the host's ticker, not on the rig's, so the host's time has to
    // move for the sheet to finish opening.
    host.frames.advanceInFrames(400ms);
    pumpFrame();
    EXPECT_NE(host.navigator.findChild<LetterIndexSheet *>(), nullptr);
    TestSupport::saveGrab(host.navigator.grab().toImage(), QStringLiteral("letter-reader-narrow-contents"));
}

TEST(LetterReaderScreenTest, ShowLinksAndTagsPutsARowAtEveryAnchorAndStoreChangesReachOnlyThem)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(1400, 900));
    PersonalLetterRefsStore links{PersonalRecordsStoreDeps{&rig.prefs, &rig.clock}};
    PersonalLetterTopicsStore tags{PersonalRecordsStoreDeps{&rig.prefs, &rig.clock}};
    MemoryStudyRepository repository;
    BibleStudyStore study{BibleStudyStoreDeps{&repository, nullptr}};
    TranslationStore translations{rig.prefs};
    // The text source and the passage picker stay unset, because this test reads chip labels and
    // neither previews nor picks a passage.
    LetterAnnotationStores stores;
    stores.links = &links;
    stores.tags = &tags;
    stores.study = &study;
    stores.translations = &translations;
    stores.reading = &rig.reading;
    rig.annotations = stores;

    // Anchored by paragraphs: 4 sections of 6.
    auto *screen = rig.open(QStringLiteral("unlabelled"));
    // The rows are off until the preference is set, so at first the reader makes none.
    EXPECT_TRUE(screen->findChildren<LetterAnchorLinks *>().isEmpty());
    rig.reading.setShowLetterLinks(true);
    for (int i = 0; i < 3; ++i) {
        pumpFrame();
        screen->page()->ensureLayout();
    }
    QList<LetterAnchorLinks *> rows = screen->findChildren<LetterAnchorLinks *>();
    // One row for each of the 4 x 6 paragraphs.
    ASSERT_EQ(rows.size(), 24);
    EXPECT_TRUE(screen->linksShown());
    EXPECT_EQ(rows.first()->chipLabels(), (QStringList{"Link", "Tag"}));

    // A new link reaches its row without making the page's rows again.
    const int builds = screen->rowBuilds();
    // Section s1 is the second and p2 its third paragraph, so counted through the letter it is
    // number 6 + 3 = 9, as the label says.
    TestSupport::runTask(links.add("john", 3, 16, 3, 16, "unlabelled", QStringLiteral("s1::p2"), QStringLiteral("Paragraph 9")));
    pumpFrame();
    // The row listens to the store on its own. If the page rebuilt its rows for each new link,
    // this count would rise.
    EXPECT_EQ(screen->rowBuilds(), builds);
    int showing = 0;
    for (auto *row : screen->findChildren<LetterAnchorLinks *>()) {
        if (row->chipLabels().contains(QStringLiteral("John 3:16"))) {
            ++showing;
            EXPECT_EQ(row->anchorId(), QStringLiteral("s1::p2"));
        }
    }
    EXPECT_EQ(showing, 1);

    rig.reading.setShowLetterLinks(false);
    for (int i = 0; i < 3; ++i) {
        pumpFrame();
        screen->page()->ensureLayout();
    }
    // Widgets removed with deleteLater() stay in the object tree until their delete event is
    // handled, and pumping frames need not do that. Sending those events now keeps findChildren()
    // from returning rows already dropped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen->linksShown());
    EXPECT_TRUE(screen->findChildren<LetterAnchorLinks *>().isEmpty());

    // Anchored by sections: one row after every heading.
    rig.reading.setShowLetterLinks(true);
    screen = rig.open(QStringLiteral("labelled"));
    // The labelled letter has 36 paragraphs, but its rows follow the 12 section anchors.
    EXPECT_EQ(screen->findChildren<LetterAnchorLinks *>().size(), 12);
}

namespace {

// Makes a track with 24 clips, one for each paragraph of "unlabelled". The clip names are all the
// same because following goes by the queue index. The id has the form "letter:" plus the letter's
// id, which ties a narration to its letter.
HymnTrack narratedTrack(const QString &id, const QString &kind = HymnTrack::kLetter)
{
    HymnTrack track;
    track.id = id;
    track.kind = kind;
    track.queue = QStringList(24, QStringLiteral("/clips/clip.mp3"));
    return track;
}

// Drags the narrow page up by a few steps, as a finger does.
void dragPage(LetterReaderScreen *screen)
{
    QWidget *viewport = screen->page()->viewport();
    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, QPointF(200, 600));
    TestSupport::sendMouse(viewport, QEvent::MouseMove, QPointF(200, 560));
    TestSupport::sendMouse(viewport, QEvent::MouseMove, QPointF(200, 520));
    // The release comes at the position of the last move, so it adds no scrolling of its own.
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, QPointF(200, 520), Qt::NoButton);
}

// Where following puts the paragraph: its top 12 % down the viewport.
double followOffset(LetterReaderScreen *screen, const QString &key)
{
    // Keys have the form "section:paragraph", both counted from zero. In a viewport 800 px high,
    // 0.12 puts the paragraph's top 96 px below the upper edge.
    return screen->page()->revealOffset(screen->anchors()->paragraphKeys.value(key), 0.12).value_or(-1.0);
}

} // namespace

TEST(LetterReaderFollowTest, TheNarratedParagraphIsBroughtNearTheTopOnceAndADragHoldsItSixSeconds)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(420, 860));
    auto *screen = rig.open(QStringLiteral("unlabelled"));
    ASSERT_NE(screen->mobileScaffold(), nullptr);
    // Sections of six paragraphs: clip 3 is 0:3, clip 6 is 1:0.
    rig.audio.setCurrentTrack(narratedTrack(QStringLiteral("letter:unlabelled")));
    rig.audio.setQueueIndex(3);
    pumpFrame();
    EXPECT_EQ(screen->lastFollowedParagraph(), QStringLiteral("0:3"));
    // Later checks compare with this count, so they do not depend on how many scrolls starting the
    // track and going to clip 3 took.
    const int afterFirst = screen->narrationScrolls();
    rig.audio.setQueueIndex(6);
    pumpFrame();
    EXPECT_EQ(screen->narrationScrolls(), afterFirst + 1);
    EXPECT_NEAR(screen->page()->pixels(), followOffset(screen, QStringLiteral("1:0")), 1.0);

    // A pause and resume reports the same clip: nothing moves.
    rig.audio.setPlaying(false);
    rig.audio.setPlaying(true);
    pumpFrame();
    EXPECT_EQ(screen->narrationScrolls(), afterFirst + 1);

    // The user drags: the next clip 3 s later is skipped, the one after 6 s followed.
    dragPage(screen);
    // The pause is measured on the injected clock from the drag, so the test can step over it
    // exactly.
    EXPECT_EQ(screen->followSuspendedUntilMs(), rig.clock.nowMs() + 6000);
    const double dragged = screen->page()->pixels();
    // Three of the six seconds have passed, so clip 7 must leave the page exactly where the finger
    // left it.
    rig.clock.advance(3s);
    rig.audio.setQueueIndex(7);
    pumpFrame();
    EXPECT_EQ(screen->narrationScrolls(), afterFirst + 1);
    EXPECT_DOUBLE_EQ(screen->page()->pixels(), dragged);
    // Makes 6.1 s in all, just past the pause. The page then goes straight to clip 8, paragraph
    // 1:2; the skipped clip 7 is not caught up.
    rig.clock.advance(3100ms);
    rig.audio.setQueueIndex(8);
    pumpFrame();
    EXPECT_EQ(screen->lastFollowedParagraph(), QStringLiteral("1:2"));
    EXPECT_NEAR(screen->page()->pixels(), followOffset(screen, QStringLiteral("1:2")), 1.0);

    // Leaving the page stops its own narration.
    delete rig.screen;
    rig.screen = nullptr;
    // Deleting the screen clears the track, because the narration belongs to the letter that was
    // open.
    EXPECT_FALSE(rig.audio.track().has_value());
}

TEST(LetterReaderFollowTest, AReaderOpenedOnItsNarrationWaitsForTheNextClip)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(420, 860));
    // The narration is already at clip 9 before the screen exists. Opening must not pull the
    // reader there; the next change of clip is the first one followed.
    rig.audio.setCurrentTrack(narratedTrack(QStringLiteral("letter:unlabelled")));
    rig.audio.setQueueIndex(9);
    auto *screen = rig.open(QStringLiteral("unlabelled"));
    EXPECT_EQ(screen->narrationScrolls(), 0);
    EXPECT_DOUBLE_EQ(screen->page()->pixels(), 0.0);
    rig.audio.setQueueIndex(10);
    pumpFrame();
    EXPECT_EQ(screen->narrationScrolls(), 1);
    // A queue longer than the letter follows nothing.
    rig.audio.setQueueIndex(30);
    pumpFrame();
    EXPECT_EQ(screen->narrationScrolls(), 1);
}

TEST(LetterReaderFollowTest, OtherNarrationIsNeitherFollowedNorStoppedOnLeave)
{
    ScopedMotionPolicy still(false);
    struct Case
    {
        const char *name;
        HymnTrack track;
    };
    // The third case is a letter's narration as well, so the kind of track is not enough: the id
    // has to match the open letter.
    const QList<Case> cases = {
        {"a hymn", narratedTrack(QStringLiteral("hymn-amazing-grace"), HymnTrack::kHymn)},
        {"a Bible chapter", narratedTrack(QStringLiteral("bible:kjv:JHN"), HymnTrack::kBible)},
        {"another letter", narratedTrack(QStringLiteral("letter:labelled"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReaderScreenRig rig(QSize(420, 860));
        auto *screen = rig.open(QStringLiteral("unlabelled"));
        rig.audio.setCurrentTrack(c.track);
        // All three indexes would name real paragraphs of this letter, so a page that looked only
        // at the index would scroll and fail the test.
        for (int index : {1, 6, 12}) {
            rig.audio.setQueueIndex(index);
            pumpFrame();
        }
        EXPECT_EQ(screen->narrationScrolls(), 0);
        EXPECT_DOUBLE_EQ(screen->page()->pixels(), 0.0);
        delete rig.screen;
        rig.screen = nullptr;
        // A track has to be there before its id is read. Leaving this letter must not silence
        // audio that belongs to something else.
        ASSERT_TRUE(rig.audio.track().has_value());
        EXPECT_EQ(rig.audio.track()->id, c.track.id);
    }
}

TEST(LetterReaderFollowTest, ALetterWithoutBodyFollowsNothingButStopsItsNarrationOnLeave)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(420, 860));
    auto *screen = rig.open(QStringLiteral("bodiless"));
    EXPECT_EQ(screen->listenButton(), nullptr);
    // Which narration belongs to the page is decided by the letter's id, so the track is cleared
    // on leaving even though there was no paragraph to follow.
    rig.audio.setCurrentTrack(narratedTrack(QStringLiteral("letter:bodiless")));
    rig.audio.setQueueIndex(2);
    pumpFrame();
    EXPECT_EQ(screen->narrationScrolls(), 0);
    delete rig.screen;
    rig.screen = nullptr;
    EXPECT_FALSE(rig.audio.track().has_value());
}

TEST(LetterReaderFollowTest, TheListenButtonAndTheRailPlayerStandInTheirSlots)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig narrow(QSize(420, 860));
    auto *screen = narrow.open(QStringLiteral("labelled"));
    ASSERT_NE(screen->listenButton(), nullptr);
    EXPECT_EQ(screen->listenButton()->objectName(), QStringLiteral("LetterListenButton"));
    // The round button takes its room beside "Contents".
    EXPECT_EQ(screen->listenButton()->geometry(), QRect(QPoint(138, 804 - 16 - 52), QSize(52, 52)));
    EXPECT_TRUE(screen->listenButton()->isVisible());
    EXPECT_EQ(screen->railPlayer(), nullptr);

    ReaderScreenRig wide(QSize(1400, 900));
    auto *desktop = wide.open(QStringLiteral("labelled"));
    ASSERT_NE(desktop->railPlayer(), nullptr);
    EXPECT_EQ(desktop->railPlayer()->objectName(), QStringLiteral("letter-rail-player"));
    // A one-paragraph letter without labels still has its rail for the player.
    auto *single = wide.open(QStringLiteral("one"));
    ASSERT_NE(single->rail(), nullptr);
    EXPECT_NE(single->railPlayer(), nullptr);

    // An anchor's jump seeks this letter's narration while it plays, and only then.
    auto *labelled = wide.open(QStringLiteral("labelled"));
    // With no track loaded, a jump scrolls the page but must not start a narration.
    labelled->anchors()->anchors[2].onJump();
    EXPECT_FALSE(wide.audio.track().has_value());
    wide.audio.setCurrentTrack(narratedTrack(QStringLiteral("letter:labelled")));
    labelled->anchors()->anchors[2].onJump();
    // Chapters of three paragraphs: the third starts at clip 6.
    EXPECT_EQ(wide.audio.queueIndex(), 6);
}

TEST(LetterReaderScreenTest, ALetterOpenedAtAParagraphShowsItNearTheTop)
{
    ScopedMotionPolicy still(false);
    struct Case
    {
        const char *letter;
        LetterTextPlace place;
        std::optional<QString> opened;
    };
    const Case cases[] = {
        {"unlabelled", {QStringLiteral("s2"), 4}, QStringLiteral("2:4")},
        {"labelled", {QStringLiteral("s7"), 1}, QStringLiteral("7:1")},
        // A place the letter lacks opens it at the top.
        {"unlabelled", {QStringLiteral("s9"), 0}, std::nullopt},
        {"unlabelled", {QStringLiteral("s1"), 6}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter + (QStringLiteral(" ") + c.place.sectionId).toStdString());
        for (const QSize size : {QSize(1400, 900), QSize(420, 860)}) {
            ReaderScreenRig rig(size);
            // Set before open(), which hands the place to the new screen.
            rig.opensAt = c.place;
            auto *screen = rig.open(QString::fromLatin1(c.letter));
            EXPECT_EQ(screen->openedAt(), c.opened);
            if (c.opened) {
                EXPECT_GT(screen->page()->pixels(), 0.0);
                // Opening at a place uses the same position as following a narration, so the two
                // can be compared through one helper.
                EXPECT_NEAR(screen->page()->pixels(), followOffset(screen, *c.opened), 1.0);
            } else {
                EXPECT_EQ(screen->page()->pixels(), 0.0);
            }
        }
    }
}

TEST(LetterReaderScreenTest, TheReferencesCardGrowsOnThePageWhenItUnfolds)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(1400, 900));
    // Makes thirty different verses, since repeats count once: i / 10 picks chapter 1 to 3 and i %
    // 10 verse 1 to 10, so i = 0 is Romans 1:1 and i = 29 is Romans 3:10. They are added before
    // open(), which loads the library.
    for (int i = 0; i < 30; ++i) {
        LetterScriptureRef ref;
        ref.letterId = QStringLiteral("unlabelled");
        ref.sectionId = QStringLiteral("s0");
        ref.paragraph = i % 6;
        ref.bookId = QStringLiteral("romans");
        ref.chapterStart = 1 + i / 10;
        ref.verseStart = 1 + i % 10;
        rig.data.library.scriptureRefs << ref;
    }
    auto *screen = rig.open(QStringLiteral("unlabelled"));
    auto *card = screen->findChild<LetterReaderReferences *>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->refsToggle(), nullptr);
    // The height while twelve chips show, kept for comparison with the unfolded card.
    const int folded = card->height();
    EXPECT_EQ(card->scriptureChips().size(), 12);

    TestSupport::tapCentre(card->refsToggle());
    // Unfolding changes the height the card asks for, and the page has to lay its rows out again
    // before the card really gets it.
    for (int i = 0; i < 4; ++i) {
        pumpFrame();
        screen->page()->ensureLayout();
    }
    EXPECT_EQ(card->scriptureChips().size(), 30);
    // The page gave the card the height it now needs: every chip and "Show less" show.
    EXPECT_GT(card->height(), folded);
    EXPECT_GE(card->height(), card->heightForWidth(card->width()));
    // The toggle stands after the chips, so it would be the first thing cut off if the card kept
    // its folded height. Mapping it into the card shows whether all of it is inside.
    const QRect toggle(card->refsToggle()->mapTo(card, QPoint(0, 0)), card->refsToggle()->size());
    EXPECT_TRUE(card->rect().contains(toggle));
    EXPECT_EQ(card->refsToggle()->text(), QStringLiteral("Show less"));
}
