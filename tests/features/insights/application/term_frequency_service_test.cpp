// Term frequency series over a small scan: keys per scope, counts and rates, topic seeds
// counted by verse, and the chart's pick list.

#include "features/insights/application/term_frequency_service.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Feeds the service a fixed three-verse scan and a matching topic index, so each expected value
// can be worked out by hand. A seed names either a lexeme, counted by its occurrences in the scan,
// or a topic, counted by the verses it is linked to. The scope decides the keys: chapters for a
// whole book, verses for a single chapter. Rates divide by the words of the scan in both cases, so
// the scan and the index must describe the same verses. The last test covers the separate rules
// for picking chart series.
LexemeToken frequencyToken(const QString &strong)
{
    LexemeToken token;
    token.text = QStringLiteral("x");
    token.strong = strong;
    token.morph = QStringLiteral("N-NSM");
    return token;
}

// Chapter 1: verse 1 of four words (G1 twice), verse 2 of two (G1 once); chapter 2: verse 1
// of two words without G1.
BookTermScan::Ptr frequencyScan()
{
    // Tokens with an empty id still count as words, which matters for the rates: chapter 1 has 4 +
    // 2 = 6 words and chapter 2 has 2.
    const QList<LexemeVerse> verses{
        {1, 1, {frequencyToken("G1"), frequencyToken("G1"), frequencyToken("G2"), frequencyToken("")}},
        {1, 2, {frequencyToken("G1"), frequencyToken("G2")}},
        {2, 1, {frequencyToken("G2"), frequencyToken("")}},
    };
    return std::make_shared<const BookTermScan>(BookTermScan::fromVerses(QStringLiteral("TAGNT"), verses));
}

// The book id is ignored, so whichever book a scope names gets this same scan.
Task<BookTermScan::Ptr> frequencyScanTask(QString)
{
    co_return frequencyScan();
}

// "grace" on 1:1 (twice) and 1:2, "G1" (a topic id that reads like a Strong's id) on 2:1.
Task<BookInsightsIndex::Ptr> frequencyIndexTask(QString)
{
    BookInsightsIndex::Links links;
    links[1][1] = {VerseTopicLink{"grace", "c"}, VerseTopicLink{"grace", "r"}};
    links[1][2] = {VerseTopicLink{"grace", "x"}, VerseTopicLink{"faith", "c"}};
    links[2][1] = {VerseTopicLink{"G1", "c"}};
    co_return std::make_shared<const BookInsightsIndex>(links);
}

// The third field is the label. Lexeme and topic sit in separate optional fields, so the same text
// can serve as either without the two being confused.
FrequencySeed frequencyLexeme(const QString &strong)
{
    return FrequencySeed{strong, std::nullopt, strong};
}

FrequencySeed frequencyTopic(const QString &topic)
{
    return FrequencySeed{std::nullopt, topic, topic};
}

} // namespace

TEST(TermFrequencyService, MakesASeriesPerScopeSeedAndMeasure)
{
    const TermFrequencyService service(TermFrequencyDeps{&frequencyScanTask, &frequencyIndexTask});
    const InsightsScope book{QStringLiteral("romans"), std::nullopt};
    const InsightsScope chapter1 = book.withChapter(1);
    const InsightsScope chapter2 = book.withChapter(2);
    // Keys without a hit keep their place with a 0, while a chapter missing from the scan gives no
    // keys at all.
    const struct
    {
        const char *name;
        InsightsMeasure measure;
        InsightsScope scope;
        FrequencySeed seed;
        QList<int> keys;
        QList<double> values;
    } cases[] = {
        {"lexeme by chapter", InsightsMeasure::count, book, frequencyLexeme("G1"), {1, 2}, {3, 0}},
        {"lexeme by chapter per 1,000", InsightsMeasure::rate, book, frequencyLexeme("G1"), {1, 2}, {3.0 / 6.0 * 1000.0, 0}},
        {"lexeme by verse", InsightsMeasure::count, chapter1, frequencyLexeme("G1"), {1, 2}, {2, 1}},
        {"lexeme by verse per 1,000", InsightsMeasure::rate, chapter1, frequencyLexeme("G1"), {1, 2}, {500, 500}},
        {"a lexeme the book lacks", InsightsMeasure::count, book, frequencyLexeme("G9"), {1, 2}, {0, 0}},
        {"a chapter the scan lacks", InsightsMeasure::count, book.withChapter(7), frequencyLexeme("G1"), {}, {}},
        // Verses, not links: 1:1 holds two "grace" links.
        {"topic by chapter", InsightsMeasure::count, book, frequencyTopic("grace"), {1, 2}, {2, 0}},
        {"topic by verse", InsightsMeasure::count, chapter1, frequencyTopic("grace"), {1, 2}, {1, 1}},
        {"topic by verse per 1,000", InsightsMeasure::rate, chapter1, frequencyTopic("grace"), {1, 2}, {250, 500}},
        // The topic "G1" is no lexeme: it is on 2:1 only.
        {"a topic named like a lexeme", InsightsMeasure::count, chapter2, frequencyTopic("G1"), {1}, {1}},
        {"the lexeme of that name", InsightsMeasure::count, chapter2, frequencyLexeme("G1"), {1}, {0}},
    };
    // The rates by verse in chapter 1 show the divisor: "G1" gives 2 of 4 and 1 of 2 words, both
    // 500, while the topic "grace" gives 1 of 4 and 1 of 2, so 250 and 500.
    for (const auto &c : cases) {
        const FrequencySeries series = runTask(service.series(c.measure, c.scope, c.seed));
        EXPECT_EQ(series.keys, c.keys) << c.name;
        EXPECT_EQ(series.values, c.values) << c.name;
    }
    // Equal text and equal label do not make seeds equal when one is a lexeme and the other a
    // topic; the next check shows that the label alone makes no difference.
    EXPECT_NE(frequencyLexeme("G1"), frequencyTopic("G1"));
    EXPECT_EQ(frequencyLexeme("G1"), (FrequencySeed{QStringLiteral("G1"), std::nullopt, QStringLiteral("another label")}));
}

TEST(TermFrequencyService, ARateOverAChapterWithoutWordsIsZero)
{
    // Chapter 2 has no words in the scan: its rate is 0 whatever the count.
    const BookTermScan scan = BookTermScan::fromVerses(QStringLiteral("TAGNT"), {{1, 1, {frequencyToken("G1")}}});
    const InsightsScope book{QStringLiteral("jude"), std::nullopt};
    // The counts are passed in directly, so chapter 2 can have 4 hits over 0 words, which the scan
    // itself could not produce. Chapter 1 gives 1 / 1 * 1000 = 1000; chapter 2 must give 0 instead
    // of dividing by zero.
    const FrequencySeries series = TermFrequencyService::seriesOf(InsightsMeasure::rate, book, scan, {1, 2}, {1, 4});
    EXPECT_EQ(series.values, (QList<double>{1000, 0}));
    EXPECT_EQ(series.max(), 1000);
    EXPECT_FALSE(series.isEmpty());
    // Empty means nothing to draw: two keys whose values are all 0 count as empty, just like a
    // series without keys.
    EXPECT_TRUE((FrequencySeries{{1, 2}, {0, 0}}).isEmpty());
    EXPECT_TRUE(FrequencySeries{}.isEmpty());
    // The maximum of no values is 0, so callers need no check before asking for it.
    EXPECT_EQ(FrequencySeries{}.max(), 0);
}

TEST(SeriesSelection, TogglesAndPrunesPickedKeys)
{
    // Toggling off is refused for the last pick, so a chart that shows something cannot be toggled
    // to nothing. The cap applies when adding: with a cap of 2, adding "c" to "a", "b" drops "a",
    // the first in the list.
    const struct
    {
        const char *name;
        QStringList picked;
        const char *key;
        int cap;
        QStringList expected;
    } toggles[] = {
        {"the only key stays", {"a"}, "a", 7, {"a"}},
        {"another key goes", {"a", "b"}, "a", 7, {"b"}},
        {"a new key is appended", {"a", "b"}, "c", 7, {"a", "b", "c"}},
        {"at the cap the oldest goes", {"a", "b"}, "c", 2, {"b", "c"}},
        {"from none", {}, "a", 7, {"a"}},
    };
    for (const auto &c : toggles) {
        EXPECT_EQ(SeriesSelection::toggle(c.picked, QString::fromLatin1(c.key), c.cap), c.expected) << c.name;
    }
    // The result follows the order of the available keys, not that of the picks, and "b" is not
    // added because it was not picked.
    EXPECT_EQ(SeriesSelection::prune({"c", "a"}, {"a", "b", "c"}), (QStringList{"a", "c"}));
    // No picks stay no picks; pruning does not choose a default.
    EXPECT_TRUE(SeriesSelection::prune({}, {"a", "b"}).isEmpty());
}
