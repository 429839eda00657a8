#include "features/lexicon/application/grammar/clause_cards.h"

VerseClauseCards VerseClauseCards::of(const GrammarReading &, const QList<VerseClause> &)
{
    return {};
}

QList<QList<ClauseNote>> clauseNotes(const GrammarReading &, const VerseClauseCards &cards)
{
    return QList<QList<ClauseNote>>(cards.cards.size());
}
