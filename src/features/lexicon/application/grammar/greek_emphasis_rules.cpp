// Greek emphasis and balance: an “I” or “you” spelled out beside a verb that already names
// the person, μέν looking ahead to δέ, and a second negative that strengthens the first.
// The matchers read the words' Strong's numbers and tags, the pronoun rule its sentences.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <QSet>

#include <optional>

namespace {

// The pair gemphasisMenDe looks for. The search runs forward from the first to the second, so the
// two are not interchangeable.
const QString kGemphasisMen = QStringLiteral("G3303");
const QString kGemphasisDe = QStringLiteral("G1161");

// Built on the first call and kept until the program ends, so the returned reference stays good.
// The rule list and the matches both take their rule from here, which keeps id and wording the
// same in both.
const GrammarRule &gemphasisPronounRule()
{
    static const GrammarRule rule = grammarRule("greek.subject-pronoun", GrammarFamily::emphasis, GrammarStrength::tendency,
        "Subject pronoun spelled out", "PRONOUN + VERB",
        "A Greek verb already says who acts. Writing “I” or “you” as well puts weight on the person, often in contrast: “but I "
        "say to you”.",
        GrammarCitations::cite(GrammarCitations::blass()));
    return rule;
}

const GrammarRule &gemphasisMenDeRule()
{
    static const GrammarRule rule = grammarRule("greek.men-de", GrammarFamily::emphasis, GrammarStrength::firm, "μέν … δέ",
        "ON THE ONE HAND … ON THE OTHER", "μέν looks ahead to a δέ: the two halves are set side by side, usually in contrast.",
        GrammarCitations::cite(GrammarCitations::blass()));
    return rule;
}

const GrammarRule &gemphasisNegativeRule()
{
    static const GrammarRule rule
        = grammarRule("greek.double-negative", GrammarFamily::emphasis, GrammarStrength::firm, "Negatives pile up", "NOT … NO ONE",
            "In Greek a second negative strengthens the first, never cancels it: “you can do nothing at all”.",
            GrammarCitations::cite(GrammarCitations::blass()));
    return rule;
}

// οὐ and μή.
bool gemphasisFirstNegative(const QString &strong)
{
    // These two open a pair. Neither is in the set of gemphasisSecondNegative, so two simple
    // negatives side by side, such as οὐ μή, give no match.
    return strong == QLatin1String("G3756") || strong == QLatin1String("G3361");
}

// The compound negatives: οὐδείς, οὐκέτι, μηδείς, μηκέτι, οὐδέ ποτε …
bool gemphasisSecondNegative(const QString &strong)
{
    // Built once, on the first call, since the look-ahead may ask about several words for each
    // opening negative.
    static const QSet<QString> negatives{QStringLiteral("G3762"), QStringLiteral("G3765"), QStringLiteral("G3367"), QStringLiteral("G3371"),
        QStringLiteral("G3763"), QStringLiteral("G3768"), QStringLiteral("G3368"), QStringLiteral("G3380")};
    return negatives.contains(strong);
}

// Pairs each nominative pronoun of the first or second person with a finite verb of the same
// person in its sentence. A sentence with two such pronouns gives two matches, and both may point
// to the same verb.
QList<GrammarMatch> gemphasisSubjectPronoun(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    // With no words to match there is nothing to read; the test comes before the loops because
    // they index greekTags with the numbers the sentences give.
    if (greekMatcherWordCount(verse) == 0) {
        return matches;
    }
    for (const QList<int> &sentence : verse.sentences()) {
        for (const int w : sentence) {
            const GreekTag &pronoun = verse.greekTags.at(w);
            // “P-1NS” passes: part of speech P, case N, person 1. An empty person fails here,
            // which also keeps the comparison with the verb below from pairing two empty values.
            if (pronoun.partOfSpeech != QLatin1String("P") || pronoun.nounCase != QLatin1String("N")
                || !(pronoun.person == QLatin1String("1") || pronoun.person == QLatin1String("2"))) {
                continue;
            }
            std::optional<int> verb;
            // The search starts at the head of the sentence, not at the pronoun, so a verb
            // standing before the pronoun counts too and the earliest one wins. Person alone is
            // compared; number is not.
            for (const int v : sentence) {
                const GreekTag &tag = verse.greekTags.at(v);
                if (tag.isFinite() && tag.person == pronoun.person) {
                    verb = v;
                    break;
                }
            }
            // Without a verb of that person in the sentence, as when “to be” is left unsaid, there
            // is nothing that already names the person, and so no match.
            if (!verb) {
                continue;
            }
            GrammarMatch match;
            match.rule = gemphasisPronounRule();
            match.grammarSlots
                = {GrammarSlot{QStringLiteral("PRONOUN"), {w}, std::nullopt}, GrammarSlot{QStringLiteral("VERB"), {*verb}, std::nullopt}};
            match.note
                = verse.q(w) + QStringLiteral(" is already in ") + verse.q(*verb) + QStringLiteral(": spelled out, it puts weight on who.");
            match.wordNotes.insert(w, QStringLiteral("the pronoun spelled out"));
            match.wordNotes.insert(*verb, QStringLiteral("the verb that already says who"));
            matches.append(std::move(match));
        }
    }
    return matches;
}

// Pairs each μέν with the nearest δέ after it, however far on in the verse. A μέν with no later δέ
// gives nothing, and a δέ that stands before it is not considered.
QList<GrammarMatch> gemphasisMenDe(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i < n; ++i) {
        if (!verse.strong(i, kGemphasisMen)) {
            continue;
        }
        // The δέ may stand in a later sentence of the verse.
        std::optional<int> de;
        // Starting at i + 1 and stopping at the first hit gives the nearest one: with μέν at 2 and
        // δέ at 6 and 11, the pair is 2 and 6.
        for (int j = i + 1; j < n; ++j) {
            if (verse.strong(j, kGemphasisDe)) {
                de = j;
                break;
            }
        }
        if (!de) {
            continue;
        }
        GrammarMatch match;
        match.rule = gemphasisMenDeRule();
        match.grammarSlots
            = {GrammarSlot{QString::fromUtf8("μέν"), {i}, std::nullopt}, GrammarSlot{QString::fromUtf8("δέ"), {*de}, std::nullopt}};
        match.note = QString::fromUtf8("The two halves, marked by “") + verse.words.at(i).form + QString::fromUtf8("” and “")
            + verse.words.at(*de).form + QString::fromUtf8("”, are set side by side.");
        match.wordNotes.insert(i, QString::fromUtf8("“on the one hand”"));
        match.wordNotes.insert(*de, QString::fromUtf8("“on the other”"));
        matches.append(std::move(match));
    }
    return matches;
}

// A comma right at the end of the word's text: here only white space is looked past.
bool gemphasisBareComma(const GrammarVerse &verse, int k)
{
    // The raw text is read because it still has the punctuation after the word. For “λόγος, ” the
    // end steps back over the space and finds the comma; empty text or white space alone brings
    // the end to 0 and gives false.
    const QString &raw = verse.words.at(k).raw;
    qsizetype end = raw.size();
    while (end > 0 && raw.at(end - 1).isSpace()) {
        --end;
    }
    return end > 0 && raw.at(end - 1) == u',';
}

// Looks from each simple negative for a compound one a few words on, with no comma between them.
// The order counts: a compound negative followed by a simple one is not reported by this rule.
QList<GrammarMatch> gemphasisDoubleNegative(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i < n; ++i) {
        if (!gemphasisFirstNegative(verse.words.at(i).strong)) {
            continue;
        }
        // The short window keeps the two negatives near enough to belong to one statement.
        const std::optional<int> second
            = verse.lookAhead(i + 1, i + 6, [&](int k) { return gemphasisSecondNegative(verse.words.at(k).strong); });
        if (!second) {
            continue;
        }
        // A comma means the second negative probably opens a new clause and negates that instead.
        // The first negative's own text is tested, the second's is not: with negatives at 2 and 5,
        // words 2, 3 and 4 are looked at, so a comma after the second does no harm.
        bool comma = false;
        for (int k = i; k < *second && !comma; ++k) {
            comma = gemphasisBareComma(verse, k);
        }
        if (comma) {
            continue;
        }
        GrammarMatch match;
        match.rule = gemphasisNegativeRule();
        match.grammarSlots
            = {GrammarSlot{QStringLiteral("NOT"), {i}, std::nullopt}, GrammarSlot{QStringLiteral("NOT AGAIN"), {*second}, std::nullopt}};
        match.note
            = verse.q(i) + QStringLiteral(" and ") + verse.q(*second) + QStringLiteral(": the second negative makes the first stronger.");
        match.wordNotes.insert(i, QStringLiteral("the first negative"));
        match.wordNotes.insert(*second, QStringLiteral("the negative that strengthens it"));
        matches.append(std::move(match));
    }
    return matches;
}

} // namespace

// Each matcher must stand beside the rule it writes into its matches. The third value, set to true
// for the rules in this family of files whose matchers read the verse's structure data, is left
// out here because these read words, tags and sentences.
std::vector<GrammarRuleDef> greekEmphasisRules()
{
    return {
        {gemphasisPronounRule(), gemphasisSubjectPronoun},
        {gemphasisMenDeRule(), gemphasisMenDe},
        {gemphasisNegativeRule(), gemphasisDoubleNegative},
    };
}
