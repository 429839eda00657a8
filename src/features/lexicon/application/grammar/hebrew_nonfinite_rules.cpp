// Infinitives and participles that do the work of a clause: בְּ or כְּ with an infinitive
// construct (“when”), לְ with one (“to”), בְּיוֹם with an infinitive, and הִנֵּה with a
// participle. The matchers read the words' tags, Strong's ids and sentence ends.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

namespace {

// Finds infinitives and participles that stand in for a clause and returns the four rules with
// their matchers. “When” and “to” share one search that differs by preposition letters, while the
// “in the day” and “behold” matchers look at a pair of words. The shared search gives way when the
// word for “day” comes just before the infinitive, so that one infinitive is not explained twice.
// Every matcher first checks that tags and words line up, since one index is used for both lists.
const QString kHnonfinDay = QStringLiteral("H3117");
const QString kHnonfinSay = QStringLiteral("H0559");
const QString kHnonfinBehold = QStringLiteral("H2009");

const GrammarRule &hnonfinWhenRule()
{
    static const GrammarRule rule = grammarRule("hebrew.infinitive-when", GrammarFamily::nonfinite, GrammarStrength::firm,
        "בְּ or כְּ with an infinitive", "WHEN", "בְּ or כְּ with an infinitive construct makes a clause of time: “when”, “as”, “as soon as”.",
        GrammarCitations::geseniusAt(QString::fromUtf8("§114")));
    return rule;
}

const GrammarRule &hnonfinPurposeRule()
{
    static const GrammarRule rule = grammarRule("hebrew.infinitive-purpose", GrammarFamily::nonfinite, GrammarStrength::firm,
        "לְ with an infinitive", "TO",
        "לְ with an infinitive construct gives a purpose, or what is about to be done: “to keep it”, “to tend it”.",
        GrammarCitations::geseniusAt(QString::fromUtf8("§114")));
    return rule;
}

const GrammarRule &hnonfinBeyomRule()
{
    static const GrammarRule rule = grammarRule("hebrew.beyom", GrammarFamily::nonfinite, GrammarStrength::tendency,
        "“In the day” with an infinitive", "IN THE DAY OF",
        "בְּיוֹם followed by an infinitive often means simply “when”. The idiom alone does not fix a single day.",
        GrammarCitations::geseniusAt(QString::fromUtf8("§114")));
    return rule;
}

const GrammarRule &hnonfinHinnehRule()
{
    static const GrammarRule rule = grammarRule("hebrew.hinneh-participle", GrammarFamily::nonfinite, GrammarStrength::tendency,
        "הִנֵּה with a participle", "BEHOLD, NOW",
        "הִנֵּה, “behold”, with a participle presents an act as under way or about to happen: “behold, I am bringing the flood”.",
        GrammarCitations::geseniusAt(QString::fromUtf8("§116")));
    return rule;
}

// Must hold before a tag is read by a word's index: with fewer tags than words, at() would run
// past the end. An empty verse passes, and the loops then do nothing.
bool hnonfinTagged(const GrammarVerse &verse)
{
    return verse.hebrewTags.size() == verse.words.size();
}

// An infinitive construct after one of the preposition letters: a clause of time or of
// purpose, as the rule says.
QList<GrammarMatch> hnonfinInfinitives(const GrammarVerse &verse, const QStringList &letters, const GrammarRule &rule, const QString &sense)
{
    QList<GrammarMatch> matches;
    if (!hnonfinTagged(verse)) {
        return matches;
    }
    for (int i = 0; i < int(verse.words.size()); ++i) {
        const HebrewTag &tag = verse.hebrewTags.at(i);
        // Both conditions are needed: an infinitive construct without a listed preposition is
        // skipped, and so is a listed preposition on another kind of word.
        if (tag.verbForm != QLatin1String("c") || !letters.contains(tag.prepositionLetter())) {
            continue;
        }
        // בְּיוֹם before it speaks for it; לֵאמֹר opens a quotation and says nothing of purpose.
        if (verse.strong(i - 1, kHnonfinDay) || verse.strong(i, kHnonfinSay)) {
            // For the word before, the id alone is tested, not its preposition or state. This is
            // wider than the test in hnonfinMatchBeyom, so an infinitive at 4 after “day” at 3 is
            // dropped here even if that matcher does not take it either. At the first word the
            // index asked about is -1, which strong has to accept.
            continue;
        }
        GrammarMatch match;
        match.rule = rule;
        // The slot's label is the rule's pattern, so the same code yields “WHEN” or “TO”.
        match.grammarSlots = {GrammarSlot{rule.pattern, {i}, std::nullopt}};
        match.note = verse.q(i) + QStringLiteral(": ") + sense + QLatin1Char('.');
        match.wordNotes = {{i, QStringLiteral("the infinitive with its preposition")}};
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> hnonfinMatchWhen(const GrammarVerse &verse)
{
    // Two letters in one list, since both prepositions lead to the same rule and the same note.
    static const QStringList letters{QString::fromUtf8("ב"), QString::fromUtf8("כ")};
    return hnonfinInfinitives(verse, letters, hnonfinWhenRule(), QString::fromUtf8("“when”: a clause of time"));
}

QList<GrammarMatch> hnonfinMatchPurpose(const GrammarVerse &verse)
{
    static const QStringList letters{QString::fromUtf8("ל")};
    return hnonfinInfinitives(verse, letters, hnonfinPurposeRule(), QString::fromUtf8("the purpose, “to …”"));
}

// The English of the verb inside a word that also carries a prefix or a suffix: the gloss
// piece at the verb part's place when the gloss has one piece per part.
QString hnonfinVerbGloss(const GrammarVerse &verse, int k)
{
    const QStringList &parts = verse.hebrewTags.at(k).parts;
    // Signed, so that -1 can mean that no part is a verb; it is tested before it is used as an
    // index.
    qsizetype verbPart = -1;
    for (qsizetype p = 0; p < parts.size(); ++p) {
        if (parts.at(p).startsWith(QLatin1Char('V'))) {
            verbPart = p;
            break;
        }
    }
    // Splitting keeps empty pieces, so the number of pieces is one more than the number of slashes
    // and can be compared with the number of parts.
    const QStringList pieces = verse.words.at(k).gloss.split(QLatin1Char('/'));
    // Places match only when the counts do. For a word of two parts with the verb second,
    // “to/keep” gives two pieces and the verb's is “keep”; “to keep” gives one piece, so the gloss
    // of the whole word is used.
    if (verbPart < 0 || pieces.size() != parts.size()) {
        return verse.gloss(k);
    }
    return glossText(pieces.at(verbPart), verse.gloss(k));
}

QList<GrammarMatch> hnonfinMatchBeyom(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    if (!hnonfinTagged(verse)) {
        return matches;
    }
    // Stops one word early because the test below reads the tag at i + 1; the last word has
    // nothing after it to pair with.
    for (int i = 0; i + 1 < int(verse.words.size()); ++i) {
        const HebrewTag &day = verse.hebrewTags.at(i);
        // All four conditions must hold: the word for “day”, the preposition בְּ, the construct
        // state, and an infinitive construct as the very next word. Without the construct state,
        // “in the day” is not bound to what follows.
        if (!verse.strong(i, kHnonfinDay) || day.prepositionLetter() != QString::fromUtf8("ב") || !day.isConstruct()
            || verse.hebrewTags.at(i + 1).verbForm != QLatin1String("c")) {
            continue;
        }
        GrammarMatch match;
        match.rule = hnonfinBeyomRule();
        match.grammarSlots = {GrammarSlot{QStringLiteral("IN THE DAY OF"), {i}, std::nullopt},
            GrammarSlot{QStringLiteral("INFINITIVE"), {i + 1}, std::nullopt}};
        // The infinitive is quoted by its verb piece where that can be told apart, so the English
        // of a prefix or suffix does not clutter the note.
        match.note = QString::fromUtf8("“") + verse.gloss(i) + QString::fromUtf8("” with the infinitive “") + hnonfinVerbGloss(verse, i + 1)
            + QString::fromUtf8("”: the idiom can mean simply “when”.");
        match.wordNotes = {{i, QString::fromUtf8("“in the day of”")}, {i + 1, QStringLiteral("the infinitive")}};
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> hnonfinMatchHinneh(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    if (!hnonfinTagged(verse)) {
        return matches;
    }
    for (int i = 0; i < int(verse.words.size()); ++i) {
        // הִנֵּה with its suffix (הִנְנִי) is one word: the id tells it, not the parts.
        if (!verse.strong(i, kHnonfinBehold)) {
            continue;
        }
        // Looks at the next three words, both ends included: from הִנֵּה at 2 it tries 3, 4 and 5
        // and takes the first participle. The room is needed because a subject often stands
        // between the two.
        const std::optional<int> found
            = verse.lookAhead(i + 1, i + 3, [&](int j) { return verse.hebrewTags.at(j).verbForm == QLatin1String("r"); });
        if (!found) {
            continue;
        }
        const int j = *found;
        GrammarMatch match;
        match.rule = hnonfinHinnehRule();
        match.grammarSlots
            = {GrammarSlot{QStringLiteral("BEHOLD"), {i}, std::nullopt}, GrammarSlot{QStringLiteral("PARTICIPLE"), {j}, std::nullopt}};
        // הִנֵּה is quoted in its Hebrew form as written in the verse, so a form with a suffix
        // shows that suffix.
        match.note = QString::fromUtf8("“") + verse.words.at(i).form + QString::fromUtf8("” with ") + verse.q(j)
            + QStringLiteral(": under way, or about to happen.");
        match.wordNotes = {{i, QString::fromUtf8("“behold”")}, {j, QStringLiteral("the participle")}};
        matches.append(std::move(match));
    }
    return matches;
}

} // namespace

std::vector<GrammarRuleDef> hebrewNonfiniteRules()
{
    // The order of rows does not decide who gets an infinitive after “day”: that is settled inside
    // the shared search, so the matchers need not know of each other's results.
    return {
        {hnonfinWhenRule(), hnonfinMatchWhen},
        {hnonfinPurposeRule(), hnonfinMatchPurpose},
        {hnonfinBeyomRule(), hnonfinMatchBeyom},
        {hnonfinHinnehRule(), hnonfinMatchHinneh},
    };
}
