/*
 * Turns the clauses of a verse into numbered cards with named parts, and words the short texts
 * shown about each card. VerseClauseCards::of() first shares the verse's words out among the
 * clauses, then numbers the clauses that kept a part, and only then works out names, word order,
 * leans and rule matches. Word indexes count from 0 within the verse, while card and rule numbers
 * count from 1, with 0 standing for no card. The functions in ClauseCardText read finished cards
 * and change nothing.
 */
#include "features/lexicon/application/grammar/clause_cards.h"

#include "features/lexicon/application/grammar/grammar_reading.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <tuple>

namespace {

// The verse's words as the clauses claim them: a position maps to its word, and a word
// already taken by an earlier part or clause is taken by nothing else.
class ClauseWordClaims
{
public:
    // Keeps a reference to `verse`, which must outlive this object. Every word starts untaken.
    explicit ClauseWordClaims(const GrammarVerse &verse)
        : m_verse(verse)
        , m_taken(verse.words.size(), false)
    { }

    // The untaken words of `positions`, now taken, ascending.
    QList<int> take(const QList<int> &positions)
    {
        // Positions without a word are skipped, and so is a word met twice: positions that lead to
        // words 5, 3 and 5 give 3 and 5. The result may be empty, which callers must check before
        // using its first word.
        QList<int> words;
        for (const int position : positions) {
            const std::optional<int> word = m_verse.wordAt(position);
            if (!word || *word < 0 || *word >= m_taken.size() || m_taken.at(*word)) {
                continue;
            }
            m_taken[*word] = true;
            words.append(*word);
        }
        std::sort(words.begin(), words.end());
        return words;
    }

private:
    const GrammarVerse &m_verse;
    QList<bool> m_taken;
};

// Made only for parts that kept at least one word, and the words are ascending. The sorting by
// first word and the naming of parts both depend on this.
struct ClaimedClausePart
{
    ClauseRole role;
    QList<int> words;
};

// A clause's shown parts and other words, with its card number once it has one.
struct ClaimedClause
{
    QList<ClaimedClausePart> parts;
    QList<int> otherWords;
    // Stays 0 for a clause without shown parts; clauseLeans() passes through such clauses to find
    // one with a card.
    int card = 0;
};

// The tags of a word, empty for an index outside the verse.
const GreekTag &clauseGreekTag(const GrammarVerse &verse, int word)
{
    // A static empty tag, so that a reference can be returned for an index outside the verse too.
    static const GreekTag none;
    return word >= 0 && word < verse.greekTags.size() ? verse.greekTags.at(word) : none;
}

const HebrewTag &clauseHebrewTag(const GrammarVerse &verse, int word)
{
    static const HebrewTag none;
    return word >= 0 && word < verse.hebrewTags.size() ? verse.hebrewTags.at(word) : none;
}

const QString &clauseWordStrong(const GrammarVerse &verse, int word)
{
    static const QString none;
    return word >= 0 && word < verse.words.size() ? verse.words.at(word).strong : none;
}

bool clauseWordIsNot(const GrammarVerse &verse, int word)
{
    if (verse.isHebrew) {
        return clauseHebrewTag(verse, word).has(QStringLiteral("Tn"));
    }
    const QString &strong = clauseWordStrong(verse, word);
    return strong == QLatin1String("G3756") || strong == QLatin1String("G3361") || strong == QLatin1String("G3780");
}

bool clauseWordIsAdverb(const GrammarVerse &verse, int word)
{
    if (verse.isHebrew) {
        return clauseHebrewTag(verse, word).has(QStringLiteral("D"));
    }
    return clauseGreekTag(verse, word).partOfSpeech == QLatin1String("ADV");
}

bool clausePartOpensWithPreposition(const GrammarVerse &verse, const QList<int> &words)
{
    if (verse.isHebrew) {
        // Only the first word: its first morpheme past a leading "and".
        if (words.isEmpty()) {
            return false;
        }
        // Segments "C" then "R" answer true, "C" then anything but "R" or "Rd" answers false, and
        // a word made of "C" alone falls through to false.
        for (const QString &segment : clauseHebrewTag(verse, words.first()).parts) {
            if (segment != QLatin1String("C")) {
                return segment == QLatin1String("R") || segment == QLatin1String("Rd");
            }
        }
        return false;
    }
    // Past conjunctions, adverbs and particles that stand before the preposition.
    for (const int word : words) {
        // Tags CONJ, PREP and a noun answer true. ADV followed by a noun answers false at the
        // noun, even if a preposition comes later in the part.
        const QString &pos = clauseGreekTag(verse, word).partOfSpeech;
        if (pos == QLatin1String("PREP")) {
            return true;
        }
        if (pos != QLatin1String("CONJ") && pos != QLatin1String("ADV") && pos != QLatin1String("PRT")) {
            return false;
        }
    }
    return false;
}

// The Hebrew verb form, "-" for a word without one.
QString clauseHebrewAspect(const GrammarVerse &verse, int word)
{
    const QString &form = clauseHebrewTag(verse, word).verbForm;
    return form.isEmpty() ? QStringLiteral("-") : form;
}

bool clauseWordIsParticiple(const GrammarVerse &verse, int word)
{
    if (verse.isHebrew) {
        const QString aspect = clauseHebrewAspect(verse, word);
        return aspect == QLatin1String("r") || aspect == QLatin1String("s");
    }
    return clauseGreekTag(verse, word).isParticiple();
}

bool clauseWordIsInfinitive(const GrammarVerse &verse, int word)
{
    if (verse.isHebrew) {
        const QString aspect = clauseHebrewAspect(verse, word);
        return aspect == QLatin1String("a") || aspect == QLatin1String("c");
    }
    return clauseGreekTag(verse, word).isInfinitive();
}

ClausePartName clauseAdverbialName(const GrammarVerse &verse, const QList<int> &words)
{
    // An empty list passes std::all_of and would be named NOT, so `words` must hold at least one
    // word, as every claimed part does. The tests run from narrow to general and the first that
    // holds gives the name.
    const auto all = [&](bool (*test)(const GrammarVerse &, int)) {
        return std::all_of(words.cbegin(), words.cend(), [&](int word) { return test(verse, word); });
    };
    if (all(&clauseWordIsNot)) {
        return {QStringLiteral("NOT"), ClauseTone::plain};
    }
    if (all(&clauseWordIsAdverb)) {
        return {QStringLiteral("ADVERB"), ClauseTone::adverbial};
    }
    // Tested before the single-word verb forms, so a Hebrew infinitive whose first morpheme is a
    // preposition is a PHRASE, not an INFINITIVE.
    if (clausePartOpensWithPreposition(verse, words)) {
        return {QStringLiteral("PHRASE"), ClauseTone::adverbial};
    }
    // Only a participle standing alone gets this name. One with another word in its part reaches
    // MODIFIER unless an earlier test took it.
    if (words.size() == 1 && clauseWordIsParticiple(verse, words.first())) {
        return {QStringLiteral("PARTICIPLE"), ClauseTone::adverbial};
    }
    if (words.size() == 1 && clauseWordIsInfinitive(verse, words.first())) {
        return {QStringLiteral("INFINITIVE"), ClauseTone::adverbial};
    }
    return {QStringLiteral("MODIFIER"), ClauseTone::adverbial};
}

// A word addressed by name: a Greek vocative.
bool clausePartIsCalled(const GrammarVerse &verse, const QList<int> &words)
{
    // One vocative among the words is enough; the rest of the part may have other cases.
    return !verse.isHebrew
        && std::any_of(words.cbegin(), words.cend(), [&](int word) { return clauseGreekTag(verse, word).nounCase == QLatin1String("V"); });
}

// Follows leans through clauses without cards to the first card, or to the verse the last
// of them names; a loop of card-less clauses leans on nothing.
std::pair<std::optional<int>, std::optional<ChapterVerse>> clauseLeans(
    const QList<VerseClause> &clauses, const QList<ClaimedClause> &claimed, int start)
{
    int current = start;
    // The bound ends the walk when clauses lean on each other in a ring. With 3 clauses, two of
    // them without cards and leaning on each other, it gives up after 4 steps.
    for (qsizetype step = 0; step <= clauses.size(); ++step) {
        const std::optional<int> next = clauses.at(current).leansOn;
        // The chain ends at a clause that leans on no other clause in this list, or on itself. The
        // verse given is the one named by the last clause reached, not by the one the walk started
        // from.
        if (!next || *next < 0 || *next >= clauses.size() || *next == current) {
            return {std::nullopt, clauses.at(current).leansOnVerse};
        }
        // If clause 0 leans on 1, which has no card, and 1 leans on 2, which is card 3, clause 0
        // is said to lean on card 3.
        if (claimed.at(*next).card > 0) {
            return {claimed.at(*next).card, std::nullopt};
        }
        current = *next;
    }
    return {std::nullopt, std::nullopt};
}

// The card each match goes on: the one holding most of its words, the lowest on a tie.
void placeClauseRules(const GrammarReading &reading, const QList<int> &cardOfWord, QList<ClauseCard> &cards)
{
    for (qsizetype k = 0; k < reading.matches.size(); ++k) {
        // One slot per card number plus slot 0, so a card number is its own index here, while
        // `cards` is read at number minus 1.
        QList<int> counts(cards.size() + 1, 0);
        for (const int word : reading.matches.at(k).words()) {
            if (word >= 0 && word < cardOfWord.size() && cardOfWord.at(word) > 0) {
                ++counts[cardOfWord.at(word)];
            }
        }
        // counts[0] stays 0: a card needs one word of the match to be chosen.
        int best = 0;
        for (int card = 1; card < counts.size(); ++card) {
            // Words on cards 1, 2 and 2 give counts of 0, 1 and 2, so card 2 is chosen. Strict `>`
            // keeps the lower number when two cards hold equally many.
            if (counts.at(card) > counts.at(best)) {
                best = card;
            }
        }
        // A match with no word on a card is placed nowhere. The others are stored by their place
        // in `reading.matches`, counted from 1.
        if (best > 0) {
            cards[best - 1].rules.append(int(k) + 1);
        }
    }
}

QString clausePlaceName(const ChapterVerse &place, int chapter)
{
    // In chapter 3, the place 3:17 reads "verse 17" and 4:1 reads "4:1".
    return place.chapter == chapter ? QStringLiteral("verse %1").arg(place.verse) : QStringLiteral("%1:%2").arg(place.chapter).arg(place.verse);
}

} // namespace

QList<int> ClauseCard::words() const
{
    // Each word was claimed once, so joining the parts and the other words gives no duplicates.
    // The sort restores verse order, since parts may interleave.
    QList<int> all = otherWords;
    for (const ClausePartView &part : parts) {
        all.append(part.words);
    }
    std::sort(all.begin(), all.end());
    return all;
}

QList<int> ClauseCard::verbs() const
{
    // Follows the order of the parts and isn't sorted: verb parts with words 2, 6 and with word 4
    // give 2, 6, 4.
    QList<int> all;
    for (const ClausePartView &part : parts) {
        if (part.role == ClauseRole::verb || part.role == ClauseRole::linkingVerb) {
            all.append(part.words);
        }
    }
    return all;
}

VerseClauseCards VerseClauseCards::of(const GrammarReading &reading, const QList<VerseClause> &clauses)
{
    const GrammarVerse &verse = reading.verse;
    ClauseWordClaims claims(verse);
    QList<ClaimedClause> claimed(clauses.size());
    // Claims run in the order the clauses are given, so when two clauses name one word the earlier
    // clause keeps it. A part whose words are all gone is dropped.
    for (qsizetype c = 0; c < clauses.size(); ++c) {
        for (const ClausePart &part : clauses.at(c).parts) {
            QList<int> words = claims.take(part.words);
            if (!words.isEmpty()) {
                claimed[c].parts.append(ClaimedClausePart{part.role, std::move(words)});
            }
        }
        // Puts the parts in the order they open in the verse, which clauseOrder() needs to tell
        // what stands first. Reading the first word is allowed because empty parts were not added.
        std::stable_sort(claimed[c].parts.begin(), claimed[c].parts.end(),
            [](const ClaimedClausePart &a, const ClaimedClausePart &b) { return a.words.first() < b.words.first(); });
    }
    // Only once every part has its words: a conjunction a part names stands on that part.
    for (qsizetype c = 0; c < clauses.size(); ++c) {
        claimed[c].otherWords = claims.take(clauses.at(c).otherWords);
    }

    QList<int> shown;
    for (qsizetype c = 0; c < clauses.size(); ++c) {
        // A clause that has only other words gets no card, and those words end up among the
        // unplaced ones.
        if (!claimed.at(c).parts.isEmpty()) {
            shown.append(int(c));
        }
    }
    // Cards are numbered by where their first part opens, whatever the order of `clauses`. If
    // clause 0 opens at word 6 and clause 1 at word 2, clause 1 is card 1. Other words, such as a
    // leading conjunction, don't count for this.
    std::stable_sort(shown.begin(), shown.end(),
        [&](int a, int b) { return claimed.at(a).parts.first().words.first() < claimed.at(b).parts.first().words.first(); });

    VerseClauseCards result;
    QList<int> cardOfWord(verse.words.size(), 0);
    for (qsizetype n = 0; n < shown.size(); ++n) {
        ClaimedClause &clause = claimed[shown.at(n)];
        // All numbers are set in this loop before any card is built, because a clause may lean on
        // one that comes later in the verse.
        clause.card = int(n) + 1;
        for (const int word : clause.otherWords) {
            cardOfWord[word] = clause.card;
        }
        for (const ClaimedClausePart &part : clause.parts) {
            for (const int word : part.words) {
                cardOfWord[word] = clause.card;
            }
        }
    }

    for (const int c : shown) {
        const ClaimedClause &clause = claimed.at(c);
        ClauseCard card;
        card.number = clause.card;
        card.otherWords = clause.otherWords;
        // Counts the parts that kept words, not those the clause came with, so a clause can be
        // left with an only part through earlier claims.
        const bool onlyPart = clause.parts.size() == 1;
        for (const ClaimedClausePart &part : clause.parts) {
            card.parts.append(ClausePartView{part.role, clausePartName(verse, part.role, part.words, onlyPart), part.words});
        }
        // Reads the tones and labels of the parts, so it must come after they have been named.
        card.order = clauseOrder(card.parts);
        std::tie(card.leansOnCard, card.leansOnVerse) = clauseLeans(clauses, claimed, c);
        card.beginsIn = clauses.at(c).beginsIn;
        card.runsInto = clauses.at(c).runsInto;
        // Appended in number order, so card n sits at index n - 1. card() and placeClauseRules()
        // both rely on that.
        result.cards.append(std::move(card));
    }
    placeClauseRules(reading, cardOfWord, result.cards);

    for (qsizetype word = 0; word < cardOfWord.size(); ++word) {
        // Still 0 for words that no clause named and for those held by a clause without a card.
        if (cardOfWord.at(word) == 0) {
            result.unplaced.append(int(word));
        }
    }
    return result;
}

const ClauseCard *VerseClauseCards::card(int number) const
{
    // Null for a number outside 1 to the number of cards. The pointer leads into `cards` and holds
    // only while that list lives unchanged.
    return number >= 1 && number <= cards.size() ? &cards.at(number - 1) : nullptr;
}

ClausePartName clausePartName(const GrammarVerse &verse, ClauseRole role, const QList<int> &words, bool onlyPart)
{
    // The role settles most names by itself; the words matter only for linking verbs, adverbials
    // and parts that stand apart. The tone matters beyond display: clauseOrder() ignores plain
    // parts.
    switch (role) {
    case ClauseRole::subject:
        return {QStringLiteral("SUBJECT"), ClauseTone::subject};
    case ClauseRole::verb:
        return {QStringLiteral("VERB"), ClauseTone::verb};
    case ClauseRole::linkingVerb: {
        // Every word must carry one of these two numbers; a single other word makes it LINKING
        // VERB, as does any Hebrew verse. `words` must not be empty here either, or a Greek part
        // would be named IS.
        const bool toBe = !verse.isHebrew && std::all_of(words.cbegin(), words.cend(), [&](int word) {
            const QString &strong = clauseWordStrong(verse, word);
            return strong == QLatin1String("G1510") || strong == QLatin1String("G1511");
        });
        return {toBe ? QStringLiteral("IS") : QStringLiteral("LINKING VERB"), ClauseTone::verb};
    }
    case ClauseRole::object:
        return {QStringLiteral("OBJECT"), ClauseTone::object};
    case ClauseRole::secondObject:
        return {QStringLiteral("SECOND OBJECT"), ClauseTone::object};
    case ClauseRole::indirectObject:
        return {QStringLiteral("INDIRECT OBJECT"), ClauseTone::indirect};
    case ClauseRole::predicate:
        return {QStringLiteral("PREDICATE"), ClauseTone::predicate};
    case ClauseRole::adverbial:
        return clauseAdverbialName(verse, words);
    case ClauseRole::phrase:
        return {QStringLiteral("PHRASE"), ClauseTone::adverbial};
    case ClauseRole::apart:
        return {clausePartIsCalled(verse, words) ? QStringLiteral("ADDRESS") : QStringLiteral("ON ITS OWN"), ClauseTone::plain};
    case ClauseRole::none:
        // A part without a role is labelled only when the clause shows nothing else; beside other
        // parts its label stays empty.
        return {onlyPart ? QStringLiteral("ON ITS OWN") : QString(), ClauseTone::plain};
    }
    return {QString(), ClauseTone::plain};
}

std::optional<QString> clauseOrder(const QList<ClausePartView> &parts)
{
    const ClausePartView *first = nullptr;
    int toned = 0;
    for (const ClausePartView &part : parts) {
        // Plain parts neither open the order nor count towards it. NOT, VERB, SUBJECT gives "the
        // verb first", while NOT and VERB alone leave one toned part and therefore no order.
        if (part.name.tone != ClauseTone::plain) {
            first = first ? first : &part;
            ++toned;
        }
    }
    if (toned < 2) {
        return std::nullopt;
    }
    // `first` can't be null here, since at least two toned parts were counted.
    switch (first->role) {
    case ClauseRole::subject:
        return QStringLiteral("the subject first");
    case ClauseRole::verb:
    case ClauseRole::linkingVerb:
        return QStringLiteral("the verb first");
    case ClauseRole::object:
        return QStringLiteral("the object first");
    case ClauseRole::secondObject:
        return QStringLiteral("the second object first");
    case ClauseRole::indirectObject:
        return QStringLiteral("the indirect object first");
    case ClauseRole::predicate:
        return QStringLiteral("the predicate first");
    // Adverbial and phrase parts come here, where the label tells them apart. The label strings
    // must match those given in clausePartName() and clauseAdverbialName(); an unmatched one reads
    // "a modifier first".
    default:
        break;
    }
    const QString &label = first->name.label;
    if (label == QLatin1String("ADVERB")) {
        return QStringLiteral("an adverb first");
    }
    if (label == QLatin1String("PHRASE")) {
        return QStringLiteral("a phrase first");
    }
    if (label == QLatin1String("PARTICIPLE")) {
        return QStringLiteral("a participle first");
    }
    if (label == QLatin1String("INFINITIVE")) {
        return QStringLiteral("an infinitive first");
    }
    return QStringLiteral("a modifier first");
}

namespace ClauseCardText {

std::optional<QString> leansText(const ClauseCard &card, int chapter)
{
    // clauseLeans() fills at most one of the two, so the order of these tests only matters for
    // cards built elsewhere.
    if (card.leansOnCard) {
        return QStringLiteral("leans on clause %1").arg(*card.leansOnCard);
    }
    if (card.leansOnVerse) {
        return QStringLiteral("leans on a clause in ") + clausePlaceName(*card.leansOnVerse, chapter);
    }
    return std::nullopt;
}

std::optional<QString> headText(const ClauseCard &card, int chapter)
{
    // What the clause leans on goes before its word order; with neither the heading is absent.
    if (std::optional<QString> leans = leansText(card, chapter)) {
        return leans;
    }
    return card.order;
}

std::optional<QString> spanText(const ClauseCard &card, int chapter)
{
    // Either half may stand alone. In chapter 3, a clause from 3:15 to 3:18 reads "This clause
    // begins in verse 15 and runs on into verse 18", followed by the closing remark.
    QStringList spans;
    if (card.beginsIn) {
        spans.append(QStringLiteral("begins in ") + clausePlaceName(*card.beginsIn, chapter));
    }
    if (card.runsInto) {
        spans.append(QStringLiteral("runs on into ") + clausePlaceName(*card.runsInto, chapter));
    }
    if (spans.isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("This clause ") + spans.join(QStringLiteral(" and ")) + QStringLiteral(": these are the parts that stand in this verse.");
}

QString aboutText(const ClauseCard &card, int chapter)
{
    QStringList sentences;
    if (const std::optional<QString> leans = leansText(card, chapter)) {
        sentences.append(QStringLiteral("This clause ") + *leans + QLatin1Char('.'));
    }
    if (card.order) {
        QString opens = *card.order;
        // Cuts the 6 characters of " first", so "the verb first" becomes "It opens with the verb."
        // This depends on the wording of clauseOrder(); a phrase without " first" is used whole.
        if (const qsizetype at = opens.indexOf(QLatin1String(" first")); at >= 0) {
            opens.remove(at, 6);
        }
        sentences.append(QStringLiteral("It opens with ") + opens + QLatin1Char('.'));
    }
    if (const std::optional<QString> span = spanText(card, chapter)) {
        // Added as it is, because spanText() already ends in a full stop. A card with no lean,
        // order or span gives an empty string.
        sentences.append(*span);
    }
    return sentences.join(QLatin1Char(' '));
}

} // namespace ClauseCardText
