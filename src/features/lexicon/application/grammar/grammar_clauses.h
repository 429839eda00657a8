#pragma once

#include "services/versification.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// What a part plays in its clause.
enum class ClauseRole { subject, verb, linkingVerb, object, secondObject, indirectObject, predicate, adverbial, phrase, apart, none };

struct ClausePart
{
    ClauseRole role = ClauseRole::none;
    // Positions in the tagged verse, in the order written; never empty.
    QList<int> words;

    bool operator==(const ClausePart &) const = default;
};

// One clause of a verse.
struct VerseClause
{
    QList<ClausePart> parts;
    // Positions that belong to no part (conjunctions, particles).
    QList<int> otherWords;
    // The index, in this verse's clauses, of the clause this one leans on.
    std::optional<int> leansOn;
    // A clause of another verse this one leans on.
    std::optional<ChapterVerse> leansOnVerse;
    // Where the clause began, when it began in an earlier verse.
    std::optional<ChapterVerse> beginsIn;
    // The verse the clause runs on into.
    std::optional<ChapterVerse> runsInto;

    bool operator==(const VerseClause &) const = default;
};

// The clauses of the tagged verses, by book id, chapter and verse.
//
// Stand-in: this build ships no clause data, so no verse has clauses and the data is
// never on the device.
class GrammarClausesStore
{
public:
    static GrammarClausesStore &instance();

    // The verse's clauses; none when the book or the verse is not in the data.
    QCoro::Task<std::optional<QList<VerseClause>>> forVerse(QString bookId, int chapter, int verse);
    // Whether any clause data is on this device.
    QCoro::Task<bool> onDevice();
};
