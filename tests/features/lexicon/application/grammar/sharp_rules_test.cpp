/*
 * Tests the Greek rules for two nouns joined by καί under one article. The matcher of greek.sharp
 * does the work for the whole family: by the number and kind of the nouns it labels a match
 * greek.sharp, greek.article-plural or greek.article-pair, while the other two definitions find
 * nothing themselves. Typed verses go through sharpVerse to that matcher and come back as lines
 * from sharpFinds and sharpCheckLines. The last test reads generated verses as a whole with
 * GrammarReading::of and picks the family out of the result.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "grammar_verse_fixture.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Holds pointers to string literals, which last for the whole run, so a word can be copied and
// changed without owning any text.
struct SharpWord
{
    const char *raw;
    const char *strong;
    const char *morph;
    const char *gloss;
};

GrammarVerse sharpVerse(const QList<SharpWord> &given)
{
    QList<GrammarWord> words;
    for (const SharpWord &w : given) {
        const QString raw = QString::fromUtf8(w.raw);
        // Both numbers are the size before the append, so they equal the word's index in the list,
        // which the expected finds refer to.
        words.append(GrammarWord{int(words.size()), int(words.size()), LexemeToken::displayFormOf(raw), raw, QString::fromUtf8(w.strong),
            QString::fromUtf8(w.morph), QString::fromUtf8(w.gloss)});
    }
    // The false marks the verse as Greek, and the family answers only then. Chapter 2, verse 13 is
    // the same for every typed verse, whatever its words.
    return GrammarVerse(2, 13, false, std::nullopt, words);
}

QList<GrammarMatch> sharpMatches(const GrammarVerse &verse)
{
    return grammarRuleDefOf("greek.sharp")->match(verse);
}

QStringList sharpFinds(const GrammarVerse &verse)
{
    QStringList finds;
    for (const GrammarMatch &match : sharpMatches(verse)) {
        QStringList words;
        for (const int k : match.words()) {
            words.append(QString::number(k));
        }
        // Takes the id from the match and not from the definition that was asked, so the line
        // shows which of the three rules the matcher chose.
        finds.append(match.rule.id + QLatin1Char(':') + words.join(QLatin1Char(',')));
    }
    return finds;
}

QStringList sharpCheckLines(const GrammarMatch &match)
{
    QStringList lines;
    for (const GrammarCheck &check : match.checks) {
        // The sign carries the result of the check, so a check that changes from met to unmet
        // breaks the comparison even when its text stays the same.
        lines.append((check.ok ? QStringLiteral("+ ") : QStringLiteral("- ")) + check.text);
    }
    return lines;
}

// For expected texts with Greek letters or curly quotes; those in plain ASCII are compared as they
// stand.
QString sharpText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const SharpWord kSharpThe{"τοῦ", "G3588", "T-GSM", "the"};
const SharpWord kSharpGreat{"μεγάλου", "G3173", "A-GSM", "great"};
const SharpWord kSharpGod{"θεοῦ", "G2316", "N-GSM", "God"};
const SharpWord kSharpAnd{"καὶ", "G2532", "CONJ", "and"};
const SharpWord kSharpSaviour{"σωτῆρος", "G4990", "N-GSM", "Saviour"};
const SharpWord kSharpOur{"ἡμῶν", "G1473", "P-1GP", "of us"};
// The end of the tag tells a name, -P, from a title such as Χριστοῦ, -T. The names that follow
// need at least one -P word before a title is added to them.
const SharpWord kSharpJesus{"Ἰησοῦ", "G2424", "N-GSM-P", "Jesus"};
const SharpWord kSharpChrist{"Χριστοῦ\\.", "G5547", "N-GSM-T", "Christ"};

} // namespace

TEST(SharpRules, OneArticleOverTwoPersonsIsOnePerson)
{
    const GrammarVerse verse
        = sharpVerse({kSharpThe, kSharpGreat, kSharpGod, kSharpAnd, kSharpSaviour, kSharpOur, kSharpJesus, kSharpChrist});
    const QList<GrammarMatch> matches = sharpMatches(verse);
    ASSERT_EQ(matches.size(), 1);
    const GrammarMatch &match = matches.at(0);
    EXPECT_EQ(match.rule.id, "greek.sharp");
    EXPECT_EQ(match.strength, std::nullopt);
    // Noun 1 takes the adjective at 1 with its head at 2, and noun 2 is the head at 4 alone. The
    // pronoun at 5 and the names at 6 and 7 belong to no slot; the names appear only in the note.
    EXPECT_EQ(match.grammarSlots,
        (QList<GrammarSlot>{
            {"ARTICLE", {0}, std::nullopt}, {"NOUN 1", {1, 2}, std::nullopt}, {"AND", {3}, std::nullopt}, {"NOUN 2", {4}, std::nullopt}}));
    // The order matters beyond this line: other tests read single checks by index, such as 3 for
    // number, 4 for persons and 5 for names.
    EXPECT_EQ(sharpCheckLines(match),
        (QStringList{sharpText("+ One article for both: τοῦ"), sharpText("+ Joined by καί, “and”"), "+ Same case: both genitive",
            "+ Both singular", sharpText("+ Both describe a person: “God”, “Saviour”"), "+ Neither is a proper name"}));
    // The pronoun at 5 stands before the first name and does not keep the names from being found.
    EXPECT_EQ(match.note, sharpText("“God” and “Saviour” describe one person. Named next, in the same case: Jesus Christ."));
    EXPECT_EQ(match.wordNotes,
        (QMap<int, QString>{{0, "the one article"}, {1, "part of the first noun"}, {2, "the first noun"}, {3, sharpText("the “and”")},
            {4, "the second noun"}}));

    // A pronoun after the first name ends the names gathered.
    const GrammarVerse broken = sharpVerse({kSharpThe, kSharpGod, kSharpAnd, kSharpSaviour, kSharpJesus, kSharpOur, kSharpChrist});
    // Here the pronoun stands between Jesus at 4 and Christ at 6, so the names end with Jesus.
    EXPECT_EQ(sharpMatches(broken).at(0).note, sharpText("“God” and “Saviour” describe one person. Named next, in the same case: Jesus."));
    // Titles alone name nobody.
    const GrammarVerse titled = sharpVerse({kSharpThe, kSharpGod, kSharpAnd, kSharpSaviour, kSharpChrist});
    EXPECT_EQ(sharpMatches(titled).at(0).note, sharpText("“God” and “Saviour” describe one person."));

    // God and Lord (or Christ): the rule's reading, debated.
    const SharpWord lord{"κυρίου", "G2962", "N-GSM", "Lord"};
    // Both nouns pass as persons, but “Lord” can serve as a name. The match keeps its rule, gets
    // the strength debated, and its note leaves out the Jesus who follows.
    const GrammarMatch debated = sharpMatches(sharpVerse({kSharpThe, kSharpGod, kSharpAnd, lord, kSharpJesus})).at(0);
    EXPECT_EQ(debated.rule.id, "greek.sharp");
    EXPECT_EQ(debated.strength, GrammarStrength::debated);
    // An unmet check does not cancel the match here; it is listed as unmet next to the debated
    // strength.
    EXPECT_EQ(debated.checks.at(5), (GrammarCheck{sharpText("“Lord” may work here as a name, which the rule leaves out"), false}));
    EXPECT_EQ(debated.note,
        sharpText("Read by the rule, “God” and “Lord” describe one person. Grammarians differ here, because one of the two can work "
                  "as a name."));
}

TEST(SharpRules, PluralsPairsAndWhatStopsTheSearch)
{
    const SharpWord theNom{"ὁ", "G3588", "T-NSM", "the"};
    // Genitive plural by its tag, to agree with the Pharisees and Sadducees below.
    const SharpWord theNomPl{"τῶν", "G3588", "T-GPM", "the"};
    const SharpWord brother{"ἀδελφὸς", "G0080", "N-NSM", "brother"};
    const SharpWord slave{"δοῦλος", "G1401", "N-NSM", "slave"};
    const SharpWord grace{"χάρις", "G5485", "N-NSF", "grace"};
    const SharpWord pharisees{"Φαρισαίων", "G5330", "N-GPM-T", "Pharisees"};
    const SharpWord sadducees{"Σαδδουκαίων", "G4523", "N-GPM-T", "Sadducees"};
    const SharpWord good{"ἀγαθὸς", "G0018", "A-NSM", "good"};
    const SharpWord faithful{"πιστὸς", "G4103", "A-NSM", "faithful"};
    const SharpWord believing{"πιστεύων", "G4100", "V-PAP-NSM", "believing"};
    const SharpWord hearing{"ἀκούων", "G0191", "V-PAP-NSM", "hearing"};
    const SharpWord said{"εἶπεν", "G2036", "V-2AAI-3S", "said"};
    const SharpWord toSay{"λέγειν", "G3004", "V-PAN", "to say"};
    const SharpWord in{"ἐν", "G1722", "PREP", "in"};
    const SharpWord but{"δὲ", "G1161", "CONJ", "but"};
    const SharpWord peter{"Πέτρος", "G4074", "N-NSM-P", "Peter"};
    const SharpWord brothers{"ἀδελφοὶ", "G0080", "N-NPM", "brothers"};
    const SharpWord kai = kSharpAnd;
    // Takes the word by value, so the shared one keeps its text; only the raw form changes, to add
    // a comma or a full stop.
    const auto withRaw = [](SharpWord word, const char *raw) {
        word.raw = raw;
        return word;
    };

    // Two limits show in these cases. Before καί, the article at 0 reaches a καί at 5 but not one
    // at 6. After καί, a head two words on is found, while one four words on, at 6 with καί at 2,
    // is too far. Ahead of καί a verb, a preposition, another conjunction or punctuation ends the
    // search, though one participle is let through and two are not. An infinitive stops the search
    // only before καί.
    const struct
    {
        const char *what;
        QList<SharpWord> words;
        QStringList finds;
    } cases[] = {
        {"two groups", {theNomPl, pharisees, kai, sadducees}, {"greek.article-plural:0,1,2,3"}},
        {"two things", {theNom, grace, kai, brother}, {"greek.article-pair:0,1,2,3"}},
        {"adjectives that are masculine describe persons", {theNom, good, kai, faithful}, {"greek.sharp:0,1,2,3"}},
        {"a participle head", {theNom, brother, kai, believing}, {"greek.sharp:0,1,2,3"}},
        {"one participle among the first noun's words", {theNom, believing, brother, kai, slave}, {"greek.sharp:0,1,2,3,4"}},
        {"two participles", {theNom, believing, hearing, brother, kai, slave}, {}},
        {"heads of different number", {theNom, brother, kai, brothers}, {}},
        {"a name among the nouns", {theNom, brother, kai, peter}, {}},
        {"καί right after the article", {theNom, kai, brother}, {}},
        {"καί five words on", {theNom, good, good, good, brother, kai, slave}, {"greek.sharp:0,1,2,3,4,5,6"}},
        {"καί six words on", {theNom, good, good, good, good, brother, kai, slave}, {}},
        {"an article before each noun", {theNom, brother, kai, theNom, slave}, {}},
        {"a finite verb before καί", {theNom, brother, said, kai, slave}, {}},
        {"an infinitive before καί", {theNom, brother, toSay, kai, slave}, {}},
        {"a preposition before καί", {theNom, brother, in, kai, slave}, {}},
        {"a conjunction before καί", {theNom, brother, but, kai, slave}, {}},
        {"a comma before καί", {theNom, withRaw(brother, "ἀδελφός\\,"), kai, slave}, {}},
        {"a sentence end before καί", {theNom, withRaw(brother, "ἀδελφός\\."), kai, slave}, {}},
        // The second noun's scan stops at its first noun in the case; an infinitive does not
        // stop it, and words past the head are not part of the noun.
        {"the scan ends at the head", {theNom, brother, kai, slave, good}, {"greek.sharp:0,1,2,3"}},
        {"an infinitive in the second noun", {theNom, brother, kai, toSay, slave}, {"greek.sharp:0,1,2,3,4"}},
        {"the window runs out without a head", {theNom, brother, kai, toSay, toSay, toSay, slave}, {}},
        {"a second noun cut by a finite verb", {theNom, brother, kai, said, slave}, {}},
        {"no article", {brother, kai, slave}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sharpFinds(sharpVerse(c.words)), c.finds) << c.what;
    }

    const GrammarMatch groups = sharpMatches(sharpVerse({theNomPl, pharisees, kai, sadducees})).at(0);
    // The plural does not lose the match; this check is unmet and the rule becomes
    // greek.article-plural.
    EXPECT_EQ(groups.checks.at(3), (GrammarCheck{"Both singular: these are plural", false}));
    EXPECT_EQ(groups.note, sharpText("“Pharisees” and “Sadducees” are grouped under one article."));
    const GrammarMatch pair = sharpMatches(sharpVerse({theNom, grace, kai, brother})).at(0);
    // “grace” is feminine and no person, so the match becomes greek.article-pair. The two nouns
    // agree in case, and gender need not agree.
    EXPECT_EQ(pair.checks.at(4), (GrammarCheck{"Both describe a person: not both", false}));
    EXPECT_EQ(pair.note, sharpText("“grace” and “brother” stand under one article: held together as one."));
    // Being no pair of persons changes the rule and not the strength; debated is kept for a noun
    // that can work as a name.
    EXPECT_EQ(pair.strength, std::nullopt);

    // The other two definitions find nothing of their own, and the reading keeps the one.
    const GrammarVerse verse = sharpVerse({theNomPl, pharisees, kai, sadducees});
    EXPECT_TRUE(grammarRuleDefOf("greek.article-plural")->match(verse).isEmpty());
    EXPECT_TRUE(grammarRuleDefOf("greek.article-pair")->match(verse).isEmpty());
    // The second noun, word 3, carries the number 1 and no other, so the family adds a single
    // match to the reading.
    EXPECT_EQ(GrammarReading::of(verse).numbersFor(3), (QList<int>{1}));
    // A Hebrew verse or one without words is never read by the family.
    EXPECT_TRUE(sharpMatches(GrammarVerse(1, 1, true, std::nullopt, sharpVerse({theNom, grace, kai, brother}).words)).isEmpty());
    // A default verse has no words, and the matcher must cope with that.
    EXPECT_TRUE(sharpMatches(GrammarVerse()).isEmpty());
}

namespace {

// Keeps the order of the reading and shows the words in their display form. Other rules may match
// the same verse, so their matches are passed over.
QStringList sharpFamilyIn(const GrammarReading &reading)
{
    QStringList found;
    for (const GrammarMatch &match : reading.matches) {
        if (QStringList{"greek.sharp", "greek.article-pair", "greek.article-plural"}.contains(match.rule.id)) {
            QStringList forms;
            for (const int k : match.words()) {
                forms.append(reading.verse.words.at(k).form);
            }
            found.append(match.rule.id + QStringLiteral(": ") + forms.join(QLatin1Char(' ')));
        }
    }
    return found;
}

} // namespace

TEST(SharpRules, OnTheGeneratedGreekText)
{
    const std::optional<GrammarVerse> titus = generatedGrammarVerse("titus", 2, 13, false);
    if (!titus) {
        GTEST_SKIP() << "the tagged Greek text was not generated";
    }
    const GrammarReading reading = GrammarReading::of(*titus);
    // One verse gives two matches of the family, in the order of their words: hope and appearing
    // are things and make a pair, God and saviour are persons.
    EXPECT_EQ(sharpFamilyIn(reading),
        (QStringList{
            sharpText("greek.article-pair: τὴν μακαρίαν ἐλπίδα καὶ ἐπιφάνειαν"), sharpText("greek.sharp: τοῦ μεγάλου θεοῦ καὶ σωτῆρος")}));
    const auto found = std::find_if(reading.matches.cbegin(), reading.matches.cend(),
        [](const GrammarMatch &match) { return match.rule.id == QLatin1String("greek.sharp"); });
    // Must stop here when nothing was found, because the iterator is followed next.
    ASSERT_NE(found, reading.matches.cend());
    const GrammarMatch &sharp = *found;
    // The reading numbers its matches from 1, so the number is the place in the list plus one,
    // which numbersFor gives back for each word.
    const int number = int(found - reading.matches.cbegin()) + 1;
    // “saviour” has a small letter here because the note quotes the gloss of the generated text,
    // not that of the typed word.
    EXPECT_EQ(sharp.note, sharpText("“God” and “saviour” describe one person. Named next, in the same case: Jesus Christ."));
    EXPECT_EQ(sharp.strength, std::nullopt);
    EXPECT_EQ(sharp.checks.at(2).text, "Same case: both genitive");
    // Every word of the match carries its number, and ἡμῶν does not.
    EXPECT_EQ(sharp.words(), (QList<int>{8, 9, 10, 11, 12}));
    for (const int k : sharp.words()) {
        EXPECT_TRUE(reading.numbersFor(k).contains(number)) << k;
    }
    EXPECT_FALSE(reading.numbersFor(13).contains(number));
    // Makes sure that word 13 is the pronoun, so that the line above tests the word it means to.
    EXPECT_EQ(titus->words.at(13).form, sharpText("ἡμῶν"));

    // An article before each noun is another rule; one article over plural groups this one.
    const std::optional<GrammarVerse> commission = generatedGrammarVerse("matthew", 28, 19, false);
    // A failure and not a skip: the Greek text was found above, so Matthew is expected to be
    // there.
    ASSERT_TRUE(commission);
    EXPECT_EQ(sharpFamilyIn(GrammarReading::of(*commission)), QStringList());
    const std::optional<GrammarVerse> vipers = generatedGrammarVerse("matthew", 3, 7, false);
    ASSERT_TRUE(vipers);
    // The plural rule holds on real text as in the typed verse: one article stands over both
    // groups.
    EXPECT_EQ(sharpFamilyIn(GrammarReading::of(*vipers)), QStringList{sharpText("greek.article-plural: τῶν Φαρισαίων καὶ Σαδδουκαίων")});
}
