/*
 * Checks the noun rules: chains of nouns in the construct state, a noun bound to its own plural as
 * a superlative, and אֱלֹהִים beside a singular verb. Tables of hand-built verses show where a
 * chain may start, go on and end, and which pairs count. Single matches then fix the slots,
 * checks, notes and glosses. The last test looks for the same patterns in real verses and is
 * skipped if the tagged text was not generated.
 */
#include "hebrew_rules_fixture.h"

#include <gtest/gtest.h>

using namespace HebrewRulesFixture;

namespace {

// The last letter of a noun's tag is its state: HNcmsc is construct and can bind the next noun,
// HNcmsa is absolute and can close a chain. The Td prefix on kNounKing is the article, which makes
// the end definite.
const Word kNounHouse{"בֵּית", "H1004", "HNcmsc", "house"};
const Word kNounFather{"אֲבִי", "H0001", "HNcmsc", "father"};
const Word kNounKing{"הַ/מֶּלֶךְ", "H4428", "HTd/Ncmsa", "the/king"};
const Word kNounMan{"אִישׁ", "H0376", "HNcmsa", "man"};
const Word kNounSpoke{"דִּבֶּר", "H1696", "HVpp3ms", "speak"};

} // namespace

TEST(HebrewNounRules, ConstructChains)
{
    // Each of these words tests one limit of a chain: a proper name (Np), a construct noun with a
    // suffix, the word of non-existence, a gentilic (Ng), a gloss that already ends in “of”, and a
    // word tagged as a numeral (Ac) though its gloss is “year”.
    const Word joseph{"יוֹסֵף", "H3130", "HNp", "Joseph"};
    const Word hisHouse{"בֵּית/וֹ", "H1004", "HNcmsc/Sp3ms", "house"};
    const Word nothing{"אֵין", "H0369", "HNcmsc", "nothing"};
    const Word hebrew{"עִבְרִי", "H5680", "HNgmsc", "Hebrew"};
    const Word sonOf{"בֶּן", "H1121", "HNcmsc", "son of"};
    const Word years{"שְׁנֵי", "H8141", "HAcmdc", "year"};
    // A chain needs at least two links and an end, so a match has three words or more. A suffix
    // closes the chain at its own word: house, his house, man leaves one link and an end, which is
    // too short. A chain that meets a verb or the verse's end before its closing noun is dropped,
    // and the scan goes on from there, as in 3,4,5.
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList finds;
    } cases[] = {
        {"construct and absolute is a single “X of Y”", {kNounHouse, kNounMan}, {}},
        {"two links and an end", {kNounHouse, kNounFather, kNounKing}, {"hebrew.construct-chain:0,1,2"}},
        {"a proper name ends it", {kNounHouse, kNounFather, joseph}, {"hebrew.construct-chain:0,1,2"}},
        {"a link with a suffix ends the chain before it", {kNounHouse, hisHouse, kNounMan}, {}},
        {"the word of non-existence is no link", {kNounHouse, nothing, kNounMan}, {}},
        {"a gentilic starts no chain", {hebrew, kNounHouse, kNounMan}, {}},
        {"but continues one", {kNounHouse, hebrew, kNounMan}, {"hebrew.construct-chain:0,1,2"}},
        {"a numeral in the construct continues one", {kNounHouse, years, kNounMan}, {"hebrew.construct-chain:0,1,2"}},
        {"but starts none", {years, kNounHouse, kNounMan}, {}},
        {"an adjective in the construct is no link", {kNounHouse, {"רָעֵי", "H7451", "HAampc", "evil"}, kNounMan}, {}},
        {"a chain before a verb; the scan goes on at the verb", {kNounHouse, kNounFather, kNounSpoke, kNounHouse, kNounFather, kNounKing},
            {"hebrew.construct-chain:3,4,5"}},
        {"a chain that runs to the last word", {kNounMan, kNounHouse, kNounFather}, {}},
        {"two chains", {kNounHouse, kNounFather, kNounKing, kNounHouse, kNounFather, kNounMan},
            {"hebrew.construct-chain:0,1,2", "hebrew.construct-chain:3,4,5"}},
        {"a link glossed with its own “of”", {kNounHouse, sonOf, kNounMan}, {"hebrew.construct-chain:0,1,2"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(finds("hebrew.construct-chain", verse(c.words)), c.finds) << c.what;
    }

    const GrammarMatch definite = matches("hebrew.construct-chain", verse({kNounHouse, kNounFather, kNounKing})).at(0);
    EXPECT_EQ(slotLines(definite), (QStringList{"CONSTRUCT:0", "CONSTRUCT:1", "DEFINITE END:2"}));
    EXPECT_EQ(checkLines(definite), (QStringList{"+ Bound in the construct state: בֵּית, אֲבִי", "+ Ends in a definite noun: הַמֶּלֶךְ"}));
    // “of” is put between the glosses, and the slash in “the/king” becomes a space.
    EXPECT_EQ(definite.note, "“house of father of the king”: one bound phrase, definite as a whole because “the king” is.");
    EXPECT_EQ(definite.wordNotes,
        (QMap<int, QString>{{0, "a link of the chain"}, {1, "a link of the chain"}, {2, "the definite noun that ends the chain"}}));
    EXPECT_EQ(definite.strengthShown(), GrammarStrength::firm);

    const GrammarMatch plain = matches("hebrew.construct-chain", verse({kNounHouse, kNounFather, kNounMan})).at(0);
    EXPECT_EQ(slotLines(plain), (QStringList{"CONSTRUCT:0", "CONSTRUCT:1", "END:2"}));
    // A chain without a definite end is still a match. The second check stays in the list with
    // false and a text of its own, while the slot label and the note change along with it.
    EXPECT_EQ(plain.checks.at(1), (GrammarCheck{"Ends in a definite noun: not this chain", false}));
    EXPECT_EQ(plain.note, "“house of father of man”: one bound phrase, “of” carried by the chain.");
    EXPECT_EQ(plain.wordNotes.value(2), "the noun that ends the chain");

    // A suffix makes the end definite; a gloss that already says “of” gets none added.
    const Word hisFather{"אָבִי/ו", "H0001", "HNcmsa/Sp3ms", "father"};
    EXPECT_EQ(slotLines(matches("hebrew.construct-chain", verse({kNounHouse, kNounFather, hisFather})).at(0)).last(), "DEFINITE END:2");
    // The added “of” would double the one in “son of” and give “son of of man”; only the join
    // after “house” gets one.
    EXPECT_EQ(matches("hebrew.construct-chain", verse({kNounHouse, sonOf, kNounMan})).at(0).note,
        "“house of son of man”: one bound phrase, “of” carried by the chain.");
}

TEST(HebrewNounRules, SuperlativeAndThePluralForGod)
{
    const Word song{"שִׁיר", "H7892", "HNcbsc", "song"};
    const Word songs{"הַ/שִּׁירִים", "H7892", "HTd/Ncbpa", "the/song"};
    const Word holyPlural{"קָדָשִׁים", "H6944", "HNcmpa", "holy"};
    const Word songPlural{"שִׁירֵי", "H7892", "HNcbpc", "song"};
    // The first noun must be singular and construct, the second a plural with the same Strong's
    // number; two empty numbers do not count as the same. With three songs the pair 0,1 fails
    // because word 1 is singular, and word 1 is then free to open the pair 1,2.
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList finds;
    } superlatives[] = {
        {"a noun bound to its own plural", {song, songs}, {"hebrew.superlative:0,1"}},
        {"another noun's plural", {song, holyPlural}, {}},
        {"a plural bound to its plural", {songPlural, songs}, {}},
        {"an absolute first word", {{"שִׁיר", "H7892", "HNcbsa", "song"}, songs}, {}},
        {"no Strong's number on either", {{"שִׁיר", "", "HNcbsc", "song"}, {"שִׁירִים", "", "HNcbpa", "song"}}, {}},
        {"pairs may overlap", {song, {"שִׁיר", "H7892", "HNcbsc", "song"}, songs}, {"hebrew.superlative:1,2"}},
        {"the last word alone", {song}, {}},
    };
    for (const auto &c : superlatives) {
        EXPECT_EQ(finds("hebrew.superlative", verse(c.words)), c.finds) << c.what;
    }
    const GrammarMatch superlative = matches("hebrew.superlative", verse({song, songs})).at(0);
    EXPECT_EQ(slotLines(superlative), (QStringList{"ONE:0", "OF MANY:1"}));
    // Both words are quoted by their forms, since the glosses “song” and “the song” would not show
    // the plural.
    EXPECT_EQ(superlative.note, "“שִׁיר הַשִּׁירִים”: the highest of its kind.");
    EXPECT_EQ(superlative.wordNotes, (QMap<int, QString>{{0, "the one"}, {1, "the many it stands above"}}));
    EXPECT_TRUE(superlative.checks.isEmpty());

    const Word created{"בָּרָא", "H1254", "HVqp3ms", "create"};
    const Word god{"אֱלֹהִים", "H0430", "HNcmpa", "god(s)"};
    const Word said{"וַ/יֹּאמֶר", "H0559", "HC/Vqw3ms", "and/say"};
    const Word theyCreated{"בָּרְאוּ", "H1254", "HVqp3cp", "create"};
    const Word speaking{"מְדַבֵּר", "H1696", "HVprmsa", "speak"};
    // A finite singular verb may stand on either side of the absolute אֱלֹהִים, and with one on
    // both sides the one before is taken. A prefixed “and” does not matter, as the tag HC/Vqw3ms
    // shows. A participle does not count, even in the singular.
    const struct
    {
        const char *what;
        QList<Word> words;
        QStringList expected;
    } plurals[] = {
        {"the verb before", {created, god}, {"SINGULAR VERB:0", "PLURAL FORM:1"}},
        {"the verb after", {kNounMan, god, said}, {"PLURAL FORM:1", "SINGULAR VERB:2"}},
        {"both sides: the one before", {created, god, said}, {"SINGULAR VERB:0", "PLURAL FORM:1"}},
        {"a plural verb", {theyCreated, god}, {}},
        {"a participle is not finite", {speaking, god}, {}},
        {"the construct form", {created, {"אֱלֹהֵי", "H0430", "HNcmpc", "god(s)"}}, {}},
        {"no verb beside it", {god}, {}},
    };
    for (const auto &c : plurals) {
        const QList<GrammarMatch> found = matches("hebrew.plural-form-singular-verb", verse(c.words));
        // at(0) needs an element, so a verse without a match is compared as an empty list.
        EXPECT_EQ(found.isEmpty() ? QStringList() : slotLines(found.at(0)), c.expected) << c.what;
    }
    const GrammarMatch plural = matches("hebrew.plural-form-singular-verb", verse({created, god})).at(0);
    EXPECT_EQ(plural.note, "אֱלֹהִים is plural in form, and “create” beside it is singular: the verb reads it as one.");
    EXPECT_EQ(plural.wordNotes, (QMap<int, QString>{{0, "the singular verb"}, {1, "the plural form"}}));

    // Words without tags fail every test.
    EXPECT_TRUE(matches("hebrew.superlative", verse({{"שִׁיר", "H7892", "", "song"}, {"שִׁירִים", "H7892", "", "song"}})).isEmpty());
}

TEST(HebrewNounRules, OnTheGeneratedHebrewText)
{
    // This lookup decides whether the generated text is there at all. The later ones use
    // ASSERT_TRUE, because from here on a missing verse is an error.
    const std::optional<GrammarVerse> firmament = generatedVerse("genesis", 1, 20);
    if (!firmament) {
        GTEST_SKIP() << "the tagged Hebrew text was not generated";
    }
    EXPECT_EQ(foundOver(GrammarReading::of(*firmament), "hebrew.construct-chain"), QStringList{"פני רקיע השמים"});
    // The tags read שְׁנֵי, “years of”, as a numeral in the construct: it still binds “the
    // days of the years of my sojourning” into one chain, and the verse's two like it.
    const std::optional<GrammarVerse> sojourning = generatedVerse("genesis", 47, 9);
    ASSERT_TRUE(sojourning);
    // The last chain has four words, three links and an end, so the length is not capped at three.
    // חיי ends the second chain but is a link in the third: the consonants are the same, and only
    // the tags can tell the two apart.
    EXPECT_EQ(foundOver(GrammarReading::of(*sojourning), "hebrew.construct-chain"),
        (QStringList{"ימי שני מגורי", "ימי שני חיי", "ימי שני חיי אבתי"}));

    const std::optional<GrammarVerse> song = generatedVerse("song-of-solomon", 1, 1);
    ASSERT_TRUE(song);
    EXPECT_EQ(foundOver(GrammarReading::of(*song), "hebrew.superlative"), QStringList{"שיר השירים"});

    const std::optional<GrammarVerse> beginning = generatedVerse("genesis", 1, 1);
    ASSERT_TRUE(beginning);
    const GrammarReading reading = GrammarReading::of(*beginning);
    // The phrase follows the order of the verse, verb first, as in the hand-built match.
    EXPECT_EQ(foundOver(reading, "hebrew.plural-form-singular-verb"), QStringList{"ברא אלהים"});
}
