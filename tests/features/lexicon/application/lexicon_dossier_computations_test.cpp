/*
 * Follows one selected word through the values derived from it: its dossier, copy entry, verse
 * rows, total and parsing matrix. A test selects a word or changes a filter or the translation in
 * the shared world, then reads the computations again and expects them to have followed. The
 * dossier is also asked for directly from the service, without a selection. The world records each
 * chapter text it reads, so the tests can check what a value costs as well as what it holds.
 */
#include "features/lexicon/application/lexicon_computations.h"

#include "lexicon_computations_fixture.h"

#include <gtest/gtest.h>

namespace {

// Writes each row as "john 1:1" in the order given, so one list comparison checks both the
// selection and the order.
QStringList placesOf(const QList<LexemeOccurrence> &rows)
{
    QStringList places;
    for (const LexemeOccurrence &row : rows) {
        places.append(QStringLiteral("%1 %2:%3").arg(row.bookId).arg(row.chapter).arg(row.verse));
    }
    return places;
}

} // namespace

TEST(LexiconDossier, NormalisesTheNumberAndKeepsWhatIsNoNumber)
{
    LexiconComputationsWorld world;
    // The sources refer to the world by reference and pointer, so the world has to outlive them.
    const LexemeDossierSources sources{[&world] { return LexiconComputationsWorld::sharedOf(world.index); }, &world.lexicons};
    // Entry and statistics are independent: H0157 has statistics without an entry, and G2309 has
    // neither. Whenever the entry is missing, the headword falls back to the number. A bare 26 is
    // read as Greek and padded to four digits, while "xyz" passes through unchanged.
    const struct
    {
        const char *asked;
        const char *number;
        bool entry;
        bool stats;
        const char *headword;
    } cases[] = {
        {"26", "G0026", true, true, "ἀγάπη"},
        {" g26 ", "G0026", true, true, "ἀγάπη"},
        {"H157", "H0157", false, true, "H0157"},
        {"G0025", "G0025", true, true, "ἀγαπάω"},
        {"G2309", "G2309", false, false, "G2309"},
        {"xyz", "xyz", false, false, "xyz"},
    };
    for (const auto &c : cases) {
        const LexemeDossier dossier = TestSupport::runTask(LexiconExplorerService::dossier(c.asked, {}, sources));
        EXPECT_EQ(dossier.strong, c.number) << c.asked;
        EXPECT_EQ(dossier.entry.has_value(), c.entry) << c.asked;
        EXPECT_EQ(dossier.stats.has_value(), c.stats) << c.asked;
        EXPECT_EQ(dossier.headword(), QString(c.headword)) << c.asked;
    }
    const LexemeDossier agape = TestSupport::runTask(LexiconExplorerService::dossier("26", {}, sources));
    // The books come in canon order, john before acts, and only those where the word occurs are
    // listed.
    EXPECT_EQ(agape.attestedBookIds(), QStringList({"john", "acts"}));
    EXPECT_FALSE(agape.isHebrew());
    EXPECT_EQ(agape.stats->corpus.id, "TAGNT");
}

TEST(LexiconDossier, TheWordsValuesFollowItsSelection)
{
    LexiconComputationsWorld world;
    LexiconComputations &computations = world.computations();
    // With no word selected, the single values are nullopt and the rows an empty list, so a reader
    // needs no separate check for a selection.
    EXPECT_EQ(world.valueOf(computations.dossier()), std::nullopt);
    EXPECT_EQ(world.valueOf(computations.copyEntry()), std::nullopt);
    EXPECT_TRUE(world.valueOf(computations.occurrences()).isEmpty());
    EXPECT_EQ(world.valueOf(computations.occurrenceTotal()), std::nullopt);
    EXPECT_EQ(world.valueOf(computations.parsingMatrix()), std::nullopt);

    world.select(QString("G0026"));
    EXPECT_EQ(world.valueOf(computations.dossier())->strong, "G0026");
    EXPECT_EQ(world.valueOf(computations.copyEntry())->label, "self-giving love");
    // The copy is looked up exactly as selected.
    world.select(QString("26"));
    EXPECT_EQ(world.valueOf(computations.dossier())->strong, "G0026");
    EXPECT_EQ(world.valueOf(computations.copyEntry()), std::nullopt);

    // No Strong's number: a dossier without statistics, and empty values.
    world.select(QString("xyz"));
    EXPECT_EQ(world.valueOf(computations.dossier())->strong, "xyz");
    EXPECT_TRUE(world.valueOf(computations.occurrences()).isEmpty());
    EXPECT_EQ(world.valueOf(computations.occurrenceTotal()), std::nullopt);
}

TEST(LexiconDossier, OccurrencesNarrowedByTheFiltersWithTheirTotals)
{
    LexiconComputationsWorld world;
    LexiconComputations &computations = world.computations();
    world.select(QString("G0026"));
    // The seven verses of the word; the filter cases below take their expected rows from slices of
    // this list.
    const QStringList all{"john 1:1", "john 1:2", "john 1:3", "john 1:4", "john 1:5", "john 1:6", "acts 2:1"};
    const QList<LexemeOccurrence> rows = world.valueOf(computations.occurrences());
    EXPECT_EQ(placesOf(rows), all);
    // There is one row per verse. The two uses in john 1:1 share a row that keeps both indexes, so
    // seven rows stand for eight uses.
    EXPECT_EQ(rows[0].matchIndexes, QList<int>({0, 2}));
    EXPECT_EQ(rows[0].text, "john 1:1 in kjv");
    // Each chapter's text once, not once per row.
    EXPECT_EQ(world.chapterReads, QStringList({"john 1 kjv", "acts 2 kjv"}));
    // The record's verse count, not its occurrence count.
    EXPECT_EQ(world.valueOf(computations.occurrenceTotal()), 7);

    // A book filter keeps a total, even if it is 0. With a rendering or cell filter the total is
    // nullopt, meaning not known, also when a book filter is on as well.
    const struct
    {
        const char *what;
        std::function<void(LexiconViewState &)> filter;
        QStringList places;
        std::optional<int> total;
    } cases[] = {
        {"book", [](LexiconViewState &v) { v.toggleBookFilter("john"); }, all.mid(0, 6), 6},
        {"book without the word", [](LexiconViewState &v) { v.toggleBookFilter("mark"); }, {}, 0},
        {"rendering", [](LexiconViewState &v) { v.setRenderingFilter("charity"); }, {"john 1:2", "acts 2:1"}, std::nullopt},
        {"rendering nowhere", [](LexiconViewState &v) { v.setRenderingFilter("grace"); }, {}, std::nullopt},
        {"cell", [](LexiconViewState &v) { v.toggleCellFilter("Genitive|Singular"); }, all.mid(0, 3), std::nullopt},
        {"cell and book", [](LexiconViewState &v) { v.toggleCellFilter("Nominative|Singular"); v.toggleBookFilter("acts"); }, {"acts 2:1"}, std::nullopt},
    };
    // All cases share one view, so a filter left from the case before would narrow the next one
    // too.
    const auto clearFilters = [&world] {
        world.view().clearBookFilter();
        world.view().clearCellFilter();
        world.view().clearRenderingFilter();
    };
    for (const auto &c : cases) {
        clearFilters();
        c.filter(world.view());
        EXPECT_EQ(placesOf(world.valueOf(computations.occurrences())), c.places) << c.what;
        EXPECT_EQ(world.valueOf(computations.occurrenceTotal()), c.total) << c.what;
    }

    clearFilters();
    // Clearing the filters brings all seven rows back, so narrowing did not lose any.
    EXPECT_EQ(world.valueOf(computations.occurrences()).size(), 7);
    // The key joins corpus, word, translation and books, so a change in any of them makes a
    // different request.
    EXPECT_EQ(world.window.requestKey(), "TAGNT|G0026|kjv|john+acts");
    // The word stays selected; the new translation alone must bring new verse texts.
    world.translations.setTranslationId("web");
    EXPECT_EQ(world.valueOf(computations.occurrences())[0].text, "john 1:1 in web");
}

TEST(LexiconDossier, ParsingMatrixOverEveryOccurrence)
{
    LexiconComputationsWorld world;
    LexiconComputations &computations = world.computations();
    world.select(QString("G0026"));
    const std::optional<ParsingMatrix> matrix = world.valueOf(computations.parsingMatrix());
    ASSERT_TRUE(matrix);
    // Counts uses, not verses: eight here against the seven rows of the occurrence list.
    EXPECT_EQ(matrix->total, 8);
    ASSERT_TRUE(matrix->cell("Genitive|Singular"));
    // Four uses lie in three verses, because john 1:1 holds the word twice. The same cell used as
    // a filter therefore leaves three rows.
    EXPECT_EQ(matrix->cell("Genitive|Singular")->count, 4);
    // Reading tokens reads no chapter text.
    EXPECT_TRUE(world.chapterReads.isEmpty());
}

TEST(LexiconDossier, ACellFilterWithoutAMatrixNarrowsNothing)
{
    // The word's one use carries no parsing code: it has no matrix.
    LexiconComputationsWorld world;
    LexiconComputations &computations = world.computations();
    world.select(QString("G3056"));
    world.view().toggleCellFilter("Genitive|Singular");
    EXPECT_EQ(world.valueOf(computations.parsingMatrix()), std::nullopt);
    // Without a matrix the filter has no cell to match against, so the row stays instead of
    // vanishing.
    EXPECT_EQ(placesOf(world.valueOf(computations.occurrences())), QStringList({"john 1:7"}));
    // The total is still withheld, as it is for a cell filter that does narrow the rows.
    EXPECT_EQ(world.valueOf(computations.occurrenceTotal()), std::nullopt);
}
