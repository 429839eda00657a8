// The figure tiles of a word's overview, over small fixture corpora and over the generated
// lemma index, whose figures the test works out again on its own.

#include "constants/bible_books.h"
#include "features/lexicon/domain/lexeme_kpi_tiles.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Builds a corpus whose order list keeps the books as given, since the absent books are named in
// that order. The total of words is summed from the same pairs, so the corpus average the tiles
// quote rests on the book sizes a case lists. Give each book once: a second entry would replace
// its size but count twice in the order and the total.
LexemeCorpus tileCorpus(const QList<std::pair<QString, int>> &books)
{
    LexemeCorpus corpus;
    corpus.id = "TAGNT";
    for (const auto &[bookId, words] : books) {
        corpus.order.append(bookId);
        corpus.books.insert(bookId, words);
        corpus.totalWords += words;
    }
    return corpus;
}

// The occurrence total is summed from the per-book counts, so a case states only the counts and
// the two cannot disagree. With no books the total stays 0, which the "no occurrences" case needs.
LexemeRecord tileRecord(const QMap<QString, int> &byBook, const QStringList &forms = {})
{
    LexemeRecord record{"G0001", 0, 0, byBook, {}};
    // Iterating a QMap directly yields its values, here the counts, not the book ids.
    for (const int count : byBook) {
        record.count += count;
    }
    for (const QString &form : forms) {
        // Only the form's text is set; the other members of the entry keep their defaults, as the
        // tile's note needs just the text.
        record.forms.append({form});
    }
    return record;
}

const QList<QPair<QString, QString>> kTileBookNames{
    {"matthew", "Matthew"}, {"mark", "Mark"}, {"luke", "Luke"}, {"john", "John"}, {"acts", "Acts"}, {"1-john", "1 John"}};

} // namespace

// Each case goes the whole way from corpus and record through LexemeStats::from to the tiles, so
// an expected text checks the arithmetic as well as the wording.
TEST(LexemeKpiTiles, FollowTheEdgesOfEachTile)
{
    // Five equal books and one of 12,345 words, the size that shows the thousands separator in the
    // notes.
    const QList<std::pair<QString, int>> six{
        {"matthew", 1000}, {"mark", 1000}, {"luke", 1000}, {"john", 1000}, {"acts", 1000}, {"1-john", 12345}};
    const struct
    {
        const char *name;
        QList<std::pair<QString, int>> books;
        QMap<QString, int> counts;
        QStringList forms;
        LexemeKpiTile books_;
        LexemeKpiTile peak;
        QString formsNote;
    } cases[] = {
        {"in every book", {{"john", 1000}, {"acts", 2000}}, {{"john", 2}, {"acts", 2}}, {"a", "b", "c"},
            {"Books containing it", "2", "of 2", "Present in every book"},
            {"Most concentrated in", "John", "", "2.0 per 1,000 words — 1.5x the corpus average, from 2 occurrences in 1,000 words"},
            "a, b, c"},
        {"absent from four, one peak use in 12,345 words", six, {{"matthew", 1}, {"1-john", 1}}, {"a", "b", "c", "d"},
            {"Books containing it", "2", "of 6", "Absent from Mark, Luke, John and 1 others"},
            {"Most concentrated in", "Matthew", "", "1.0 per 1,000 words — 8.7x the corpus average, from 1 occurrence in 1,000 words"},
            "a, b, c and 1 more"},
        {"absent from three", {{"matthew", 1000}, {"mark", 1000}, {"luke", 1000}, {"1-john", 12345}}, {{"1-john", 5}}, {},
            {"Books containing it", "1", "of 4", "Absent from Matthew, Mark, Luke"},
            {"Most concentrated in", "1 John", "", "0.4 per 1,000 words — 1.2x the corpus average, from 5 occurrences in 12,345 words"},
            "No tagged forms"},
        {"no occurrences", {{"john", 1000}}, {}, {}, {"Books containing it", "0", "of 1", "Absent from John"},
            {"Most concentrated in", "—", "", "No occurrences"}, "No tagged forms"},
    };
    for (const auto &c : cases) {
        const LexemeStats stats = LexemeStats::from(tileCorpus(c.books), tileRecord(c.counts, c.forms));
        const QList<LexemeKpiTile> tiles = LexemeKpiTiles::build(stats, LexiconDepth::reader, kTileBookNames);
        // Asserted rather than expected, because the lines below index into the list.
        ASSERT_EQ(tiles.size(), 4) << c.name;
        EXPECT_EQ(tiles[0], c.books_) << c.name;
        EXPECT_EQ(tiles[1], c.peak) << c.name;
        // The value is the full number of forms, 4 for "a, b, c and 1 more", although the note
        // names three at most.
        EXPECT_EQ(tiles[2], (LexemeKpiTile{"Inflected forms", QString::number(c.forms.size()), "", c.formsNote})) << c.name;
    }
    // A book the names map lacks stands as its id.
    const LexemeStats unnamed = LexemeStats::from(tileCorpus({{"jude", 100}}), tileRecord({{"jude", 1}}));
    EXPECT_EQ(LexemeKpiTiles::build(unnamed, LexiconDepth::reader, {})[1].value, "jude");
    EXPECT_EQ(LexemeKpiTiles::absentSummary({"A", "B", "C", "D", "E"}), "Absent from A, B, C and 2 others");
}

// The same statistics are built at both depths, so a difference between the two lists can come
// from the depth alone.
TEST(LexemeKpiTiles, TheDepthChangesOnlyTheSpreadTile)
{
    // Rates 7 and 3 per 1,000: Juilland's D is exactly 0.6.
    const LexemeStats stats = LexemeStats::from(tileCorpus({{"john", 1000}, {"acts", 1000}}), tileRecord({{"john", 7}, {"acts", 3}}));
    const QList<LexemeKpiTile> reader = LexemeKpiTiles::build(stats, LexiconDepth::reader, kTileBookNames);
    const QList<LexemeKpiTile> scholar = LexemeKpiTiles::build(stats, LexiconDepth::scholar, kTileBookNames);
    // The first three tiles must match in full; the fourth is compared on its own below.
    EXPECT_EQ(reader.mid(0, 3), scholar.mid(0, 3));
    EXPECT_EQ(reader[3], (LexemeKpiTile{"Spread across the canon", "Wide", "", "Used across most of the canon, not just one writer"}));
    EXPECT_EQ(scholar[3], (LexemeKpiTile{"Dispersion", "0.60", "", "Juilland's D — used across most of the canon, not just one writer"}));

    // Rates of 9 and 0 have a mean and a standard deviation of 4.5, a variation of 1, so D reaches
    // its lower end, 0.
    const LexemeStats narrow = LexemeStats::from(tileCorpus({{"john", 1000}, {"acts", 1000}}), tileRecord({{"john", 9}}));
    EXPECT_EQ(LexemeKpiTiles::build(narrow, LexiconDepth::scholar, kTileBookNames)[3],
        (LexemeKpiTile{"Dispersion", "0.00", "", "Juilland's D — concentrated — largely one writer or one book"}));

    // The width of 720 itself already takes four tiles on a line; just under it the line drops to
    // two.
    EXPECT_EQ(LexemeKpiTiles::tilesPerLine(720), 4);
    EXPECT_EQ(LexemeKpiTiles::tilesPerLine(719.9), 2);
}

TEST(LexemeKpiTiles, AgapeAndElohimOverTheGeneratedLemmaIndex)
{
    // Static, so the source is built once and lives until the program ends.
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // The index is a generated asset, so a checkout without it skips the test here, before
    // anything tries to parse it.
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    QList<QPair<QString, QString>> names;
    for (const BibleBookEntry &book : bibleBookTable()) {
        names.append({book.id, book.englishName});
    }
    // Falls back to the id for a book without a name, the same rule the tiles follow, so the two
    // sides agree on such a book.
    const auto nameOf = [&](const QString &id) {
        for (const auto &[bookId, name] : names) {
            if (bookId == id) {
                return name;
            }
        }
        return id;
    };
    // One Greek and one Hebrew number, so the lookup by number has to find a corpus for both
    // languages.
    for (const char *strong : {"G0026", "H0430"}) {
        const LexemeCorpus *corpus = index.corpusFor(strong);
        // The pointer and the optional are dereferenced below, so a missing corpus or record has
        // to end the test here.
        ASSERT_TRUE(corpus) << strong;
        const std::optional<LexemeRecord> record = corpus->record(strong);
        ASSERT_TRUE(record) << strong;

        // The figures again, straight from the record and the corpus's book sizes.
        int attested = 0;
        QStringList absent;
        QString peak;
        // Starts below any real rate, so the first attested book becomes the peak even if its rate
        // is 0.
        double peakRate = -1;
        // The corpus's order decides the order of the absent books, and thus which three of them
        // the note names.
        for (const QString &bookId : corpus->order) {
            const int count = record->byBook.value(bookId);
            // A book the record does not list gives 0 from value() and counts as absent. It is
            // left before the rate is worked out, so it can never be the peak.
            if (count < 1) {
                absent.append(nameOf(bookId));
                continue;
            }
            ++attested;
            const int words = corpus->books.value(bookId);
            // A book without a known size gets the rate 0 instead of a division by zero.
            const double rate = words > 0 ? count * 1000.0 / words : 0;
            // Strictly greater, so of two books with the same rate the earlier one in the corpus's
            // order stays the peak.
            if (rate > peakRate) {
                peakRate = rate;
                peak = bookId;
            }
        }
        const QList<LexemeKpiTile> tiles = LexemeKpiTiles::build(LexemeStats::from(*corpus, *record), LexiconDepth::reader, names);
        EXPECT_EQ(tiles[0].value, QString::number(attested)) << strong;
        EXPECT_EQ(tiles[0].suffix, QStringLiteral("of %1").arg(corpus->order.size())) << strong;
        // The sentence comes from the function under test, whose wording the fixture cases pin
        // down; what is checked here is which books are absent.
        EXPECT_EQ(tiles[0].note, LexemeKpiTiles::absentSummary(absent)) << strong;
        EXPECT_EQ(tiles[1].value, nameOf(peak)) << strong;
        const QString countText = QString::number(record->byBook.value(peak));
        // Only the start of the note is compared, up to the rate; the factor against the average
        // is left to the fixture cases.
        EXPECT_TRUE(tiles[1].note.startsWith(QString::number(peakRate, 'f', 1) + " per 1,000 words — ")) << tiles[1].note.toStdString();
        // Stops before the plural ending, so it matches "1 occurrence" as well as "2 occurrences".
        EXPECT_TRUE(tiles[1].note.contains(", from " + countText + " occurrence")) << tiles[1].note.toStdString();
        EXPECT_EQ(tiles[2].value, QString::number(record->forms.size())) << strong;
        // Reads three forms by index, so a word added to the loop above must have at least three.
        EXPECT_TRUE(tiles[2].note.startsWith(record->forms.at(0).form + ", " + record->forms.at(1).form + ", " + record->forms.at(2).form))
            << strong;
    }
}
