// Source-text alignment and text-basis notes over the assets the build generates.

#include "features/bible/application/word_study/word_parse_lookup.h"
#include "features/lexicon/application/source_text/corpus_gloss.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"

#include "services/bible/tagged_text_service.h"

#include "generated_source_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

using TestSupport::GeneratedSourceText;

#define REQUIRE_GENERATED_SOURCE_TEXT(relative)                                                                                            \
    if (!TestSupport::generatedAssetExists(relative)) {                                                                                    \
        GTEST_SKIP() << relative << " was not generated";                                                                                  \
    }

} // namespace

TEST(GeneratedSourceText, EnglishMeetsTheTaggedOriginal)
{
    REQUIRE_OPEN_DATA_ASSET("assets/word_study/strong_index_bsb.json");
    REQUIRE_GENERATED_SOURCE_TEXT("assets/tagged_text/TAGNT_john.json");
    REQUIRE_GENERATED_SOURCE_TEXT("assets/word_study/strong_index_kjv.json");
    GeneratedSourceText g;

    // A reader of the ESV sees the BSB's English over the Greek of its edition.
    const std::optional<OriginalTextAlignment> john = g.load("john", 3, 16, "esv");
    ASSERT_TRUE(john);
    EXPECT_EQ(john->source, "bsb");
    EXPECT_TRUE(john->englishIsStandIn());
    EXPECT_FALSE(john->isHebrew);
    ASSERT_FALSE(john->original.isEmpty());
    EXPECT_EQ(john->original.at(0).text, u"Οὕτως"_qs);
    EXPECT_FALSE(john->originalFor("G0025").isEmpty());
    EXPECT_FALSE(john->englishFor("G0025").isEmpty());
    EXPECT_EQ(john->original.at(2).morph, "V-AAI-3S");

    // "God" in the KJV's Genesis 1:1 is Elohim, and lights the Hebrew word.
    const std::optional<OriginalTextAlignment> genesis = g.load("genesis", 1, 1, "kjv");
    ASSERT_TRUE(genesis);
    EXPECT_TRUE(genesis->isHebrew);
    const QList<int> god = genesis->englishFor("H0430");
    ASSERT_EQ(god.size(), 1);
    EXPECT_EQ(genesis->english.at(god.at(0)).text, "God");
    const QList<int> elohim = genesis->originalFor("H0430");
    ASSERT_EQ(elohim.size(), 1);
    EXPECT_EQ(TaggedTextService::normalizeAncient(genesis->original.at(elohim.at(0)).text), u"אלהים"_qs);

    // A reader of the Hebrew's own numbering reads Malachi 3:19 as the English 4:1.
    const std::optional<OriginalTextAlignment> malachi = g.load("malachi", 3, 19, "wlc");
    ASSERT_TRUE(malachi);
    EXPECT_EQ(malachi->chapter, 4);
    EXPECT_EQ(malachi->verse, 1);
    EXPECT_EQ(malachi->english.at(1).text, "For");

    // Words bound by a maqaf show without it.
    const std::optional<OriginalTextAlignment> light = g.load("genesis", 1, 7, "bsb");
    ASSERT_TRUE(light);
    int joined = 0;
    for (const AlignedOriginalToken &word : light->original) {
        EXPECT_FALSE(word.text.contains(QChar(0x05BE)));
        joined += word.joinsNext ? 1 : 0;
    }
    EXPECT_EQ(joined, 2);

    // A verse the edition lacks.
    EXPECT_FALSE(g.load("john", 3, 99, "kjv"));
}

TEST(GeneratedSourceText, GenesisBindsAboutThreeThousandFormsByMaqaf)
{
    REQUIRE_GENERATED_SOURCE_TEXT("assets/tagged_text/TAHOT_genesis.json");
    GeneratedSourceText g;
    const LexemeBookVerses genesis = runTask(g.books.book("genesis", LexemeTaggedBook::kHebrew, std::nullopt), std::chrono::seconds(60));
    int bound = 0;
    int punctuationOnly = 0;
    for (const LexemeVerse &verse : *genesis) {
        for (const LexemeToken &word : verse.tokens) {
            bound += word.text.endsWith(u"\\\u05BE"_qs) ? 1 : 0;
            punctuationOnly += word.displayForm().isEmpty() ? 1 : 0;
        }
    }
    EXPECT_GT(bound, 2800);
    EXPECT_LT(bound, 3100);
    EXPECT_EQ(punctuationOnly, 0);
}

TEST(GeneratedSourceText, TheBsbTextBasisNotes)
{
    REQUIRE_GENERATED_SOURCE_TEXT("assets/readings/bsb_text_basis.json");
    GeneratedSourceText g;
    const BsbTextBasis basis = runTask(BsbTextBasis::read(&g.assets));
    int departs = 0;
    int variants = 0;
    for (const BsbTextBasis::Chapters &chapters : basis.books()) {
        for (const BsbTextBasis::Verses &verses : chapters) {
            for (const QList<TextBasisNote> &notes : verses) {
                for (const TextBasisNote &note : notes) {
                    (note.kind == TextBasisKind::departs ? departs : variants) += 1;
                    EXPECT_FALSE(note.note.isEmpty());
                }
            }
        }
    }
    EXPECT_GT(departs, 150);
    EXPECT_LT(departs, 250);
    EXPECT_GT(variants, 0);
    EXPECT_FALSE(basis.books().contains("matthew"));

    const QList<TextBasisNote> cain = basis.notesFor("genesis", 4, 8);
    ASSERT_FALSE(cain.isEmpty());
    EXPECT_EQ(cain.at(0).kind, TextBasisKind::departs);
    EXPECT_TRUE(cain.at(0).follows.value_or(QString()).startsWith("SP, LXX"));

    // The BSB over the Hebrew carries the notes of its verse.
    const std::optional<OriginalTextAlignment> alignment = g.load("genesis", 4, 8, "bsb");
    ASSERT_TRUE(alignment);
    EXPECT_EQ(alignment->textBasis, cain);
}

TEST(GeneratedSourceText, AStudiedWordHasItsParseAndItsGloss)
{
    REQUIRE_GENERATED_SOURCE_TEXT("assets/tagged_text/TAHOT_genesis.json");
    REQUIRE_GENERATED_SOURCE_TEXT("assets/tagged_text/TAGNT_john.json");
    GeneratedSourceText g;
    WordParseLookup parses(
        [&g](QString bookId, int chapter, QString corpus) { return g.offline.rows(std::move(bookId), chapter, std::move(corpus)); });

    // "God" of Genesis 1:1, asked for as h430: Elohim, a plural of masculine form.
    const std::optional<WordParse> god = runTask(parses.find("genesis", 1, 1, "h430", "God"), std::chrono::seconds(60));
    ASSERT_TRUE(god);
    EXPECT_EQ(TaggedTextService::normalizeAncient(god->displayForm), u"אלהים"_qs);
    EXPECT_EQ(god->code, "HNcmpa");
    EXPECT_EQ(god->line(), "Noun · plural masculine absolute");

    const std::optional<WordParse> loved = runTask(parses.find("john", 3, 16, "G25", "loved"), std::chrono::seconds(60));
    ASSERT_TRUE(loved);
    EXPECT_EQ(loved->line(), "Verb · aorist active indicative, 3rd person singular");

    // The tagged Greek carries an English gloss for the word: the KJV's own word there.
    const LexemeBookVerses john = runTask(g.books.book("john", LexemeTaggedBook::kGreek, std::nullopt), std::chrono::seconds(60));
    const auto verse = std::find_if(john->begin(), john->end(), [](const LexemeVerse &v) { return v.chapter == 3 && v.verse == 16; });
    ASSERT_NE(verse, john->end());
    const auto word = std::find_if(verse->tokens.begin(), verse->tokens.end(), [](const LexemeToken &t) { return t.strong == "G0025"; });
    ASSERT_NE(word, verse->tokens.end());
    EXPECT_FALSE(CorpusGloss::isUntranslated(word->gloss));
    EXPECT_EQ(CorpusGloss::plain(word->gloss), "loved");
}
