// Occurrences, per-book counts, Strong's aggregates and rendering statistics over a
// three-book fixture source (an Old Testament, an apocryphal and a New Testament book).

#include "word_study_fixture.h"

#include "async_test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The fixture constructor adds nothing at this path. A test that needs aggregates adds them
// itself; the others have to count from the verses.
const QString kAggregates = QStringLiteral("assets/word_study/strong_index_kjv.json");
const QString kGenesis = QStringLiteral("assets/bible/sources/kjv/02-GENeng.usfm");
const QString kOccurrencesJohn = QStringLiteral("assets/bible/sources/kjv/73-JHNeng.usfm");
// Sorted after John on purpose: canon order is not path order.
const QString kTobit = QStringLiteral("assets/bible/sources/kjv/90-TOBeng.usfm");

// `verses` verses of chapter 1, each with the word "Word" (G3056) and, every tenth, "love".
QString book(int verses, const char *loveSurface)
{
    // The surfaces "Word," and "word" share one number, so a verse holds two hits for G3056 but
    // counts as one occurrence. With 80 verses, "love" falls on 10, 20 and so on up to 80, eight
    // times.
    QString usfm = QStringLiteral("\\id X\n\\c 1\n");
    for (int v = 1; v <= verses; ++v) {
        usfm += QStringLiteral("\\v %1 \\w The|x-src=\"kjv\"\\w* \\w Word,|strong=\"G3056\"\\w* \\w word|strong=\"G3056\"\\w*").arg(v);
        if (v % 10 == 0) {
            // The footnote sits between the word and the full stop, so the display text ends in
            // "Love ." with a space.
            usfm += QStringLiteral(" \\w %1|strong=\"G0025\"\\w*\\f + \\ft note\\f*.").arg(QString::fromUtf8(loveSurface));
        }
        usfm += QLatin1Char('\n');
    }
    return usfm;
}

// The stream is taken by value, so the coroutine holds it while it is suspended. Cancelling comes
// straight after the first value, before a second is asked for.
Task<QHash<QString, int>> firstValueThenCancel(ValueStream<QHash<QString, int>> stream)
{
    const std::optional<QHash<QString, int>> first = co_await stream.next();
    stream.cancel();
    // A stream that ends without a value gives an empty hash, so the caller's comparison fails
    // instead of reading an empty optional.
    co_return first.value_or(QHash<QString, int>());
}

// Gives texts such as "tobit 1:10", which keep the order of the list, so a comparison checks order
// as well as content.
QStringList places(const QList<WordStudyOccurrence> &occurrences)
{
    QStringList out;
    for (const WordStudyOccurrence &o : occurrences) {
        out.append(QStringLiteral("%1 %2:%3").arg(o.bookId).arg(o.chapter).arg(o.verse));
    }
    return out;
}

// The other fields keep their defaults, since the rendering statistics are tested on the
// renderings alone.
WordStudyOccurrence withRenderings(const QStringList &renderings)
{
    WordStudyOccurrence occurrence;
    occurrence.renderings = renderings;
    return occurrence;
}

class WordOccurrencesTest : public ::testing::Test
{
protected:
    WordOccurrencesTest()
    {
        // The expected order is Genesis, Tobit, John. Neither the order of this list nor its order
        // numbers (1, 43, 67) would give that, so the tests notice if either is used.
        world.addIndex(QStringLiteral("kjv"), {{"genesis", "Genesis", "OT", 1}, {"john", "John", "NT", 43}, {"tobit", "Tobit", "AP", 67}});
        // The surfaces "Love", "love" and "love," differ by case and comma, yet must end up as a
        // single rendering in the statistics.
        world.addListedFile(kGenesis, book(80, "Love"));
        world.addListedFile(kTobit, book(40, "love"));
        world.addListedFile(kOccurrencesJohn, book(80, "love,"));
        // Listed, but not a book of the translation's index: never searched.
        world.addListedFile(QStringLiteral("assets/bible/sources/kjv/67-REVeng.usfm"), book(5, "love"));
    }

    // Stands in for the result of a lookup, so the occurrence steps can be tested without one. The
    // word form is filled in as well, but the number is what the search goes by.
    WordStudyResult byStrong(const QString &number) const
    {
        WordStudyResult result;
        result.word = QStringLiteral("word");
        result.normalizedWord = QStringLiteral("word");
        result.strongNumber = number;
        result.hasStrongNumber = true;
        result.languageLabel = QStringLiteral("Greek");
        result.sourceId = QStringLiteral("kjv");
        return result;
    }

    // Leaves the number unset, which makes the search go by word form. A word such as "—"
    // normalises to nothing and leaves nothing to search for.
    WordStudyResult byWord(const QString &word) const
    {
        WordStudyResult result;
        result.word = word;
        result.normalizedWord = WordStudyService::normalizeWord(word);
        result.languageLabel = QStringLiteral("Literal");
        result.sourceId = QStringLiteral("kjv");
        return result;
    }

    WordStudyWorld world;
};

} // namespace

TEST_F(WordOccurrencesTest, OccurrencesComeInCanonOrderWithTheirRenderings)
{
    // Every tenth verse has the number: 8 in Genesis, 4 in Tobit and 8 in John, 20 in all.
    const WordStudyResult full = runTask(world.service.ensureFullOccurrences(byStrong(QStringLiteral("G0025"))));
    EXPECT_EQ(places(full.occurrences),
        QStringList({"genesis 1:10", "genesis 1:20", "genesis 1:30", "genesis 1:40", "genesis 1:50", "genesis 1:60", "genesis 1:70",
            "genesis 1:80", "tobit 1:10", "tobit 1:20", "tobit 1:30", "tobit 1:40", "john 1:10", "john 1:20", "john 1:30", "john 1:40",
            "john 1:50", "john 1:60", "john 1:70", "john 1:80"}));
    const WordStudyOccurrence &first = full.occurrences.first();
    EXPECT_EQ(first.bookName, "Genesis");
    EXPECT_EQ(first.testament, "OT");
    EXPECT_EQ(first.text, "The Word, word Love .");
    // An occurrence keeps the case of its surface, while the statistics below lower it: 8 times
    // "Love" and 12 times "love" become 20.
    EXPECT_EQ(first.renderings, QStringList({"Love"}));
    EXPECT_EQ(full.occurrences.last().renderings, QStringList({"love"}));
    EXPECT_EQ(full.totalOccurrences, 20);
    EXPECT_EQ(full.renderings, (QList<WordRenderingStat>{{"love", 20}}));
    // The counts of a result are kept; the book counts stay unset.
    EXPECT_EQ(full.testamentCounts, WordStudyResult::defaultTestamentCounts());
    EXPECT_FALSE(full.bookCounts.has_value());

    // Words of one form, several surfaces in a verse: each verse once.
    const WordStudyResult word = runTask(world.service.ensureFullOccurrences(byStrong(QStringLiteral("G3056"))));
    // 80 + 40 + 80 verses; counting tagged words instead would give 400.
    EXPECT_EQ(word.occurrences.size(), 200);
    // Surfaces that differ by case are kept apart here, but the comma of "Word," is gone.
    EXPECT_EQ(word.occurrences.first().renderings, QStringList({"Word", "word"}));
    // By word form, without a number: the same verses.
    const WordStudyResult literal = runTask(world.service.ensureFullOccurrences(byWord(QStringLiteral("Word"))));
    EXPECT_EQ(places(literal.occurrences), places(word.occurrences));

    // Nothing found, or nothing to search for: the result unchanged.
    EXPECT_EQ(runTask(world.service.ensureFullOccurrences(byStrong(QStringLiteral("G9999")))), byStrong(QStringLiteral("G9999")));
    EXPECT_EQ(runTask(world.service.ensureFullOccurrences(byWord(QStringLiteral("—")))), byWord(QStringLiteral("—")));

    // The rendering is compared without regard to case. Verses come back as book, chapter and
    // verse joined by colons.
    const QSet<QString> verses = runTask(world.service.versesForRendering(QStringLiteral("LOVE"), QStringLiteral("G0025"), "kjv"));
    EXPECT_EQ(verses.size(), 20);
    EXPECT_TRUE(verses.contains(QStringLiteral("tobit:1:30")));
}

TEST_F(WordOccurrencesTest, FirstOccurrencesReadOnlyTheBooksTheyNeed)
{
    // Genesis alone has 80 matching verses, enough for 50, so the later books need not be opened.
    const QList<WordStudyOccurrence> first = runTask(world.service.loadFirstOccurrences(byStrong(QStringLiteral("G3056")), 50));
    EXPECT_EQ(first.size(), 50);
    EXPECT_EQ(places(first).first(), "genesis 1:1");
    EXPECT_EQ(places(first).last(), "genesis 1:50");
    // These counts have to be checked before the next call, which goes on into Tobit: 80 verses
    // from Genesis and 10 more make 90.
    EXPECT_EQ(world.assets.readCount(kOccurrencesJohn), 0);
    EXPECT_EQ(world.assets.readCount(kTobit), 0);
    EXPECT_EQ(places(runTask(world.service.loadFirstOccurrences(byStrong(QStringLiteral("G3056")), 90))).last(), "tobit 1:10");
    EXPECT_EQ(runTask(world.service.loadFirstOccurrences(byStrong(QStringLiteral("G3056")), 0)).size(), 0);
    // A number that is set but null finds nothing; the search does not fall back to the word form,
    // which occurs in each verse.
    EXPECT_EQ(runTask(world.service.loadFirstOccurrences(byStrong(QString()), 5)).size(), 0);

    // Once the full list is cached, its head answers.
    const WordStudyResult full = runTask(world.service.ensureFullOccurrences(byStrong(QStringLiteral("G3056"))));
    const QList<WordStudyOccurrence> head = runTask(world.service.loadFirstOccurrences(byStrong(QStringLiteral("G3056")), 50));
    EXPECT_EQ(head, full.occurrences.mid(0, 50));
    // Equal data pointers show that the head shares its strings with the cached list and was not
    // built again from the files.
    EXPECT_EQ(head.first().text.constData(), full.occurrences.first().text.constData());
}

TEST_F(WordOccurrencesTest, CountsPerBookGrowBookByBookUntilTheIndexIsBuilt)
{
    // Must run before the full occurrences are asked for below, since those build the index that
    // ends the book-by-book answers.
    const QList<QHash<QString, int>> growing
        = runTask(TestSupport::collectStream(world.service.streamOccurrenceCountsByBook(byStrong(QStringLiteral("G0025")))));
    ASSERT_EQ(growing.size(), 3);
    // Each value is the running total so far, not the count of the latest book alone.
    EXPECT_EQ(growing[0], (QHash<QString, int>{{"genesis", 8}}));
    EXPECT_EQ(growing[1], (QHash<QString, int>{{"genesis", 8}, {"tobit", 4}}));
    EXPECT_EQ(growing[2], (QHash<QString, int>{{"genesis", 8}, {"tobit", 4}, {"john", 8}}));
    // When nothing is found the stream ends without a value, not with an empty hash. A result
    // without a number does the same.
    EXPECT_TRUE(
        runTask(TestSupport::collectStream(world.service.streamOccurrenceCountsByBook(byStrong(QStringLiteral("G9999"))))).isEmpty());
    EXPECT_TRUE(runTask(TestSupport::collectStream(world.service.streamOccurrenceCountsByBook(byWord(QStringLiteral("love"))))).isEmpty());

    // With the Strong's index built: one value.
    runTask(world.service.ensureFullOccurrences(byStrong(QStringLiteral("G0025"))));
    const QList<QHash<QString, int>> once
        = runTask(TestSupport::collectStream(world.service.streamOccurrenceCountsByBook(byStrong(QStringLiteral("G0025")))));
    ASSERT_EQ(once.size(), 1);
    EXPECT_EQ(once[0], growing[2]);

    // A listener that cancels stops the reading before the next book.
    WordStudyWorld fresh;
    fresh.addIndex(QStringLiteral("kjv"), {{"genesis", "Genesis", "OT", 1}, {"john", "John", "NT", 43}});
    fresh.addListedFile(kGenesis, book(20, "love"));
    fresh.addListedFile(kOccurrencesJohn, book(20, "love"));
    EXPECT_EQ(runTask(firstValueThenCancel(fresh.service.streamOccurrenceCountsByBook(byStrong(QStringLiteral("G0025"))))),
        (QHash<QString, int>{{"genesis", 2}}));
    // Gives a read that was wrongly started time to show up; checked at once, a zero count could
    // just mean that it had not run yet.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(fresh.assets.readCount(kOccurrencesJohn), 0);
}

TEST_F(WordOccurrencesTest, TheFullStepUsesTheAggregatesWithoutReadingAVerse)
{
    // The figures differ from what the fixture's verses would give, 61 against 20, so the checks
    // show which of the two was used.
    world.addFile(kAggregates,
        toJsonBytes(Json{{"strongs",
            {{"G0025",
                 {{"t", 260}, {"v", 61}, {"o", 0}, {"n", 61},
                     {"r", Json::array({Json::array({"love", 40}), Json::array({"loved", 20.7})})}}},
                {"G3056", {{"t", 5.9}, {"o", 1}}}}}}));
    // John 1:10 has "love" and not "loved", so the number is found by the stem rule.
    const WordLookup lookup = world.service.lookupWord("john", 1, "loved", 0, "kjv", 10);
    const WordStudyResult fast = TestSupport::awaitResult(lookup.fast);
    EXPECT_EQ(fast.strongNumber, "G0025");
    const WordStudyResult full = TestSupport::awaitResult(lookup.full);
    EXPECT_EQ(full.totalOccurrences, 61);
    EXPECT_EQ(full.renderings, (QList<WordRenderingStat>{{"love", 40}, {"loved", 20}}));
    EXPECT_EQ(full.testamentCounts, (QMap<QString, int>{{"OT", 0}, {"NT", 61}}));
    // The aggregates give totals without places, so the list stays empty until it is asked for.
    EXPECT_TRUE(full.occurrences.isEmpty());
    EXPECT_EQ(full.alignment, fast.alignment);
    // Only the verse's own book was read.
    EXPECT_EQ(world.assets.readCount(kGenesis), 0);
    // This total is 260, the "t" figure, while the result above takes its 61 from "v".
    EXPECT_EQ(runTask(world.service.renderingTotalForStrong(QStringLiteral("G0025"), "KJV")), 260);
    EXPECT_EQ(runTask(world.service.renderingsForStrong(QStringLiteral("G0025"), "kjv")), full.renderings);
    // Without "v" the total is "t", fractions cut off; a number without aggregates has none.
    EXPECT_EQ(runTask(world.service.enrichWithOccurrences(byStrong(QStringLiteral("G3056")))).totalOccurrences, 5);
    EXPECT_EQ(runTask(world.service.renderingTotalForStrong(QStringLiteral("G9999"), "kjv")), 0);
    // There is no aggregates file for "web", which gives an empty list and not an error.
    EXPECT_TRUE(runTask(world.service.renderingsForStrong(QStringLiteral("G0025"), "web")).isEmpty());
    // The calls above share one read of the file.
    EXPECT_EQ(world.assets.readCount(kAggregates), 1);

    // Filling the occurrences afterwards keeps what the aggregates said.
    const WordStudyResult filled = runTask(world.service.ensureFullOccurrences(full));
    // The list is filled with the 20 verses found in the texts, while the total stays at 61.
    EXPECT_EQ(filled.occurrences.size(), 20);
    EXPECT_EQ(filled.totalOccurrences, 61);
    EXPECT_EQ(filled.renderings, full.renderings);
    EXPECT_EQ(filled.testamentCounts, full.testamentCounts);
}

TEST_F(WordOccurrencesTest, AMalformedAggregatesFileIsUnusableForTheRun)
{
    // The bare "loved" stands where a pair of word and count belongs.
    world.addFile(kAggregates,
        toJsonBytes(
            Json{{"strongs", {{"G0025", {{"t", 2}, {"r", Json::array({Json::array({"love", 1}), "loved"})}}}, {"G3056", {{"t", 1}}}}}}));
    // The entry for G3056 is well formed, yet one bad entry under another number makes the whole
    // file unusable.
    EXPECT_EQ(runTask(world.service.renderingTotalForStrong(QStringLiteral("G3056"), "kjv")), 0);
    // The full step reads the occurrences instead.
    const WordStudyResult full = runTask(world.service.enrichWithOccurrences(byStrong(QStringLiteral("G0025"))));
    EXPECT_EQ(full.totalOccurrences, 20);
    EXPECT_EQ(full.occurrences.size(), 20);
    // The four verses of Tobit are in the total but in neither testament: 8 + 8 = 16 of 20.
    EXPECT_EQ(full.testamentCounts, (QMap<QString, int>{{"OT", 8}, {"NT", 8}}));
    EXPECT_EQ(full.renderings, (QList<WordRenderingStat>{{"love", 20}}));
    // A repaired file is not read again in this run.
    world.addFile(kAggregates, toJsonBytes(Json{{"strongs", {{"G3056", {{"t", 1}}}}}}));
    EXPECT_EQ(runTask(world.service.renderingTotalForStrong(QStringLiteral("G3056"), "kjv")), 0);
    // Still one read: the failure is remembered just as a success is.
    EXPECT_EQ(world.assets.readCount(kAggregates), 1);
}

TEST(WordStatistics, RenderingsAreCountedLowerCasedAndTheTopEightKept)
{
    // "—" normalises to nothing and is not counted, so three times "love" remain.
    EXPECT_EQ(WordStudyService::buildRenderingStats({withRenderings({"Love"}), withRenderings({"love"}), withRenderings({"love", "—"})}),
        (QList<WordRenderingStat>{{"love", 3}}));
    QList<WordStudyOccurrence> nine;
    for (int i = 0; i < 9; ++i) {
        // Adds r0 once, r1 twice and so on to r8 nine times. With eight places to give, r0 drops
        // out and r1 with 2 comes last.
        for (int n = 0; n <= i; ++n) {
            nine.append(withRenderings({QStringLiteral("r%1").arg(i)}));
        }
    }
    const QList<WordRenderingStat> top = WordStudyService::buildRenderingStats(nine);
    ASSERT_EQ(top.size(), 8);
    EXPECT_EQ(top.first(), (WordRenderingStat{"r8", 9}));
    EXPECT_EQ(top.last(), (WordRenderingStat{"r1", 2}));
    EXPECT_TRUE(WordStudyService::buildRenderingStats({withRenderings({"—", "..."})}).isEmpty());

    WordStudyOccurrence ot;
    ot.testament = QStringLiteral("ot");
    WordStudyOccurrence ap;
    ap.testament = QStringLiteral("AP");
    // The testament is matched without regard to case, "AP" is counted nowhere, and "NT" is
    // present with zero.
    EXPECT_EQ(WordStudyService::buildTestamentCounts({ot, ap, ot}), (QMap<QString, int>{{"OT", 2}, {"NT", 0}}));
}
