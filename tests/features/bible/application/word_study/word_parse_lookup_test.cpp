// The tagged word behind a studied word and its parse.

#include "features/bible/application/word_study/word_parse_lookup.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

QList<TaggedRow> johnThree()
{
    return {
        {u"Οὕτως"_qs, "G3779", 16, "ADV"},
        {u"γὰρ"_qs, "G1063", 16, "CONJ"},
        {u"ἠγάπησεν"_qs, "G0025", 16, "V-AAI-3S"},
        {u"ὁ"_qs, "G3588", 16, "T-NSM"},
        {u"θεὸς"_qs, "G2316", 16, "N-NSM"},
        {u"κόσμον\\,"_qs, "G2889", 16, "N-ASM"},
        {u"ἠγάπησαν"_qs, "G0025", 19, "V-AAI-3P"},
    };
}

QList<TaggedRow> genesisOne()
{
    return {
        {u"בְּ/רֵאשִׁ֖ית"_qs, "H7225", 1, "HR/Ncfsa"},
        {u"בָּרָ֣א"_qs, "H1254", 1, "HVqp3ms"},
        {u"אֱלֹהִ֑ים"_qs, "H0430", 1, "HNcmpa"},
        // A Hebrew number tagged without its letter is still a Hebrew number.
        {u"וַ/יֹּ֥אמֶר"_qs, "559", 3, "HC/Vqw3ms"},
    };
}

} // namespace

TEST(WordParseLookupTest, FindsTheVersesWordWithTheNumber)
{
    QStringList asked;
    WordParseLookup lookup([&asked](QString bookId, int chapter, QString corpus) -> Task<std::optional<QList<TaggedRow>>> {
        asked.append(corpus + ":" + bookId + ":" + QString::number(chapter));
        co_return corpus == "TAHOT" ? genesisOne() : johnThree();
    });
    const std::optional<WordParse> loved = TestSupport::runTask(lookup.find("john", 3, 16, " g25 ", "loved"));
    ASSERT_TRUE(loved);
    EXPECT_EQ(loved->displayForm, u"ἠγάπησεν"_qs);
    EXPECT_EQ(loved->code, "V-AAI-3S");
    EXPECT_EQ(loved->line(), "Verb · aorist active indicative, 3rd person singular");
    EXPECT_EQ(asked, QStringList({"TAGNT:john:3"}));
    // The punctuation after a backslash is no part of the shown form.
    EXPECT_EQ(TestSupport::runTask(lookup.find("john", 3, 16, "G2889", "world"))->displayForm, u"κόσμον"_qs);

    // A number beginning with "H", in either case, reads the Hebrew text: "h430" is H0430.
    const std::optional<WordParse> god = TestSupport::runTask(lookup.find("genesis", 1, 1, "h430", "God"));
    EXPECT_EQ(asked.last(), "TAHOT:genesis:1");
    ASSERT_TRUE(god);
    EXPECT_EQ(god->displayForm, genesisOne().at(2).form);
    EXPECT_EQ(god->code, "HNcmpa");
    EXPECT_EQ(god->line(), "Noun · plural masculine absolute");
    EXPECT_FALSE(god->lexicalGender);
    EXPECT_EQ(TestSupport::runTask(lookup.find("genesis", 1, 3, " H559", "said"))->code, "HC/Vqw3ms");

    // No such number in the verse, no number at all, or a book without a file: none.
    EXPECT_FALSE(TestSupport::runTask(lookup.find("john", 3, 17, "G0025", "loved")));
    EXPECT_FALSE(TestSupport::runTask(lookup.find("john", 3, 16, "", "loved")));
    WordParseLookup missing([](QString, int, QString) -> Task<std::optional<QList<TaggedRow>>> { co_return std::nullopt; });
    EXPECT_FALSE(TestSupport::runTask(missing.find("john", 3, 16, "G0025", "loved")));
    WordParseLookup failing([](QString, int, QString) -> Task<std::optional<QList<TaggedRow>>> {
        throw std::runtime_error("broken book");
        co_return std::nullopt;
    });
    EXPECT_FALSE(TestSupport::runTask(failing.find("john", 3, 16, "G0025", "loved")));
}

TEST(WordParseLookupTest, TheMatchingFormWinsOverTheFirst)
{
    const QList<TaggedRow> rows = {
        {u"וְ/אֵ֥ת"_qs, "H0853", 1, "HC/To"},
        {u"הַ/שָּׁמַ֖יִם"_qs, "H8064", 1, "HTd/Ncmpa"},
        {u"שָׁמַ֫יִם\\׃"_qs, "H8064", 1, "HNcmpa"},
        {u"אֱלֹהִ֑ים"_qs, "H0430", 1, ""},
    };
    // The tagged form loses its morpheme slashes and what follows a backslash.
    EXPECT_EQ(WordParseLookup::displayForm(rows.at(1).form), u"הַשָּׁמַ֖יִם"_qs);
    EXPECT_EQ(WordParseLookup::displayForm(rows.at(2).form), u"שָׁמַ֫יִם"_qs);
    EXPECT_EQ(WordParseLookup::pick(rows, 1, "H8064", u"שמים"_qs)->code, "HNcmpa");
    // A surface form matching nothing (an English word) takes the first.
    EXPECT_EQ(WordParseLookup::pick(rows, 1, "H8064", "heaven")->code, "HTd/Ncmpa");
    // Words without a code are no candidates, and a code that does not decode gives none.
    EXPECT_FALSE(WordParseLookup::pick(rows, 1, "H0430", "God"));
    EXPECT_FALSE(WordParseLookup::pick({{u"λόγος"_qs, "G3056", 1, "CONJX"}}, 1, "G3056", "Word"));
}
