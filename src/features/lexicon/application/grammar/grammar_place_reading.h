#pragma once

#include "features/lexicon/application/grammar/grammar_places.h"
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class GrammarStructureStore;
class LexemeTaggedBook;

// What one rule finds at one of its places: the verse rebuilt from the tagged text and
// the rule's matches in it, in the order of the verse's reading (none where the rule no
// longer holds there).
struct GrammarPlaceReading
{
    GrammarVerse verse;
    QList<GrammarMatch> matches;

    // The forms of the match's words in verse order: one space between neighbours, " … "
    // where words of the verse lie between; empty for a match without words.
    QString formsOf(const GrammarMatch &match) const;
};

// Where places are read from. Defaults: the process's tagged books and structure store.
struct GrammarPlaceSources
{
    LexemeTaggedBook *books = nullptr;
    GrammarStructureStore *structure = nullptr;
};

// Rebuilds the place's verse from the tagged text of its book (Hebrew for a rule of the
// Hebrew table, else Greek) with its sentence structure, and runs the rules over it. A
// Greek verse keeps the words of the lens's edition; a Hebrew one every word, whatever the
// lens. None when the tagged book is not available or lacks the verse.
Task<std::optional<GrammarPlaceReading>> readGrammarPlace(
    QString ruleId, GrammarPlace place, int lens, GrammarPlaceSources sources = {});

// One screen's readings of one rule's places under one lens: each place is read at most
// once, and asking again gives the same future. Lives as long as the screen state that
// made it.
class GrammarPlaceReadings
{
public:
    using Reading = SharedFuture<std::optional<GrammarPlaceReading>>;

    GrammarPlaceReadings(QString ruleId, int lens, GrammarPlaceSources sources = {});

    const QString &ruleId() const { return m_ruleId; }
    int lens() const { return m_lens; }

    Reading of(const GrammarPlace &place);
    // Starts reading the tagged book `bookId` of the rule's testament (once), without
    // reading any place in it: a list asks for the books after the one in view, so that
    // scrolling into the next book finds it read and its places read at once.
    void readAhead(const QString &bookId);

private:
    QString m_ruleId;
    int m_lens = 0;
    GrammarPlaceSources m_sources;
    QHash<GrammarPlace, Reading> m_readings;
    QSet<QString> m_readAhead;
};
