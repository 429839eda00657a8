/*
 * Runs a long list of Greek rules over verses that are cut short, untagged, unglossed or given
 * structure that points outside them, and expects no exception and hardly any finds. Each row
 * holds a finished verse and the joined finds of the whole rule list. gfamiliesWithClauses
 * supplies the verses with stray positions. A last check looks at how a note reads when there are
 * no glosses to quote.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "grammar_verse_fixture.h"

#include <gtest/gtest.h>

namespace {

using GfamiliesWords = QList<GrammarFixtureWord>;

// Finds are joined in this order, so a row that expected more than one would have to list them the
// same way.
const char *const kGfamiliesRules[] = {"greek.article-repeated", "greek.article-participle", "greek.article-second",
    "greek.article-pronoun", "greek.article-subject", "greek.colwell", "greek.genitive", "greek.genitive-absolute",
    "greek.articular-infinitive", "greek.tou-infinitive", "greek.participle-main-verb", "greek.participle-command", "greek.periphrastic",
    "greek.neuter-plural", "greek.ou-me", "greek.hina", "greek.condition-granted", "greek.condition-contrary", "greek.condition-open",
    "greek.hoste", "greek.prohibition-present", "greek.prohibition-aorist", "greek.me-genoito", "greek.hortatory", "greek.question-no",
    "greek.question-yes", "greek.subject-pronoun", "greek.men-de", "greek.double-negative"};

// The words are built as Greek in either case and only the new verse takes the isHebrew flag. The
// article and participle in the Hebrew row would give greek.article-participle in a Greek verse,
// as the row without glosses shows; here they must give nothing.
GrammarVerse gfamiliesWithClauses(const GfamiliesWords &words, bool isHebrew)
{
    VerseStructure structure;
    // A copula, subject and predicate beyond the verse, a clause of nothing, and one word
    // named in every part.
    structure.copulaClauses = {{40, {41, 42}, {43}}, {-1, {}, {}}, {0, {0}, {0}}};
    // Participles and verbs of this verse that have no word here.
    structure.participleLinks = {{40, 1, 1, 41, {}, {}, false}, {0, 1, 1, 41, {}, {}, true}, {-1, 1, 2, 0, {}, {}, false}};
    // In turn: a verb beyond the verse, a subject beyond it, and a verb with no subject at all.
    structure.neuterPluralSubjects = {{40, {0}}, {0, {41}}, {0, {}}};
    // The chapter and verse have to stay 1:1. The first two participle links name 1:1 as the place
    // of their main verb, so position 41 is looked up in this verse and not taken as a word of
    // another one.
    return GrammarVerse(1, 1, isHebrew, structure, grammarFixtureVerse(false, words).words);
}

} // namespace

// Every matcher of the Greek families after the one-article rules over verses whose
// look-aheads run off the end, whose tags did not parse, whose glosses are missing, or
// whose structure names positions beyond the verse.
TEST(GreekRuleFamilies, NoMatcherFailsOnPartialVerses)
{
    const GrammarFixtureWord the{"ὁ", "G3588", "T-NSM", ""};
    const struct
    {
        const char *what;
        GrammarVerse verse;
        // Two rows do expect a find. A question mark in the raw form is enough for οὐ without a
        // tag, and an article with a participle needs no gloss, so partial data must not silence a
        // rule that has what it needs.
        QStringList finds;
    } cases[] = {
        {"no words", GrammarVerse(), {}},
        {"no words, empty structure", GrammarVerse(1, 1, false, VerseStructure(), {}), {}},
        {"an empty word", grammarFixtureVerse(false, {{"", "", "", ""}}), {}},
        {"tags that did not parse", grammarFixtureVerse(false, {{"x", "", "", ""}, {"y", "G3588", "", ""}, {"z", "G1161", "T", ""}}), {}},
        {"an article last", grammarFixtureVerse(false, {the}), {}},
        {"a noun and a genitive article last", grammarFixtureVerse(false, {{"λόγος", "G3056", "N-NSM", ""}, {"τοῦ", "G3588", "T-GSM", ""}}),
            {}},
        {"a preposition and τό last", grammarFixtureVerse(false, {{"μετὰ", "G3326", "PREP", ""}, {"τὸ", "G3588", "T-ASN", ""}}), {}},
        {"τοῦ last", grammarFixtureVerse(false, {{"τοῦ", "G3588", "T-GSN", ""}}), {}},
        {"a genitive participle alone", grammarFixtureVerse(false, {{"λαλοῦντος", "G2980", "V-PAP-GSM", ""}}), {}},
        {"ὁ δέ last", grammarFixtureVerse(false, {the, {"δὲ", "G1161", "CONJ", ""}}), {}},
        {"an article, a noun and καί last",
            grammarFixtureVerse(false, {{"τὸν", "G3588", "T-ASM", ""}, {"πατέρα", "G3962", "N-ASM", ""}, {"καὶ", "G2532", "CONJ", ""}}),
            {}},
        {"noun and a second article last", grammarFixtureVerse(false, {the, {"ποιμὴν", "G4166", "N-NSM", ""}, the}), {}},
        {"μέν last", grammarFixtureVerse(false, {{"μὲν", "G3303", "PRT", ""}}), {}},
        {"οὐ last", grammarFixtureVerse(false, {{"οὐ", "G3756", "PRT-N", ""}}), {}},
        {"οὐ μή last", grammarFixtureVerse(false, {{"οὐ", "G3756", "PRT-N", ""}, {"μὴ", "G3361", "PRT-N", ""}}), {}},
        {"the clause openers last",
            grammarFixtureVerse(false,
                {{"εἰ", "G1487", "COND", ""}, {"ἐὰν", "G1437", "COND", ""}, {"ὥστε", "G5620", "CONJ", ""}, {"ἵνα", "G2443", "CONJ", ""}}),
            {}},
        {"μή and γίνομαι without tags", grammarFixtureVerse(false, {{"μὴ", "G3361", "", ""}, {"γένοιτο", "G1096", "", ""}}), {}},
        {"a question of an untagged word", grammarFixtureVerse(false, {{"οὐ\\;", "G3756", "", ""}}), {"greek.question-yes:0"}},
        {"a “be” without a tag before a participle",
            grammarFixtureVerse(false, {{"ἦν", "G1510", "", ""}, {"ὤν", "G1510", "V-PAP-NSM", ""}}), {}},
        {"ἐγώ alone", grammarFixtureVerse(false, {{"ἐγὼ", "G1473", "P-1NS", ""}}), {}},
        {"structure beyond the verse", gfamiliesWithClauses({the}, false), {}},
        {"a Hebrew verse", gfamiliesWithClauses({the, {"πιστεύων", "G4100", "V-PAP-NSM", ""}}, true), {}},
        {"no glosses", grammarFixtureVerse(false, {the, {"πιστεύων", "G4100", "V-PAP-NSM", ""}}), {"greek.article-participle:0,1"}},
    };
    for (const auto &c : cases) {
        QStringList finds;
        for (const char *rule : kGfamiliesRules) {
            // An exception becomes a failure that names the row and the rule, and the loop carries
            // on with the next rule.
            EXPECT_NO_THROW(finds.append(grammarRuleFinds(rule, c.verse))) << c.what << ' ' << rule;
        }
        EXPECT_EQ(finds, c.finds) << c.what;
    }

    // Without glosses the notes quote the forms.
    const GrammarMatch unglossed
        = grammarRuleMatches("greek.article-participle", grammarFixtureVerse(false, {the, {"πιστεύων", "G4100", "V-PAP-NSM", ""}})).at(0);
    // Both glosses are empty, so the note has to fall back on the form πιστεύων where it would
    // otherwise quote English.
    EXPECT_TRUE(unglossed.note.startsWith(QString::fromUtf8("With its article, “πιστεύων” works as a noun")))
        << unglossed.note.toStdString();
}
