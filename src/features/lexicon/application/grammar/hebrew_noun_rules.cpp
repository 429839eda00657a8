// Hebrew nouns: chains of nouns bound in the construct state, a noun bound to its own plural
// (“the song of songs”), and the plural noun for God read with a singular verb. The
// matchers read the words' tags alone.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Compared as a whole string with a word's Strong number, so the prefix letter and the zero
// padding must match exactly: "H430" would not equal it.
const QString kHnounGod = QStringLiteral("H0430");
// אַיִן, “there is not”: construct in form, but no noun of a chain.
const QString kHnounNothing = QStringLiteral("H0369");

// The static is built on the first call and the same object is handed out after that. The matcher
// stamps this rule on its matches and the table at the end lists it, so both carry one id and one
// wording.
const GrammarRule &hnounChainRule()
{
    static const GrammarRule rule
        = grammarRule("hebrew.construct-chain", GrammarFamily::nouns, GrammarStrength::firm, "Construct chain", "OF … OF",
            "Hebrew says “of” by binding nouns in a chain. The first nouns are in the construct state and never take the article; a "
            "definite noun at the end makes the whole chain definite. The rule marks chains of three words or more; a single “X of "
            "Y” is noted on its first word.",
            GrammarCitations::geseniusAt(QStringLiteral("§§127–128")));
    return rule;
}

const GrammarRule &hnounSuperlativeRule()
{
    static const GrammarRule rule
        = grammarRule("hebrew.superlative", GrammarFamily::nouns, GrammarStrength::firm, "“X of Xs”", "ONE OF MANY",
            "A noun bound to its own plural names the highest of its kind: “the song of songs”, “the holy of holies”, “vanity of "
            "vanities”.",
            GrammarCitations::geseniusAt(QStringLiteral("§133")));
    return rule;
}

const GrammarRule &hnounPluralFormRule()
{
    static const GrammarRule rule = grammarRule("hebrew.plural-form-singular-verb", GrammarFamily::nouns, GrammarStrength::firm,
        "Plural form, singular verb", "אֱלֹהִים + SINGULAR VERB",
        "אֱלֹהִים is plural in form. Used of Israel’s God it takes a singular verb: the plural is one of majesty, not of number.",
        GrammarCitations::geseniusAt(QStringLiteral("§§124, 145")));
    return rule;
}

// True when one of the word's segments begins with "Sp". A tag such as "HNcmsc/Sp1cs" splits into
// "Ncmsc" and "Sp1cs", and the second segment answers.
bool hnounHasSuffix(const HebrewTag &tag)
{
    return std::any_of(tag.parts.cbegin(), tag.parts.cend(), [](const QString &part) { return HebrewTag::isPronounSuffix(part); });
}

// A cardinal number in the construct state ("Acmdc"). Hebrew numerals bind as nouns do, and
// the tagged text gives some construct nouns this code: שְׁנֵי, “years of”, in “the days of
// the years of my pilgrimage” (Genesis 47:9).
bool hnounIsConstructNumeral(const HebrewTag &tag)
{
    // Gender and number are optional, but the last letter must be the state "c": "Acmdc" matches,
    // while "Acmda", the absolute, does not. "Acc" matches too, because the optional gender gives
    // its "c" back to the state. The anchors keep a longer segment from matching in part.
    static const QRegularExpression numeral(QStringLiteral("^Ac[mfbc]?[spd]?c$"));
    return std::any_of(tag.parts.cbegin(), tag.parts.cend(), [](const QString &part) { return numeral.match(part).hasMatch(); });
}

// A construct noun that binds the next word to itself: a suffix would end the phrase.
bool hnounIsLink(const GrammarVerse &verse, int k)
{
    // The numeral needs its own test because its segment starts with "A": parsing sets no noun
    // type for it, so isConstruct() is false whatever its state. Tag and word are read with the
    // same index, so k must be valid in both lists.
    const HebrewTag &tag = verse.hebrewTags.at(k);
    return (tag.isConstruct() || hnounIsConstructNumeral(tag)) && !hnounHasSuffix(tag) && verse.words.at(k).strong != kHnounNothing;
}

// “house of father of the king”: every link read with “of” unless its gloss has one.
QString hnounChainGloss(const GrammarVerse &verse, const QList<int> &chain, int end)
{
    QStringList parts;
    for (const int k : chain) {
        QString gloss = verse.gloss(k);
        // The space in " of" matters: "roof" does not count as ending in “of” and becomes "roof
        // of", while "father of" stays as it is. A gloss that is just "of" has no space before it
        // and needs the first test.
        if (gloss != QLatin1String("of") && !gloss.endsWith(QLatin1String(" of"))) {
            gloss += QLatin1String(" of");
        }
        parts.append(gloss);
    }
    parts.append(verse.gloss(end));
    return QStringLiteral("“") + parts.join(QLatin1Char(' ')) + QStringLiteral("”");
}

GrammarMatch hnounChainMatch(const GrammarVerse &verse, const QList<int> &chain, int end)
{
    const HebrewTag &last = verse.hebrewTags.at(end);
    // One sign of three is enough: an article segment that is exactly "Td", a proper noun, or a
    // pronoun suffix. "HTd/Ncmsa" has the parts "Td" and "Ncmsa" and so is definite. A suffix is
    // possible here though no link may carry one, since the end binds nothing after it.
    const bool definite = last.has(QStringLiteral("Td")) || last.isProper() || hnounHasSuffix(last);
    GrammarMatch match;
    match.rule = hnounChainRule();
    QStringList forms;
    for (const int k : chain) {
        match.grammarSlots.append(GrammarSlot{QStringLiteral("CONSTRUCT"), {k}, std::nullopt});
        match.wordNotes.insert(k, QStringLiteral("a link of the chain"));
        forms.append(verse.words.at(k).form);
    }
    match.grammarSlots.append(GrammarSlot{definite ? QStringLiteral("DEFINITE END") : QStringLiteral("END"), {end}, std::nullopt});
    match.checks.append(GrammarCheck{QStringLiteral("Bound in the construct state: ") + forms.join(QStringLiteral(", ")), true});
    // An indefinite end is recorded as a check that did not hold. It does not drop the match: the
    // chain is still reported, with the other note and the plain "END" slot.
    match.checks.append(definite ? GrammarCheck{QStringLiteral("Ends in a definite noun: ") + verse.words.at(end).form, true}
                                 : GrammarCheck{QStringLiteral("Ends in a definite noun: not this chain"), false});
    match.note = definite ? hnounChainGloss(verse, chain, end) + QStringLiteral(": one bound phrase, definite as a whole because ")
            + verse.q(end) + QStringLiteral(" is.")
                          : hnounChainGloss(verse, chain, end) + QStringLiteral(": one bound phrase, “of” carried by the chain.");
    match.wordNotes.insert(
        end, definite ? QStringLiteral("the definite noun that ends the chain") : QStringLiteral("the noun that ends the chain"));
    return match;
}

// A chain starts at a common noun; its later links may be construct nouns of any type or
// construct numerals. A lone “X of Y” is left to the word's own note.
QList<GrammarMatch> hnounMatchConstruct(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = verse.hebrewTaggedCount();
    int i = 0;
    while (i < n) {
        // A numeral has an empty noun type and a proper noun has "p", so neither can open a chain,
        // though a numeral can be a later link.
        if (!hnounIsLink(verse, i) || verse.hebrewTags.at(i).nounType != QLatin1String("c")) {
            ++i;
            continue;
        }
        QList<int> chain{i};
        // After this loop e is the first word that is not a link, so it is the only candidate for
        // the end of the chain. It is at least i + 1, which means that the outer loop moves
        // forward on each path below.
        int e = i + 1;
        while (e < n && hnounIsLink(verse, e)) {
            chain.append(e);
            ++e;
        }
        // The links ran to the last tagged word and nothing closes them. No words are left to scan
        // either, so the whole search stops here.
        if (e >= n) {
            break;
        }
        // Links followed by something other than a noun form no chain. The scan resumes at e, not
        // at i + 1, because a start at a later link would run to the same word and fail in the
        // same way.
        if (!verse.hebrewTags.at(e).isNoun()) {
            i = e;
            continue;
        }
        // The list holds the links without the end, so two links mean three words. With links at 4
        // and 5 and a noun at 6, the chain is {4, 5}, e is 6, and the scan goes on at 7.
        if (chain.size() > 1) {
            matches.append(hnounChainMatch(verse, chain, e));
        }
        // The closing noun can be skipped: it has just failed the link test, so it could not open
        // another chain.
        i = e + 1;
    }
    return matches;
}

QList<GrammarMatch> hnounMatchSuperlative(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = verse.hebrewTaggedCount();
    // The condition leaves out the last tagged word, because the body reads the word at i + 1.
    for (int i = 0; i + 1 < n; ++i) {
        const HebrewTag &one = verse.hebrewTags.at(i);
        const QString &strong = verse.words.at(i).strong;
        // The pair is a singular construct noun and a plural with the same Strong number, as in
        // "Ncmsc" followed by "Ncmpa". The empty test has to be there: two words without a Strong
        // number would otherwise compare as equal and pass for the same noun.
        if (!one.isNoun() || one.state != QLatin1String("c") || one.number != QLatin1String("s") || strong.isEmpty()
            || verse.words.at(i + 1).strong != strong || verse.hebrewTags.at(i + 1).number != QLatin1String("p")) {
            continue;
        }
        GrammarMatch match;
        match.rule = hnounSuperlativeRule();
        match.grammarSlots
            = {GrammarSlot{QStringLiteral("ONE"), {i}, std::nullopt}, GrammarSlot{QStringLiteral("OF MANY"), {i + 1}, std::nullopt}};
        match.note = QStringLiteral("“") + verse.words.at(i).form + QLatin1Char(' ') + verse.words.at(i + 1).form
            + QStringLiteral("”: the highest of its kind.");
        match.wordNotes = {{i, QStringLiteral("the one")}, {i + 1, QStringLiteral("the many it stands above")}};
        matches.append(std::move(match));
    }
    return matches;
}

bool hnounIsSingularVerb(const GrammarVerse &verse, int k)
{
    // The caller probes both neighbours of a word without checking the ends of the verse, so -1
    // and an index past the last tag must answer false here.
    if (k < 0 || k >= verse.hebrewTags.size()) {
        return false;
    }
    const HebrewTag &tag = verse.hebrewTags.at(k);
    // Participles fail isFinite(), so a singular participle beside the noun does not count. The
    // person test shuts out a singular verb in the first or second person.
    return tag.isFinite() && tag.person == QLatin1String("3") && tag.number == QLatin1String("s");
}

QList<GrammarMatch> hnounMatchPluralForm(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = verse.hebrewTaggedCount();
    for (int i = 0; i < n; ++i) {
        const HebrewTag &tag = verse.hebrewTags.at(i);
        // The state must be absolute, so the construct form, “God of”, is passed over.
        if (verse.words.at(i).strong != kHnounGod || tag.number != QLatin1String("p") || tag.state != QLatin1String("a")) {
            continue;
        }
        // The word before is tried first, and it wins when both neighbours are singular verbs.
        // Only direct neighbours are looked at: a verb two words away gives no match, and -1
        // stands for none found.
        const int verb = hnounIsSingularVerb(verse, i - 1) ? i - 1 : hnounIsSingularVerb(verse, i + 1) ? i + 1 : -1;
        if (verb < 0) {
            continue;
        }
        const GrammarSlot plural{QStringLiteral("PLURAL FORM"), {i}, std::nullopt};
        const GrammarSlot singular{QStringLiteral("SINGULAR VERB"), {verb}, std::nullopt};
        GrammarMatch match;
        match.rule = hnounPluralFormRule();
        // Slots follow the order of the words in the verse, so a verb before the noun is listed
        // first.
        match.grammarSlots = verb < i ? QList<GrammarSlot>{singular, plural} : QList<GrammarSlot>{plural, singular};
        match.note = verse.words.at(i).form + QStringLiteral(" is plural in form, and ") + verse.q(verb)
            + QStringLiteral(" beside it is singular: the verb reads it as one.");
        match.wordNotes = {{i, QStringLiteral("the plural form")}, {verb, QStringLiteral("the singular verb")}};
        matches.append(std::move(match));
    }
    return matches;
}

} // namespace

std::vector<GrammarRuleDef> hebrewNounRules()
{
    // Each entry pairs a rule with the matcher that puts that same rule on its matches. Change one
    // half of a pair without the other and a match would name a rule different from the one it was
    // listed under.
    return {
        {hnounChainRule(), hnounMatchConstruct},
        {hnounSuperlativeRule(), hnounMatchSuperlative},
        {hnounPluralFormRule(), hnounMatchPluralForm},
    };
}
