// The second translation beneath each verse: its label in the gutter or inline, "…" until
// its chapter arrives, the wording for verses it lacks, and a chapter that failed to load
// kept waiting rather than asked again on every build.

#include "reader_screen_fixture.h"

#include "features/bible/presentation/widgets/reading_surface/parallel_verse_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/word_study/word_study_service.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

class ParallelRowsTest : public ::testing::Test
{
protected:
    // Motion is off, since these tests look at settled content and have no easing to step through.
    ParallelRowsTest()
        : motion(false)
    {
        TestSupport::loadReadingFonts();
        // Prose by choice: the second text must force tiles.
        stores.reading.setVerseByVerse(false);
        // The first id is the main text and the second the one beneath it. The pair is set apart
        // from the switch, so a test can turn the second line off and leave the pair as it is.
        stores.translations.setPair(QStringLiteral("kjv"), QStringLiteral("web"));
        stores.translations.setParallel(true);
    }

    std::unique_ptr<ReaderWindow> open(const QString &location)
    {
        // Navigation comes first so that the window builds the right chapter at once. Any store or
        // source setting a test needs for that first build must be made before this call.
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames);
        window->settle();
        return window;
    }

    // Returns nullptr when the verse has no built tile, which is also the case when the chapter is
    // laid out as prose. A non-null result therefore shows that the chapter is in tiles.
    static VerseTileRow *tile(ReaderWindow &window, int verse)
    {
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *row = dynamic_cast<VerseTileRow *>(slot.row); row && row->verse() == verse) {
                return row;
            }
        }
        return nullptr;
    }

    // Gives nullopt both for a verse without a tile and for a tile without a second line. A test
    // that means the latter checks the tile separately.
    static std::optional<ParallelVerseContent> parallelOf(ReaderWindow &window, int verse)
    {
        VerseTileRow *row = tile(window, verse);
        if (!row || !row->content().parallel) {
            return std::nullopt;
        }
        return row->content().parallel->content();
    }

    // Until the second text of `verse` is no longer "…".
    static bool waitForSecondText(ReaderWindow &window, int verse)
    {
        // Anything but "…" ends the wait, including the wording for a verse the edition lacks, so
        // callers still compare the text. Frames are pumped in each try because the arriving
        // chapter shows only after a rebuild.
        return TestSupport::waitFor([&] {
            ReaderWindow::pumpFrames(1);
            const std::optional<ParallelVerseContent> content = parallelOf(window, verse);
            return content && content->text != QStringLiteral("…");
        });
    }

    int asksFor(const QString &bookId, int chapter, const QString &translationId) const
    {
        // Counts recorded asks whether or not they succeeded: a chapter that failed and was then
        // asked again counts 2.
        return int(std::count(text.text.asks.begin(), text.text.asks.end(), ChapterAsk{bookId, chapter, translationId}));
    }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

} // namespace

TEST_F(ParallelRowsTest, EachVerseShowsTheSecondTextWithItsLabelInTheGutterOrInline)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    ASSERT_TRUE(tile(*window, 3)) << "the second text puts the chapter in tiles";
    ASSERT_TRUE(waitForSecondText(*window, 3));
    const std::optional<QList<BibleVerseData>> web = text.json.getChapterVersesSync("john", 3, "web");
    // The list is counted from 0, so verse 3 is at(2).
    ASSERT_TRUE(web && web->size() > 3);
    std::optional<ParallelVerseContent> three = parallelOf(*window, 3);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->label, QStringLiteral("WEB"));
    EXPECT_FALSE(three->placeholder);
    // The expected text goes through the same cleaning as the display, because the raw verse may
    // carry markup that the row does not show.
    EXPECT_EQ(three->text, WordStudyService::cleanDisplayText(web->at(2).text).trimmed());
    EXPECT_TRUE(three->accessibleText.endsWith(QStringLiteral(": ") + three->text));
    // A screen reader finds the second line as a node of its own, right after its verse.
    {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&window->list());
        ASSERT_TRUE(list);
        int verseAt = -1;
        int parallelAt = -1;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *node = list->child(i);
            const QString name = node ? node->text(QAccessible::Name) : QString();
            // The space after the number matters: without it verses 30 to 36 would match as well.
            if (name.startsWith(QStringLiteral("3 "))) {
                verseAt = i;
            }
            if (name == three->accessibleText) {
                parallelAt = i;
                EXPECT_EQ(node->role(), QAccessible::StaticText);
                EXPECT_EQ(node->parent(), list);
                EXPECT_FALSE(node->rect().isEmpty());
            }
        }
        EXPECT_GE(verseAt, 0);
        // Being the very next child is what makes a screen reader speak the second text straight
        // after its verse.
        EXPECT_EQ(parallelAt, verseAt + 1);
    }
    // A gutter wider than 0 means that the label has a column of its own; further down, 0 means
    // that it runs inline before the text.
    EXPECT_GT(tile(*window, 3)->content().parallel->gutter(), 0.0);
    // A picture to look at: build/tests/reader-shots/parallel-john3.png.
    QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/reader-shots"));
    window->navigator.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/reader-shots/parallel-john3.png"));
    EXPECT_LE(asksFor("john", 3, "web"), 1) << "asked once at most";

    // Verse numbers off: the label leads the text.
    stores.reading.setVerseNumbers(false);
    window->settle();
    ReaderWindow::pumpFrames(4);
    ASSERT_TRUE(tile(*window, 3));
    EXPECT_EQ(tile(*window, 3)->content().parallel->gutter(), 0.0);
    // Only the place of the label changes with the verse numbers; the text itself must stay the
    // same.
    EXPECT_EQ(parallelOf(*window, 3)->text, three->text);

    // The parallel switch off: no second line, no second load.
    stores.translations.setParallel(false);
    window->settle();
    ReaderWindow::pumpFrames(4);
    EXPECT_FALSE(parallelOf(*window, 3));
}

TEST_F(ParallelRowsTest, AChapterTheSecondTextLacksSaysSoAndAFailedOneWaitsForTheNetwork)
{
    REQUIRE_GENERATED_TEXT();
    // The two sets stand for different outcomes. An empty chapter is an answer, so its verses get
    // the wording for absent ones; a failure is no answer, so its verses stay at "…".
    text.text.emptyChapters.insert(CountingTextSource::key("john", 3, "web"));
    text.text.failingChapters.insert(CountingTextSource::key("john", 4, "web"));
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    ASSERT_TRUE(waitForSecondText(*window, 2));
    EXPECT_EQ(parallelOf(*window, 2)->text, QStringLiteral("Not included in this edition."));
    EXPECT_TRUE(parallelOf(*window, 2)->placeholder);

    router.go("/bible?book=john&chapter=4&translation=kjv");
    window->settle();
    // Waits for the ask itself, as there is no change on screen to wait for. The frames pumped
    // next give the failure time to arrive and a wrong second ask time to show.
    ASSERT_TRUE(TestSupport::waitFor([&] { return asksFor("john", 4, "web") == 1; }));
    ReaderWindow::pumpFrames(8);
    ASSERT_TRUE(parallelOf(*window, 2));
    EXPECT_EQ(parallelOf(*window, 2)->text, QStringLiteral("…")) << "a failure is not an absent verse";
    // Rebuilds do not ask again.
    stores.reading.setFontSize(stores.reading.fontSize() + 1);
    // The larger font makes the list build its rows again, which is the moment a forgotten failure
    // would lead to another ask.
    window->settle();
    ReaderWindow::pumpFrames(8);
    EXPECT_EQ(asksFor("john", 4, "web"), 1);

    // Back online: the chapter is asked once more and its text shows.
    text.text.failingChapters.clear();
    // Going to none first makes the step to wifi a real return of the connection, which is what
    // sets off the retry.
    stores.network->setKinds(QList<ConnectionKind>{ConnectionKind::none});
    stores.network->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    ASSERT_TRUE(waitForSecondText(*window, 2));
    // One ask that failed plus one retry.
    EXPECT_EQ(asksFor("john", 4, "web"), 2);
    EXPECT_FALSE(parallelOf(*window, 2)->placeholder);
}

// A second text whose book list has no such book (the Hebrew Old Testament under John):
// nothing of it is asked for, no verse has a row of it, and the chapter says so once.
TEST_F(ParallelRowsTest, ABookTheSecondTextLacksIsNeverAskedForAndTheChapterSaysSoOnce)
{
    REQUIRE_GENERATED_TEXT();
    // The source lacks the book altogether, unlike an empty chapter, where the book is known and
    // the chapter is asked for. It has to be set before the window opens, as the first build
    // already decides whether to ask.
    text.text.withoutBooks.insert(QStringLiteral("wlc"));
    stores.translations.setPair(QStringLiteral("kjv"), QStringLiteral("wlc"));
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    // No "…" appears that could be waited on, so a fixed number of frames is run to give a wrong
    // ask or row the chance to appear.
    ReaderWindow::pumpFrames(8);
    ASSERT_TRUE(tile(*window, 1));
    EXPECT_EQ(tile(*window, 1)->content().leadNotice, QStringLiteral("WLC has no New Testament; showing the KJV alone."));
    for (int verse = 1; verse <= 5; ++verse) {
        SCOPED_TRACE(verse);
        ASSERT_TRUE(tile(*window, verse));
        EXPECT_FALSE(tile(*window, verse)->content().parallel);
        // The notice hangs on the tile of verse 1, so the loop demands it there and its absence on
        // verses 2 to 5.
        EXPECT_EQ(tile(*window, verse)->content().leadNotice.has_value(), verse == 1);
    }
    EXPECT_EQ(asksFor("john", 3, "wlc"), 0);
    // A second chapter of the same book shows that the answer holds for the book and is not found
    // out anew by asking for each chapter.
    router.go("/bible?book=john&chapter=4&translation=kjv");
    window->settle();
    EXPECT_EQ(asksFor("john", 4, "wlc"), 0);
}

TEST_F(ParallelRowsTest, TheSecondTextKeepsItsQuotedSpeechAndSmallCapitals)
{
    REQUIRE_GENERATED_TEXT();
    // Words 3 and 4 of WEB John 3:3 are quoted; word 0 of verse 5 has a small-caps run.
    BibleQuotationService::instance().setOnlineChapter(QStringLiteral("john"), 3, {{3, {{3, 5}}}}, QStringLiteral("web"));
    // Reads as verse 5, word 0, run {1, 3}. The quotation entry above gives verse 3 the words from
    // 3 up to but not including 5. Both are set before the window opens, so the rows have them
    // when the second text arrives.
    BibleSmallCapsService::instance().setOnlineChapter(QStringLiteral("john"), 3, {{5, {{0, 1, 3}}}}, QStringLiteral("web"));
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    ASSERT_TRUE(waitForSecondText(*window, 3));
    ASSERT_TRUE(waitForSecondText(*window, 5));

    const std::optional<ParallelVerseContent> three = parallelOf(*window, 3);
    ASSERT_TRUE(three && three->typography);
    // The pieces put back together must equal the row's text, which shows that splitting at the
    // quotation drops or doubles no character, spaces included.
    QString joined;
    QString quoted;
    for (const VerseTypographyPiece &piece : *three->typography) {
        joined += piece.text;
        if (piece.quoted) {
            quoted += piece.text;
        }
    }
    EXPECT_EQ(joined, three->text);
    const QStringList words = three->text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Makes sure that words[4] exists and that a further word follows the quoted run, so the
    // quotation ends inside the verse.
    ASSERT_GT(words.size(), 5);
    // Word 4 is the last one in the range 3 to 5 and word 0 lies before it, so a range shifted or
    // stretched to the whole verse is caught.
    EXPECT_TRUE(quoted.contains(words[4])) << quoted.toStdString();
    EXPECT_FALSE(quoted.contains(words[0])) << quoted.toStdString();

    const std::optional<ParallelVerseContent> five = parallelOf(*window, 5);
    ASSERT_TRUE(five && five->typography);
    const auto capped = std::find_if(
        five->typography->begin(), five->typography->end(), [](const VerseTypographyPiece &p) { return !p.smallCaps.isEmpty(); });
    ASSERT_NE(capped, five->typography->end());
    // Word 0 opens the verse, so the run keeps its own numbers in the piece with no offset added.
    EXPECT_EQ(capped->smallCaps, QList<SmallCapsRange>({{1, 3}}));
    // A verse with neither keeps its plain text.
    ASSERT_TRUE(parallelOf(*window, 4));
    EXPECT_FALSE(parallelOf(*window, 4)->typography);

    // Both services are single instances that outlive the test. Empty entries take the made-up
    // ranges away again, so that other tests showing WEB John 3 do not meet them.
    BibleQuotationService::instance().setOnlineChapter(QStringLiteral("john"), 3, {}, QStringLiteral("web"));
    BibleSmallCapsService::instance().setOnlineChapter(QStringLiteral("john"), 3, {}, QStringLiteral("web"));
}
