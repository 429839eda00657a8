// Continuous reading on the reader screen: the window of chapters growing without input
// at the bottom and on the user's scroll at the top, across books, the display chapter,
// the load gate, the top verse, and the prose rows with their drop cap and poetry lines.

#include "reader_screen_fixture.h"

#include "app/lifecycle_flush.h"
#include "constants/bible_theme_palettes.h"
#include "features/bible/application/word_study/word_study_prefetch.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"
#include "features/bible/presentation/widgets/reading_surface/continuous_rows.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "features/bible/presentation/widgets/word_study/concordance_trail_views.h"
#include "services/lifecycle/app_lifecycle.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QWheelEvent>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

class ContinuousReadingTest : public ::testing::Test
{
protected:
    ContinuousReadingTest()
        : motion(true)
    {
        TestSupport::loadReadingFonts();
        // The reader's own defaults: continuous prose with the drop cap.
        stores.prefs.setBool(ReadingPreferencesStore::kVerseByVerseKey, false);
        stores.prefs.setBool(ReadingPreferencesStore::kContinuousScrollKey, true);
        stores.reading.initialize();
    }

    // With `loads` false the window is left growing: a test that holds a chapter back
    // would otherwise wait out every round for it.
    std::unique_ptr<ReaderWindow> open(const QString &location, QSize size = QSize(1280, 800), bool loads = true)
    {
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, size);
        window->settle();
        if (loads) {
            settleWindow(*window);
        }
        return window;
    }

    // Until no chapter of the window is loading; false when it never went quiet.
    static bool settleWindow(ReaderWindow &window)
    {
        int quiet = 0;
        for (int round = 0; round < 60 && quiet < 3; ++round) {
            TestSupport::waitFor([&] { return !window.state().appendingContinuous() && !window.state().prependingContinuous(); }, 2000ms);
            window.pumpFrames(2);
            quiet = window.state().appendingContinuous() || window.state().prependingContinuous() ? 0 : quiet + 1;
        }
        return quiet >= 3;
    }

    // Moves the list down until `key` is built, then puts its top `below` px under the
    // viewport's top.
    static bool jumpToKey(ReaderWindow &window, const AnchorKey &key, double below = 0.0)
    {
        ReaderScrollView &list = window.list();
        for (int i = 0; i < 40 && !key.isMounted(); ++i) {
            list.jumpTo(list.pixels() + 500);
        }
        const std::optional<double> top = list.anchorOffset(key);
        if (!top) {
            return false;
        }
        list.jumpTo(*top - below);
        return true;
    }

    static void wheel(ReaderWindow &window, int notches)
    {
        QWidget *viewport = window.list().viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(
            at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    }

    int asksOf(const QString &bookId, int chapter, const QString &translationId = QStringLiteral("kjv")) const
    {
        return int(std::count(text.text.asks.begin(), text.text.asks.end(), ChapterAsk{bookId, chapter, translationId}));
    }

    template<typename Row>
    static QList<Row *> built(ReaderWindow &window)
    {
        QList<Row *> rows;
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *row = dynamic_cast<Row *>(slot.row)) {
                rows.append(row);
            }
        }
        return rows;
    }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

} // namespace

TEST_F(ContinuousReadingTest, TheWindowFillsDownwardsOnItsOwnAndNeverUpwardsBeforeTheUserScrolls)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    ASSERT_EQ(state.section(), BibleScreenState::Section::verses);
    const QList<BibleScreenState::ContinuousSegment> &below = state.continuousBelow();
    ASSERT_FALSE(below.isEmpty());
    for (int i = 0; i < below.size(); ++i) {
        EXPECT_EQ(below[i].place.book.id, "john");
        EXPECT_EQ(below[i].line, 4 + i);
        EXPECT_EQ(below[i].place.chapter, 4 + i);
    }
    // It stops once 3,000 px wait below the viewport, with the next chapter warmed.
    EXPECT_GE(window->list().extentAfter(), 3000.0);
    EXPECT_GE(asksOf("john", 5), 1);
    EXPECT_GE(asksOf("john", below.last().place.chapter + 1), 1);
    EXPECT_TRUE(state.continuousAbove().isEmpty());
    EXPECT_EQ(window->list().pixels(), 0.0);
    EXPECT_EQ(state.continuousDisplayLine(), std::nullopt);
    EXPECT_EQ(state.headerReference()->content().chapter, 3);
    EXPECT_EQ(state.continuousWindowKeyNow(), "kjv+null|john|3");
    EXPECT_EQ(state.proseRowCount(999), 1) << "a chapter never planned counts as one row";
    EXPECT_GT(state.proseRowCount(4), 1);

    // At the last chapter of the canon nothing more is asked for and no loading row stays.
    auto end = open("/bible?book=revelation&chapter=22&translation=kjv");
    EXPECT_TRUE(end->state().continuousBelow().isEmpty());
    EXPECT_TRUE(built<ReaderLoadingRow>(*end).isEmpty());
}

TEST_F(ContinuousReadingTest, ScrollingIntoTheNextChapterShowsItWithoutRebuildingTheList)
{
    REQUIRE_GENERATED_TEXT();
    // Two reader tabs, John 3 the active one.
    ASSERT_TRUE(stores.places.readerTabs().openNew("genesis", 1, 1, "john", 3, 1));
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    ASSERT_FALSE(state.continuousBelow().isEmpty());
    const AnchorKey john4 = state.continuousBelow().first().dividerKey;
    // John 4 at the top once, so the window below is filled from there; then back into
    // John 3 (scrolling up loads nothing).
    ASSERT_TRUE(jumpToKey(*window, john4, -30));
    settleWindow(*window);
    const double into4 = window->list().pixels();
    window->list().jumpTo(into4 - 70);
    window->pumpFrames(2);
    EXPECT_EQ(state.continuousDisplayLine(), std::nullopt);
    EXPECT_EQ(state.headerReference()->content().chapter, 3);

    const int rebuilds = state.listRebuilds();
    window->list().jumpTo(into4);
    window->pumpFrames(2);
    EXPECT_EQ(state.continuousDisplayLine(), 4);
    EXPECT_EQ(state.headerReference()->content().chapter, 4);
    EXPECT_EQ(state.headerReference()->content().bookName, "John");
    EXPECT_EQ(state.listRebuilds(), rebuilds);

    const Json progress = parseJson(*stores.prefs.getString("reading_progress_user_1"));
    EXPECT_EQ(progress["bookId"], "john");
    EXPECT_EQ(progress["chapter"], 4);
    EXPECT_TRUE(progress["verse"].is_null());
    EXPECT_EQ(stores.location.bookId(), "john");
    EXPECT_EQ(stores.location.chapter(), 4);
    // The reader tab reads on with the text.
    const auto activeTabAt = [&](int chapter) {
        const std::optional<ReaderTab> tab = stores.places.readerTabs().active();
        return tab && tab->isAt("john", chapter);
    };
    EXPECT_TRUE(activeTabAt(4));

    // Back at the top the requested chapter is shown again.
    window->list().jumpTo(0);
    window->pumpFrames(2);
    EXPECT_EQ(state.continuousDisplayLine(), std::nullopt);
    EXPECT_EQ(state.headerReference()->content().chapter, 3);
    EXPECT_EQ(stores.location.chapter(), 3);
    EXPECT_TRUE(activeTabAt(3));
}

TEST_F(ContinuousReadingTest, RowsOfChaptersFarFromTheTopAreReleasedAndBuiltAgainOnReturn)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    ReaderScrollView &list = window->list();
    // Read on to John 7, each chapter at the top in turn.
    for (int chapter = 4; chapter <= 7; ++chapter) {
        // Down towards the end of the window until the chapter has joined it.
        for (int step = 0; step < 40 && state.continuousBelow().size() <= chapter - 4; ++step) {
            list.jumpTo(list.pixels() + 500);
            window->pumpFrames(2);
            settleWindow(*window);
        }
        ASSERT_GT(state.continuousBelow().size(), chapter - 4) << chapter;
        ASSERT_TRUE(jumpToKey(*window, state.continuousBelow().at(chapter - 4).dividerKey, -30)) << chapter;
        window->pumpFrames(2);
        settleWindow(*window);
        ASSERT_EQ(state.continuousDisplayLine(), chapter);
    }
    // What stays aside is a few chapters' rows, not those of every chapter read.
    EXPECT_LE(list.keptRowCount(RowList::centre), 3 * 30);
    // The words of the released chapters went with their rows: the selection scopes and
    // word flows are those of the verses built; the word-study numbers those of the loaded
    // chapter and of the chapters around the reading position.
    BibleScreenWordStudy &words = state.wordStudy();
    const auto asked = [&words](int chapter) {
        return words.prefetch().alignmentChapters().contains(WordStudyPrefetch::chapterKey("kjv", "john", chapter));
    };
    for (int chapter = 3; chapter <= 7; ++chapter) {
        EXPECT_TRUE(asked(chapter)) << chapter;
    }
    const auto scopesOf = [&words](int chapter) {
        const QString prefix = QStringLiteral("john:%1:").arg(chapter);
        return std::count_if(words.selection().scopeOrder().cbegin(), words.selection().scopeOrder().cend(),
            [&prefix](const QString &verseId) { return verseId.startsWith(prefix); });
    };
    EXPECT_EQ(scopesOf(3) + scopesOf(4) + scopesOf(5), 0);
    EXPECT_GT(scopesOf(7), 0);
    EXPECT_FALSE(words.registry().isBuilt(QStringLiteral("john:4:1")));
    EXPECT_TRUE(words.registry().isBuilt(words.selection().scopeOrder().last()));

    // John 6, next to the one at the top, comes back from the rows kept aside (only the
    // end of John 5, within the cache extent above it, is built again).
    const quint64 beforeSix = list.rowsBuiltCount();
    const std::optional<double> sixTop = state.continuousBelow().at(2).reveal;
    ASSERT_TRUE(sixTop.has_value());
    list.jumpTo(*sixTop + 30);
    window->pumpFrames(2);
    EXPECT_LE(list.rowsBuiltCount(), beforeSix + 2);
    EXPECT_EQ(state.continuousDisplayLine(), 6);

    // A change of the words' state alone (numbers arriving, a selection) builds again the
    // rows on screen, not every row from John 3 down.
    const quint64 beforeWords = list.rowsBuiltCount();
    const double pixels = list.pixels();
    words.updateState({});
    window->pumpFrames(2);
    EXPECT_GT(list.rowsBuiltCount(), beforeWords);
    EXPECT_LE(list.rowsBuiltCount(), beforeWords + quint64(list.builtRows().size()) + 2);
    EXPECT_EQ(list.pixels(), pixels);
    EXPECT_EQ(state.continuousDisplayLine(), 6);

    // John 3 was released: its rows are built again, and read as before.
    const quint64 beforeThree = list.rowsBuiltCount();
    list.jumpTo(0);
    window->pumpFrames(2);
    EXPECT_EQ(state.continuousDisplayLine(), std::nullopt);
    EXPECT_EQ(state.headerReference()->content().chapter, 3);
    const QList<ProseBlockRow *> prose = built<ProseBlockRow>(*window);
    ASSERT_FALSE(prose.isEmpty());
    EXPECT_GE(list.rowsBuiltCount(), beforeThree + quint64(prose.size()));
    // Its words are selectable again; the numbers of chapters more than
    // kContinuousWordStudyChapters away have gone.
    EXPECT_GT(scopesOf(3), 0);
    EXPECT_TRUE(words.registry().isBuilt(QStringLiteral("john:3:1")));
    EXPECT_TRUE(asked(3) && asked(4) && asked(5) && asked(6));
    EXPECT_FALSE(asked(7));
    EXPECT_FALSE(asked(8));
}

TEST_F(ContinuousReadingTest, AUserScrollAtTheTopPrependsTheChapterAboveWithoutMovingTheText)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    ASSERT_TRUE(state.continuousAbove().isEmpty());
    const QImage before = window->list().viewport()->grab().toImage();

    wheel(*window, -1);
    settleWindow(*window);
    ASSERT_EQ(state.continuousAbove().size(), 1);
    EXPECT_EQ(state.continuousAbove().first().place.chapter, 2);
    EXPECT_EQ(window->list().pixels(), 0.0);
    EXPECT_LT(window->list().minScrollExtent(), -500.0);
    EXPECT_EQ(window->list().viewport()->grab().toImage(), before);

    // The chapter above has its divider, and the requested chapter one of its own.
    window->list().jumpTo(-60);
    window->pumpFrames(2);
    QStringList dividers;
    for (ContinuousDividerRow *row : built<ContinuousDividerRow>(*window)) {
        dividers.append(row->divider().text());
    }
    EXPECT_TRUE(dividers.contains("")) << "with the drop cap on, chapter dividers inside a book are blank gaps";
}

TEST_F(ContinuousReadingTest, TheNextBookOpensWithItsNameAndTheCreditALicensedTextKeeps)
{
    REQUIRE_GENERATED_TEXT();
    text.text.textOf.insert("nasb", "kjv");
    struct Case
    {
        const char *location;
        bool credit;
    };
    for (const Case &c :
        {Case{"/bible?book=malachi&chapter=4&translation=kjv", false}, Case{"/bible?book=malachi&chapter=4&translation=nasb", true}}) {
        SCOPED_TRACE(c.location);
        auto window = open(QString::fromLatin1(c.location));
        BibleScreenState &state = window->state();
        ASSERT_FALSE(state.continuousBelow().isEmpty());
        const BibleScreenState::ContinuousSegment &matthew = state.continuousBelow().first();
        EXPECT_EQ(matthew.place.book.id, "matthew");
        EXPECT_EQ(matthew.place.chapter, 1);
        ASSERT_TRUE(jumpToKey(*window, matthew.dividerKey, 200));
        window->pumpFrames(2);
        ContinuousDividerRow *divider = nullptr;
        for (ContinuousDividerRow *row : built<ContinuousDividerRow>(*window)) {
            if (row->divider().text() == QLatin1String("MATTHEW")) {
                divider = row;
            }
        }
        ASSERT_NE(divider, nullptr);
        EXPECT_EQ(divider->credit() != nullptr, c.credit);
        if (divider->credit()) {
            EXPECT_TRUE(divider->credit()->text().startsWith("NASB"));
        }
    }
}

TEST_F(ContinuousReadingTest, AnEmptyChapterClosesLoadingForTwoSecondsThenAScrollTriesAgain)
{
    REQUIRE_GENERATED_TEXT();
    text.text.emptyChapters.insert(CountingTextSource::key("john", 4, "kjv"));
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    EXPECT_TRUE(state.continuousBelow().isEmpty());
    EXPECT_FALSE(state.continuousLoadOpen());
    const int john4 = asksOf("john", 4);
    const int john2 = asksOf("john", 2);

    // Scrolls and a wheel at the top within the 2 s load nothing at either end.
    window->list().jumpTo(120);
    wheel(*window, -3);
    window->list().jumpTo(0);
    wheel(*window, -1);
    settleWindow(*window);
    EXPECT_EQ(asksOf("john", 4), john4);
    EXPECT_EQ(asksOf("john", 2), john2);
    EXPECT_TRUE(state.continuousAbove().isEmpty());

    stores.scheduler.advance(2001ms);
    EXPECT_FALSE(state.continuousLoadOpen()) << "only a scroll tick opens loading again";
    text.text.emptyChapters.clear();
    window->list().jumpTo(40);
    settleWindow(*window);
    EXPECT_EQ(asksOf("john", 4), john4 + 1);
    ASSERT_FALSE(state.continuousBelow().isEmpty());
    EXPECT_EQ(state.continuousBelow().first().place.chapter, 4);
}

TEST_F(ContinuousReadingTest, SwitchingTranslationEmptiesTheWindowAndDropsALateLoad)
{
    REQUIRE_GENERATED_TEXT();
    const QString held = CountingTextSource::key("john", 4, "kjv");
    text.text.held.insert(held, Promise<bool>());
    auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(1280, 800), false);
    BibleScreenState &state = window->state();
    ASSERT_TRUE(TestSupport::waitFor([&] { return state.appendingContinuous(); }));
    window->list().jumpTo(1e7);
    EXPECT_EQ(built<ReaderLoadingRow>(*window).size(), 1) << "the loading row stands below the chapter";
    window->list().jumpTo(0);

    router.go("/bible?book=john&chapter=3&translation=web");
    window->settle();
    EXPECT_EQ(state.continuousWindowKeyNow(), "web+null|john|3");
    text.text.held[held].setValue(true);
    ASSERT_TRUE(settleWindow(*window)) << "the window goes quiet after the switch";
    EXPECT_EQ(state.continuousWindowKeyNow(), "web+null|john|3");
    ASSERT_FALSE(state.continuousBelow().isEmpty()) << "and has grown in the new translation";
    const std::optional<QList<BibleVerseData>> web4 = text.json.getChapterVersesSync("john", 4, "web");
    ASSERT_TRUE(web4.has_value());
    for (const BibleScreenState::ContinuousSegment &segment : state.continuousBelow()) {
        if (segment.line == 4) {
            EXPECT_EQ(segment.verses, *web4) << "the KJV chapter that arrived late is dropped";
        }
    }
    EXPECT_LE(std::count_if(state.continuousBelow().begin(), state.continuousBelow().end(),
                  [](const BibleScreenState::ContinuousSegment &segment) { return segment.line == 4; }),
        1);
}

TEST_F(ContinuousReadingTest, TheTopVerseFollowsTheRowsAtTheTopAndHoldsTheRoutesVerseUntilItRests)
{
    REQUIRE_GENERATED_TEXT();
    // Tiles give each verse its own row top.
    stores.reading.setVerseByVerse(true);
    {
        auto window = open("/bible?book=john&chapter=3&translation=kjv");
        BibleScreenState &state = window->state();
        const AnchorKey verse5 = state.verseAnchorKey("john", 3, 5);
        ASSERT_TRUE(jumpToKey(*window, verse5, 0));
        const double top5 = *window->list().anchorOffset(verse5);
        window->list().jumpTo(top5 - 4.0);
        EXPECT_EQ(state.topVerse(), qMakePair(3, 5)) << "a row exactly 4 px below the top counts";
        window->list().jumpTo(top5 - 4.5);
        window->pumpFrames(2);
        EXPECT_EQ(state.topVerse(), qMakePair(3, 4));
        EXPECT_EQ(state.headerReference()->content().topVerse, std::make_pair(3, 4));
        EXPECT_EQ(stores.location.verse(), 4);
    }
    {
        auto window = open("/bible?book=john&chapter=3&verse=30&translation=kjv");
        BibleScreenState &state = window->state();
        EXPECT_EQ(state.topVerse(), qMakePair(3, 30));
        EXPECT_TRUE(state.topVersePinned());
        frames.advanceInFrames(450ms);
        window->pumpFrames(4);
        EXPECT_EQ(state.topVerse(), qMakePair(3, 30));
        const double rest = window->list().pixels();
        window->list().jumpTo(rest + 1.4);
        EXPECT_EQ(state.topVerse(), qMakePair(3, 30));
        EXPECT_TRUE(state.topVersePinned());
        window->list().jumpTo(rest - 200);
        EXPECT_FALSE(state.topVersePinned());
        EXPECT_LT(state.topVerse()->second, 30);
    }
    {
        // Reading Exodus 1 while the window is anchored on Genesis shows chapter 1.
        auto window = open("/bible?book=genesis&chapter=50&translation=kjv");
        BibleScreenState &state = window->state();
        const auto exodus1 = std::find_if(
            state.continuousBelow().begin(), state.continuousBelow().end(), [](const BibleScreenState::ContinuousSegment &segment) {
                return segment.place.book.id == "exodus" && segment.place.chapter == 1;
            });
        ASSERT_NE(exodus1, state.continuousBelow().end());
        EXPECT_EQ(exodus1->line, 51);
        ASSERT_TRUE(jumpToKey(*window, exodus1->dividerKey, -30));
        window->pumpFrames(2);
        EXPECT_EQ(state.continuousDisplayLine(), 51);
        ASSERT_TRUE(state.topVerseShown().has_value());
        EXPECT_EQ(state.topVerseShown()->chapter, 1);
        EXPECT_EQ(state.headerReference()->content().chapter, 1);
        EXPECT_EQ(state.headerReference()->content().bookName, "Exodus");
    }
    {
        // With the header verse off nothing is tracked or remembered.
        stores.reading.setHeaderVerse(false);
        auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
        frames.advanceInFrames(450ms);
        window->pumpFrames(4);
        EXPECT_EQ(window->state().topVerse(), std::nullopt);
        EXPECT_FALSE(window->state().topVersePinned());
        EXPECT_EQ(stores.location.verse(), std::nullopt);
    }
}

TEST_F(ContinuousReadingTest, ProseOpensWithTheDropCapAndInlineNumbers)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=genesis&chapter=1&translation=kjv");
    QList<ProseBlockRow *> rows = built<ProseBlockRow>(*window);
    ASSERT_FALSE(rows.isEmpty());
    const ProseBlockRow &first = *rows.first();
    ASSERT_TRUE(first.content().dropCap);
    const double size = stores.reading.fontSize();
    EXPECT_NEAR(first.numeralRect().height(), size * 1.62 * 2, 0.01) << "two reading lines high";
    // The first word stands 12 px after the numeral.
    const QList<FlowItem> &items = first.flow().items();
    const auto word = std::find_if(items.begin(), items.end(), [](const FlowItem &item) { return item.kind == FlowItem::Kind::token; });
    ASSERT_NE(word, items.end());
    EXPECT_EQ(word->text, "In");
    EXPECT_NEAR(first.flow().itemRect(int(word - items.begin())).left(), first.numeralRect().right() + 12.0, 0.5);
    // Verse 2 on carries its number at 0.7 × the size in the primary colour.
    const auto number = std::find_if(items.begin(), items.end(), [](const FlowItem &item) { return item.text == QLatin1String("2"); });
    ASSERT_NE(number, items.end());
    EXPECT_NEAR(fontPxOf(number->style->font()), size * 0.7, 0.5);
    EXPECT_EQ(number->style->colour(), toQColor(AppColors::primary()));
    EXPECT_EQ(number->style->font().weight(), QFont::Bold);
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "continuous_genesis_1");
}

TEST_F(ContinuousReadingTest, PoetryLinesIndentByLevelWithAPoeticGutter)
{
    REQUIRE_GENERATED_TEXT();
    text.sidecars = true;
    stores.reading.setPoetryLines(true);
    const double unit = 1.4 * stores.reading.fontSize();
    {
        auto window = open("/bible?book=psalms&chapter=23&translation=web");
        // The sidecar is read on a worker; the rows are built again once it is in.
        ASSERT_TRUE(TestSupport::waitFor([&] { return text.paragraphs.isLoaded("web"); }));
        window->settle();
        QList<ProseBlockRow *> rows = built<ProseBlockRow>(*window);
        ASSERT_FALSE(rows.isEmpty());
        const std::optional<VerseLineStarts> &lines = rows.first()->lines();
        ASSERT_TRUE(lines.has_value());
        EXPECT_DOUBLE_EQ(lines->levelIndent, unit);
        EXPECT_DOUBLE_EQ(lines->gutter, unit);
        EXPECT_GT(lines->lineStarts.size(), 1u);
        EXPECT_TRUE(std::any_of(lines->lineStarts.begin(), lines->lineStarts.end(), [](const auto &entry) { return entry.second > 0; }));
        TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "continuous_psalm_23_web_poetry");
    }
    {
        auto window = open("/bible?book=psalms&chapter=23&translation=kjv");
        ASSERT_TRUE(TestSupport::waitFor([&] { return text.paragraphs.isLoaded("kjv"); }));
        window->settle();
        QList<ProseBlockRow *> rows = built<ProseBlockRow>(*window);
        bool linesShown = false;
        ASSERT_FALSE(rows.isEmpty());
        for (ProseBlockRow *row : rows) {
            if (row->content().chapter != 23 || !row->lines()) {
                continue;
            }
            linesShown = true;
            EXPECT_EQ(row->lines()->gutter, 0.0);
            for (const auto &[item, level] : row->lines()->lineStarts) {
                EXPECT_EQ(level, 0) << "item " << item;
            }
        }
        EXPECT_TRUE(linesShown) << "each verse starts a line";
        TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "continuous_psalm_23_kjv_poetry");
    }
}

TEST_F(ContinuousReadingTest, AVerseTheTranslationOmitsReadsItsNoteInMutedItalics)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=acts&chapter=8&translation=web");
    BibleScreenState &state = window->state();
    ASSERT_TRUE(jumpToKey(*window, state.verseAnchorKey("acts", 8, 37), 100));
    window->pumpFrames(2);
    const FlowItem *found = nullptr;
    for (ProseBlockRow *row : built<ProseBlockRow>(*window)) {
        for (const FlowItem &item : row->flow().items()) {
            if (item.text == QLatin1String("TR")) {
                found = &item;
            }
        }
        if (found) {
            EXPECT_TRUE(found->style->font().italic());
            EXPECT_EQ(found->style->colour(), toQColor(AppColors::textMuted()));
            break;
        }
    }
    ASSERT_NE(found, nullptr);
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "continuous_acts_8_37_web");
}

TEST_F(ContinuousReadingTest, GrabsOfContinuousReadingInDarkAndAtTwiceTheScale)
{
    REQUIRE_GENERATED_TEXT();
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    {
        auto window = open("/bible?book=john&chapter=3&translation=kjv");
        ASSERT_TRUE(jumpToKey(*window, window->state().continuousBelow().first().dividerKey, 300));
        window->pumpFrames(2);
        TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "continuous_john_3_into_4_dark");
    }
    AppColors::resetToInitial();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    const QImage one = TestSupport::renderWidget(&window->navigator, 1.0);
    const QImage two = TestSupport::renderWidget(&window->navigator, 2.0);
    EXPECT_LT(TestSupport::scaleDifference(one, two), 12.0);
    TestSupport::saveGrab(two, "continuous_john_3_x2");
}

TEST_F(ContinuousReadingTest, AJumpPutsItsVerseAtTheTopAtFullWidthEveryTime)
{
    REQUIRE_GENERATED_TEXT();
    // The paragraphs arrive after the first rows are built and change the heights above
    // the verse; an open concordance trail (a verse chosen from a word's verse list) asks
    // for room beside the column.
    text.sidecars = true;
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    ASSERT_TRUE(TestSupport::waitFor([&] { return text.paragraphs.isLoaded("kjv"); }));
    BibleScreenState &state = window->state();
    const int fullWidth = state.readingColumn()->width();
    stores.trail.start(ConcordanceTrail{QStringLiteral("love")}, {ConcordanceTrailVerse{"john", "John", 3, 16, {}}});
    struct Case
    {
        const char *book;
        int chapter;
        int verse;
    };
    const Case cases[] = {
        {"matthew", 5, 43},
        {"matthew", 6, 8},
        {"matthew", 5, 43}, // the same place again
        {"psalms", 119, 105},
        {"john", 3, 16},
        {"genesis", 1, 27},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2:%3").arg(c.book).arg(c.chapter).arg(c.verse).toStdString());
        router.go(QStringLiteral("/bible?book=%1&chapter=%2&verse=%3&translation=kjv&flash=1").arg(c.book).arg(c.chapter).arg(c.verse));
        window->settle();
        settleWindow(*window);
        frames.advanceInFrames(450ms);
        window->pumpFrames(8);
        settleWindow(*window);
        window->pumpFrames(4);
        const AnchorKey key = state.verseAnchorKey(c.book, c.chapter, c.verse);
        ASSERT_TRUE(key.isMounted());
        const std::optional<double> top = window->list().anchorOffset(key);
        ASSERT_TRUE(top.has_value());
        EXPECT_NEAR(*top - window->list().pixels(), 0.0, 1.0) << "the verse's line stands at the top";
        EXPECT_EQ(state.topVerse(), qMakePair(c.chapter, c.verse));
        EXPECT_EQ(state.headerReference()->content().topVerse, std::make_pair(c.chapter, c.verse));
        ASSERT_NE(state.trailPanel(), nullptr) << "the trail docks beside the column";
        EXPECT_FALSE(state.trailPanel()->isHidden());
        EXPECT_EQ(state.readingColumn()->width(), fullWidth - ConcordanceTrailPanel::kWidth);
    }
}

// A verse past the chapter's end lands on its last verse and one of 0 or less on its first,
// in the chapter asked for, which is the place kept; a number too large for a verse is no
// verse at all.
TEST_F(ContinuousReadingTest, AVerseOutsideItsChapterLandsInsideItAndTheChapterIsKept)
{
    REQUIRE_GENERATED_TEXT();
    struct Case
    {
        const char *verse;
        std::optional<int> lands;
    };
    const Case cases[] = {{"1000", 36}, {"16", 16}, {"37", 36}, {"0", 1}, {"-5", 1}, {"99999999999", std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verse);
        auto window = open(QStringLiteral("/bible?book=genesis&chapter=1&translation=kjv"));
        BibleScreenState &state = window->state();
        router.go(QStringLiteral("/bible?book=john&chapter=3&verse=%1&translation=kjv").arg(QString::fromLatin1(c.verse)));
        window->settle();
        settleWindow(*window);
        frames.advanceInFrames(450ms);
        window->pumpFrames(8);
        settleWindow(*window);
        window->pumpFrames(4);
        EXPECT_EQ(state.headerReference()->content().bookName, "John");
        EXPECT_EQ(state.headerReference()->content().chapter, 3);
        EXPECT_EQ(stores.location.bookId(), std::optional<QString>(QStringLiteral("john")));
        EXPECT_EQ(stores.location.chapter(), 3);
        if (c.lands) {
            EXPECT_EQ(state.topVerse(), qMakePair(3, *c.lands));
            EXPECT_EQ(state.headerReference()->content().topVerse, std::make_pair(3, *c.lands));
            const AnchorKey key = state.verseAnchorKey("john", 3, *c.lands);
            ASSERT_TRUE(key.isMounted());
            ASSERT_TRUE(window->list().anchorOffset(key).has_value());
        } else {
            EXPECT_EQ(state.topVerse(), qMakePair(3, 1));
        }
    }
}

TEST_F(ContinuousReadingTest, TheReadingSpotComesBackAtTheSameVerseAfterARestart)
{
    REQUIRE_GENERATED_TEXT();
    // The paragraphs come in after the first rows are built, as at a start: rows above the
    // spot change height once they are in.
    text.sidecars = true;
    AppLifecycle lifecycle;
    installLifecycleFlush(lifecycle, stores.location);
    const int notches[] = {4, 7, 10};
    for (int scroll : notches) {
        SCOPED_TRACE(scroll);
        TextServices first;
        first.sidecars = true;
        double left = 0;
        std::optional<QPair<int, int>> verse;
        {
            router.go("/bible?book=john&chapter=3&translation=kjv");
            auto window = std::make_unique<ReaderWindow>(first, stores, router, frames);
            ASSERT_TRUE(TestSupport::waitFor([&] { return first.paragraphs.isLoaded("kjv"); }));
            window->settle();
            settleWindow(*window);
            wheel(*window, scroll);
            frames.advanceInFrames(300ms);
            stores.scheduler.advance(200ms);
            window->pumpFrames(4);
            left = window->list().pixels();
            verse = window->state().topVerse();
            ASSERT_TRUE(verse.has_value());
            ASSERT_EQ(verse->first, 3) << "still in the chapter the offset is kept for";
            lifecycle.setState(AppLifecycleState::inactive);
            lifecycle.setState(AppLifecycleState::resumed);
        }
        // A new run reads the text and its paragraphs anew.
        TextServices second;
        second.sidecars = true;
        BibleLocationStore restarted({&stores.prefs, &stores.clock, &stores.progress});
        restarted.initialize();
        router.go("/bible");
        auto window = std::make_unique<ReaderWindow>(
            second, stores, router, frames, QSize(1280, 800), [&restarted](BibleScreenDeps &deps) { deps.location = &restarted; });
        window->settle();
        ASSERT_TRUE(TestSupport::waitFor([&] { return second.paragraphs.isLoaded("kjv"); }));
        window->settle();
        settleWindow(*window);
        window->pumpFrames(8);
        EXPECT_EQ(window->state().topVerse(), verse);
        const double at = window->list().pixels();
        EXPECT_NEAR(at, left, 1.6 * stores.reading.fontSize());
        // The top line stands whole below the header (asked half a pixel below the top, so that
        // a line whose top is the offset to the rounding of the row sums is the one found).
        if (const std::optional<double> line = window->list().lineTopAt(at + 0.5)) {
            EXPECT_NEAR(*line, at, 0.5);
        }
    }
}

TEST_F(ContinuousReadingTest, ComingBackToTheReaderOpensTheVerseReadLastInTheNextChapter)
{
    REQUIRE_GENERATED_TEXT();
    struct Case
    {
        int chapter;
        int verse;
    };
    // Read on from John 3 into the chapters below it, then away to another tab and back:
    // the tab opens the chapter read last, at the verse that was at the top.
    for (const Case c : {Case{4, 5}, Case{4, 27}, Case{4, 40}}) {
        SCOPED_TRACE(QStringLiteral("John %1:%2").arg(c.chapter).arg(c.verse).toStdString());
        int read = 0;
        {
            auto window = open("/bible?book=john&chapter=3&translation=kjv");
            ASSERT_TRUE(jumpToKey(*window, window->state().verseAnchorKey("john", c.chapter, c.verse)));
            frames.advanceInFrames(300ms);
            stores.scheduler.advance(200ms);
            window->pumpFrames(4);
            // The header's verse: the first of those that start on the top line.
            const std::optional<QPair<int, int>> top = window->state().topVerse();
            ASSERT_TRUE(top.has_value());
            ASSERT_EQ(top->first, c.chapter);
            ASSERT_LE(c.verse - top->second, 1);
            read = top->second;
            ASSERT_EQ(stores.location.chapter(), c.chapter);
        }
        auto window = open(QStringLiteral("/bible?book=john&chapter=%1&translation=kjv").arg(c.chapter));
        window->pumpFrames(8);
        // The chapter opens on its own, its opening laid out anew: the verse stands at the
        // top within a line.
        const AnchorKey key = window->state().verseAnchorKey("john", c.chapter, read);
        ASSERT_TRUE(key.isMounted());
        EXPECT_NEAR(*window->list().anchorOffset(key) - window->list().pixels(), 0.0, 1.0);
    }
}
