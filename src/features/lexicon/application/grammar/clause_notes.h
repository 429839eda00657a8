#pragma once

#include "features/lexicon/application/grammar/clause_cards.h"

#include <QList>
#include <QString>
#include <QStringList>

struct GrammarReading;

// Parsing chips and form sentences on one word of a clause card.
struct ClauseNote
{
    // The word index the note belongs to.
    int word = 0;
    QStringList chips;
    // Never empty together with `chips`.
    QStringList notes;

    bool operator==(const ClauseNote &) const = default;
};

// The notes under every card, one list per card in card order: each verb of a verb part
// with its chips and form sentences, the other Hebrew words with what their form says, and
// Greek prepositions with the sense their case gives them. Over the whole verse a sentence
// is said once, at its first word, and a verb form repeated with the same tag is
// described once, on its first card.
QList<QList<ClauseNote>> clauseNotes(const GrammarReading &reading, const VerseClauseCards &cards);

// The notes of one card as if it were the verse's only card.
QList<ClauseNote> clauseOwnNotes(const GrammarReading &reading, const ClauseCard &card);

// The parsing chips of a verb's tag: its stem as decoded ("Qal"), then its tense, voice,
// mood, person, case, gender and number in lower case, each where the tag has it; empty for
// a tag that is not a verb's.
QStringList clauseVerbChips(const QString &morph);
