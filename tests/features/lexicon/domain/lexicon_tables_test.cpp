// The table forms of the lexeme page's statistics over the generated lemma index and
// tagged books (G0026's canon, G3056's parsing), and small records where a rule needs one.

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/domain/lexicon_tables.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "utils/number_text.h"

#include "test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The source is built on the first call and lives until the program ends, so the helpers and the
// concordance below can keep its address.
FileAssetSource &lexiconTablesAssets()
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    return assets;
}

// Tests that read generated data ask this first and skip when the index is absent. The check must
// come before lexiconTablesIndex(), which reads the same path.
bool lexiconTablesGenerated()
{
    return lexiconTablesAssets().exists(LexemeIndex::kAssetPath);
}

// Parsed once and shared by the tests that follow. The static object also keeps the corpus and
// record pointers taken from it valid for the whole run.
const LexemeIndex &lexiconTablesIndex()
{
    static const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &lexiconTablesAssets()));
    return index;
}

// Both lookups are dereferenced unchecked, so the id must be in the index and
// lexiconTablesGenerated() must have returned true.
LexemeStats lexiconTablesStats(const QString &strong)
{
    const LexemeCorpus *corpus = lexiconTablesIndex().corpusFor(strong);
    return LexemeStats::from(*corpus, *corpus->record(strong));
}

// Folds each column's flags into its label, "|H" before "|N", so one list comparison checks order,
// wording and both flags. A numeric column that hides when narrow reads "Words in book|H|N".
QStringList lexiconTablesLabels(const LexiconTableData &table)
{
    QStringList labels;
    for (const LexiconTableColumn &column : table.columns) {
        labels.append(column.label + (column.hideWhenNarrow ? "|H" : "") + (column.numeric ? "|N" : ""));
    }
    return labels;
}

} // namespace

TEST(LexiconTables, TheCanonTableHasEveryBookOfTheCorpusAndMarksTheUnattested)
{
    if (!lexiconTablesGenerated()) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeStats agape = lexiconTablesStats("G0026");
    // Only Romans gets a display name, so the other rows have to fall back to the book id.
    const QList<QPair<QString, QString>> names = {{"romans", "Romans"}};
    const LexiconTableData table = LexiconTables::canon(agape, names, QStringLiteral("romans"));
    EXPECT_EQ(lexiconTablesLabels(table),
        QStringList({"Book", "Part of the canon|H", "Occurrences|N", "Per 1,000 words|N", "Words in book|H|N"}));
    // This has to be an ASSERT: the loop uses the row number as an index into the corpus order,
    // and a longer table would read past its end.
    ASSERT_EQ(table.rows.size(), agape.corpus.order.size());
    int unattested = 0;
    for (int i = 0; i < table.rows.size(); ++i) {
        const QString bookId = agape.corpus.order.at(i);
        const QStringList &row = table.rows.at(i);
        // value() gives 0 for a book without an entry, which sends it to the unattested branch
        // below.
        const int count = agape.record.byBook.value(bookId);
        const int words = agape.corpus.books.value(bookId);
        EXPECT_EQ(row.at(0), bookId == "romans" ? QStringLiteral("Romans") : bookId) << "names it lacks show the id";
        EXPECT_EQ(row.at(4), groupedCount(words)) << bookId.toStdString();
        if (count < 1) {
            ++unattested;
            EXPECT_EQ(row.at(2), QStringLiteral("not attested")) << bookId.toStdString();
            EXPECT_EQ(row.at(3), QStringLiteral("—")) << bookId.toStdString();
        } else {
            EXPECT_EQ(row.at(2), groupedCount(count)) << bookId.toStdString();
            // The factor 1000.0 keeps the division in floating point: 3 uses in 2,000 words give
            // "1.50", where integers would give 1.
            EXPECT_EQ(row.at(3), QString::number(count * 1000.0 / words, 'f', 2)) << bookId.toStdString();
        }
    }
    // Without at least one unattested book the first branch would never run, and its wording would
    // go unchecked.
    EXPECT_GT(unattested, 0) << "ἀγάπη is missing from some books";
    ASSERT_TRUE(table.highlightRow);
    EXPECT_EQ(table.rows.at(*table.highlightRow).at(0), QStringLiteral("Romans"));
    // With no book selected there is no row to highlight, even though Romans is in the table.
    EXPECT_FALSE(LexiconTables::canon(agape, names, std::nullopt).highlightRow);
}

TEST(LexiconTables, TheParsingTableListsEveryCaseAgainstBothNumbersWithCountsOfItsOwn)
{
    if (!lexiconTablesGenerated()) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    // Static, so the pointer put into deps stays valid for as long as the concordance uses it.
    static LexemeTaggedBook books(LexemeTaggedBook::Deps{&lexiconTablesAssets(), {}});
    LexiconConcordanceDeps deps;
    deps.books = &books;
    LexiconConcordance concordance(std::move(deps));
    const LexemeCorpus *corpus = lexiconTablesIndex().corpusFor("G3056");
    // The request passes the corpus's whole book order, so the counts below cover all its books
    // and not a single one.
    const QList<LexemeOccurrence> rows = TestSupport::runTask(
        concordance.load({corpus->id, "G3056", corpus->order, "kjv", 0, std::nullopt, false}), std::chrono::seconds(60));
    // A row can hold more than one match. Tokens are gathered across rows because the table counts
    // occurrences, not rows.
    QList<LexemeToken> tokens;
    for (const LexemeOccurrence &row : rows) {
        tokens += row.matches();
    }
    const std::optional<ParsingMatrix> matrix = ParsingMatrix::build(false, std::nullopt, tokens);
    ASSERT_TRUE(matrix);

    // The test's own count from the tags: "N-GSM" is a genitive singular.
    const QHash<QChar, QString> cases = {{'N', "Nominative"}, {'G', "Genitive"}, {'D', "Dative"}, {'A', "Accusative"}, {'V', "Vocative"}};
    // Anchored only at the start, so whatever follows the number letter, such as the gender, is
    // ignored. "N-GSM" captures G and S and is counted under "Genitive\|Singular". A tag that does
    // not match adds to neither its pair nor the total, so shares are taken of matched nouns only.
    const QRegularExpression nominal(QStringLiteral("^N-([NGDAV])([SP])"));
    QHash<QString, int> counted;
    int total = 0;
    for (const LexemeToken &token : tokens) {
        const QRegularExpressionMatch match = nominal.match(token.morph);
        if (match.hasMatch()) {
            counted[cases.value(match.captured(1).at(0)) + "|" + (match.captured(2) == "S" ? "Singular" : "Plural")] += 1;
            ++total;
        }
    }

    const QString genitiveSingular = parsingCellKey("Genitive", "Singular");
    const LexiconTableData table = LexiconTables::parsing(*matrix, genitiveSingular);
    EXPECT_EQ(lexiconTablesLabels(table), QStringList({"Case", "Number", "Occurrences|N", "Form", "Share|H|N"}));
    // The loop below reads ten rows in a fixed order, so a shorter table has to stop the test
    // here.
    ASSERT_EQ(table.rows.size(), 10) << "five cases against singular and plural, empty pairs included";
    int row = 0;
    for (const QString &grammaticalCase : {QStringLiteral("Nominative"), QStringLiteral("Genitive"), QStringLiteral("Dative"),
             QStringLiteral("Accusative"), QStringLiteral("Vocative")}) {
        for (const QString &number : {QStringLiteral("Singular"), QStringLiteral("Plural")}) {
            const QStringList &cells = table.rows.at(row++);
            // A pair that was never counted yields 0, the case in which form and share must both
            // show a dash.
            const int count = counted.value(grammaticalCase + "|" + number);
            EXPECT_EQ(cells.at(0), grammaticalCase);
            EXPECT_EQ(cells.at(1), number);
            EXPECT_EQ(cells.at(2), groupedCount(count)) << grammaticalCase.toStdString() << " " << number.toStdString();
            // Compares two truth values: the form is a dash exactly when the count is zero. Which
            // form is shown otherwise is left open.
            EXPECT_EQ(cells.at(3) == "—", count == 0) << grammaticalCase.toStdString() << " " << number.toStdString();
            // Shares are whole percentages, with halves rounded away from zero: 1 of 8 is 12.5 and
            // shows as "13%". The zero case is taken first, so the division never runs with a
            // total of 0.
            EXPECT_EQ(cells.at(4), count == 0 ? QStringLiteral("—") : QString::number(std::lround(count * 100.0 / total)) + "%");
        }
    }
    ASSERT_TRUE(table.highlightRow);
    // Each case takes two rows, singular then plural: Nominative fills rows 0 and 1, so Genitive
    // Singular is row 2.
    EXPECT_EQ(*table.highlightRow, 2);
}

// Uses small handmade records, so the expected cells can be worked out by hand and the test runs
// without generated assets.
TEST(LexiconTables, GroupsCollocatesAndComparedWordsReadAsTheirCardsDo)
{
    LexemeAuthorGroup gospels{"Gospels & Acts", {"john"}, 0};
    LexemeAuthorGroup pauline{"Pauline", {"romans"}, 1};
    LexemeAuthorGroup revelation{"Revelation", {"revelation"}, 4};
    AuthorShare share;
    // The numbers after each group are its uses, its words and the uses of all groups. Pauline has
    // 4 of 5, or 80%, and 4 * 1000 / 1500 = 2.67 per thousand words. Gospels & Acts has 20% and
    // 0.0125, shown as 0.01. Pauline is listed second here but must come out first.
    share.groups = {AuthorGroupStat{gospels, 1, 80000, 5}, AuthorGroupStat{pauline, 4, 1500, 5}, AuthorGroupStat{revelation, 0, 9800, 5}};
    const LexiconTableData groups = LexiconTables::authorShare(share);
    ASSERT_EQ(groups.rows.size(), 2) << "groups without uses are left out";
    EXPECT_EQ(groups.rows.at(0), QStringList({"Pauline", "4", "80%", "2.67", "1,500"}));
    EXPECT_EQ(groups.rows.at(1), QStringList({"Gospels & Acts", "1", "20%", "0.01", "80,000"}));

    // One collocate is kept out of a stated total of 40, so the list counts as capped and gets a
    // note.
    CollocationField field({Collocate{"G2316", "θεός", "theós", "God", MorphPos::noun, 9}}, 40);
    EXPECT_EQ(LexiconTables::collocation(field).rows.first(), QStringList({"θεός", "theós", "God", "noun", "9"}));
    EXPECT_EQ(LexiconTables::collocationCapNote(field), QStringLiteral("These are the 1 most frequent of 40 content-word neighbours."));
    // The total now equals the number of collocates kept: nothing was cut off, so there is no
    // note.
    EXPECT_EQ(LexiconTables::collocationCapNote(CollocationField(field.collocates, 1)), std::nullopt);

    // The word counts add up to the total, 1000 + 3000 = 4000, so 8 uses make the rate of "2.00"
    // per thousand expected below.
    const LexemeIndex index = LexemeIndex::parse(R"({"corpora": {"TAGNT": {"books": {"john": 1000, "acts": 3000}, "order": ["john", "acts"],
        "totalWords": 4000, "lemmas": {"G0026": {"b": {"john": 8}, "f": [["ἀγάπη", 8]], "n": 8}}}}})");
    const LexemeStats stats = LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
    AuthorShare attested;
    attested.groups = {AuthorGroupStat{gospels, 8, 1000, 8}, AuthorGroupStat{pauline, 0, 3000, 8}};
    LexemeComparison comparison;
    // Both rows share the same stats. The second has an empty AuthorShare, so there is no group to
    // name and its cell falls back to a dash.
    comparison.rows = {ComparisonRow{"G0026", "agápē", stats, attested}, ComparisonRow{"G0025", "agapáō", stats, AuthorShare{}}};
    const LexiconTableData compared = LexiconTables::comparison(comparison);
    EXPECT_EQ(compared.rows.at(0), QStringList({"agápē", "8", "2.00", "Gospels & Acts", "1 of 2"}));
    EXPECT_EQ(compared.rows.at(1).at(3), QStringLiteral("—")) << "no attested group";
}
