// Weight by spelling out or saying again: a personal pronoun beside a verb that already
// names its person, and a word said two or more times in a row. The matchers read the
// words' tags, Strong's ids and consonants.

#include "features/lexicon/application/grammar/grammar_letters.h"
#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <algorithm>

namespace {

const GrammarRule &hemphPronounRule()
{
    static const GrammarRule rule = grammarRule("hebrew.pronoun", GrammarFamily::emphasis, GrammarStrength::tendency, "Pronoun spelled out",
        "PRONOUN + VERB",
        "A Hebrew verb already says who acts. A separate pronoun beside it puts weight on the person, or sets one against "
        "another: “I have set my king”.",
        GrammarCitations::geseniusAt(QString::fromUtf8("§135")));
    return rule;
}

const GrammarRule &hemphRepetitionRule()
{
    static const GrammarRule rule = grammarRule("hebrew.repetition", GrammarFamily::emphasis, GrammarStrength::firm, "A word said again",
        "SAID AGAIN",
        "A word said twice puts weight on it, or spreads it over each one; said three times it reaches the highest degree: "
        "“holy, holy, holy”.",
        GrammarCitations::geseniusAt(QString::fromUtf8("§133")));
    return rule;
}

bool hemphTagged(const GrammarVerse &verse)
{
    return verse.hebrewTags.size() == verse.words.size();
}

QList<GrammarMatch> hemphMatchPronoun(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    if (!hemphTagged(verse)) {
        return matches;
    }
    const int n = int(verse.words.size());
    for (int i = 0; i < n; ++i) {
        const HebrewTag &pronoun = verse.hebrewTags.at(i);
        if (pronoun.pronounPerson.isEmpty() || !pronoun.verbForm.isEmpty()) {
            continue;
        }
        const auto names = [&](int k) {
            return k >= 0 && k < n && verse.hebrewTags.at(k).isFinite() && verse.hebrewTags.at(k).person == pronoun.pronounPerson;
        };
        // Between two verbs of its person the pronoun is read with the one before it.
        const int verb = names(i - 1) ? i - 1 : names(i + 1) ? i + 1 : -1;
        if (verb < 0) {
            continue;
        }
        GrammarMatch match;
        match.rule = hemphPronounRule();
        const GrammarSlot verbSlot{QStringLiteral("VERB"), {verb}, std::nullopt};
        const GrammarSlot pronounSlot{QStringLiteral("PRONOUN"), {i}, std::nullopt};
        match.grammarSlots = verb < i ? QList<GrammarSlot>{verbSlot, pronounSlot} : QList<GrammarSlot>{pronounSlot, verbSlot};
        match.note = verse.q(i) + QStringLiteral(" is already in ") + verse.q(verb) + QStringLiteral(": spelled out, it puts weight on who.");
        match.wordNotes = {{i, QStringLiteral("the pronoun spelled out")}, {verb, QStringLiteral("the verb that already says who")}};
        matches.append(std::move(match));
    }
    return matches;
}

// The Hebrew consonants of a text, final forms included, in order; points, accents, the
// maqaf and everything else dropped.
QString hemphLetters(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (GrammarLetters::isHebrewConsonant(c)) {
            out.append(c);
        }
    }
    return out;
}

// A noun, adverb or adjective of at least two consonants, with a Strong's id and no verb in
// it: a word whose saying again is weight, not the ordinary run of a sentence.
bool hemphRepeatable(const GrammarVerse &verse, int i)
{
    const HebrewTag &tag = verse.hebrewTags.at(i);
    if (verse.words.at(i).strong.isEmpty() || !tag.verbForm.isEmpty()) {
        return false;
    }
    const bool kind = tag.isNoun() || tag.has(QStringLiteral("D"))
        || std::any_of(tag.parts.cbegin(), tag.parts.cend(), [](const QString &part) { return part.startsWith(QLatin1Char('A')); });
    return kind && hemphLetters(verse.words.at(i).form).size() >= 2;
}

GrammarMatch hemphRepetition(const GrammarVerse &verse, int first, int end)
{
    GrammarMatch match;
    match.rule = hemphRepetitionRule();
    match.grammarSlots.append(GrammarSlot{QStringLiteral("WORD"), {first}, std::nullopt});
    match.wordNotes.insert(first, QStringLiteral("the word"));
    QString shown = verse.gloss(first);
    for (int k = first + 1; k < end; ++k) {
        match.grammarSlots.append(GrammarSlot{QStringLiteral("AGAIN"), {k}, std::nullopt});
        match.wordNotes.insert(k, QStringLiteral("the word said again"));
        if (const QString gloss = verse.gloss(k); gloss.size() < shown.size()) {
            shown = gloss;
        }
    }
    const int count = end - first;
    const QString quoted = QString::fromUtf8("“") + shown + QString::fromUtf8("”");
    match.note = count == 2 ? quoted + QStringLiteral(", said twice: for weight.")
                            : quoted + QStringLiteral(", said ") + (count == 3 ? QStringLiteral("three") : QString::number(count))
            + QStringLiteral(" times: the highest degree.");
    return match;
}

QList<GrammarMatch> hemphMatchTwice(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    if (!hemphTagged(verse)) {
        return matches;
    }
    const int n = int(verse.words.size());
    int i = 0;
    while (i < n) {
        int j = i + 1;
        if (hemphRepeatable(verse, i)) {
            const QString &strong = verse.words.at(i).strong;
            const QString letters = hemphLetters(verse.words.at(i).form);
            while (j < n && verse.words.at(j).strong == strong && verse.hebrewTags.at(j).verbForm.isEmpty()
                && hemphLetters(verse.words.at(j).form) == letters) {
                ++j;
            }
        }
        if (j - i >= 2) {
            matches.append(hemphRepetition(verse, i, j));
        }
        i = j;
    }
    return matches;
}

} // namespace

std::vector<GrammarRuleDef> hebrewEmphasisRules()
{
    return {
        {hemphPronounRule(), hemphMatchPronoun},
        {hemphRepetitionRule(), hemphMatchTwice},
    };
}
