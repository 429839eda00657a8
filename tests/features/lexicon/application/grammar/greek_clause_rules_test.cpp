/*
 * Checks six Greek clause rules, in which a particle looks ahead for a verb of the right mood
 * within a set number of words. A table runs all six matchers over each made-up verse, so a case
 * also fixes which rules must stay silent. The second test compares slots, notes and word notes,
 * using the first match of one rule at a time. The last runs one rule on each of several real
 * verses, and is skipped when the generated text is absent.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "grammar_verse_fixture.h"

#include <gtest/gtest.h>

namespace {

using GclauseWords = QList<GrammarFixtureWord>;

// The granted and contrary rules both start from εἰ, so running them together shows that a verse
// with ἄν in its answer is not reported twice. Expected lists follow this order of ids, not the
// order of the words.
QStringList gclauseFinds(const GclauseWords &words)
{
    return grammarRulesFinds(
        {"greek.ou-me", "greek.hina", "greek.condition-granted", "greek.condition-contrary", "greek.condition-open", "greek.hoste"},
        grammarFixtureVerse(false, words));
}

// When the rule finds nothing this is an empty match, so a miss shows up as a failed comparison of
// notes or slots and does not read past the end of a list.
GrammarMatch gclauseMatch(const char *ruleId, const GclauseWords &words)
{
    return grammarFirstMatch(ruleId, grammarFixtureVerse(false, words));
}

// `word` after `count` copies of `filler`, after `first`.
GclauseWords gclauseAfter(const GrammarFixtureWord &first, int count, const GrammarFixtureWord &filler, const GrammarFixtureWord &word)
{
    // The last word lands at index `count` + 1: with 9 fillers it is ten words after `first`, with
    // 10 it is eleven. The pairs of cases around each limit depend on this.
    GclauseWords words{first};
    for (int k = 0; k < count; ++k) {
        words.append(filler);
    }
    words.append(word);
    return words;
}

const GrammarFixtureWord kGclauseNot{"οὐ", "G3756", "PRT-N", "not"};
const GrammarFixtureWord kGclauseNotMe{"μὴ", "G3361", "PRT-N", "not"};
// The 2 in the tag marks a second aorist, which must count as an aorist. This word and the next
// two are forms of one verb, so only tense and mood tell the ou-me rule which to accept.
const GrammarFixtureWord kGclausePerishAorist{"ἀπόλωνται", "G0622", "V-2AMS-3P", "shall perish"};
const GrammarFixtureWord kGclausePerishFuture{"ἀπολοῦνται", "G0622", "V-FMI-3P", "will perish"};
const GrammarFixtureWord kGclausePerishPresent{"ἀπολλύωνται", "G0622", "V-PMS-3P", "may be perishing"};
const GrammarFixtureWord kGclauseAge{"αἰῶνα", "G0165", "N-ASM", "age"};
const GrammarFixtureWord kGclauseSoThat{"ἵνα", "G2443", "CONJ", "that"};
// The comma in the gloss is deliberate input: the notes below quote “may have” without it.
const GrammarFixtureWord kGclauseHave{"ἔχῃ", "G2192", "V-PAS-3S", "may have,"};
const GrammarFixtureWord kGclauseAsk{"ἐρωτῶ", "G2065", "V-PAI-1S", "I ask"};
// This has a number that the hina rule counts as asking, but the tag of a noun, so the tag alone
// can rule it out.
const GrammarFixtureWord kGclauseWill{"θέλημα", "G2309", "N-NSN", "will"};
const GrammarFixtureWord kGclauseIf{"εἰ", "G1487", "COND", "if"};
const GrammarFixtureWord kGclauseWere{"ἦς", "G1510", "V-IAI-2S", "you had been"};
const GrammarFixtureWord kGclauseRaised{"συνηγέρθητε", "G4891", "V-API-2P", "you were raised with"};
const GrammarFixtureWord kGclauseIs{"ἐστιν", "G1510", "V-PAI-3S", "is"};
const GrammarFixtureWord kGclauseHere{"ὧδε", "G5602", "ADV", "here"};
const GrammarFixtureWord kGclauseAn{"ἂν", "G0302", "PRT", ""};
const GrammarFixtureWord kGclauseDied{"ἀπέθανεν", "G0599", "V-2AAI-3S", "would have died"};
const GrammarFixtureWord kGclauseIfEver{"ἐὰν", "G1437", "COND", "if"};
const GrammarFixtureWord kGclauseConfess{"ὁμολογῶμεν", "G3670", "V-PAS-1P", "we confess"};
const GrammarFixtureWord kGclauseResult{"ὥστε", "G5620", "CONJ", "so that"};
const GrammarFixtureWord kGclauseCovered{"καλύπτεσθαι", "G2572", "V-PPN", "to be covered"};

} // namespace

TEST(GreekClauseRules, TableOfVerses)
{
    // The filler is a noun that none of the six rules looks for, so it adds distance and nothing
    // else.
    const GrammarFixtureWord age = kGclauseAge;
    // Each limit has a case on it and a case one word past it: six words for οὐ μή, counted from
    // οὐ, ten for ἵνα, eight for εἰ and ἐάν, seven for ὥστε. In the οὐ μή case, the helper's first
    // word is a filler too: 2 particles and 1 + 3 fillers put the verb at index 6.
    const struct
    {
        const char *what;
        // A closing mark stops the look ahead when it stands on a word between particle and verb.
        // On the verb itself it does no harm, and on ἵνα itself it is passed over as well. The
        // ὥστε case writes its mark without a backslash, and it still closes the sentence.
        GclauseWords words;
        // What counts is an ἄν after the verb. In ἂν εἰ οὐ ἂν ἦς both come before it, so the
        // condition is granted. In εἰ ἐστιν ἂν ἀπέθανεν the ἄν follows a present, and its only
        // past verb has no ἄν after it, so neither rule fires. The search for ἄν is not held to
        // the eight words: it is found at 15 with the verb at 1. Two εἰ may share one verb, each
        // with its own match.
        QStringList finds;
    } cases[] = {
        // οὐ μή.
        {"οὐ μή and an aorist subjunctive", {kGclauseNot, kGclauseNotMe, kGclausePerishAorist}, {"greek.ou-me:0,1,2"}},
        {"οὐ μή and a future indicative", {kGclauseNot, kGclauseNotMe, kGclausePerishFuture}, {"greek.ou-me:0,1,2"}},
        {"οὐ μή and a present subjunctive", {kGclauseNot, kGclauseNotMe, kGclausePerishPresent}, {}},
        {"the verb six words after οὐ", GclauseWords{kGclauseNot, kGclauseNotMe} + gclauseAfter(age, 3, age, kGclausePerishAorist),
            {"greek.ou-me:0,1,6"}},
        {"the verb seven words after οὐ", GclauseWords{kGclauseNot, kGclauseNotMe} + gclauseAfter(age, 4, age, kGclausePerishAorist), {}},
        {"μή before οὐ", {kGclauseNotMe, kGclauseNot, kGclausePerishAorist}, {}},
        {"a sentence end before the verb", {kGclauseNot, kGclauseNotMe, grammarFixtureRaw(age, "αἰῶνα\\."), kGclausePerishAorist}, {}},
        {"οὐ μή last", {kGclauseAge, kGclauseNot, kGclauseNotMe}, {}},

        // ἵνα.
        {"ἵνα and its subjunctive", {kGclauseSoThat, kGclauseAge, kGclauseHave}, {"greek.hina:0,2"}},
        {"the subjunctive ten words on", gclauseAfter(kGclauseSoThat, 9, age, kGclauseHave), {"greek.hina:0,10"}},
        {"the subjunctive eleven words on", gclauseAfter(kGclauseSoThat, 10, age, kGclauseHave), {}},
        {"a sentence end between", {kGclauseSoThat, grammarFixtureRaw(age, "αἰῶνα\\·"), kGclauseHave}, {}},
        {"a subjunctive that ends the sentence", {kGclauseSoThat, grammarFixtureRaw(kGclauseHave, "ἔχῃ\\.")}, {"greek.hina:0,1"}},
        {"ἵνα that ends a sentence looks on", {grammarFixtureRaw(kGclauseSoThat, "ἵνα\\."), kGclauseHave}, {"greek.hina:0,1"}},
        {"ἵνα without a subjunctive", {kGclauseSoThat, kGclauseIs}, {}},

        // εἰ.
        {"εἰ and an aorist indicative", {kGclauseIf, kGclauseRaised}, {"greek.condition-granted:0,1"}},
        {"εἰ, a past indicative and ἄν", {kGclauseIf, kGclauseWere, kGclauseHere, kGclauseNot, kGclauseAn, kGclauseDied},
            {"greek.condition-contrary:0,1,4"}},
        {"ἄν anywhere later in the verse", gclauseAfter(kGclauseIf, 0, age, kGclauseWere) + gclauseAfter(age, 12, age, kGclauseAn),
            {"greek.condition-contrary:0,1,15"}},
        {"εἰ, a present indicative and ἄν", {kGclauseIf, kGclauseIs, kGclauseAn, kGclauseDied}, {}},
        {"an ἄν before the verb is no answer", {kGclauseAn, kGclauseIf, kGclauseNot, kGclauseAn, kGclauseWere},
            {"greek.condition-granted:1,4"}},
        {"the contrary rule passes a present for a past", {kGclauseIf, kGclauseIs, kGclauseWere, kGclauseAn},
            {"greek.condition-contrary:0,2,3"}},
        {"the indicative eight words on", gclauseAfter(kGclauseIf, 7, age, kGclauseRaised), {"greek.condition-granted:0,8"}},
        {"the indicative nine words on", gclauseAfter(kGclauseIf, 8, age, kGclauseRaised), {}},
        {"εἰ with a subjunctive", {kGclauseIf, kGclauseHave}, {}},
        {"two εἰ with one verb", {kGclauseIf, kGclauseIf, kGclauseRaised}, {"greek.condition-granted:0,2", "greek.condition-granted:1,2"}},

        // ἐάν.
        {"ἐάν and its subjunctive", {kGclauseIfEver, kGclauseConfess}, {"greek.condition-open:0,1"}},
        {"the subjunctive eight words on", gclauseAfter(kGclauseIfEver, 7, age, kGclauseConfess), {"greek.condition-open:0,8"}},
        {"the subjunctive nine words on", gclauseAfter(kGclauseIfEver, 8, age, kGclauseConfess), {}},
        {"ἐάν with an indicative", {kGclauseIfEver, kGclauseIs}, {}},

        // ὥστε.
        {"ὥστε and its infinitive", {kGclauseResult, kGclauseAge, kGclauseCovered}, {"greek.hoste:0,2"}},
        {"the infinitive seven words on", gclauseAfter(kGclauseResult, 6, age, kGclauseCovered), {"greek.hoste:0,7"}},
        {"the infinitive eight words on", gclauseAfter(kGclauseResult, 7, age, kGclauseCovered), {}},
        {"a sentence end before the infinitive", {kGclauseResult, grammarFixtureRaw(age, "αἰῶνα;"), kGclauseCovered}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(gclauseFinds(c.words), c.finds) << c.what;
    }
}

TEST(GreekClauseRules, SlotsNotesAndRoles)
{
    const GrammarMatch ouMe = gclauseMatch("greek.ou-me", {kGclauseNot, kGclauseNotMe, kGclausePerishAorist});
    EXPECT_EQ(grammarSlotLines(ouMe), (QStringList{"NOT:0", "NOT:1", "VERB:2"}));
    // The two negatives are quoted by their forms, the verb by its gloss.
    EXPECT_EQ(ouMe.note, QString::fromUtf8("“οὐ μὴ” with “shall perish”: “never”, the strongest denial."));
    EXPECT_EQ(ouMe.wordNotes,
        (QMap<int, QString>{
            {0, QString::fromUtf8("the first “not”")}, {1, QString::fromUtf8("the second “not”")}, {2, "the verb denied"}}));
    EXPECT_TRUE(ouMe.checks.isEmpty());
    EXPECT_EQ(ouMe.strength, std::nullopt);

    // ἵνα reads as the content of a request after a verb of asking among the six words
    // before it, whatever sentence that verb is in; a noun of the same number is no verb.
    const struct
    {
        const char *what;
        // With ἐρωτῶ at 0, the helper adds 1 + 4 fillers and puts ἵνα at 6, just within reach; one
        // more filler puts it at 7 and the note turns back to purpose.
        GclauseWords words;
        const char *note;
    } hinas[] = {
        {"no verb of asking", {kGclauseSoThat, kGclauseHave}, "“ἵνα … ἔχῃ”: most often the purpose, “so that may have”."},
        {"a verb of asking six words before",
            GclauseWords{kGclauseAsk} + gclauseAfter(kGclauseAge, 4, kGclauseAge, kGclauseSoThat) + GclauseWords{kGclauseHave},
            "“ἵνα … ἔχῃ” after a verb of asking: what is asked, “that may have”."},
        {"a verb of asking seven words before",
            GclauseWords{kGclauseAsk} + gclauseAfter(kGclauseAge, 5, kGclauseAge, kGclauseSoThat) + GclauseWords{kGclauseHave},
            "“ἵνα … ἔχῃ”: most often the purpose, “so that may have”."},
        {"a verb of asking in the sentence before", {grammarFixtureRaw(kGclauseAsk, "ἐρωτῶ\\."), kGclauseSoThat, kGclauseHave},
            "“ἵνα … ἔχῃ” after a verb of asking: what is asked, “that may have”."},
        {"an asking number on a noun", {kGclauseWill, kGclauseSoThat, kGclauseHave},
            "“ἵνα … ἔχῃ”: most often the purpose, “so that may have”."},
    };
    for (const auto &h : hinas) {
        const GrammarMatch hina = gclauseMatch("greek.hina", h.words);
        EXPECT_EQ(hina.note, QString::fromUtf8(h.note)) << h.what;
        // A verb of asking changes the note but gets no slot, so there are two slots either way.
        EXPECT_EQ(grammarSlotLines(hina).size(), 2) << h.what;
    }
    const GrammarMatch hina = gclauseMatch("greek.hina", {kGclauseAsk, kGclauseSoThat, kGclauseHave});
    EXPECT_EQ(grammarSlotLines(hina), grammarTexts({"ἵνα:1", "SUBJUNCTIVE:2"}));
    EXPECT_EQ(hina.wordNotes, (QMap<int, QString>{{1, QString::fromUtf8("“so that”")}, {2, "the verb of the purpose"}}));

    const GrammarMatch contrary
        = gclauseMatch("greek.condition-contrary", {kGclauseIf, kGclauseWere, kGclauseHere, kGclauseNot, kGclauseAn, kGclauseDied});
    // Only the words that make the pattern have slots: ὧδε and οὐ at 2 and 3, and the answer's own
    // verb at 5, are left out.
    EXPECT_EQ(grammarSlotLines(contrary), grammarTexts({"IF:0", "INDICATIVE:1", "ἄν:4"}));
    EXPECT_EQ(contrary.note, QString::fromUtf8("“εἰ … ἦς” (“you had been”): told as not true, with ἄν in the answer."));
    EXPECT_EQ(contrary.wordNotes,
        (QMap<int, QString>{{0, QString::fromUtf8("“if”")}, {1, "the verb of the condition"}, {4, QString::fromUtf8("ἄν in the answer")}}));

    const GrammarMatch granted = gclauseMatch("greek.condition-granted", {kGclauseIf, kGclauseRaised});
    EXPECT_EQ(grammarSlotLines(granted), (QStringList{"IF:0", "INDICATIVE:1"}));
    EXPECT_EQ(granted.note, QString::fromUtf8("“εἰ … συνηγέρθητε” (“you were raised with”): granted for the argument."));
    EXPECT_EQ(granted.wordNotes, (QMap<int, QString>{{0, QString::fromUtf8("“if”")}, {1, "the verb of the condition"}}));

    const GrammarMatch open = gclauseMatch("greek.condition-open", {kGclauseIfEver, kGclauseConfess});
    // ἐάν shares the label IF with εἰ; the label of the second slot tells the mood.
    EXPECT_EQ(grammarSlotLines(open), (QStringList{"IF:0", "SUBJUNCTIVE:1"}));
    EXPECT_EQ(open.note, QString::fromUtf8("“ἐὰν … ὁμολογῶμεν” (“we confess”): left open, as something that may happen."));
    EXPECT_EQ(open.wordNotes, (QMap<int, QString>{{0, QString::fromUtf8("“if”")}, {1, "the verb of the condition"}}));

    const GrammarMatch hoste = gclauseMatch("greek.hoste", {kGclauseResult, kGclauseAge, kGclauseCovered});
    EXPECT_EQ(grammarSlotLines(hoste), grammarTexts({"ὥστε:0", "INFINITIVE:2"}));
    EXPECT_EQ(hoste.note, QString::fromUtf8("“ὥστε … καλύπτεσθαι” (“to be covered”): the result."));
    EXPECT_EQ(hoste.wordNotes, (QMap<int, QString>{{0, QString::fromUtf8("“so that”")}, {2, "the infinitive of the result"}}));
}

TEST(GreekClauseRules, OnTheGeneratedGreekText)
{
    // This one verse stands for the whole text. If it is there, the loop treats any other missing
    // verse as a failure, and stops at it before the optional is dereferenced.
    if (!generatedGrammarVerse("john", 10, 28, false)) {
        GTEST_SKIP() << "the tagged Greek text was not generated";
    }
    const struct
    {
        const char *book;
        int chapter;
        int verse;
        const char *rule;
        // Only the matched words are joined, so those between are missing: in John 3:16 several
        // words stand between ἵνα and ἀπόληται. The later subjunctive ἔχῃ in that verse is absent
        // because the rule takes the first one it meets.
        const char *forms;
    } places[] = {
        {"john", 10, 28, "greek.ou-me", "οὐ μὴ ἀπόλωνται"},
        {"john", 3, 16, "greek.hina", "ἵνα ἀπόληται"},
        {"colossians", 3, 1, "greek.condition-granted", "Εἰ συνηγέρθητε"},
        {"john", 11, 21, "greek.condition-contrary", "εἰ ἦς ἂν"},
        {"1-john", 1, 9, "greek.condition-open", "ἐὰν ὁμολογῶμεν"},
        {"matthew", 8, 24, "greek.hoste", "ὥστε καλύπτεσθαι"},
    };
    for (const auto &p : places) {
        const std::optional<GrammarVerse> verse = generatedGrammarVerse(p.book, p.chapter, p.verse, false);
        ASSERT_TRUE(verse) << p.book;
        const QStringList found = grammarFormsFound(GrammarReading::of(*verse), p.rule);
        // The whole list is compared, so a second match of the same rule in the verse fails as
        // surely as none.
        EXPECT_EQ(found, grammarTexts({p.forms}))
            << p.book << ' ' << p.chapter << ':' << p.verse << ' ' << p.rule << ": " << found.join(QLatin1String(" | ")).toStdString();
    }
}
