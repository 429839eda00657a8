#pragma once

#include "features/lexicon/application/grammar/grammar_places.h"

#include <QString>

// The routes of the grammar screens, and how those screens name books, places and counts.
// A rule id is encoded as a URI component, a translation id as a form query component
// (a space becomes "+").

// "/grammar/rule/<id>?translation=<id>".
QString grammarRuleLocation(const QString &ruleId, const QString &translationId);
// "/grammar/places/<id>?translation=<id>".
QString grammarPlacesLocation(const QString &ruleId, const QString &translationId);
// "/grammar?lang=hebrew|greek&translation=<id>".
QString grammarLibraryLocation(bool hebrew, const QString &translationId);

// The canon's name of the book; for an id the canon does not know (yet), the id's pieces
// capitalised, "of" left as it is: "song-of-solomon" reads Song of Solomon.
QString grammarBookName(const QString &bookId);
// "John 3:16".
QString grammarPlaceLabel(const GrammarPlace &place);
// The number with a "," before every group of three digits: 1234567 reads 1,234,567.
QString grammarCount(qint64 n);

struct GrammarRule;
class ConcordanceTrailStore;

// Opens the trail through a rule's places at `index`, for "Open in Bible" on one of them:
// titled with the rule's name, returning to its page ("the rule"), every place a verse in
// order and the total their number, complete from the start (no loader).
void startGrammarPlacesTrail(
    ConcordanceTrailStore &trail, int index, const GrammarRule &rule, const QString &translationId, const QList<GrammarPlace> &places);

// The credit line of the grammar pages: the tagged text the rules ran over, its
// sentence-structure data (or that none is on the device), and that no AI is used.
QString grammarRulesCredit(bool hebrew);
