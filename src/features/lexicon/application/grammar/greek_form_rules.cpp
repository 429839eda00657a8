// Greek rules read from the forms of neighbouring words: a genitive after a noun, a
// genitive participle with its genitive noun set apart from the main clause, a
// preposition with τό and an infinitive, and τοῦ before an infinitive. The matchers read
// the words' tags alone.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <optional>

namespace {

// The one rule here with a list of readings after its citation. The note made by gformGenitive
// points to “the readings below”, so the list and that sentence have to be changed together.
const GrammarRule &gformGenitiveRule()
{
    static const GrammarRule rule
        = grammarRule("greek.genitive", GrammarFamily::nouns, GrammarStrength::debated, "Genitive after a noun", "NOUN + “OF”",
            "A noun in the genitive after another noun tells which or what kind. The form allows several readings, and the context "
            "chooses.",
            GrammarCitations::cite(GrammarCitations::blass()),
            {QString::fromUtf8("Describing: what kind of thing it is (“the glorious appearing”)."),
                QString::fromUtf8("Belonging: whose it is (“the house of God”)."),
                QString::fromUtf8("Doing or receiving: who acts, or who is acted on (“the love of God”: God’s love, or love for God).")});
    return rule;
}

const GrammarRule &gformAbsoluteRule()
{
    static const GrammarRule rule = grammarRule("greek.genitive-absolute", GrammarFamily::nouns, GrammarStrength::firm, "Genitive absolute",
        "NOUN + PARTICIPLE, BOTH GENITIVE",
        "A participle and its noun in the genitive, standing apart from the main clause, set the scene for it: “while…”, "
        "“when…”, “after…”.",
        GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

// Covers the infinitive that has a preposition before its article; gformTouRule takes the one
// whose τοῦ has no preposition directly before it.
const GrammarRule &gformArticularRule()
{
    static const GrammarRule rule = grammarRule("greek.articular-infinitive", GrammarFamily::nonfinite, GrammarStrength::firm,
        "Preposition, article, infinitive", "PREPOSITION + τό + INFINITIVE",
        "A preposition with an article and an infinitive makes a clause of time, cause or purpose: ἐν τῷ “while”, μετὰ τό "
        "“after”, πρὸ τοῦ “before”, διὰ τό “because”, εἰς τό “so that”.",
        GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

const GrammarRule &gformTouRule()
{
    static const GrammarRule rule
        = grammarRule("greek.tou-infinitive", GrammarFamily::nonfinite, GrammarStrength::tendency, "τοῦ with an infinitive",
            "τοῦ + INFINITIVE", "The genitive article τοῦ before an infinitive most often gives a purpose: “in order to”.",
            GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

bool gformIsPreposition(const GreekTag &tag)
{
    return tag.partOfSpeech == QLatin1String("PREP");
}

// Tests the case alone, so it holds for nouns, articles, pronouns and participles alike; callers
// add the part of speech they need.
bool gformIsGenitive(const GreekTag &tag)
{
    return tag.nounCase == QLatin1String("G");
}

// “form form … form”: the words of a construction as they stand.
QString gformQuotedForms(const GrammarVerse &verse, std::initializer_list<int> words, int last)
{
    // Two shapes come out of this. Words {i, a} with last = f give “ἐν τῷ … σπείρειν”, while {i, i
    // + 1} with last = -1 give “τοῦ σπείρειν” without the dots. Any negative last means there is
    // no word to set apart.
    QStringList forms;
    for (const int k : words) {
        forms.append(verse.words.at(k).form);
    }
    QString text = QString::fromUtf8("“") + forms.join(QLatin1Char(' '));
    if (last >= 0) {
        text += QString::fromUtf8(" … ") + verse.words.at(last).form;
    }
    return text + QString::fromUtf8("”");
}

// Takes a noun that is not itself genitive and looks right behind it for a genitive noun, with or
// without its article. Any other word between them, such as an adjective, prevents the match.
QList<GrammarMatch> gformGenitive(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i + 1 < n; ++i) {
        const GreekTag &noun = verse.greekTags.at(i);
        // In a chain of genitives the match starts from the head noun: a genitive noun is turned
        // away here, so “the hope of the glory of God” is not reported a second time from “glory”.
        // Names are left out on both sides.
        if (!noun.isNoun() || gformIsGenitive(noun) || noun.isProperName()) {
            continue;
        }
        const GreekTag &next = verse.greekTags.at(i + 1);
        // Steps over a genitive article: with the noun at 3 and the article at 4, g is 5. If that
        // article is the last word of the verse, g stays on it and the noun test below rejects it,
        // so the index cannot run past the end.
        const int g = next.isArticle() && gformIsGenitive(next) && i + 2 < n ? i + 2 : i + 1;
        const GreekTag &genitive = verse.greekTags.at(g);
        if (!genitive.isNoun() || !gformIsGenitive(genitive) || genitive.isProperName()) {
            continue;
        }
        GrammarMatch match;
        match.rule = gformGenitiveRule();
        // The slot takes everything from the noun to the genitive, article included: {4, 5} in the
        // case above, or {4} when no article stands between.
        QList<int> of;
        for (int k = i + 1; k <= g; ++k) {
            of.append(k);
        }
        match.grammarSlots
            = {GrammarSlot{QStringLiteral("NOUN"), {i}, std::nullopt}, GrammarSlot{QString::fromUtf8("“OF”"), of, std::nullopt}};
        match.note = verse.q(g) + QStringLiteral(" in the genitive says which or what kind of ") + verse.q(i)
            + QStringLiteral("; the readings below are what the form allows.");
        match.wordNotes.insert(i, QStringLiteral("the noun described"));
        match.wordNotes.insert(g, QStringLiteral("the genitive describing it"));
        matches.append(std::move(match));
    }
    return matches;
}

// Works from the participle outward: a genitive participle with no article or preposition before
// it, then a genitive noun or pronoun within two words on either side. The main clause itself is
// not examined; nearness and form decide.
QList<GrammarMatch> gformGenitiveAbsolute(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i < n; ++i) {
        const GreekTag &participle = verse.greekTags.at(i);
        if (!participle.isParticiple() || !gformIsGenitive(participle)) {
            continue;
        }
        // After an article or a preposition the participle belongs to a phrase of the clause.
        if (i > 0 && (verse.greekTags.at(i - 1).isArticle() || gformIsPreposition(verse.greekTags.at(i - 1)))) {
            continue;
        }
        std::optional<int> noun;
        // The order of this list is the order of preference: words before the participle win over
        // words after it, and the one two places before is tried first. Near the ends of the verse
        // some of the four fall outside it and are passed over.
        for (const int k : {i - 2, i - 1, i + 1, i + 2}) {
            if (k < 0 || k >= n) {
                continue;
            }
            const GreekTag &tag = verse.greekTags.at(k);
            const QString &pos = tag.partOfSpeech;
            // Case and number must fit, but gender is not asked. A tag like “P-1GS” gives no
            // gender, so GreekTag::agrees would turn down “I” beside a participle tagged “GSM”.
            if ((pos == QLatin1String("N") || pos == QLatin1String("P") || pos == QLatin1String("D")) && gformIsGenitive(tag)
                && tag.number == participle.number) {
                noun = k;
                break;
            }
        }
        if (!noun) {
            continue;
        }
        const int k = *noun;
        GrammarMatch match;
        match.rule = gformAbsoluteRule();
        const GrammarSlot participleSlot{QStringLiteral("PARTICIPLE"), {i}, std::nullopt};
        const GrammarSlot nounSlot{QStringLiteral("NOUN"), {k}, std::nullopt};
        // Slots follow the order of the words in the verse, so a noun at 4 with its participle at
        // 5 is shown noun first.
        match.grammarSlots = k > i ? QList<GrammarSlot>{participleSlot, nounSlot} : QList<GrammarSlot>{nounSlot, participleSlot};
        match.note = verse.qs({std::min(i, k), std::max(i, k)})
            + QStringLiteral(" stands apart in the genitive and sets the scene for the main clause.");
        match.wordNotes.insert(k, QStringLiteral("who or what the scene is about"));
        match.wordNotes.insert(i, QStringLiteral("the participle that sets the scene"));
        matches.append(std::move(match));
    }
    return matches;
}

// Gives the sense of the preposition when an infinitive follows, which can differ from its sense
// before a noun. The results are phrases without a full stop, because the caller puts “: ” before
// them and the stop after.
QString gformPrepositionMeaning(const QString &strong)
{
    if (strong == QLatin1String("G1722")) {
        return QString::fromUtf8("“while” or “when”");
    }
    if (strong == QLatin1String("G3326")) {
        return QString::fromUtf8("“after”");
    }
    if (strong == QLatin1String("G4253")) {
        return QString::fromUtf8("“before”");
    }
    if (strong == QLatin1String("G1223")) {
        return QString::fromUtf8("“because”");
    }
    if (strong == QLatin1String("G1519") || strong == QLatin1String("G4314")) {
        return QString::fromUtf8("“so that” or “in order to”");
    }
    // Prepositions not listed above still make a match; the note then falls back on the general
    // wording of the rule.
    return QStringLiteral("a clause of time, cause or purpose");
}

// Looks for preposition, neuter singular article and infinitive in that order, allowing a particle
// after the preposition and a few words before the infinitive, where its subject or object may
// stand.
QList<GrammarMatch> gformArticularInfinitive(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i + 2 < n; ++i) {
        if (!gformIsPreposition(verse.greekTags.at(i))) {
            continue;
        }
        // A postpositive particle may stand between the preposition and its article.
        const bool particle = verse.strong(i + 1, QStringLiteral("G1161")) || verse.strong(i + 1, QStringLiteral("G1063"))
            || verse.strong(i + 1, QStringLiteral("G3303"));
        // With the preposition at 4 and a particle at 5, the article is expected at 6. The loop's
        // bound of i + 2 < n makes both choices valid indexes. The particle is left out of the
        // slots and the quoted words.
        const int a = particle ? i + 2 : i + 1;
        const GreekTag &article = verse.greekTags.at(a);
        // The case is left open, since it depends on the preposition: τῷ after ἐν, τό after διά,
        // τοῦ after πρό. Gender comes from the tag, as τῷ and τοῦ look the same in the masculine.
        if (!article.isArticle() || article.gender != QLatin1String("N") || article.number != QLatin1String("S")) {
            continue;
        }
        const std::optional<int> f = verse.lookAhead(a + 1, a + 4, [&](int k) { return verse.greekTags.at(k).isInfinitive(); });
        if (!f) {
            continue;
        }
        // τὸ σῶμα: a neuter noun takes the article for itself.
        const GreekTag &afterArticle = verse.greekTags.at(a + 1);
        // This has to come after the infinitive is found: that shows there is a word at a + 1 to
        // read. Then in “εἰς τὸ σῶμα” followed by an infinitive, the article goes with σῶμα and
        // the match is dropped.
        if (afterArticle.isNoun() && afterArticle.gender == QLatin1String("N")) {
            continue;
        }
        GrammarMatch match;
        match.rule = gformArticularRule();
        match.grammarSlots = {GrammarSlot{QStringLiteral("PREPOSITION"), {i}, std::nullopt},
            GrammarSlot{QStringLiteral("ARTICLE"), {a}, std::nullopt}, GrammarSlot{QStringLiteral("INFINITIVE"), {*f}, std::nullopt}};
        // The dots stand before the infinitive even when it follows the article directly.
        match.note = gformQuotedForms(verse, {i, a}, *f) + QStringLiteral(": ") + gformPrepositionMeaning(verse.words.at(i).strong)
            + QLatin1Char('.');
        match.wordNotes.insert(i, QStringLiteral("the preposition that gives the sense"));
        match.wordNotes.insert(a, QStringLiteral("the article"));
        match.wordNotes.insert(*f, QStringLiteral("the infinitive"));
        matches.append(std::move(match));
    }
    return matches;
}

// Asks for the infinitive right after the article, unlike gformArticularInfinitive, which lets a
// few words come between. With τοῦ and the infinitive apart, no match is made.
QList<GrammarMatch> gformTou(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i + 1 < n; ++i) {
        const GreekTag &article = verse.greekTags.at(i);
        const GreekTag &verb = verse.greekTags.at(i + 1);
        // All parts are needed: a genitive article that is neuter, and a verb whose mood is N, the
        // infinitive. A masculine τοῦ before a noun fails on gender and on the verb.
        if (!article.isArticle() || !gformIsGenitive(article) || article.gender != QLatin1String("N") || !verb.isVerb()
            || verb.mood != QLatin1String("N")) {
            continue;
        }
        // After a preposition the construction is the articular infinitive's.
        if (i > 0 && gformIsPreposition(verse.greekTags.at(i - 1))) {
            continue;
        }
        GrammarMatch match;
        match.rule = gformTouRule();
        match.grammarSlots
            = {GrammarSlot{QString::fromUtf8("τοῦ"), {i}, std::nullopt}, GrammarSlot{QStringLiteral("INFINITIVE"), {i + 1}, std::nullopt}};
        // The gloss is set straight after “in order to”, so the sentence reads well when the gloss
        // is a bare verb.
        match.note = gformQuotedForms(verse, {i, i + 1}, -1) + QString::fromUtf8(": most likely a purpose, “in order to ")
            + verse.gloss(i + 1) + QString::fromUtf8("”.");
        match.wordNotes.insert(i, QStringLiteral("the article"));
        match.wordNotes.insert(i + 1, QStringLiteral("the infinitive of purpose"));
        matches.append(std::move(match));
    }
    return matches;
}

} // namespace

// Each matcher writes the rule named beside it into its matches, so the two halves of an entry
// must be moved or replaced together.
std::vector<GrammarRuleDef> greekFormRules()
{
    return {
        {gformGenitiveRule(), gformGenitive},
        {gformAbsoluteRule(), gformGenitiveAbsolute},
        {gformArticularRule(), gformArticularInfinitive},
        {gformTouRule(), gformTou},
    };
}
