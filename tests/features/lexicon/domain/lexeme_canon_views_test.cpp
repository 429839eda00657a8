// The canon strip's and list's geometry and texts, on small records and on the generated
// lemma index.

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexeme_canon_views.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Builds a three-book Greek corpus whose numbers give one case each. John has 7 hits in 1,000
// words, a rate of 7.0. Acts has none, and Romans has 1 in 20,000, a rate of 0.05. The "order"
// array fixes the positions the tests index by: 0 John, 1 Acts, 2 Romans.
LexemeStats canonViewsSmallStats()
{
    const LexemeIndex index = LexemeIndex::parse(R"({"corpora": {"TAGNT": {"books": {"john": 1000, "acts": 3000, "romans": 20000},
        "order": ["john", "acts", "romans"], "totalWords": 24000,
        "lemmas": {"G0026": {"b": {"john": 7, "romans": 1}, "f": [["ἀγάπη", 8]], "n": 8}}}}})");
    return LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
}

} // namespace

// Pins the two size rules of the strip. A short name is at most the first four characters, so a
// leading book number and its space use up two of them, and a name of four or fewer stays whole.
TEST(LexemeCanonViews, NamesShortenAndCellsStayBetween28And64)
{
    const struct
    {
        const char *name;
        const char *shortName;
    } names[] = {{"1 Corinthians", "1 Co"}, {"Genesis", "Gene"}, {"Acts", "Acts"}, {"Job", "Job"}, {"2 Kings", "2 Ki"}, {"1 J", "1 J"},
        {"Song of Songs", "Song"}};
    for (const auto &c : names) {
        EXPECT_EQ(LexemeCanonViews::abbreviate(QString::fromUtf8(c.name)), QString::fromUtf8(c.shortName)) << c.name;
    }
    // The width is the available space divided by the number of books, held within 28 to 64. Here
    // 10,000 / 27 is about 370 and is cut to 64.
    EXPECT_EQ(LexemeCanonViews::cellWidth(10000, 27), 64);
    // 300 / 39 is under 8, so the cell stays at 28 and the 39 cells together come to 1,092, wider
    // than the space given.
    EXPECT_EQ(LexemeCanonViews::cellWidth(300, 39), 28);
    EXPECT_EQ(LexemeCanonViews::cellWidth(27 * 40, 27), 40);
}

TEST(LexemeCanonViews, CellTextsFollowTheMeasureAndMarkTheUnattested)
{
    const LexemeStats stats = canonViewsSmallStats();
    const LexemeBookStat &john = stats.books.at(0);
    const LexemeBookStat &acts = stats.books.at(1);
    const LexemeBookStat &romans = stats.books.at(2);
    using M = LexemeMeasure;
    // The measure changes the middle part only; the total at the end stays in both forms.
    EXPECT_EQ(LexemeCanonViews::cellTooltip("John", john, M::ratePerThousand), QStringLiteral("John · 7.0 per 1,000 words · 7 total"));
    EXPECT_EQ(LexemeCanonViews::cellTooltip("John", john, M::raw), QStringLiteral("John · 7 occurrences · 7 total"));
    EXPECT_EQ(LexemeCanonViews::cellTooltip("Acts", acts, M::ratePerThousand), QStringLiteral("Acts · not attested"));
    // 1 in 20,000 words is 0.05 per 1,000. The text says "<0.1" so that an attested book does not
    // look like one with a rate of zero.
    EXPECT_EQ(LexemeCanonViews::valueText(romans, M::ratePerThousand), QStringLiteral("<0.1"));
    EXPECT_EQ(LexemeCanonViews::cellAccessibleLabel("Acts", acts, M::raw), QStringLiteral("Acts, —"));
    // The legend's top is the largest value over the books under the chosen measure. John supplies
    // it both times, with its 7.0 rate and its raw count of 7.
    EXPECT_EQ(LexemeCanonViews::scaleLegendMaximum(stats.maxValueFor(M::ratePerThousand), M::ratePerThousand),
        QStringLiteral("7.0 per 1,000 words"));
    EXPECT_EQ(LexemeCanonViews::scaleLegendMaximum(stats.maxValueFor(M::raw), M::raw), QStringLiteral("7"));

    // An empty name list makes the rows fall back to the book ids, which is why the first text is
    // a lowercase "john".
    const QList<LexemeCanonViews::ListRow> ranked = LexemeCanonViews::listRows(stats, M::ratePerThousand, CanonListSort::ranked, {});
    ASSERT_EQ(ranked.size(), 2) << "the attested books only";
    EXPECT_EQ(ranked.at(0).text, QStringLiteral("john"));
    EXPECT_EQ(ranked.at(0).fraction, 1.0);
    // 0.05 against the top rate of 7.0 is about 0.007, raised to the floor of 0.02.
    EXPECT_EQ(ranked.at(1).fraction, 0.02) << "at least a sliver";
    const QList<LexemeCanonViews::ListRow> canonical
        = LexemeCanonViews::listRows(stats, M::raw, CanonListSort::canonical, {{"john", "John"}});
    // Canonical order keeps unattested books and counts headings as rows: heading, John, Acts,
    // heading, Romans. The indexes below rely on that layout.
    ASSERT_EQ(canonical.size(), 5);
    EXPECT_TRUE(canonical.at(0).heading);
    EXPECT_EQ(canonical.at(0).text, QStringLiteral("GOSPELS AND ACTS"));
    EXPECT_EQ(canonical.at(1).text, QStringLiteral("John"));
    EXPECT_FALSE(canonical.at(2).attested);
    // The floor is for attested books; Acts has no occurrence, so its bar stays at exactly 0.
    EXPECT_EQ(canonical.at(2).fraction, 0);
    EXPECT_EQ(canonical.at(2).value, QStringLiteral("—"));
    EXPECT_EQ(canonical.at(3).text, QStringLiteral("PAULINE EPISTLES"));
}

// Runs the same views over the real index, so the expectations are worked out from the loaded data
// where they can be, not written in as fixed counts.
TEST(LexemeCanonViews, TheGeneratedNewTestamentRunsThroughThreePartsAndTheListsCoverTheirBooks)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // The index is a generated asset, so a build without it skips the test. The check must come
    // before the parse, as the lines below dereference the corpus and record.
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    const LexemeStats agape = LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
    EXPECT_EQ(LexemeCanonViews::divisionRuns(agape), QStringList({"Gospels and Acts", "Pauline Epistles", "General Epistles"}));
    const QList<LexemeCanonViews::ListRow> ranked
        = LexemeCanonViews::listRows(agape, LexemeMeasure::ratePerThousand, CanonListSort::ranked, {});
    // Counts the attested books straight from the record, apart from the code under test. A book
    // missing from byBook reads as 0 and is not counted.
    int attested = 0;
    for (const QString &bookId : agape.corpus.order) {
        attested += agape.record.byBook.value(bookId) > 0 ? 1 : 0;
    }
    EXPECT_EQ(ranked.size(), attested);
    const QList<LexemeCanonViews::ListRow> canonical
        = LexemeCanonViews::listRows(agape, LexemeMeasure::ratePerThousand, CanonListSort::canonical, {});
    // One heading goes with each of the three division runs checked above, so the two expectations
    // must change together.
    EXPECT_EQ(canonical.size(), agape.corpus.order.size() + 3) << "every book and three headings";
    const LexemeStats elohim = LexemeStats::from(*index.hebrew(), *index.hebrew()->record("H0430"));
    EXPECT_EQ(LexemeCanonViews::divisionRuns(elohim).first(), QStringLiteral("Pentateuch"));
}
