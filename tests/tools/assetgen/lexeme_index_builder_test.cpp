/*
 * Builds a lexeme index from three small tagged books and checks counts, book order and word forms
 * on what the reading side gets back. Builder and parser meet only in the bytes, so a format
 * change on one side alone makes the expectations fail.
 */
#include "lexeme_index.h"

#include "features/lexicon/data/lexeme_index.h"
#include "utils/errors.h"
#include "utils/json.h"

#include <gtest/gtest.h>

// The generator's index read back through the app's own parser.
TEST(LexemeIndexBuilder, CountsUsesVersesBooksAndFormsPerCorpus)
{
    // John comes before Matthew here, so the canonical order expected below has to come from the
    // builder.
    const QList<LexemeIndexBuilder::TaggedBook> books = {
        {"TAGNT", "john",
            R"({"3": {"16": [["Οὕτως","G3779"],["ἠγάπησεν","G0025","V-AAI-3S","loved","agapaō",511],["ὁ","G3588"],["θεὸς","G2316"]],
                      "35": [["ὁ","G3588"],["πατὴρ","G3962"],["ἀγαπᾷ\\,","G0025"],["τὸν","G3588"],["υἱόν","G5207"]]},
                "13": {"34": [["ἀγαπᾶτε","G0025"],["ἀλλήλους","G0240"],["καθὼς","G2531"],["ἠγάπησα","G0025"],["x",""]]}})"},
        {"TAGNT", "matthew", R"({"5": {"44": [["ἀγαπᾶτε","G0025"],["τοὺς","G3588"]]}})"},
        {"TAHOT", "genesis", R"({"1": {"1": [["בְּ/רֵאשִׁ֖ית","H7225","HR/Ncfsa"],["אֱלֹהִ֑ים","H0430","HNcmpa"]]}})"},
    };
    const LexemeIndex index = LexemeIndex::parse(LexemeIndexBuilder::build(books));

    const LexemeCorpus *greek = index.greek();
    ASSERT_TRUE(greek);
    // Canonical order, and every word counts for its book, numbered or not.
    EXPECT_EQ(greek->order, QStringList({"matthew", "john"}));
    // The verses 3:16, 3:35 and 13:34 have 4 + 5 + 5 words, the unnumbered "x" included.
    EXPECT_EQ(greek->books.value("john"), 14);
    EXPECT_EQ(greek->totalWords, 16);

    const std::optional<LexemeRecord> agapao = index.record("G0025");
    ASSERT_TRUE(agapao);
    // John 13:34 uses the word twice, hence five uses in four verses.
    EXPECT_EQ(agapao->count, 5);
    EXPECT_EQ(agapao->verseCount, 4);
    EXPECT_EQ(agapao->byBook, (QMap<QString, int>{{"john", 4}, {"matthew", 1}}));
    // Most frequent first, then in code-unit order.
    EXPECT_EQ(agapao->forms, QList<LexemeForm>({{"ἀγαπᾶτε"}, {"ἀγαπᾷ"}, {"ἠγάπησα"}, {"ἠγάπησεν"}}));

    const std::optional<LexemeRecord> reshit = index.record("H7225");
    ASSERT_TRUE(reshit);
    EXPECT_EQ(reshit->forms, QList<LexemeForm>({{"בְּרֵאשִׁ֖ית"}}));
    EXPECT_EQ(index.hebrew()->order, QStringList({"genesis"}));

    // A chapter must map verse numbers to words; a plain list is refused.
    EXPECT_THROW(LexemeIndexBuilder::build({{"TAGNT", "john", R"({"3": [1, 2]})"}}), FormatError);
}
