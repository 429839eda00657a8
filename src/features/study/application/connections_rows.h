#pragma once

#include "models/commentary_entry.h"
#include "models/hymns/hymn_lookup_result.h"
#include "models/letters/letter_library.h"
#include "services/confessions/confession_library_service.h"

#include <QList>
#include <QString>

#include <optional>

class BibleStudyStore;

// What the workspace's connections mode lists for the first verse of a study passage,
// worked out from what the lookups found, without views.

// The verse the lookups ask about. Hymns and commentaries are asked with the book as the
// passage's reference writes it, letters and creeds with the passage id's book part.
struct ConnectionsVerse
{
    QString bookName;
    QString bookId;
    int chapter = 0;
    int verse = 0;
};

// The part of a passage id before its first "_", the whole id when it has none.
QString connectionsBookId(const QString &passageId);
// None when the store lacks the passage.
std::optional<ConnectionsVerse> connectionsVerseOf(const BibleStudyStore &store, const QString &passageId);

// A letter and the reference of it that cites the verse.
struct LetterCitation
{
    Letter letter;
    LetterScriptureRef ref;

    bool operator==(const LetterCitation &) const = default;
};

// Each reference of the library, in its order, that covers the verse and names a letter of
// the library (the last of a repeated id): a letter cited by two references is listed twice.
QList<LetterCitation> lettersCitingVerse(const LetterLibrary &library, const QString &bookId, int chapter, int verse);

struct ConnRow
{
    QString title;
    // May be empty.
    QString subtitle;
    // What unfolds under the row.
    std::optional<QString> detail;
    // What a tap pushes.
    std::optional<QString> route;

    // Unfolds: no route and a detail that is not blank.
    bool expandable() const;
    bool operator==(const ConnRow &) const = default;
};

struct ConnGroup
{
    QString title;
    QString icon;
    QList<ConnRow> rows;

    bool operator==(const ConnGroup &) const = default;
};

// The groups that have rows, in order: "Letters", "Hymns" (a row per hymnal a hymn stands
// in), "Fathers & commentators" and "Creeds" (the cited sections unfolding).
QList<ConnGroup> connectionsGroups(const QList<LetterCitation> &letters, const QList<HymnLookupResult> &hymns,
    const QList<CommentaryEntry> &commentaries, const QList<ConfessionDocumentMatch> &confessions);

// "/now-playing?play=" and the hymn id with every reserved sign percent-encoded.
QString hymnNowPlayingRoute(const QString &hymnId);
