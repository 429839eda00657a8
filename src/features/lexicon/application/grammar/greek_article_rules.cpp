// What a Greek article does beyond making a noun definite: an article before each of two
// nouns joined by καί, an article that makes a participle a noun, a second article that
// sets off an adjective after its noun, and a nominative article with δέ or μέν that stands
// for a person already in the story. The matchers read the words' tags alone.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <optional>

namespace {

// These ids are compared with `GrammarVerse::strong`, which wants an exact match, so they have to
// be written in the normalised form.
const QString kGarticleKai = QStringLiteral("G2532");
const QString kGarticleDe = QStringLiteral("G1161");
const QString kGarticleMen = QStringLiteral("G3303");

// Built on the first call and then shared by the matcher and the table at the end, so a match
// carries the same id and texts as its table entry.
const GrammarRule &garticleRepeatedRule()
{
    static const GrammarRule rule
        = grammarRule("greek.article-repeated", GrammarFamily::article, GrammarStrength::tendency, "The article repeated", "TWO ARTICLES",
            "When each of two nouns joined by “and” has its own article, they are named one by one, as distinct.",
            GrammarCitations::robertsonOnTheArticle());
    return rule;
}

const GrammarRule &garticleParticipleRule()
{
    // The lambda lets the citation be put together from parts while the rule remains a static
    // built once.
    static const GrammarRule rule = [] {
        using namespace GrammarCitations;
        const QString citation = robertson() + QString::fromUtf8(", 754–796; ") + burton() + QString::fromUtf8(", §§ 118–156.");
        return grammarRule("greek.article-participle", GrammarFamily::article, GrammarStrength::firm, "“The one who…”",
            "ARTICLE + PARTICIPLE",
            "An article with a participle makes the participle a noun: “the one who believes”, “those who hear”. What goes with the "
            "participle may stand between the two. Its tense still tells, though the context has the last word: a present for what "
            "is going on or habitual, an aorist for an act seen whole, a perfect for a result that stands.",
            citation);
    }();
    return rule;
}

const GrammarRule &garticleSecondRule()
{
    static const GrammarRule rule = grammarRule("greek.article-second", GrammarFamily::article, GrammarStrength::firm,
        "Adjective after a second article", "A SECOND ARTICLE",
        "A second article before the adjective sets the description apart and stresses it: “the shepherd, the good one”.",
        GrammarCitations::robertsonOnTheArticle());
    return rule;
}

const GrammarRule &garticlePronounRule()
{
    static const GrammarRule rule
        = grammarRule("greek.article-pronoun", GrammarFamily::article, GrammarStrength::firm, "The article as “he”", "ARTICLE + δέ",
            "The article with δέ or μέν and no noun stands for a person already in view: “but he said”, “and they”.",
            GrammarCitations::robertsonOnTheArticle());
    return rule;
}

bool garticleIs(const GreekTag &tag, const char *partOfSpeech)
{
    return tag.partOfSpeech == QLatin1String(partOfSpeech);
}

// A comma on the word, seen through the marks the tagged text sets after punctuation.
bool garticleComma(const GrammarVerse &verse, int k)
{
    return verse.lastMark(k) == u',';
}

// The phrase before word k ends at word k−1: nothing of the article's phrase lies past it.
bool garticleCutBefore(const GrammarVerse &verse, int k)
{
    // `closes` does not count a comma, so the comma is tested separately. Both look at word k−1; a
    // mark on word k itself does not cut it off.
    return verse.closes(k - 1) || garticleComma(verse, k - 1);
}

// Both ends are included. When `last` is smaller than `first` the list is empty, which is how a
// participle right after its article gets no words between.
QList<int> garticleRange(int first, int last)
{
    QList<int> words;
    for (int k = first; k <= last; ++k) {
        words.append(k);
    }
    return words;
}

// The noun of article t: right after it, or after one adjective in its case.
std::optional<int> garticleNounAfter(const GrammarVerse &verse, int n, int t)
{
    // Only the case is compared in this search, not gender or number.
    const QString &caseLetter = verse.greekTags.at(t).nounCase;
    // Two steps at most. Article, adjective, noun finds the noun at t + 2; a second adjective
    // there uses up the loop and gives none.
    for (int k = t + 1; k <= t + 2 && k < n; ++k) {
        const GreekTag &tag = verse.greekTags.at(k);
        if (tag.isNoun() && tag.nounCase == caseLetter) {
            return k;
        }
        if (!garticleIs(tag, "A") || tag.nounCase != caseLetter) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Looks for article, noun, καί, article, noun, where either noun may have one adjective before it.
// Each article is tried as the first one, so a chain of three such nouns gives two matches that
// share the middle noun.
QList<GrammarMatch> garticleRepeated(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i < n; ++i) {
        const GreekTag &first = verse.greekTags.at(i);
        if (!first.isArticle()) {
            continue;
        }
        const std::optional<int> u = garticleNounAfter(verse, n, i);
        if (!u) {
            continue;
        }
        // With the words article, noun, καί, article, noun at 0 to 4, `u` is 1, `c` is 2, the
        // second article is at 3 and `v` is 4.
        const int c = *u + 1;
        // The bound on c + 1 comes first because the tag there is read next without a further
        // check. A comma or a sentence end on the first noun breaks the pair, even when καί
        // follows.
        if (c + 1 >= n || verse.closes(*u) || garticleComma(verse, *u) || !verse.strong(c, kGarticleKai)) {
            continue;
        }
        const GreekTag &second = verse.greekTags.at(c + 1);
        // The two articles must share their case, since the nouns are joined as equals; gender and
        // number may differ.
        if (!second.isArticle() || second.nounCase != first.nounCase) {
            continue;
        }
        const std::optional<int> v = garticleNounAfter(verse, n, c + 1);
        // The same word twice does not name two distinct things. Two nouns that both lack a
        // Strong's id compare equal as well and give no match.
        if (!v || verse.words.at(*u).strong == verse.words.at(*v).strong) {
            continue;
        }
        GrammarMatch match;
        match.rule = garticleRepeatedRule();
        // The noun slots start right after their article, so an adjective is shown with its noun,
        // while the word notes below mark the noun itself.
        match.grammarSlots = {GrammarSlot{QStringLiteral("ARTICLE"), {i}, std::nullopt},
            GrammarSlot{QStringLiteral("NOUN 1"), garticleRange(i + 1, *u), std::nullopt},
            GrammarSlot{QStringLiteral("AND"), {c}, std::nullopt}, GrammarSlot{QStringLiteral("ARTICLE"), {c + 1}, std::nullopt},
            GrammarSlot{QStringLiteral("NOUN 2"), garticleRange(c + 2, *v), std::nullopt}};
        match.note
            = verse.q(*u) + QStringLiteral(" and ") + verse.q(*v) + QStringLiteral(" each have their own article: named one by one.");
        match.wordNotes.insert(i, QStringLiteral("the first article"));
        match.wordNotes.insert(c + 1, QStringLiteral("the second article"));
        match.wordNotes.insert(*u, QStringLiteral("the first noun"));
        match.wordNotes.insert(*v, QStringLiteral("the second noun"));
        match.wordNotes.insert(c, QString::fromUtf8("the “and”"));
        matches.append(std::move(match));
    }
    return matches;
}

// What may stand between an article and its participle: a preposition, an adverb, a
// negative, or a noun, adjective, article or pronoun that is not of the article's own
// phrase (it would agree with the article).
bool garticleMayStandBetween(const GreekTag &article, const GreekTag &tag, const QString &code, bool first)
{
    const QString &pos = tag.partOfSpeech;
    if (pos == QLatin1String("PREP") || pos == QLatin1String("ADV")) {
        return true;
    }
    if (pos == QLatin1String("PRT")) {
        // Of the particles only those whose code starts with "PRT-N" may stand between; another
        // one ends the search for the participle.
        return code.startsWith(QLatin1String("PRT-N"));
    }
    if (pos == QLatin1String("N") || pos == QLatin1String("A")) {
        // With a known number the word can be compared with the article: if it agrees, it is taken
        // as the article's own noun or adjective, and the search stops.
        if (tag.number == QLatin1String("S") || tag.number == QLatin1String("P")) {
            return !tag.agrees(article);
        }
        // Without a number, agreement cannot be judged, so the place decides. Right after the
        // article the word is taken as the article's own and ends the search; further on it may
        // stand between.
        return !first;
    }
    for (const char *other : {"T", "P", "D", "F", "S", "C"}) {
        if (pos == QLatin1String(other)) {
            return !tag.agrees(article);
        }
    }
    // Any part of speech not named above, a conjunction for one, ends the search.
    return false;
}

// The participle the article governs: the first agreeing one within five words, over
// words that may stand between, in one phrase.
std::optional<int> garticleParticipleOf(const GrammarVerse &verse, int n, int a)
{
    const GreekTag &article = verse.greekTags.at(a);
    // With the article at 0, a participle is found at 5 at the latest.
    for (int k = a + 1; k <= a + 5 && k < n; ++k) {
        // Tested before the word is looked at, so a participle behind a comma is not reached.
        // Punctuation on the participle itself does no harm.
        if (garticleCutBefore(verse, k)) {
            return std::nullopt;
        }
        const GreekTag &tag = verse.greekTags.at(k);
        if (tag.isParticiple() && tag.agrees(article)) {
            return k;
        }
        // The participle test comes first, because an agreeing participle is the goal and not
        // something to step over. The last argument tells whether the word stands right after the
        // article.
        if (!garticleMayStandBetween(article, tag, verse.words.at(k).morph, k == a + 1)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// An agreeing noun without an article of its own shortly after the participle: article and
// participle then describe that noun (“the … coming hour”) rather than make a noun.
bool garticleDescribesNounAfter(const GrammarVerse &verse, int n, int a, int p)
{
    const GreekTag &article = verse.greekTags.at(a);
    // Looks at three words at most, and the cut test on the first of them also stops at
    // punctuation on the participle.
    for (int k = p + 1; k <= p + 3 && k < n; ++k) {
        const GreekTag &tag = verse.greekTags.at(k);
        if (garticleCutBefore(verse, k) || tag.isVerb() || garticleIs(tag, "CONJ")) {
            return false;
        }
        if (tag.isNoun() && tag.agrees(article)) {
            // A noun with its own agreeing article right before it is a phrase of its own and does
            // not count; the loop then goes on to the next word.
            const GreekTag &before = verse.greekTags.at(k - 1);
            if (!before.isArticle() || !before.agrees(tag)) {
                return true;
            }
        }
    }
    return false;
}

// Each sentence starts with a space because it is appended after the note's full stop. A tense
// without a sentence gives the empty text, and the note simply ends there.
QString garticleTenseSentence(const QString &tense)
{
    if (tense == QLatin1String("P")) {
        return QStringLiteral(" A present participle: the action is going on or habitual, or it is simply the act that marks them out; "
                              "the context shows which.");
    }
    if (tense == QLatin1String("A")) {
        return QStringLiteral(" An aorist participle: the action is seen whole, as a simple fact, most often one already done.");
    }
    if (tense == QLatin1String("R")) {
        return QStringLiteral(" A perfect participle: the action is done and its result stands.");
    }
    if (tense == QLatin1String("F")) {
        return QStringLiteral(" A future participle: the action is still to come.");
    }
    return QString();
}

// Tries every article that has a word after it, finds its participle with `garticleParticipleOf`,
// and drops the hit when a noun that follows takes the phrase over.
QList<GrammarMatch> garticleSubstantival(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i + 1 < n; ++i) {
        const GreekTag &article = verse.greekTags.at(i);
        if (!article.isArticle()) {
            continue;
        }
        // After an agreeing noun the article is that noun's second article, not a participle's.
        if (i >= 1 && verse.greekTags.at(i - 1).isNoun() && verse.greekTags.at(i - 1).agrees(article)) {
            continue;
        }
        const std::optional<int> found = garticleParticipleOf(verse, n, i);
        if (!found) {
            continue;
        }
        const int p = *found;
        // Only a participle parted from its article goes through this test; one that stands right
        // after it is matched whatever follows.
        if (p > i + 1 && garticleDescribesNounAfter(verse, n, i, p)) {
            continue;
        }
        const QList<int> between = garticleRange(i + 1, p - 1);
        const GreekTag &participle = verse.greekTags.at(p);

        GrammarMatch match;
        match.rule = garticleParticipleRule();
        match.grammarSlots.append(GrammarSlot{QStringLiteral("ARTICLE"), {i}, std::nullopt});
        // The slot is left out when the two words are neighbours, so a match has either two or
        // three slots.
        if (!between.isEmpty()) {
            match.grammarSlots.append(GrammarSlot{QStringLiteral("GOES WITH IT"), between, std::nullopt});
        }
        match.grammarSlots.append(GrammarSlot{QStringLiteral("PARTICIPLE"), {p}, std::nullopt});
        // The inner choices need their parentheses, since + binds tighter than ?:. With a present
        // active participle and nothing between, the note says that the word works as a noun, "the
        // one, or ones, doing it", and then adds the sentence on the present.
        match.note = QStringLiteral("With its article, ") + verse.q(p) + QStringLiteral(" works as a noun: ")
            + (participle.voice == QLatin1String("P") ? QStringLiteral("the one, or ones, it is done to")
                                                      : QStringLiteral("the one, or ones, doing it"))
            + (between.isEmpty() ? QString()
                                 : QStringLiteral("; ") + verse.qs(between) + QStringLiteral(", set between them, goes with it"))
            + QLatin1Char('.') + garticleTenseSentence(participle.tense);
        match.wordNotes.insert(i, QStringLiteral("the article"));
        for (const int k : between) {
            match.wordNotes.insert(k, QStringLiteral("goes with the participle"));
        }
        match.wordNotes.insert(p, QStringLiteral("the participle used as a noun"));
        matches.append(std::move(match));
    }
    return matches;
}

// Reads a fixed window of four neighbouring words: article, noun, article, adjective. Nothing may
// stand between them, so an extra word anywhere in the row gives no match.
QList<GrammarMatch> garticleSecondAttributive(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    // The last start is n − 4, which keeps all four tag reads inside the verse; a verse of three
    // words is never entered.
    for (int i = 0; i + 3 < n; ++i) {
        const GreekTag &first = verse.greekTags.at(i);
        const GreekTag &noun = verse.greekTags.at(i + 1);
        const GreekTag &second = verse.greekTags.at(i + 2);
        const GreekTag &adjective = verse.greekTags.at(i + 3);
        // Agreement is tested link by link, from article to noun to second article to adjective,
        // so one word that does not fit breaks the chain.
        if (!first.isArticle() || !noun.isNoun() || !second.isArticle() || !garticleIs(adjective, "A") || !first.agrees(noun)
            || !noun.agrees(second) || !second.agrees(adjective)) {
            continue;
        }
        GrammarMatch match;
        match.rule = garticleSecondRule();
        // The first article shares the noun's slot, since the rule is about the second one, which
        // gets a slot of its own.
        match.grammarSlots = {GrammarSlot{QStringLiteral("NOUN"), {i, i + 1}, std::nullopt},
            GrammarSlot{QStringLiteral("ARTICLE"), {i + 2}, std::nullopt}, GrammarSlot{QStringLiteral("ADJECTIVE"), {i + 3}, std::nullopt}};
        match.note = verse.q(i + 1) + QStringLiteral(", then ") + verse.q(i + 3)
            + QStringLiteral(" with its own article: a stress on the description.");
        match.wordNotes.insert(i + 1, QStringLiteral("the noun"));
        match.wordNotes.insert(i + 2, QStringLiteral("the second article"));
        match.wordNotes.insert(i + 3, QStringLiteral("the adjective it stresses"));
        matches.append(std::move(match));
    }
    return matches;
}

// Starts from a nominative article followed by δέ or μέν, rules out a noun or participle that
// would claim the article, and then asks for a finite verb nearby.
QList<GrammarMatch> garticleAsPronoun(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i + 1 < n; ++i) {
        const GreekTag &article = verse.greekTags.at(i);
        // The loop bound keeps word i + 1 inside the verse. The nominative is required because the
        // person meant is the subject of the verb looked for below.
        if (!(verse.strong(i + 1, kGarticleDe) || verse.strong(i + 1, kGarticleMen)) || !article.isArticle()
            || article.nounCase != QLatin1String("N")) {
            continue;
        }
        // ὁ δὲ Ἰησοῦς: the article belongs to the nominative that follows.
        if (i + 2 < n) {
            const GreekTag &next = verse.greekTags.at(i + 2);
            // The case matters: a noun in another case right after the particle cannot own a
            // nominative article, so it does not rule the match out.
            if ((next.isNoun() || next.isParticiple()) && next.nounCase == QLatin1String("N")) {
                continue;
            }
        }
        // The verb must be among the three words after the particle: for an article at 0, words 2
        // to 4. A word that ends the sentence before a finite verb is found stops the search, so a
        // verb of the next sentence is not taken.
        if (!verse.lookAhead(i + 2, i + 4, [&](int j) { return verse.greekTags.at(j).isFinite(); })) {
            continue;
        }
        GrammarMatch match;
        match.rule = garticlePronounRule();
        match.grammarSlots
            = {GrammarSlot{QStringLiteral("ARTICLE"), {i}, std::nullopt}, GrammarSlot{QString::fromUtf8("δέ"), {i + 1}, std::nullopt}};
        // Quotes the two Greek words as they are shown in the verse, where the other notes here
        // quote glosses.
        match.note = QString::fromUtf8("“") + verse.words.at(i).form + QLatin1Char(' ') + verse.words.at(i + 1).form
            + QString::fromUtf8("” stands for someone already in the story: “but he”, or “and they”.");
        match.wordNotes.insert(i, QStringLiteral("the article standing for a person"));
        matches.append(std::move(match));
    }
    return matches;
}

} // namespace

std::vector<GrammarRuleDef> greekArticleRules()
{
    // Each rule is copied into its entry next to the matcher that builds its matches.
    // `readsStructure` keeps its default of false, so these rules can find matches even where no
    // sentence-structure data is on the device. The order counts, as the full table takes it over
    // and uses it to settle ties.
    return {
        {garticleRepeatedRule(), garticleRepeated},
        {garticleParticipleRule(), garticleSubstantival},
        {garticleSecondRule(), garticleSecondAttributive},
        {garticlePronounRule(), garticleAsPronoun},
    };
}
