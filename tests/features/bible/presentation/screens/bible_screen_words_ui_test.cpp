/*
 * Sends synthetic mouse events to the reader's list and checks the word selection, the sheet
 * calls, the handles and the pixels that follow. The path is mostly the same: open a window on a
 * route, ask the word registry where a token stands in global coordinates, map that point into the
 * viewport, press and release there, then pump frames before reading the result. Two clocks are
 * moved by hand: the scheduler decides when a held press becomes a long one, and the frame ticker
 * carries the animations. Token numbers are positions in the KJV text, so every test skips when
 * that text was not generated.
 */
#include "reader_screen_fixture.h"

#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/bible/presentation/widgets/reading_surface/selection_handles.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/reader_scroll_view.h"
#include "theme/color_conversion.h"

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

// John 3:16 in the KJV: For(0) God(2) so(4) loved(6) the(8) world(10) ,(11) that(13) ...
const QString kWordsVerse = QStringLiteral("john:3:16");

// Holds the services a reader window is built from. The window itself is a local of the test body,
// so it is destroyed before these members are.
class BibleScreenWordsTest : public ::testing::Test
{
protected:
    BibleScreenWordsTest()
        : motion(true)
    {
        TestSupport::loadReadingFonts();
    }

    // The route is set before the window is built, so the first build already has its chapter. The
    // ticker then gets 450 ms and the window four more frames, because the rectangles read
    // afterwards depend on where the rows have come to rest.
    std::unique_ptr<ReaderWindow> open(const QString &location)
    {
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, QSize(1280, 800));
        window->settle();
        frames.advanceInFrames(450ms);
        window->pumpFrames(4);
        return window;
    }

    // The centre of a token on screen, in the list's viewport.
    static std::optional<QPointF> tokenCentre(ReaderWindow &window, int token)
    {
        // The registry answers in global coordinates and gives nothing for a token it has no
        // rectangle for, so a caller has to check the result before pressing. The point is good
        // only until the rows move; take it again after a scroll or a new layout.
        const auto rect = window.state().wordStudy().registry().wordTokenGlobalRect(kWordsVerse, token);
        if (!rect) {
            return std::nullopt;
        }
        return window.list().viewport()->mapFromGlobal(rect->center());
    }

    // A long press on token `token` of John 3:16 (or `verseId`), as a finger holds it.
    void longPress(ReaderWindow &window, int token, const QString &verseId = kWordsVerse)
    {
        // Looks the rectangle up itself because tokenCentre knows only John 3:16, while this
        // helper also takes a word of another verse.
        const auto rect = window.state().wordStudy().registry().wordTokenGlobalRect(verseId, token);
        const std::optional<QPointF> at
            = rect ? std::optional<QPointF>(window.list().viewport()->mapFromGlobal(rect->center())) : std::nullopt;
        // A fatal assertion leaves only this helper, not the test that called it, so callers check
        // the selection or its holds right after the call.
        ASSERT_TRUE(at);
        QWidget *viewport = window.list().viewport();
        TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, *at);
        // The hold is scheduler time, not real time: 600 ms pass at once between press and
        // release. Without this step the same two events are a tap, which opens the verse's
        // sources instead of selecting the word.
        stores.scheduler.advance(600ms);
        TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, *at);
        window.pumpFrames(3);
    }

    // Gives ids such as "john:3:16|6", the verse id and the token number joined by a bar, in the
    // order the selection lists its words. Tests compare whole lists, so that order is part of
    // what they check.
    QStringList selectedIds(ReaderWindow &window) const
    {
        QStringList ids;
        for (const WordStudySelection &word : window.state().wordStudy().selection().wordSelections()) {
            ids.append(word.interactionId);
        }
        return ids;
    }

    // Declared first, so it is set before the other members are built and undone only after they
    // are gone.
    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

// The press is written out here rather than taken from longPress, with the steps kept apart: the
// selection, the calls made to the sheet and the end of the press are each checked from one
// gesture.
TEST_F(BibleScreenWordsTest, ALongPressOnAWordSelectsItAndAsksTheSheetToFollow)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
    BibleScreenWordStudy &words = window->state().wordStudy();
    const std::optional<QPointF> loved = tokenCentre(*window, 6);
    ASSERT_TRUE(loved);
    QWidget *viewport = window->list().viewport();

    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, *loved);
    stores.scheduler.advance(600ms);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, *loved);
    window->pumpFrames(3);

    // Fatal, because the next line takes the first selected word and an empty list has none.
    ASSERT_EQ(selectedIds(*window), QStringList{kWordsVerse + "|6"});
    EXPECT_EQ(words.selection().wordSelections().first().word, QStringLiteral("loved"));
    EXPECT_EQ(words.selection().selectedVerseId(), kWordsVerse);
    // The whole record is compared, so this also says that the press asked for nothing else, and
    // that "sync" came before the scroll to the word.
    EXPECT_EQ(words.recordedSheetCalls(), (QStringList{"sync", "scroll " + kWordsVerse + "|6"}));
    // The press is over: no word stays pressed.
    EXPECT_FALSE(words.activeWordId());
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "bible_screen_word_selected");

    // The reader's telemetry counts "loved" as a word study once the chapter's numbers
    // arrived, and "the" (G3588, a function word) as word actions.
    const WordStudySelection selected = words.selection().wordSelections().first();
    // The chapter's numbers arrive on their own time, so the answer for "loved" turns true only
    // later. Waiting for it also gives the check on "the" below its meaning: before the numbers
    // are in, a false answer would say nothing about function words.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->state().isLexicalSelection(selected); }, 20s));
    // A copy of the "loved" selection with only the id, the word and the token number changed. The
    // verse stays the same, which is what allSelectionsInSameVerse is asked about.
    WordStudySelection the = selected;
    the.interactionId = kWordsVerse + "|8";
    the.word = QStringLiteral("the");
    the.tokenIndex = 8;
    EXPECT_FALSE(window->state().isLexicalSelection(the));
    EXPECT_TRUE(window->state().allSelectionsInSameVerse({selected, the}));

    // A tap on the verse beside the words ends the selection.
    window->state().wordStudy().dismissWordSelection();
    window->pumpFrames(3);
    EXPECT_TRUE(selectedIds(*window).isEmpty());
}

TEST_F(BibleScreenWordsTest, ALongPressInProseOutlastsTheRowsBeingRebuiltUnderIt)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    // The reader's own defaults: continuous prose.
    stores.prefs.setBool(ReadingPreferencesStore::kVerseByVerseKey, false);
    stores.prefs.setBool(ReadingPreferencesStore::kContinuousScrollKey, true);
    // Writing the preferences is not enough by itself: the reading store takes them up in
    // initialize, and that has to happen before the window is opened for the first layout to be
    // prose.
    stores.reading.initialize();
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
    const std::optional<QPointF> loved = tokenCentre(*window, 6);
    ASSERT_TRUE(loved);
    QWidget *viewport = window->list().viewport();

    // While the press is held the reader's state changes (a paragraph list, a neighbouring
    // chapter or its word numbers arriving) and the rows are built again.
    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, *loved);
    // The 600 ms hold is cut in two, 200 ms before the rebuild and 400 ms after it. If the rebuild
    // dropped or restarted the press, the second part would count from the wrong moment and the
    // word would not be selected as expected.
    stores.scheduler.advance(200ms);
    window->state().markNeedsBuild();
    window->pumpFrames(2);
    stores.scheduler.advance(400ms);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, *loved);
    window->pumpFrames(3);

    EXPECT_EQ(selectedIds(*window), QStringList{kWordsVerse + "|6"});
}

// Press and release follow each other with no scheduler time between them, which is what makes
// this a tap.
TEST_F(BibleScreenWordsTest, ATapOnAWordOpensTheVerseSourcesWithThatWord)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
    const std::optional<QPointF> god = tokenCentre(*window, 2);
    ASSERT_TRUE(god);
    QWidget *viewport = window->list().viewport();
    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, *god);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, *god);
    window->pumpFrames(3);
    EXPECT_TRUE(window->state().sourcesSheetOpen());
    // The record names the verse, the tapped word and the mark, with a dash where there is none. A
    // tap on a verse number gives a dash for the word as well.
    EXPECT_EQ(window->state().wordStudy().recordedSheetCalls(), QStringList{"sources john:3:16 word God mark -"});
    // The verse's words are selected while its sources show, and the tapped word is offered back.
    EXPECT_GT(selectedIds(*window).size(), 10);
    for (const QString &id : selectedIds(*window)) {
        EXPECT_TRUE(id.startsWith("john:3:16|")) << id.toStdString();
    }
    ASSERT_TRUE(window->state().sourcesSourceWord());
    EXPECT_EQ(window->state().sourcesSourceWord()->word, "God");
}

TEST_F(BibleScreenWordsTest, ACommaInsideTheBandCarriesAKeyAndOutsideItNone)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
    BibleScreenWordStudy &words = window->state().wordStudy();
    const WordTokenRegistry &registry = words.registry();
    // The first state to hold on to: with nothing selected the comma (11) has no key, while the
    // word before it (10) has one. Without this check the key found later could have been there
    // from the start.
    EXPECT_FALSE(registry.hasKey(kWordsVerse, 11));
    EXPECT_TRUE(registry.hasKey(kWordsVerse, 10));

    // The selections are picked out of the reader's own list instead of being made up, so their
    // fields are the ones a real selection carries. Both ids have to be found, or the band would
    // not run from "the" to "world".
    const QList<WordStudySelection> visible = words.selection().visibleWordSelectionsInOrder();
    QList<WordStudySelection> theWorld;
    for (const WordStudySelection &word : visible) {
        if (word.interactionId == kWordsVerse + "|8" || word.interactionId == kWordsVerse + "|10") {
            theWorld.append(word);
        }
    }
    ASSERT_EQ(theWorld.size(), 2);
    // With tokens 8 and 10 selected, the band takes in the comma at 11 that directly follows
    // "world", and the comma gets a key and a rectangle.
    words.selection().replaceAllWordSelections(theWorld);
    // The rows are rebuilt on a later frame, which a loaded machine can hold back for a
    // while; a fixed count of event-loop turns read that as a missing key.
    EXPECT_TRUE(TestSupport::waitFor([&] { return registry.hasKey(kWordsVerse, 11); }));
    EXPECT_TRUE(registry.wordTokenGlobalRect(kWordsVerse, 11).has_value());
    // The comma after "Son" lies outside the band.
    const VisibleVerseSelectionScope *scope = words.selection().verseScope(kWordsVerse);
    ASSERT_TRUE(scope);
    // Found by its neighbours rather than by a fixed number: a comma whose previous token is
    // "Son". The loop starts at 1 because it looks one token back, and if several commas matched,
    // the last would be kept.
    int sonComma = -1;
    for (int i = 1; i < scope->tokens.size(); ++i) {
        if (scope->tokens[i].text == QLatin1String(",") && scope->tokens[i - 1].text == QLatin1String("Son")) {
            sonComma = i;
        }
    }
    // Guards the next check: with -1 the registry would have no key either, and the test would
    // pass without having looked at a comma.
    ASSERT_GT(sonComma, 0);
    EXPECT_FALSE(registry.hasKey(kWordsVerse, sonComma));
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "bible_screen_word_band");
}

// The prose rows of the reader, with the row's flow and the verses it holds.
QList<ProseBlockRow *> proseRows(ReaderWindow &window)
{
    // Collected anew on each call from the rows built at that moment. The list keeps the rows, and
    // a rebuild may replace them, so the pointers are for use at once and not to be held across
    // frames.
    QList<ProseBlockRow *> rows;
    for (const RowSlot &slot : window.list().builtRows()) {
        // Rows of other kinds fail the cast and are passed over, so in the verse by verse layout
        // the result can be empty.
        if (auto *row = dynamic_cast<ProseBlockRow *>(slot.row)) {
            rows.append(row);
        }
    }
    return rows;
}

// Counts the marks in the built prose rows and checks their placing along the way. With a mark at
// item 0, item 2 has to exist and be glued to what precedes it; a failure there is reported but
// the count goes on.
int pilcrowsShown(ReaderWindow &window)
{
    int count = 0;
    for (ProseBlockRow *row : proseRows(window)) {
        const QList<FlowItem> &items = row->flow().items();
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].text == QStringLiteral("¶")) {
                ++count;
                // The verse's first word stays behind it on its line.
                EXPECT_TRUE(i + 2 < items.size() && items[i + 2].glue.glueToPrevious);
            }
        }
    }
    return count;
}

TEST_F(BibleScreenWordsTest, ATapOnAnInlineVerseNumberOpensThatVerseAsTheNumberTapDoes)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    // Set before opening, since an inline number with a gap before the first word belongs to the
    // prose layout. The check for prose rows after opening confirms that the layout took effect.
    stores.reading.setVerseByVerse(false);
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
    ASSERT_FALSE(proseRows(*window).isEmpty());
    // Only the height of this point is used, to stay on the line of "For". The horizontal place
    // comes from the word's left edge: with a gap of 3 px and 4 more, the tap lands 7 px to the
    // left of the word, on the number.
    const std::optional<QPointF> first = tokenCentre(*window, 0);
    ASSERT_TRUE(first);
    // "16" stands just before "For", behind its 3 px gap.
    const QPointF number(
        window->list().viewport()->mapFromGlobal(window->state().wordStudy().registry().wordTokenGlobalRect(kWordsVerse, 0)->topLeft()).x()
            - ProseBlockRow::kNumberGap - 4.0,
        first->y());
    QWidget *viewport = window->list().viewport();
    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, number);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, number);
    window->pumpFrames(3);
    EXPECT_TRUE(window->state().sourcesSheetOpen());
    // The number stands for the verse, not for a word, so the sources open with a dash in the
    // word's place.
    EXPECT_EQ(window->state().wordStudy().recordedSheetCalls(), QStringList{"sources john:3:16 word - mark -"});
}

TEST_F(BibleScreenWordsTest, ATapInTheGapBetweenTwoWordsInProseOpensTheVersesSources)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    stores.reading.setVerseByVerse(false);
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
    ASSERT_FALSE(proseRows(*window).isEmpty());
    const WordTokenRegistry &registry = window->state().wordStudy().registry();
    const std::optional<QRectF> god = registry.wordTokenGlobalRect(kWordsVerse, 2);
    const std::optional<QRectF> so = registry.wordTokenGlobalRect(kWordsVerse, 4);
    ASSERT_TRUE(god && so);
    // The gap is worked out as the middle between the right edge of "God" and the left edge of
    // "so". Were the line broken between them, that middle would lie somewhere else on the page,
    // so the test stops here.
    ASSERT_NEAR(god->top(), so->top(), 0.5) << "\"God so\" stands on one line";
    QWidget *viewport = window->list().viewport();
    const QPointF gap = viewport->mapFromGlobal(QPointF((god->right() + so->left()) / 2.0, god->center().y()));
    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, gap);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, gap);
    window->pumpFrames(3);
    EXPECT_TRUE(window->state().sourcesSheetOpen());
    EXPECT_EQ(window->state().sourcesVerseId(), kWordsVerse);
    // The sources are open although the word study recorded no call. A tap on a word leaves a
    // "sources" entry there, and the empty record is what tells the two ways in apart.
    EXPECT_TRUE(window->state().wordStudy().recordedSheetCalls().isEmpty()) << "a tap on the verse, not on a word";
    // The verse's words are selected while its sources show.
    const QStringList selected = selectedIds(*window);
    ASSERT_FALSE(selected.isEmpty());
    // The selection starts at the verse's first token, not at one of the two words beside the gap.
    EXPECT_EQ(selected.first(), kWordsVerse + "|0");
    for (const QString &id : selected) {
        EXPECT_TRUE(id.startsWith("john:3:16|")) << id.toStdString();
    }
}

namespace {

// The blank end of a line of prose: past its last word, on a line whose words take taps.
std::optional<QPointF> blankLineEnd(ReaderWindow &window)
{
    // Rows are asked about taps in their own coordinates, while the caller needs a point in the
    // viewport. Adding slot.top turns one into the other: a line at 30 in a row whose top is at
    // 200 is at 230.
    const double viewportHeight = window.list().viewport()->height();
    for (const RowSlot &slot : window.list().rowsInViewport()) {
        auto *row = dynamic_cast<ProseBlockRow *>(slot.row);
        if (!row) {
            continue;
        }
        const QRectF content = row->contentRect();
        // Steps down the flow 2 px at a time, stopping at the end of the row or of the viewport,
        // whichever comes first.
        for (double y = content.top() + row->flowTop(); y < content.bottom() && slot.top + y < viewportHeight; y += 2.0) {
            const QPointF end(content.right() - 2.0, y);
            // A candidate lies 2 px inside the right edge. It is dropped when it is scrolled off
            // the top or when something there takes a tap, as on a line filled to its end.
            if (slot.top + y < 0 || row->hasActionAt(end)) {
                continue;
            }
            // A blank right end alone could also be the space between two lines. The same height
            // is therefore searched for something tappable, every 4 px and up to 40 px short of
            // the right edge, before the point is accepted.
            for (double x = content.left(); x < content.right() - 40.0; x += 4.0) {
                if (row->hasActionAt(QPointF(x, y))) {
                    return QPointF(end.x(), slot.top + y);
                }
            }
        }
    }
    // No visible prose line ends short of the edge. The caller asserts on the result, so this
    // fails the test instead of tapping at a made-up point.
    return std::nullopt;
}

} // namespace

TEST_F(BibleScreenWordsTest, ATapOnThePageAroundTheVersesEndsTheSelection)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    const struct
    {
        const char *place;
        bool prose;
        bool atEnd;
    } cases[] = {
        {"the margin beside a verse", false, false},
        {"the margin beside prose", true, false},
        {"the blank end of a prose line", true, false},
        {"below the last verse", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.place);
        // The layout is chosen before each window is opened. Every case gets a window of its own,
        // so neither a selection nor a scroll position carries over to the next.
        stores.reading.setVerseByVerse(!c.prose);
        auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
        QWidget *viewport = window->list().viewport();
        QString verseId = kWordsVerse;
        if (c.atEnd) {
            // The last verse has to be on screen before its word can be pressed, and the space
            // below it before it can be tapped. Frames are pumped after the jump so that the
            // rectangles belong to the new position.
            window->list().jumpTo(window->list().maxScrollExtent());
            window->pumpFrames(3);
            verseId = "john:3:36";
        }
        longPress(*window, verseId == kWordsVerse ? 6 : 0, verseId);
        // The tap can only be shown to end a selection if there is one, so each case first makes
        // sure the long press took.
        ASSERT_FALSE(selectedIds(*window).isEmpty());

        std::optional<QPointF> at;
        const std::optional<QRectF> word = window->state().wordStudy().registry().wordTokenGlobalRect(verseId, 0);
        ASSERT_TRUE(word);
        if (c.atEnd) {
            at = QPointF(viewport->width() / 2.0, viewport->height() - 3.0);
        } else if (QString::fromLatin1(c.place).contains("margin")) {
            // The label does more than name the case in a failure: both labels containing "margin"
            // lead here, and another wording would send the case to the prose line search. The
            // point is 2 px from the left edge, level with the verse's first word.
            at = QPointF(2.0, viewport->mapFromGlobal(word->center()).y());
        } else {
            at = blankLineEnd(*window);
        }
        ASSERT_TRUE(at);
        // Makes sure the tap falls through to the page. If a word or a row took it at this point,
        // the selection would end or change for another reason and the case would prove nothing.
        ASSERT_TRUE(window->nothingTakesATapAt(*at)) << at->x() << "," << at->y();
        TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, *at);
        TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, *at);
        window->pumpFrames(3);
        EXPECT_TRUE(selectedIds(*window).isEmpty());
        // A tap on the verse itself would also change what is selected, by opening the sources.
        // This rules that out.
        EXPECT_FALSE(window->state().sourcesSheetOpen());
    }

    // The sources' verse is theirs while they show: the page leaves it to their own close.
    stores.reading.setVerseByVerse(true);
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
    // Opened directly and not by a tap, so no earlier gesture has a part in the outcome. The
    // verse's words are selected by this, and the same margin tap that ended a selection above has
    // to leave them alone.
    window->state().openVerseSourcesSheet("john", 3, "kjv", 16, BibleScreenState::VerseSourcesOptions());
    window->pumpFrames(3);
    const std::optional<QRectF> word = window->state().wordStudy().registry().wordTokenGlobalRect(kWordsVerse, 0);
    ASSERT_TRUE(word);
    QWidget *viewport = window->list().viewport();
    const QPointF margin(2.0, viewport->mapFromGlobal(word->center()).y());
    ASSERT_TRUE(window->nothingTakesATapAt(margin));
    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, margin);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, margin);
    window->pumpFrames(3);
    EXPECT_TRUE(window->state().sourcesSheetOpen());
    EXPECT_FALSE(selectedIds(*window).isEmpty());
}

TEST_F(BibleScreenWordsTest, PilcrowsOpenParagraphsOnlyWhileThePreferenceIsOn)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    text.sidecars = true;
    stores.reading.setVerseByVerse(false);
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    ASSERT_FALSE(proseRows(*window).isEmpty());
    EXPECT_EQ(pilcrowsShown(*window), 0) << "off unless asked for";

    stores.prefs.setBool(ReadingPreferencesStore::kPilcrowsKey, true);
    // The store reads the new preference only here; the frames pumped next let the rows be built
    // with it. The same two steps turn the marks off again below.
    stores.reading.initialize();
    window->settle();
    window->pumpFrames(4);
    EXPECT_GT(pilcrowsShown(*window), 0);
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "bible_screen_pilcrows");

    stores.prefs.setBool(ReadingPreferencesStore::kPilcrowsKey, false);
    stores.reading.initialize();
    window->settle();
    window->pumpFrames(4);
    // Turning the preference off has to take marks away from rows that already show them, which
    // the first check, made before it was ever on, could not tell.
    EXPECT_EQ(pilcrowsShown(*window), 0);
}

TEST_F(BibleScreenWordsTest, AVersesWordRectanglesComeAtOnceAsTheyDoOneByOne)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
    BibleScreenWordStudy &words = window->state().wordStudy();
    const WordTokenRegistry &registry = words.registry();
    const VisibleVerseSelectionScope *scope = words.selection().verseScope(kWordsVerse);
    ASSERT_TRUE(scope);
    const int count = int(scope->tokens.size());
    // Two past the end: tokens the verse does not have answer none.
    const QList<std::optional<QRectF>> rects = registry.wordTokenGlobalRects(kWordsVerse, count + 2);
    // The answer is as long as the number asked for, not as long as the verse. For a verse of 50
    // tokens, 52 entries come back and the last two are empty.
    ASSERT_EQ(rects.size(), count + 2);
    int shown = 0;
    for (int i = 0; i < rects.size(); ++i) {
        // Two empty results count as equal, so this comparison alone would hold even if no word
        // had a rectangle. The count of shown tokens is what keeps it from passing that way.
        EXPECT_EQ(rects[i], registry.wordTokenGlobalRect(kWordsVerse, i)) << i;
        shown += rects[i] ? 1 : 0;
    }
    EXPECT_GT(shown, 10);
    // A verse that is not on the page gives no rectangles. The check holds whether the answer is
    // three empty entries or an empty list.
    const QList<std::optional<QRectF>> unknown = registry.wordTokenGlobalRects(QStringLiteral("john:3:99"), 3);
    EXPECT_TRUE(std::none_of(unknown.begin(), unknown.end(), [](const std::optional<QRectF> &rect) { return rect.has_value(); }));

    // The nearest word to a point on "loved" is "loved".
    const std::optional<QRectF> loved = registry.wordTokenGlobalRect(kWordsVerse, 6);
    ASSERT_TRUE(loved);
    // One pixel off the centre, so the word is found by its nearness and not by an exact match
    // with its middle.
    const std::optional<WordStudySelection> nearest
        = words.selection().findNearestWordSelectionFromGlobalPosition(loved->center().x() + 1.0, loved->center().y());
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->interactionId, kWordsVerse + "|6");
}

TEST_F(BibleScreenWordsTest, TheOpeningVerseBesideTheNumeralHasTouchableWords)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    stores.reading.setVerseByVerse(false);
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    const QString opening = QStringLiteral("john:3:1");
    ASSERT_TRUE(window->state().wordStudy().registry().hasKey(opening, 0));
    const std::optional<QRectF> there = window->state().wordStudy().registry().wordTokenGlobalRect(opening, 0);
    ASSERT_TRUE(there);
    const QPointF point = window->list().viewport()->mapFromGlobal(there->center());
    QWidget *viewport = window->list().viewport();
    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, point);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, point);
    window->pumpFrames(3);
    // "There" is token 0 of the verse, so the tap reached the word in the opening text and not the
    // numeral beside it.
    EXPECT_EQ(window->state().wordStudy().recordedSheetCalls(), QStringList{"sources john:3:1 word There mark -"});
}

TEST_F(BibleScreenWordsTest, TheSelectionHandlesStandOnTheWordFollowScrollingAndHoldTheDrawer)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
    BibleScreenWordStudy &words = window->state().wordStudy();
    DrawerAnimationStore &drawer = DrawerAnimationStore::instance();
    // The store is shared by the whole process, so its state could come from an earlier test. It
    // has to be on at the start for the later checks to show that the selection turned it off.
    ASSERT_TRUE(drawer.enabled());
    longPress(*window, 6);
    ASSERT_EQ(selectedIds(*window), QStringList{kWordsVerse + "|6"});
    EXPECT_FALSE(drawer.enabled());

    SelectionHandlesLayer *layer = words.handlesLayer();
    ASSERT_TRUE(layer);
    // The handles are placed on a later frame, so each try pumps one before looking. All three
    // widgets have to be visible, since the positions of both handles are read next.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window->pumpFrames(1);
        return layer->isVisible() && layer->startHandle()->isVisible() && layer->endHandle()->isVisible();
    }));
    // Both on "loved": the start bar on its left edge, the end bar on its right edge.
    const auto tokenInLayer = [&]() {
        // Taken from the registry on each call, because the word moves when the list scrolls.
        // Subtracting the layer's global origin gives the coordinates in which the handles are
        // placed.
        const std::optional<QRectF> rect = words.registry().wordTokenGlobalRect(kWordsVerse, 6);
        return rect ? std::optional<QRectF>(rect->translated(-QPointF(layer->mapToGlobal(QPoint(0, 0))))) : std::nullopt;
    };
    std::optional<QRectF> loved = tokenInLayer();
    ASSERT_TRUE(loved);
    // The bars sit inside wider widgets, which explains the offsets. For a word from 200 to 250
    // with its top at 100, the start handle is at x 184, the end handle at x 216 and the start
    // handle's y is 90, each within a pixel.
    EXPECT_NEAR(layer->startHandle()->x(), loved->left() - 16, 1.0);
    EXPECT_NEAR(layer->endHandle()->x(), loved->right() - 34, 1.0);
    EXPECT_NEAR(layer->startHandle()->y(), loved->top() - 10, 1.0);
    EXPECT_TRUE(layer->startHandle()->config().barOnLeft);
    EXPECT_FALSE(layer->endHandle()->config().barOnLeft);
    // The layer covers the list's viewport exactly, so the handles are clipped to it.
    EXPECT_EQ(QRect(layer->mapToGlobal(QPoint(0, 0)), layer->size()),
        QRect(window->list().viewport()->mapToGlobal(QPoint(0, 0)), window->list().viewport()->size()));
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "bible_screen_selection_handles");

    // Scrolling moves the handles with the word.
    const int startY = layer->startHandle()->y();
    // Scrolling on by 40 px lifts the text by 40, so the handle's y has to drop by the same
    // amount. It is then compared with the word's new place too, since both could otherwise drift
    // apart.
    window->list().jumpTo(window->list().pixels() + 40);
    window->pumpFrames(3);
    EXPECT_NEAR(layer->startHandle()->y(), startY - 40, 1.0);
    loved = tokenInLayer();
    ASSERT_TRUE(loved);
    EXPECT_NEAR(layer->startHandle()->y(), loved->top() - 10, 1.0);

    // A finger on a handle freezes the list against the wheel. It stays down until the
    // press has become a drag, so how long the frames take cannot decide what it is.
    SelectionHandle *start = layer->startHandle();
    TestSupport::sendMouse(start, QEvent::MouseButtonPress, QPointF(20, 24));
    // The count of fingers on handles is what holds the list still; it has to go back to 0 on
    // release or the list would stay frozen.
    EXPECT_EQ(words.interaction().selectionHandleTouches(), 1);
    const double frozen = window->list().pixels();
    // One wheel step downwards, which would move the list further if nothing held it. The position
    // is then compared exactly, not within a tolerance.
    QWheelEvent wheel(QPointF(100, 100), window->list().viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window->list().viewport(), &wheel);
    window->pumpFrames(2);
    EXPECT_EQ(window->list().pixels(), frozen);
    // Waits in real time for the press to turn into a drag. Released any earlier, the gesture
    // would be a tap, and a tap here grows the selection instead of leaving it as it was.
    ASSERT_TRUE(TestSupport::waitFor([&] { return start->dragging(); }));
    // Lifting it frees the list again; a drag that went nowhere leaves the selection.
    TestSupport::sendMouse(start, QEvent::MouseButtonRelease, QPointF(20, 24));
    window->pumpFrames(3);
    EXPECT_EQ(words.interaction().selectionHandleTouches(), 0);
    EXPECT_FALSE(words.interaction().versesScrollHeld());
    EXPECT_EQ(selectedIds(*window), QStringList{kWordsVerse + "|6"});
    // A tap on the handle's outer half grows the selection to the word before.
    start = layer->startHandle();
    // The same point as in the drag, but released at once. Token 5 is the space between the words,
    // so the step back from "loved" (6) lands on "so" (4).
    TestSupport::sendMouse(start, QEvent::MouseButtonPress, QPointF(20, 24));
    TestSupport::sendMouse(start, QEvent::MouseButtonRelease, QPointF(20, 24));
    window->pumpFrames(3);
    EXPECT_EQ(words.interaction().selectionHandleTouches(), 0);
    EXPECT_EQ(selectedIds(*window), (QStringList{kWordsVerse + "|4", kWordsVerse + "|6"}));
    // Growing the selection must not free the drawer; it stays held until no word is selected.
    EXPECT_FALSE(drawer.enabled());

    // Dismissing the selection hides the handles and gives the drawer back.
    words.dismissWordSelection();
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window->pumpFrames(1);
        return !layer->isVisible();
    }));
    EXPECT_TRUE(drawer.enabled());
}

TEST_F(BibleScreenWordsTest, LeavingTheReaderWithWordsSelectedGivesTheDrawerBack)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
    longPress(*window, 6);
    longPress(*window, 10);
    // Each selected word keeps a hold of its own, so two long presses give 2.
    EXPECT_EQ(window->state().wordStudy().interaction().drawerSelectionHolds(), 2);
    EXPECT_FALSE(DrawerAnimationStore::instance().enabled());
    // The window goes away without the selection being dismissed first, so tearing the reader down
    // has to release both holds. The drawer store lives on after the window, and a hold left
    // behind would keep it off for whatever runs next.
    window.reset();
    EXPECT_TRUE(DrawerAnimationStore::instance().enabled());
}

TEST_F(BibleScreenWordsTest, APressedWordLightsUpInPlaceAndEasesOverInBothLayouts)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    for (const bool tiles : {true, false}) {
        SCOPED_TRACE(tiles ? "tiles" : "prose");
        stores.prefs.setBool(ReadingPreferencesStore::kVerseByVerseKey, tiles);
        stores.prefs.setBool(ReadingPreferencesStore::kContinuousScrollKey, !tiles);
        stores.reading.initialize();
        stores.reading.setVerseByVerse(tiles);
        auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
        BibleScreenWordStudy &words = window->state().wordStudy();
        const auto loved = words.registry().wordTokenGlobalRect(kWordsVerse, 6);
        const auto god = words.registry().wordTokenGlobalRect(kWordsVerse, 2);
        ASSERT_TRUE(loved && god);
        // The colours of the two words are compared with each other, and "God" serves as the
        // unpressed one, so both have to stand on the same line of the same background.
        ASSERT_NEAR(loved->top(), god->top(), 0.5) << "both words stand on the first line";
        // Just inside the top of a word's box, above its letters.
        auto topOf = [&](const QRectF &word) {
            const QImage grab = TestSupport::renderWidget(&window->navigator);
            return grab.pixelColor(window->navigator.mapFromGlobal(QPointF(word.center().x(), word.top() + 1.0)).toPoint());
        };
        const QColor page = topOf(*god);
        ASSERT_EQ(topOf(*loved), page);
        // Remembered before the press, so the later comparison can show that the word lit up by
        // painting alone, without a new build of the rows.
        const int revision = words.revision();

        const std::optional<QPointF> at = tokenCentre(*window, 6);
        ASSERT_TRUE(at);
        QWidget *viewport = window->list().viewport();
        TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, *at);
        // The pressed look waits for the press to last 110 ms, then eases in over 110 ms.
        stores.scheduler.advance(120ms);
        // The scheduler has moved 120 ms, past the 110 ms wait, so the word is active. The ticker
        // has not moved yet, which is why its box still has the page's colour on the next line.
        ASSERT_EQ(words.activeWordId(), kWordsVerse + "|6");
        EXPECT_EQ(topOf(*loved), page) << "the box starts from nothing";
        // 40 of the 110 ms of easing, so the colour has to lie between the page and the full
        // pressed look. Jumping straight to the end would skip the state that shows it eases at
        // all.
        frames.advance(40ms);
        const QColor halfway = topOf(*loved);
        // Together with the 40 ms before, this makes 160 ms, past the end of the easing, so the
        // colour read next is the final one.
        frames.advanceInFrames(120ms);
        const QColor pressed = topOf(*loved);
        const QColor surface = toQColor(AppColors::surface());
        EXPECT_NEAR(pressed.red(), surface.red(), 3);
        EXPECT_NEAR(pressed.green(), surface.green(), 3);
        EXPECT_NEAR(pressed.blue(), surface.blue(), 3);
        EXPECT_NE(halfway, page);
        EXPECT_NE(halfway, pressed);
        EXPECT_EQ(topOf(*god), page) << "only the pressed word lights up";
        EXPECT_EQ(words.revision(), revision) << "the rows were not built again for it";

        // Held on, the press becomes a long press that selects the word; the word stays
        // long-pressed, its letters in the primary colour, until the finger lifts.
        const QColor primary = toQColor(AppColors::primary());
        // Looks for a single pixel close enough to the primary colour within the word's box.
        // Differences of 10, 12 and 15 in red, green and blue add up to 37 and count; 20, 15 and
        // 10 make 45 and do not. The slack allows for the softened edges of letters.
        auto inkedPrimary = [&] {
            const QImage grab = TestSupport::renderWidget(&window->navigator);
            const QRectF global = *words.registry().wordTokenGlobalRect(kWordsVerse, 6);
            // Widened to whole pixels so that no edge of the word is cut off. The right and bottom
            // of an integer rectangle are its last pixels, so the loops include them.
            const QRect word = QRectF(window->navigator.mapFromGlobal(global.topLeft()), global.size()).toAlignedRect();
            for (int y = word.top(); y <= word.bottom(); ++y) {
                for (int x = word.left(); x <= word.right(); ++x) {
                    const QColor c = grab.pixelColor(x, y);
                    if (std::abs(c.red() - primary.red()) + std::abs(c.green() - primary.green()) + std::abs(c.blue() - primary.blue())
                        < 40) {
                        return true;
                    }
                }
            }
            return false;
        };
        // Adds to the 120 ms already passed and brings the hold to the 600 ms that the other tests
        // use for a long press.
        stores.scheduler.advance(480ms);
        window->pumpFrames(2);
        EXPECT_TRUE(words.activeIsLongPress());
        EXPECT_TRUE(inkedPrimary());
        TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, *at);
        window->pumpFrames(3);
        // Time for the pressed look to ease out again; until then the letters could still carry
        // some of the primary colour although the word is already let go.
        frames.advanceInFrames(120ms);
        EXPECT_FALSE(words.activeWordId()) << "nothing stays pressed";
        EXPECT_FALSE(inkedPrimary());
        // Letting go ends the look of the press but not its result: the word stays selected.
        EXPECT_EQ(selectedIds(*window), QStringList{kWordsVerse + "|6"});
    }
}

TEST_F(BibleScreenWordsTest, ClickingAWordInProseBandsItsWholeVerseWithBothHandles)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    // The reader's own defaults, wide enough for the sources to open beside the column.
    stores.prefs.setBool(ReadingPreferencesStore::kVerseByVerseKey, false);
    stores.prefs.setBool(ReadingPreferencesStore::kContinuousScrollKey, true);
    stores.reading.initialize();
    // The window is built here and not through open, which has a fixed size of 1280 by 800. The
    // route names verse 15, the verse that is clicked, so that it is on screen.
    router.go("/bible?book=john&chapter=3&verse=15&translation=kjv");
    auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, QSize(1400, 900));
    window->settle();
    frames.advanceInFrames(450ms);
    window->pumpFrames(4);
    BibleScreenWordStudy &words = window->state().wordStudy();
    const QString verse = QStringLiteral("john:3:15");
    const VisibleVerseSelectionScope *scope = words.selection().verseScope(verse);
    ASSERT_TRUE(scope);
    // The word's number is searched in the verse's tokens instead of being written down. Should
    // "not" occur more than once, the last one is taken, and any word of the verse would serve for
    // the click.
    int notToken = -1;
    for (int i = 0; i < scope->tokens.size(); ++i) {
        if (scope->tokens[i].text == QLatin1String("not")) {
            notToken = i;
        }
    }
    ASSERT_GE(notToken, 0);
    const std::optional<QRectF> rect = words.registry().wordTokenGlobalRect(verse, notToken);
    ASSERT_TRUE(rect);
    QWidget *viewport = window->list().viewport();
    const QPointF at = viewport->mapFromGlobal(rect->center());
    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, at);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, at);
    frames.advanceInFrames(600ms);
    window->pumpFrames(4);
    ASSERT_TRUE(window->state().sourcesSheetOpen());
    ASSERT_EQ(window->state().sourcesVerseId(), verse);

    // The row shows the verse banded: every token of its plan, and the flow paints it.
    const auto bandedRow = [&]() -> const ProseRowVerse * {
        // Searched again on every call, since the click leads to new rows and an older pointer
        // could belong to one that is gone. Only the verse number is compared, and a verse without
        // its word plan is passed over.
        for (ProseBlockRow *row : proseRows(*window)) {
            for (const ProseRowVerse &shown : row->content().verses) {
                if (shown.number == 15 && shown.words) {
                    return &shown;
                }
            }
        }
        return nullptr;
    };
    // The band shows up on a later frame, so each try pumps one and looks at the last token.
    // Asking whether there are tokens first matters, because an empty list has no last one.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window->pumpFrames(1);
        const ProseRowVerse *shown = bandedRow();
        return shown && !shown->words->tokens.isEmpty() && shown->words->tokens.last().banded;
    }));
    // The wait looked only at the end of the verse. Here each token is checked, spaces and
    // punctuation included, so a band with a hole in it fails and names the token.
    for (const InteractiveVerseToken &token : bandedRow()->words->tokens) {
        EXPECT_TRUE(token.banded) << token.token.text.toStdString();
    }
    // The verse's last token carries a key, so the end handle has a place to stand.
    const int last = int(scope->tokens.size()) - 1;
    // A closing punctuation mark has no key outside a band, so this depends on the band reaching
    // the very end of the verse.
    EXPECT_TRUE(words.registry().hasKey(verse, last));
    SelectionHandlesLayer *layer = words.handlesLayer();
    ASSERT_TRUE(layer);
    EXPECT_TRUE(TestSupport::waitFor([&] {
        window->pumpFrames(1);
        return layer->isVisible() && layer->startHandle()->isVisible() && layer->endHandle()->isVisible();
    }));
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "bible_screen_prose_verse_band");
}

} // namespace
