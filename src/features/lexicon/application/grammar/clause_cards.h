#pragma once

#include "features/lexicon/application/grammar/grammar_clauses.h"

#include <QList>
#include <QString>

#include <optional>

struct GrammarReading;
struct GrammarVerse;

// The colour family a clause part is drawn in; `plain` parts have none.
enum class ClauseTone { subject, verb, predicate, object, indirect, adverbial, plain };

// The label a card shows on a part ("SUBJECT", "PHRASE", "NOT") and its tone.
struct ClausePartName
{
    QString label;
    ClauseTone tone = ClauseTone::plain;

    bool operator==(const ClausePartName &) const = default;
};

// One part of a clause as a card shows it.
struct ClausePartView
{
    ClauseRole role = ClauseRole::none;
    ClausePartName name;
    // Ascending word indexes; never empty.
    QList<int> words;

    bool operator==(const ClausePartView &) const = default;
};

// One clause of the verse as a card. Words are word indexes of the verse, never data
// positions.
struct ClauseCard
{
    // From 1, in reading order.
    int number = 0;
    // The clause's other words that no part of any clause took first, ascending.
    QList<int> otherWords;
    // Ordered by their first word.
    QList<ClausePartView> parts;
    // What the clause opens with ("the verb first"); see `clauseOrder`.
    std::optional<QString> order;
    // The numbers of the reading's matches placed on this card, ascending.
    QList<int> rules;
    std::optional<int> leansOnCard;
    std::optional<ChapterVerse> leansOnVerse;
    std::optional<ChapterVerse> beginsIn;
    std::optional<ChapterVerse> runsInto;

    // The other words and every part's words, ascending.
    QList<int> words() const;
    // The words of the verb and linking-verb parts, in part order.
    QList<int> verbs() const;

    bool operator==(const ClauseCard &) const = default;
};

// The clause cards of one verse: an immutable value the grammar view computes once per
// shown verse.
struct VerseClauseCards
{
    QList<ClauseCard> cards;
    // Ascending indexes of the verse's words that stand on no card.
    QList<int> unplaced;

    // Every word stands on at most one part or card: the parts of all clauses claim their
    // words first, in clause and part order, and the clauses' other words only after
    // them. A clause left without parts gets no card. A rule goes to the card holding most
    // of its words, the lower card on a tie. A lean on a clause without a card passes on
    // to what that clause leans on.
    static VerseClauseCards of(const GrammarReading &reading, const QList<VerseClause> &clauses);

    // The card numbered `number` (from 1); null when there is none.
    const ClauseCard *card(int number) const;

    bool operator==(const VerseClauseCards &) const = default;
};

// A part's label and tone. `onlyPart`: the part is its clause's only shown one.
ClausePartName clausePartName(const GrammarVerse &verse, ClauseRole role, const QList<int> &words, bool onlyPart);

// What a clause opens with, read from its first part that has a tone ("the subject first",
// "a phrase first"); none when fewer than two parts have one.
std::optional<QString> clauseOrder(const QList<ClausePartView> &parts);

// The sentences a card shows, given the chapter of the verse shown: a place in that chapter
// is "verse 15", one elsewhere "2:15".
namespace ClauseCardText {
// "leans on clause 2", "leans on a clause in verse 15".
std::optional<QString> leansText(const ClauseCard &card, int chapter);
// The lean, else the order.
std::optional<QString> headText(const ClauseCard &card, int chapter);
// "This clause begins in verse 15: these are the parts that stand in this verse."
std::optional<QString> spanText(const ClauseCard &card, int chapter);
// The lean, the order and the span as sentences; empty when there is none of them.
QString aboutText(const ClauseCard &card, int chapter);
} // namespace ClauseCardText
