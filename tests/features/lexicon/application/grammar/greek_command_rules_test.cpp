/*
 * Checks the Greek rules for prohibitions, for μὴ γένοιτο, for “let us” calls and for questions
 * that open with a negative. Verses are built from shared fixture words, run through the rules,
 * and compared either as rule ids with word positions or as a full match with its slots, note and
 * word notes. Two helpers put an end mark on a word, which is how a verse is divided into
 * sentences and questions. The last test reads generated verses and is skipped when that text is
 * absent.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "grammar_verse_fixture.h"

#include <gtest/gtest.h>

namespace {

using GcommandWords = QList<GrammarFixtureWord>;

// Runs all six rules on one verse, so a row that expects one find also proves the other rules
// silent. A find reads as the rule id, a colon and the matched positions counted from 0, as in
// “greek.prohibition-aorist:0,2”.
QStringList gcommandFinds(const GcommandWords &words)
{
    return grammarRulesFinds({"greek.prohibition-present", "greek.prohibition-aorist", "greek.me-genoito", "greek.hortatory",
                                 "greek.question-no", "greek.question-yes"},
        grammarFixtureVerse(false, words));
}

GrammarMatch gcommandMatch(const char *ruleId, const GcommandWords &words)
{
    return grammarFirstMatch(ruleId, grammarFixtureVerse(false, words));
}

// The fields are text, number, tag and gloss. Words can share a number and differ in the tag:
// G3309 stands below as V-AAS-2P, V-AAS-3S and V-AAI-2P, and only the first makes a prohibition
// after μή.
const GrammarFixtureWord kGcommandNot{"μὴ", "G3361", "PRT-N", "not"};
const GrammarFixtureWord kGcommandNotInterrogative{"μήτι", "G3385", "PRT-I", "not"};
// Right before μή this word blocks a prohibition. In a question it opens, it expects yes, and it
// also silences an earlier μή. In μὴ οὐκ εἰμὶ it is second and takes over, so 1,2 is found; with
// one more word between it is third, too late to open the question, and neither rule speaks.
const GrammarFixtureWord kGcommandOu{"οὐκ", "G3756", "PRT-N", "not"};
const GrammarFixtureWord kGcommandOuchi{"οὐχὶ", "G3780", "PRT-N", "not"};
const GrammarFixtureWord kGcommandMe{"μου", "G1473", "P-1GS", "me"};
const GrammarFixtureWord kGcommandTouch{"ἅπτου", "G0680", "V-PMM-2S", "touch"};
const GrammarFixtureWord kGcommandWorry{"μεριμνήσητε", "G3309", "V-AAS-2P", "be anxious"};
const GrammarFixtureWord kGcommandWorryThird{"μεριμνήσῃ", "G3309", "V-AAS-3S", "will be anxious"};
const GrammarFixtureWord kGcommandWorried{"ἐμεριμνήσατε", "G3309", "V-AAI-2P", "were anxious"};
const GrammarFixtureWord kGcommandTherefore{"οὖν", "G3767", "CONJ", "therefore"};
const GrammarFixtureWord kGcommandAnd{"καὶ", "G2532", "CONJ", "and"};
// μήποτε, ἵνα, ἐὰν, ὅπως and οὐ block a prohibition when they stand right before μή. The tag alone
// cannot decide this, since καὶ is a CONJ like ἵνα and does not block. One word further back ἵνα
// no longer counts: ἵνα καὶ μὴ μεριμνήσητε still gives 2,3.
const GrammarFixtureWord kGcommandLest{"μήποτε", "G3379", "CONJ", "lest"};
const GrammarFixtureWord kGcommandThat{"ἵνα", "G2443", "CONJ", "that"};
const GrammarFixtureWord kGcommandIfEver{"ἐὰν", "G1437", "COND", "if"};
const GrammarFixtureWord kGcommandWhen{"ὅταν", "G3752", "CONJ", "when"};
const GrammarFixtureWord kGcommandHow{"ὅπως", "G3704", "ADV", "so that"};
const GrammarFixtureWord kGcommandAn{"ἂν", "G0302", "PRT", ""};
const GrammarFixtureWord kGcommandBeIt{"γένοιτο", "G1096", "V-2ADO-3S", "may it be"};
const GrammarFixtureWord kGcommandBecame{"ἐγένετο", "G1096", "V-2ADI-3S", "came to pass"};
// This first person plural subjunctive is a call unless its sentence is a question or has a word
// such as ἵνα, ὅταν, μὴ or ἂν before it, not necessarily next to it. A later ἵνα does no harm: in
// προσερχώμεθα ἵνα κρατῶμεν position 0 is found, while κρατῶμεν at 2 is blocked.
const GrammarFixtureWord kGcommandDrawNear{"προσερχώμεθα", "G4334", "V-PNS-1P", "let us draw near"};
const GrammarFixtureWord kGcommandHold{"κρατῶμεν", "G2902", "V-PAS-1P", "let us hold fast"};
const GrammarFixtureWord kGcommandAll{"πάντες", "G3956", "A-NPM", "all"};
const GrammarFixtureWord kGcommandApostles{"ἀπόστολοι", "G0652", "N-NPM", "apostles"};
const GrammarFixtureWord kGcommandAm{"εἰμὶ", "G1510", "V-PAI-1S", "am I"};

// The word as the last of a question, with the semicolon or the Greek question mark.
GrammarFixtureWord gcommandAsked(const GrammarFixtureWord &word, bool greekMark = false)
{
    // Static, so that the bytes outlive the call: constData() points into the QByteArray, and a
    // local one would free its buffer on return. Later appends may move the QByteArray objects,
    // but their heap buffers stay in place, so pointers handed out earlier still hold.
    static QList<QByteArray> kept;
    // The mark is written after a backslash. U+037E looks like a semicolon but is another
    // character, so the rules have to know both.
    kept.append(QByteArray(word.raw) + (greekMark ? QByteArray("\\\u037E") : QByteArray("\\;")));
    return grammarFixtureRaw(word, kept.constLast().constData());
}

GrammarFixtureWord gcommandStopped(const GrammarFixtureWord &word)
{
    static QList<QByteArray> kept;
    kept.append(QByteArray(word.raw) + QByteArray("\\."));
    return grammarFixtureRaw(word, kept.constLast().constData());
}

} // namespace

TEST(GreekCommandRules, TableOfVerses)
{
    const GrammarFixtureWord me = kGcommandMe;
    // The prohibition rows fix how far μή looks: three words on, so 0,3 is found and a command at
    // 4 is not, and never past a sentence end. Within that reach one μή can be reported twice: in
    // μὴ ἅπτου μὴ μεριμνήσητε the first pairs with ἅπτου at 1 and again with μεριμνήσητε at 3.
    const struct
    {
        const char *what;
        // An opener must be the first or second word of its own sentence, and the count starts
        // again after an end mark. With a full stop on word 1, οὐχὶ at 2 is a first word and is
        // found; an οὐ with two words before it in one sentence is not.
        GcommandWords words;
        // A question's find runs from the opener to the end mark and leaves out a word before it,
        // so μή second of three words gives 1,2. An empty list means that none of the six rules
        // may match.
        QStringList finds;
    } cases[] = {
        // Prohibitions.
        {"μή and a present imperative", {kGcommandNot, kGcommandTouch}, {"greek.prohibition-present:0,1"}},
        {"μή and a second person aorist subjunctive", {kGcommandNot, kGcommandTherefore, kGcommandWorry}, {"greek.prohibition-aorist:0,2"}},
        {"μή and a third person aorist subjunctive", {kGcommandNot, kGcommandWorryThird}, {}},
        {"μή and an aorist indicative", {kGcommandNot, kGcommandWorried}, {}},
        {"the command three words on", {kGcommandNot, me, me, kGcommandTouch}, {"greek.prohibition-present:0,3"}},
        {"the command four words on", {kGcommandNot, me, me, me, kGcommandTouch}, {}},
        {"a sentence end before the command", {kGcommandNot, gcommandStopped(me), kGcommandTouch}, {}},
        {"μή after ἵνα", {kGcommandThat, kGcommandNot, kGcommandWorry}, {}},
        {"μή after ἐάν", {kGcommandIfEver, kGcommandNot, kGcommandWorry}, {}},
        {"μή after ὅπως", {kGcommandHow, kGcommandNot, kGcommandWorry}, {}},
        {"μή after οὐ", {kGcommandOu, kGcommandNot, kGcommandWorry}, {}},
        {"μή after μήποτε", {kGcommandLest, kGcommandNot, kGcommandWorry}, {}},
        {"μή after καί", {kGcommandAnd, kGcommandNot, kGcommandWorry}, {"greek.prohibition-aorist:1,2"}},
        {"ἵνα two words before μή", {kGcommandThat, kGcommandAnd, kGcommandNot, kGcommandWorry}, {"greek.prohibition-aorist:2,3"}},
        {"each μή with its own command", {kGcommandNot, kGcommandTouch, me, me, kGcommandNot, kGcommandWorry},
            {"greek.prohibition-present:0,1", "greek.prohibition-aorist:4,5"}},
        // A μή after a command is no blocked μή: each looks three words on for its own verb.
        {"two μή within three words of one command", {kGcommandNot, kGcommandTouch, kGcommandNot, kGcommandWorry},
            {"greek.prohibition-present:0,1", "greek.prohibition-aorist:0,3", "greek.prohibition-aorist:2,3"}},

        // μὴ γένοιτο.
        {"μὴ γένοιτο", {kGcommandNot, gcommandStopped(kGcommandBeIt)}, {"greek.me-genoito:0,1"}},
        {"γένοιτο before μή", {kGcommandBeIt, kGcommandNot}, {}},
        {"a word between", {kGcommandNot, kGcommandTherefore, kGcommandBeIt}, {}},
        {"γίνομαι not in the optative", {kGcommandNot, kGcommandBecame}, {}},

        // “Let us…”.
        {"a plain sentence", {kGcommandDrawNear, kGcommandTherefore}, {"greek.hortatory:0"}},
        {"two calls in one sentence", {kGcommandDrawNear, kGcommandAnd, kGcommandHold}, {"greek.hortatory:0", "greek.hortatory:2"}},
        {"a question with a semicolon", {kGcommandTherefore, gcommandAsked(kGcommandDrawNear)}, {}},
        {"a question with the Greek question mark", {kGcommandTherefore, gcommandAsked(kGcommandDrawNear, true)}, {}},
        {"after ἵνα", {kGcommandThat, kGcommandDrawNear}, {}},
        {"after ἐάν", {kGcommandIfEver, kGcommandDrawNear}, {}},
        {"after ὅταν", {kGcommandWhen, kGcommandDrawNear}, {}},
        {"after ὅπως", {kGcommandHow, kGcommandDrawNear}, {}},
        {"after μή", {kGcommandNot, kGcommandDrawNear}, {}},
        {"after ἄν", {kGcommandAn, kGcommandAnd, kGcommandDrawNear}, {}},
        {"ἵνα in the sentence before", {gcommandStopped(kGcommandThat), kGcommandDrawNear}, {"greek.hortatory:1"}},
        {"ἵνα after the call", {kGcommandDrawNear, kGcommandThat, kGcommandHold}, {"greek.hortatory:0"}},
        {"a question, then a plain sentence", {gcommandAsked(kGcommandHold), kGcommandDrawNear}, {"greek.hortatory:1"}},

        // Questions.
        {"μή first", {kGcommandNot, kGcommandAll, gcommandAsked(kGcommandApostles)}, {"greek.question-no:0,1,2"}},
        {"μήτι first", {kGcommandNotInterrogative, kGcommandAll, gcommandAsked(kGcommandApostles, true)}, {"greek.question-no:0,1,2"}},
        {"μή second", {kGcommandAll, kGcommandNot, gcommandAsked(kGcommandApostles)}, {"greek.question-no:1,2"}},
        {"μή third", {kGcommandAll, kGcommandAll, kGcommandNot, gcommandAsked(kGcommandApostles)}, {}},
        {"οὐ first", {kGcommandOu, kGcommandAm, gcommandAsked(kGcommandApostles)}, {"greek.question-yes:0,1,2"}},
        {"οὐχί second", {kGcommandAll, kGcommandOuchi, gcommandAsked(kGcommandApostles)}, {"greek.question-yes:1,2"}},
        {"οὐ third", {kGcommandAll, kGcommandAll, kGcommandOu, gcommandAsked(kGcommandApostles)}, {}},
        {"μή and then οὐ", {kGcommandNot, kGcommandOu, gcommandAsked(kGcommandAm)}, {"greek.question-yes:1,2"}},
        {"μή, a word, then οὐ", {kGcommandNot, kGcommandAll, kGcommandOu, gcommandAsked(kGcommandAm)}, {}},
        {"a full stop is no question", {kGcommandNot, kGcommandAll, gcommandStopped(kGcommandApostles)}, {}},
        {"no mark at all", {kGcommandOu, kGcommandAm, kGcommandApostles}, {}},
        {"each question of the verse", {kGcommandNot, gcommandAsked(kGcommandApostles), kGcommandOu, gcommandAsked(kGcommandAm)},
            {"greek.question-no:0,1", "greek.question-yes:2,3"}},
        {"a question of one word", {kGcommandAll, gcommandStopped(kGcommandAll), gcommandAsked(kGcommandOuchi)}, {"greek.question-yes:2"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(gcommandFinds(c.words), c.finds) << c.what;
    }
}

TEST(GreekCommandRules, SlotsNotesAndRoles)
{
    // The word between μή and the command must stay out of the match: position 1 is in no slot,
    // has no word note, and is missing from the quoted “μὴ ἅπτου”.
    const GrammarMatch present = gcommandMatch("greek.prohibition-present", {kGcommandNot, kGcommandMe, kGcommandTouch});
    EXPECT_EQ(grammarSlotLines(present), (QStringList{"NOT:0", "COMMAND:2"}));
    EXPECT_EQ(present.note, QString::fromUtf8("“μὴ ἅπτου”: a way of acting forbidden."));
    EXPECT_EQ(present.wordNotes, (QMap<int, QString>{{0, QString::fromUtf8("“not”")}, {2, "the command"}}));
    EXPECT_TRUE(present.checks.isEmpty());
    EXPECT_EQ(present.strength, std::nullopt);

    const GrammarMatch aorist = gcommandMatch("greek.prohibition-aorist", {kGcommandNot, kGcommandWorry});
    EXPECT_EQ(aorist.note, QString::fromUtf8("“μὴ μεριμνήσητε”: the act forbidden outright."));

    const GrammarMatch wish = gcommandMatch("greek.me-genoito", {kGcommandNot, kGcommandBeIt});
    EXPECT_EQ(grammarSlotLines(wish), (QStringList{"NOT:0", "MAY IT BE:1"}));
    EXPECT_EQ(wish.note, QString::fromUtf8("“May it never be”: the conclusion just raised is refused."));
    EXPECT_EQ(wish.wordNotes, (QMap<int, QString>{{0, QString::fromUtf8("“not”")}, {1, "the wish"}}));

    const GrammarMatch call = gcommandMatch("greek.hortatory", {kGcommandDrawNear, kGcommandTherefore});
    EXPECT_EQ(grammarSlotLines(call), (QStringList{"LET US:0"}));
    EXPECT_EQ(call.note, QString::fromUtf8("“let us draw near”: the speaker urges the hearers to act together."));
    EXPECT_EQ(call.wordNotes, (QMap<int, QString>{{0, "the call to act together"}}));

    const GrammarMatch no
        = gcommandMatch("greek.question-no", {kGcommandAll, kGcommandNot, kGcommandAll, gcommandAsked(kGcommandApostles)});
    EXPECT_EQ(grammarSlotLines(no), grammarTexts({"μή:1", "QUESTION:2,3"}));
    EXPECT_EQ(no.note, QString::fromUtf8("The question opens with “μὴ”: it expects the answer no."));
    EXPECT_EQ(no.wordNotes, (QMap<int, QString>{{1, QString::fromUtf8("the word that expects “no”")}}));

    // A question of its opener alone names no other word.
    const GrammarMatch yes = gcommandMatch("greek.question-yes", {gcommandStopped(kGcommandAll), gcommandAsked(kGcommandOuchi)});
    // The QUESTION slot is listed even when empty, and the first slot is labelled οὐ although the
    // word is οὐχὶ.
    EXPECT_EQ(grammarSlotLines(yes), grammarTexts({"οὐ:1", "QUESTION:"}));
    EXPECT_EQ(yes.note, QString::fromUtf8("The question opens with “οὐχὶ”: it expects the answer yes."));
    EXPECT_EQ(yes.wordNotes, (QMap<int, QString>{{1, QString::fromUtf8("the word that expects “yes”")}}));
}

TEST(GreekCommandRules, OnTheGeneratedGreekText)
{
    // This verse stands for the whole text. If it can't be read, the test is skipped; once it can,
    // another verse that is missing counts as a failure.
    if (!generatedGrammarVerse("john", 20, 17, false)) {
        GTEST_SKIP() << "the tagged Greek text was not generated";
    }
    const struct
    {
        const char *book;
        int chapter;
        int verse;
        const char *rule;
        // One entry for each match, made of its matched words only. All matches of the rule in the
        // verse must be listed, as with the four questions of 1 Corinthians 12:29.
        QStringList forms;
    } places[] = {
        {"john", 20, 17, "greek.prohibition-present", grammarTexts({"Μή ἅπτου"})},
        {"matthew", 6, 34, "greek.prohibition-aorist", grammarTexts({"μὴ μεριμνήσητε"})},
        {"romans", 6, 2, "greek.me-genoito", grammarTexts({"μὴ γένοιτο"})},
        {"hebrews", 4, 16, "greek.hortatory", grammarTexts({"προσερχώμεθα"})},
        {"1-corinthians", 12, 29, "greek.question-no",
            grammarTexts({"μὴ πάντες ἀπόστολοι", "μὴ πάντες προφῆται", "μὴ πάντες διδάσκαλοι", "μὴ πάντες δυνάμεις"})},
        {"1-corinthians", 9, 1, "greek.question-yes",
            grammarTexts(
                {"Οὐκ εἰμὶ ἐλεύθερος", "οὐκ εἰμὶ ἀπόστολος", "οὐχὶ Ἰησοῦν τὸν κύριον ἡμῶν ἑόρακα", "οὐ τὸ ἔργον μου ὑμεῖς ἐστε ἐν κυρίῳ"})},
    };
    for (const auto &p : places) {
        const std::optional<GrammarVerse> verse = generatedGrammarVerse(p.book, p.chapter, p.verse, false);
        ASSERT_TRUE(verse) << p.book;
        const QStringList found = grammarFormsFound(GrammarReading::of(*verse), p.rule);
        EXPECT_EQ(found, p.forms) << p.book << ' ' << p.chapter << ':' << p.verse << ' ' << p.rule << ": "
                                  << found.join(QLatin1String(" | ")).toStdString();
    }
}
