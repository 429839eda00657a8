/*
 * Covers how a table of rule definitions run over one verse becomes a reading, and what the Greek
 * and Hebrew rule tables must hold. The first test uses stub definitions that return fixed
 * matches, so dropping repeats, sorting and numbering are checked without any real grammar. The
 * second walks both tables beside lists written out in the same order. A rule that is added,
 * removed or moved therefore needs the same change in the id, family and strength lists.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/grammar/grammar_rules.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Index and position agree for each word, and the last three text fields stay empty, which is
// enough for stub definitions that never look at the verse.
GrammarVerse readingVerse(int wordCount, bool hebrew = false)
{
    QList<GrammarWord> words;
    for (int i = 0; i < wordCount; ++i) {
        words.append(GrammarWord{i, i, QStringLiteral("w%1").arg(i), QStringLiteral("w%1").arg(i), QString(), QString(), QString()});
    }
    return GrammarVerse(1, 1, hebrew, std::nullopt, words);
}

GrammarMatch readingMatch(const QString &id, QList<GrammarSlot> parts)
{
    GrammarMatch match;
    match.rule.id = id;
    match.grammarSlots = std::move(parts);
    return match;
}

GrammarSlot readingSlot(QList<int> words)
{
    return GrammarSlot{QStringLiteral("WORD"), std::move(words), std::nullopt};
}

GrammarRuleDef readingDef(const QString &id, QList<GrammarMatch> finds)
{
    GrammarRuleDef def;
    def.rule.id = id;
    // The list is captured by value, so the definition can outlive the argument it was made from.
    def.match = [finds](const GrammarVerse &) { return finds; };
    return def;
}

QStringList readingIds(const GrammarReading &reading)
{
    QStringList ids;
    for (const GrammarMatch &match : reading.matches) {
        // A match is written as its rule id and first word, so a match of greek.c over words 0 and
        // 5 reads "greek.c:0".
        ids.append(match.rule.id + QLatin1Char(':') + QString::number(match.first()));
    }
    return ids;
}

} // namespace

TEST(GrammarReading, KeepsOneMatchPerRuleAndWordsSortedByFirstWordThenSize)
{
    // This slot names no word of the verse, only one outside it. That sets it apart from
    // readingSlot({}), which has neither and makes its match vanish.
    const GrammarSlot outside{QStringLiteral("MAIN VERB"), {}, GrammarOutsideWord{QStringLiteral("εἶπεν"), QStringLiteral("said"), 3}};
    const std::vector<GrammarRuleDef> table{
        // A match over nothing at all is dropped; one leaning on a word of another verse
        // stays, sorts last and marks no word.
        readingDef(QStringLiteral("greek.a"),
            {readingMatch(QStringLiteral("greek.a"), {outside}), readingMatch(QStringLiteral("greek.a"), {readingSlot({})}),
                readingMatch(QStringLiteral("greek.a"), {readingSlot({3, 4}), readingSlot({2})}),
                // The same words again, in another slot order: one match.
                readingMatch(QStringLiteral("greek.a"), {readingSlot({4, 2, 3})})}),
        // A later definition of the same rule over the same words adds nothing; another
        // rule over the same words stays.
        readingDef(QStringLiteral("greek.a"), {readingMatch(QStringLiteral("greek.a"), {readingSlot({2, 3, 4})})}),
        readingDef(QStringLiteral("greek.b"), {readingMatch(QStringLiteral("greek.b"), {readingSlot({2, 3, 4})})}),
        // A later entry that starts at the same word and is smaller comes first.
        readingDef(QStringLiteral("greek.c"),
            {readingMatch(QStringLiteral("greek.c"), {readingSlot({2})}), readingMatch(QStringLiteral("greek.c"), {readingSlot({0, 5})})}),
    };
    const GrammarReading reading = grammarReadingOver(readingVerse(6), table);
    // The match over 0 and 5 starts earliest. Of the three that start at 2, the one-word match
    // leads, and the two of equal size keep their table order, greek.a before greek.b. The match
    // with only an outside word reports 1048576 as its first word, beyond any index in this verse,
    // and so lands at the end.
    EXPECT_EQ(readingIds(reading), (QStringList{"greek.c:0", "greek.c:2", "greek.a:2", "greek.b:2", "greek.a:1048576"}));
    // The slots were given as 3, 4 and then 2, so words() puts the indexes of all slots in
    // ascending order.
    EXPECT_EQ(reading.matches.at(2).words(), (QList<int>{2, 3, 4}));
    // The repeat had a single slot, so a size of 2 tells which of the two survived.
    EXPECT_EQ(reading.matches.at(2).grammarSlots.size(), 2) << "the first of the repeats is kept";
    // The numbers are places in the sorted list counted from 1, not indexes: word 0 lies only in
    // the first match, greek.c over 0 and 5.
    EXPECT_EQ(reading.numbersFor(0), (QList<int>{1}));
    EXPECT_EQ(reading.numbersFor(2), (QList<int>{2, 3, 4}));
    EXPECT_EQ(reading.numbersFor(3), (QList<int>{3, 4}));
    EXPECT_EQ(reading.numbersFor(5), (QList<int>{1}));
    EXPECT_EQ(reading.numbersFor(1), QList<int>());
    // An index past the end of the verse gives an empty list, just like word 1, which no match
    // covers.
    EXPECT_EQ(reading.numbersFor(17), QList<int>());
    EXPECT_EQ(reading.numbers.size(), 6) << "every word has an entry";
    EXPECT_FALSE(reading.isEmpty());

    // A word covered by the second and fifth matches.
    const std::vector<GrammarRuleDef> spread{readingDef(QStringLiteral("greek.d"),
        {readingMatch(QStringLiteral("greek.d"), {readingSlot({0})}), readingMatch(QStringLiteral("greek.d"), {readingSlot({1, 4})}),
            readingMatch(QStringLiteral("greek.d"), {readingSlot({2})}), readingMatch(QStringLiteral("greek.d"), {readingSlot({3})}),
            readingMatch(QStringLiteral("greek.d"), {readingSlot({4})})})};
    // Sorted, the matches are {0}, {1, 4}, {2}, {3} and {4}, so word 4 belongs to numbers 2 and 5.
    // The numbers of one word need not be consecutive.
    EXPECT_EQ(grammarReadingOver(readingVerse(5), spread).numbersFor(4), (QList<int>{2, 5}));

    // A verse without words gives neither matches nor number entries, in Greek and in Hebrew
    // alike.
    const GrammarReading empty = GrammarReading::of(readingVerse(0));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.numbers.isEmpty());
    EXPECT_TRUE(GrammarReading::of(readingVerse(0, true)).isEmpty());
}

TEST(GrammarRules, TablesHoldEveryRuleInOrderWithItsTexts)
{
    const QStringList greek{"greek.sharp", "greek.article-pair", "greek.article-plural", "greek.article-repeated",
        "greek.article-participle", "greek.article-second", "greek.article-pronoun", "greek.article-subject", "greek.colwell",
        "greek.genitive", "greek.genitive-absolute", "greek.articular-infinitive", "greek.tou-infinitive", "greek.participle-main-verb",
        "greek.participle-command", "greek.periphrastic", "greek.neuter-plural", "greek.ou-me", "greek.hina", "greek.condition-granted",
        "greek.condition-contrary", "greek.condition-open", "greek.hoste", "greek.prohibition-present", "greek.prohibition-aorist",
        "greek.me-genoito", "greek.hortatory", "greek.question-no", "greek.question-yes", "greek.subject-pronoun", "greek.men-de",
        "greek.double-negative"};
    const QStringList hebrew{"hebrew.construct-chain", "hebrew.superlative", "hebrew.plural-form-singular-verb", "hebrew.story-sequence",
        "hebrew.future-sequence", "hebrew.wayehi", "hebrew.infinitive-absolute", "hebrew.infinitive-absolute-after",
        "hebrew.infinitive-absolute-alone", "hebrew.lo-imperfect", "hebrew.al-jussive", "hebrew.terem", "hebrew.az", "hebrew.pen",
        "hebrew.command-and-command", "hebrew.halo", "hebrew.oath-im", "hebrew.infinitive-when", "hebrew.infinitive-purpose",
        "hebrew.beyom", "hebrew.hinneh-participle", "hebrew.pronoun", "hebrew.repetition", "hebrew.verbless", "hebrew.fronted",
        "hebrew.cognate-object"};
    // Families and strengths as the tables give them, one letter each.
    const QString greekFamilies = "AAAAAAAAANNFFFFVNCCCCCCCCCCCCEEE";
    // The letter at index k belongs to the id at index k: the tenth letter, d, is the strength of
    // greek.genitive, the tenth id.
    const QString greekStrengths = "ftttfffftdfftttfffttftfttfffftff";
    const QString hebrewFamilies = "NNNVVVEEFCCCCCCCCFFFFEECEN";
    const QString hebrewStrengths = "fffftfftttfftftfffftttffdf";
    // The enum's integer value picks the letter, so this string has to follow the order of the
    // enumerators and grow with them. The same holds for the strengths below, where d stands for
    // value 2.
    const auto familyLetter = [](GrammarFamily family) { return QString("ANVCFE").at(int(family)); };
    const auto strengthLetter = [](GrammarStrength strength) { return QString("ftd").at(int(strength)); };
    // Finds a straight quote of either kind or three full stops in a row, neither of which a
    // rule's texts may contain.
    const QRegularExpression straightQuotes(QStringLiteral("[\"']|\\.\\.\\."));

    const std::pair<const std::vector<GrammarRuleDef> *, const QStringList *> tables[]{
        {&kGreekGrammarRules(), &greek}, {&kHebrewGrammarRules(), &hebrew}};
    for (const auto &[table, ids] : tables) {
        // A wrong size ends the test here, before the loop could index past the end of the table.
        ASSERT_EQ(table->size(), size_t(ids->size()));
        // The tables are told apart by address, which works because the accessor returns a
        // reference to the same vector on each call.
        const bool isHebrew = table == &kHebrewGrammarRules();
        const QString &families = isHebrew ? hebrewFamilies : greekFamilies;
        const QString &strengths = isHebrew ? hebrewStrengths : greekStrengths;
        for (qsizetype k = 0; k < ids->size(); ++k) {
            const GrammarRule &rule = table->at(size_t(k)).rule;
            SCOPED_TRACE(rule.id.toStdString());
            EXPECT_EQ(rule.id, ids->at(k));
            EXPECT_EQ(familyLetter(rule.family), families.at(k));
            EXPECT_EQ(strengthLetter(rule.strength), strengths.at(k));
            // A definition without a match function could pass all the text checks and still not
            // be runnable.
            EXPECT_TRUE(table->at(size_t(k)).match);
            for (const QString &text : QStringList{rule.name, rule.pattern, rule.explanation, rule.citation}) {
                EXPECT_FALSE(text.isEmpty());
                EXPECT_FALSE(text.contains(straightQuotes)) << text.toStdString();
            }
            EXPECT_TRUE(rule.citation.endsWith(QLatin1Char('.')));
            // The lookup must return the table's own entry and not a copy. This also rules out a
            // repeated id, since one id cannot lead to two addresses.
            EXPECT_EQ(grammarRuleDefOf(rule.id), &table->at(size_t(k)));
            EXPECT_EQ(grammarRuleIsHebrew(rule.id), isHebrew);
        }
    }
    EXPECT_EQ(grammarRuleDefOf("greek.genitive")->rule.readings.size(), 3);
    EXPECT_EQ(grammarRuleDefOf("hebrew.fronted")->rule.readings.size(), 4);
    // Seven characters are the comma, the space, the section sign, three digits and the full stop.
    EXPECT_EQ(grammarRuleDefOf("hebrew.superlative")->rule.citation.right(7), QString::fromUtf8(", §133."));
    // The Hebrew grammar's own line alone, where no section is cited.
    EXPECT_FALSE(grammarRuleDefOf("hebrew.oath-im")->rule.citation.contains(QStringLiteral(", §")));
    EXPECT_EQ(grammarRuleDefOf("hebrew.pen")->rule.id, "hebrew.pen");
    EXPECT_FALSE(grammarRuleIsHebrew("greek.sharp"));
    // An unknown id gives a null pointer, so a caller has to test the result before using it.
    EXPECT_EQ(grammarRuleDefOf("greek.nothing"), nullptr);
    // False does not mean Greek: an unknown or empty id gives the same answer.
    EXPECT_FALSE(grammarRuleIsHebrew("greek.nothing"));
    EXPECT_FALSE(grammarRuleIsHebrew(""));
}
