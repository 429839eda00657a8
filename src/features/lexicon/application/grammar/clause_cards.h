#pragma once

#include "features/lexicon/application/grammar/grammar_clauses.h"
#include "features/lexicon/application/grammar/grammar_reading.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The colour family a clause part is drawn in; `plain` parts have none.
enum class ClauseTone { subject, verb, predicate, object, indirect, adverbial, plain };

// One part of a clause as a card shows it.
struct ClausePartView
{
    ClauseRole role = ClauseRole::none;
    QString label;
    ClauseTone tone = ClauseTone::plain;
    // Ascending word indexes; never empty.
    QList<int> words;

    bool operator==(const ClausePartView &) const = default;
};

// One clause of the verse as a card.
struct ClauseCard
{
    // From 1, in reading order.
    int number = 0;
    QList<int> otherWords;
    QList<ClausePartView> parts;
    // What the clause opens with.
    std::optional<QString> order;
    // The numbers of the reading's matches placed on this card, ascending.
    QList<int> rules;
    std::optional<int> leansOnCard;
    std::optional<ChapterVerse> leansOnVerse;
    std::optional<ChapterVerse> beginsIn;
    std::optional<ChapterVerse> runsInto;

    bool operator==(const ClauseCard &) const = default;
};

// The clause cards of one verse.
//
// Stand-in: no clause data ships, so `of` lays out no card.
struct VerseClauseCards
{
    QList<ClauseCard> cards;
    // Ascending indexes of the verse's words that stand on no card.
    QList<int> unplaced;

    static VerseClauseCards of(const GrammarReading &reading, const QList<VerseClause> &clauses);

    bool operator==(const VerseClauseCards &) const = default;
};

// Parsing chips and form sentences on one word of a clause card.
struct ClauseNote
{
    int word = 0;
    QStringList chips;
    QStringList notes;

    bool operator==(const ClauseNote &) const = default;
};

// One list of notes per card, in card order.
//
// Stand-in: no form notes are written yet, so every card's list is empty.
QList<QList<ClauseNote>> clauseNotes(const GrammarReading &reading, const VerseClauseCards &cards);
