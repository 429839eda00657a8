#pragma once

#include "models/commentary_entry.h"
#include "models/hymns/hymn_lookup_result.h"
#include "models/letters/letter.h"
#include "models/letters/letter_library.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study_records.h"
#include "services/confessions/confession_library_service.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BibleStudyStore;

// What the user's library says about a passage's first verse, for the sources panel at the
// foot of the interpretive tab: cross references, fathers and commentators, creeds,
// letters and hymns, each as a group of short rows.

struct InterpretiveLetterMatch
{
    Letter letter;
    LetterScriptureRef reference;
};

// The three sources that load; commentaries and hymns answer from the store at once.
struct InterpretiveSourcesLoaded
{
    QList<CrossReference> crossReferences;
    QList<ConfessionDocumentMatch> confessions;
    QList<InterpretiveLetterMatch> letters;
};

struct InterpretiveSourcesDeps
{
    // By book id, chapter and verse.
    std::function<Task<QList<CrossReference>>(QString bookId, int chapter, int verse)> crossReferences;
    std::function<Task<QList<ConfessionDocumentMatch>>(QString bookId, int chapter, int verse)> confessions;
    std::function<Task<LetterLibrary>()> letters;
    // By the book as written in the reference ("Romans").
    std::function<QList<CommentaryEntry>(const QString &book, int chapter, int verse)> commentaries;
    std::function<QList<HymnLookupResult>(const QString &book, int chapter, int verse)> hymns;

    // The app's services and `store`.
    static InterpretiveSourcesDeps app(BibleStudyStore &store);
};

// The three loads one after another; a load that fails counts as an empty list (logged),
// so the other groups still show.
Task<InterpretiveSourcesLoaded> loadInterpretiveSources(InterpretiveSourcesDeps deps, QString bookId, int chapter, int verse);

// The library's references that cover the verse, in the library's order, each with its
// letter (a letter cited twice is listed twice); references of unknown letters skipped.
QList<InterpretiveLetterMatch> interpretiveLetterMatches(const LetterLibrary &library, const QString &bookId, int chapter, int verse);

struct InterpretiveSourceRow
{
    QString title;
    QString subtitle; // "" for none
    std::optional<QString> detail;

    // A detail that is not blank: the row opens to show it.
    bool expandable() const { return detail && !detail->trimmed().isEmpty(); }
    bool operator==(const InterpretiveSourceRow &) const = default;
};

struct InterpretiveSourceGroup
{
    QString title;
    QString icon;
    QList<InterpretiveSourceRow> rows;
    int more = 0; // further items not shown

    bool operator==(const InterpretiveSourceGroup &) const = default;
};

// A book id as a name: "-" as blanks, each word's first character upper-cased ("1-john"
// "1 John", "song-of-songs" "Song Of Songs").
QString interpretiveSourceBook(const QString &bookId);
// "<Book> <chapter>:<verse>", with "-<last>" when the last verse is past the first.
QString interpretiveCrossReferenceLine(const CrossReference &reference);
// Each matching section's trimmed title and text on two lines (the text alone under a
// blank title), empty ones dropped, a blank line between them.
QString interpretiveConfessionDetail(const ConfessionDocumentMatch &match);

// "Scripture" (the first 8, "+n more" past them), "Fathers & commentators", "Creeds",
// "Letters", "Hymns": each only with a row.
QList<InterpretiveSourceGroup> interpretiveSourceGroups(
    const InterpretiveSourcesLoaded &loaded, const QList<CommentaryEntry> &commentaries, const QList<HymnLookupResult> &hymns);
