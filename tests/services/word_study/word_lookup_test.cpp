// Looking a selected word up and aligning a verse's words, over fixture sources.

#include "word_study_fixture.h"

#include "async_test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Google Test builds a new fixture object for each test, so a test may remove an asset or fill a
// cache without disturbing the next one.
class WordLookupTest : public ::testing::Test
{
protected:
    WordLookupTest()
    {
        // The line breaks inside the raw string are needed, because a verse marker opens a verse
        // at the start of a line. "the beginning" is a single tagged word, so looking up
        // "beginning" in verse 1 does not match it. There is no verse 2, which gives the case
        // without a source.
        world.addListedFile(QStringLiteral("assets/bible/sources/kjv/02-GENeng-kjv2006.usfm"), QStringLiteral(R"(\id GEN
\c 1
\v 1 \w In|strong="H7225"\w* \w the beginning|strong="H7225"\w* \w God|strong="H0430"\w* \w created|strong="H1254"\w*.
\v 4 \w And|x-src="kjv"\w* \w God|strong="H0430"\w* \w saw|strong="H7200"\w*, \w God|strong="H0430"\w*.
\v 5 \w God|strong="H0430"\w* \w said|strong="H0559"\w*, \w god|strong="H0410"\w* \w of|x-src="kjv"\w* \w GOD|strong="H3069"\w*.
\v 6 \w that|x-src="kjv"\w* \w was|x-src="none"\w* \w that|x-src="kjv"\w* \w light|strong="H0216"\w*
)"));
        // "love" stands twice with one number, so a match on it must align both places.
        world.addListedFile(QStringLiteral("assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm"), QStringLiteral(R"(\id JHN
\c 3
\v 16 \w For|strong="G1063"\w* \w God|strong="G2316"\w* \w so|strong="G3779"\w* \w love|strong="G25"\w* \w believeth|strong="G4100"\w* \w in him|strong="G1519"\w* \w love|strong="G25"\w*
)"));
        world.addFile(
            QStringLiteral("assets/lexicons/greek-backup.json"), toJsonBytes(Json{{"G25", {{"lemma", "ἀγαπάω"}, {"gloss", "to love"}}}}));
        world.addFile(
            QStringLiteral("assets/lexicons/hebrew-backup.json"), toJsonBytes(Json{{"H0430", {{"lemma", "אֱלֹהִים"}, {"gloss", "God"}}}}));
        // Chapter, then verse, then pairs of word and number in text order. The article is entered
        // twice so that its two keys must differ by occurrence.
        world.addTaggedBook(QStringLiteral("TAGNT"), QStringLiteral("john"),
            Json{{"3",
                {{"16",
                    Json::array({Json::array({"Οὕτως", "G3779"}), Json::array({"γὰρ", "G1063"}), Json::array({"ἠγάπησεν", "G25"}),
                        Json::array({"ὁ", "G3588"}), Json::array({"ὁ", "G3588"})})}}}});
    }

    // The fast result, once the full step has finished too: no worker may outlive the world.
    WordStudyResult fast(const char *book, int chapter, const char *word, int occurrence, const char *translation, int verse)
    {
        const WordLookup lookup = world.service.lookupWord(book, chapter, word, occurrence, translation, verse);
        TestSupport::waitUntilReady(lookup.full, std::chrono::seconds(10));
        return TestSupport::awaitResult(lookup.fast);
    }

    WordStudyWorld world;
};

// A missing alignment and one without tokens both give an empty list. A key joins the normalised
// form and its occurrence, so the second "God" of a verse reads "god|1".
QStringList keys(const std::optional<WordStudyVerseAlignment> &alignment)
{
    QStringList out;
    if (alignment) {
        for (const WordStudyAlignedVerseToken &token : alignment->tokens) {
            out.append(token.key());
        }
    }
    return out;
}

} // namespace

TEST_F(WordLookupTest, TheSourceWordIsChosenByFormOccurrenceAndStem)
{
    const struct
    {
        const char *word;
        // Counts from zero among the verse's tokens of the same normalised form. Verse 5 has God,
        // god and GOD, which share the form "god": 1 picks H0410, 7 is pulled down to 2, and -3 is
        // raised to 0.
        int occurrence;
        int verse;
        const char *strong; // "" for none
        std::optional<WordAlignmentOutcome> outcome;
        QStringList alignment;
    } cases[] = {
        // Three gods: the occurrence picks one, clamped to the first and the last.
        {"God", 1, 5, "H0410", WordAlignmentOutcome::exact, {"god|1"}},
        {"god", 7, 5, "H3069", WordAlignmentOutcome::exact, {"god|2"}},
        {"GOD", -3, 5, "H0430", WordAlignmentOutcome::exact, {"god|0"}},
        // Every word of the verse with the number belongs to it, each with its occurrence.
        {"God,", 0, 4, "H0430", WordAlignmentOutcome::exact, {"god|0", "god|1"}},
        {"beginning", 0, 1, "", WordAlignmentOutcome::absent, {}},
        // A word marked as having no source word, and one without a tag.
        {"was", 0, 6, "", WordAlignmentOutcome::absent, {"was|0"}},
        // Untagged: that token alone, though an equal one stands earlier in the verse.
        {"that", 1, 6, "", WordAlignmentOutcome::untagged, {"that|1"}},
        {"And", 0, 4, "", WordAlignmentOutcome::untagged, {"and|0"}},
        {"light", 0, 2, "", WordAlignmentOutcome::noSource, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        const WordStudyResult result = fast("genesis", 1, c.word, c.occurrence, "kjv", c.verse);
        // A missing number turns into an empty string here and equals "", so the flag is checked
        // on its own below.
        EXPECT_EQ(result.strongNumber.value_or(QString()), QString::fromUtf8(c.strong));
        EXPECT_EQ(result.alignmentOutcome, c.outcome);
        EXPECT_EQ(keys(result.alignment), c.alignment);
        // Reads the first character of the expected number; for "" that is the terminating zero.
        EXPECT_EQ(result.hasStrongNumber, *c.strong != 0);
        EXPECT_EQ(result.languageLabel, *c.strong ? "Hebrew" : "Literal");
        EXPECT_EQ(result.sourceId, "kjv");
        // Rows without an alignment have no source to compare, and reading through an empty
        // optional would be undefined.
        if (result.alignment) {
            EXPECT_EQ(result.alignment->sourceId, "kjv");
        }
    }
    // Neither of these words has a number. The attribute decides the outcome: "none" gives absent,
    // "kjv" gives untagged, as in the rows above.
    EXPECT_EQ(fast("genesis", 1, "was", 0, "kjv", 6).xSrc, "none");
    EXPECT_EQ(fast("genesis", 1, "that", 0, "kjv", 6).xSrc, "kjv");
    // Relies on the Hebrew lexicon entry for H0430 added in the constructor; without it there
    // would be no entry to read the gloss from.
    EXPECT_EQ(fast("genesis", 1, "God", 0, "kjv", 1).lexiconEntry->gloss, "God");

    // "loved" meets "love" by the stem rule: the first stem match with a number.
    const WordStudyResult loved = fast("john", 3, "loved", 0, "kjv", 16);
    // Verse 16 has no "loved", but "love" is its first four letters with one letter more, so the
    // number comes from that word.
    EXPECT_EQ(loved.alignmentOutcome, WordAlignmentOutcome::stem);
    EXPECT_EQ(loved.strongNumber, "G25");
    EXPECT_EQ(loved.stemMatchedWord, "love");
    EXPECT_EQ(loved.languageLabel, "Greek");
    EXPECT_EQ(keys(loved.alignment), QStringList({"love|0", "love|1"}));
    ASSERT_TRUE(loved.lexiconEntry.has_value());
    EXPECT_EQ(loved.lexiconEntry->lemma, "ἀγαπάω");
    // The stem rule works in both directions: here the looked-up word is the shorter one and
    // "believeth" adds two letters.
    EXPECT_EQ(fast("john", 3, "believe", 0, "kjv", 16).strongNumber, "G4100");
    // "Go" begins "God" but is under four letters, so no stem match is made.
    EXPECT_EQ(fast("john", 3, "Go", 0, "kjv", 16).alignmentOutcome, WordAlignmentOutcome::absent);
}

// One word must begin with the other, the shorter having four letters or more. "god" has three;
// "blessedness" adds six to "bless"; "lord" does not begin "world". Equal words are not a stem
// match, as they already match exactly.
TEST(WordLookupRules, StemsNeedFourLettersAndAtMostThreeMore)
{
    const struct
    {
        const char *a;
        const char *b;
        bool match;
    } cases[] = {
        {"love", "loved", true},
        {"believeth", "believe", true},
        {"love", "love", false},
        {"god", "gods", false},
        {"bless", "blessedness", false},
        {"word", "words", true},
        {"lord", "world", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WordStudyService::stemMatch(c.a, c.b), c.match) << c.a << " " << c.b;
    }
    // No number and an empty one both count as literal. Otherwise the first letter decides, and
    // "L7", being neither G nor H, falls through to "Original".
    for (const auto &[number, label] : std::initializer_list<std::pair<std::optional<QString>, QString>>{
             {std::nullopt, "Literal"}, {"", "Literal"}, {"G25", "Greek"}, {"H430", "Hebrew"}, {"L7", "Original"}}) {
        EXPECT_EQ(WordStudyService::languageLabelForStrong(number), label);
    }
}

TEST_F(WordLookupTest, OtherTextsTakeTheirOwnPaths)
{
    // A word that normalises to nothing never reaches a source.
    const WordStudyResult dash = fast("john", 3, "—", 0, "esv", 16);
    EXPECT_EQ(dash.languageLabel, "Literal");
    // The source is resolved even though no word is searched for: "esv" answers with "bsb".
    EXPECT_EQ(dash.sourceId, "bsb");
    EXPECT_FALSE(dash.alignmentOutcome.has_value());

    // The Vulgate goes to the Latin lexicon (none yet: no entry).
    const WordStudyResult latin = fast("john", 3, "dilexit", 0, "VULGJ", 16);
    EXPECT_EQ(latin.languageLabel, "Latin");
    EXPECT_EQ(latin.sourceId, "vulgate");
    EXPECT_FALSE(latin.hasStrongNumber);
    EXPECT_FALSE(latin.lexiconEntry.has_value());
    // The full step has nothing to add without a number, and "VULGJ" and "vulgate" lead to equal
    // results.
    EXPECT_EQ(TestSupport::awaitResult(world.service.lookupWord("john", 3, "dilexit", 0, "vulgate", 16).full), latin);

    // Greek editions take the number from the tagged text.
    const WordStudyResult greek = fast("john", 3, "ἠγάπησεν", 0, "sblgnt", 16);
    EXPECT_EQ(greek.strongNumber, "G25");
    EXPECT_EQ(greek.languageLabel, "Greek");
    EXPECT_EQ(greek.lexiconEntry->gloss, "to love");
    // Alignment and outcome stay unset on this path, although a number was found.
    EXPECT_FALSE(greek.alignment.has_value());
    EXPECT_FALSE(greek.alignmentOutcome.has_value());
    // This word is not among the five tagged ones, so the result has no Greek label.
    EXPECT_EQ(fast("john", 3, "κόσμον", 0, "sblgnt", 16).languageLabel, "Literal");

    // A Spanish text is looked up in the source its word study resolves to.
    EXPECT_EQ(fast("john", 3, "amó", 0, "nbla", 16).sourceId, "bsb");
    // The fixture lists files for "kjv" alone, so the "bsb" source has no verse to offer.
    EXPECT_EQ(fast("john", 3, "amó", 0, "nbla", 16).alignmentOutcome, WordAlignmentOutcome::noSource);
}

TEST_F(WordLookupTest, VerseAlignmentMapsEveryNumberedWord)
{
    // "And" carries no number and is left out, while both places of "God" are kept under their own
    // occurrence. The upper-case translation id is accepted too.
    const VerseAlignmentMap saw = runTask(world.service.alignVerseTokens("genesis", 1, "KJV", 4));
    EXPECT_EQ(saw, (VerseAlignmentMap{{"god|0", "H0430"}, {"saw|0", "H7200"}, {"god|1", "H0430"}}));
    // A verse that does not exist gives an empty map, not an error.
    EXPECT_TRUE(runTask(world.service.alignVerseTokens("genesis", 1, "kjv", 99)).isEmpty());
    EXPECT_TRUE(runTask(world.service.alignVerseTokens("genesis", 1, "nbla", 4)).isEmpty());
    // Tagged editions answer from the tagged text, in the same key form.
    EXPECT_EQ(runTask(world.service.alignVerseTokens("john", 3, "sblgnt", 16)),
        (VerseAlignmentMap{{"ουτωσ|0", "G3779"}, {"γαρ|0", "G1063"}, {"ηγαπησεν|0", "G25"}, {"ο|0", "G3588"}, {"ο|1", "G3588"}}));
}

TEST_F(WordLookupTest, AFailedSourceReadFailsBothSteps)
{
    world.addListedFile(QStringLiteral("assets/bible/sources/kjv/40-MATeng-kjv2006.usfm"), QString());
    // Must follow the listing, which stores the file and names it in the manifest. The path then
    // stays listed but cannot be read, and that is an error, unlike a book with no listed file.
    world.assets.remove(QStringLiteral("assets/bible/sources/kjv/40-MATeng-kjv2006.usfm"));
    const WordLookup lookup = world.service.lookupWord("matthew", 1, "book", 0, "kjv", 1);
    // Both steps must have finished before their errors are read, and before the world they use is
    // destroyed.
    ASSERT_TRUE(TestSupport::waitFor([&] { return lookup.fast.isReady() && lookup.full.isReady(); }));
    EXPECT_TRUE(lookup.fast.hasError());
    EXPECT_TRUE(lookup.full.hasError());
}
