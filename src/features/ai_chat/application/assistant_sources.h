#pragma once

#include "models/detected_verse.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <functional>

class BibleJsonService;
class BibleStudyStore;
class ConfessionLibraryService;
class PersonalLetterRefsStore;
struct LetterLibrary;

// The full letter catalogue; default: LetterDataService::instance().loadCatalogFull.
using AssistantLetterCatalogLoader = std::function<Task<LetterLibrary>()>;

// What the device and the catalogues hold about one verse, for the assistant's verse
// search and the letter chips under a reply. Only the verse's book, chapter and first
// verse count: a range is its first verse.

// One row: a comment, a hymn, a note, a confession section or a letter.
struct AssistantSourceItem
{
    QString title;
    std::optional<QString> subtitle;
    // The in-app route that opens the item; none when it is opened by going to the verse.
    std::optional<QString> route;
    std::optional<QString> portrait;
    QStringList traditions;

    bool operator==(const AssistantSourceItem &) const = default;
};

struct AssistantSources
{
    QList<AssistantSourceItem> commentaries;
    QList<AssistantSourceItem> confessions;
    QList<AssistantSourceItem> notes;
    QList<AssistantSourceItem> hymns;
    QList<AssistantSourceItem> letters;

    AssistantSources copyWith(
        std::optional<QList<AssistantSourceItem>> confessions, std::optional<QList<AssistantSourceItem>> letters) const;

    bool operator==(const AssistantSources &) const = default;
};

// The stores and services the sources are read from. The two stores are the user's and
// come from the app's store container, which its maker passes (a null one holds nothing);
// the services default to their process-wide instances.
struct AssistantSourcesDeps
{
    BibleStudyStore *study = nullptr;
    PersonalLetterRefsStore *letterLinks = nullptr;
    AssistantLetterCatalogLoader loadLetters;
    ConfessionLibraryService *confessions = nullptr;
    // Names the books the commentary indexes are keyed by.
    const BibleJsonService *texts = nullptr;
};

// The routes of catalogue items, each id encoded as one path segment or query value so
// that no id can add a parameter or a path of its own.
QString assistantHymnRoute(const QString &hymnId);
QString assistantLetterRoute(const QString &letterId);
QString assistantConfessionRoute(const QString &documentId, const QString &sectionId);

// Commentaries, hymns and notes from the study store; no confessions or letters.
// Comments come as author over work; a hymn once, with its first hymnal ("author ·
// hymnal") and the route "/now-playing?play=<id>"; a note as its title ("Untitled note"
// when blank) over "N topic(s)".
AssistantSources assistantSourcesSync(const AssistantSourcesDeps &deps, const DetectedVerse &verse);
// All five lists: the synchronous ones, then the confession sections and the letters,
// looked up together.
Task<AssistantSources> loadAssistantSources(AssistantSourcesDeps deps, DetectedVerse verse);
// Letters that the catalogue's scripture references cite for the verse, then those the user
// linked to it, each once in its first place; "/letters/<id>". An id the catalogue lacks is
// skipped; no limit. A catalogue that cannot be read gives the user's links alone, which
// then name no letter either.
Task<QList<AssistantSourceItem>> lettersForVerse(
    PersonalLetterRefsStore *links, DetectedVerse verse, AssistantLetterCatalogLoader loadLetters = {});
// One item per confession section citing the verse: the document's title over the
// section's label, "/confessions/<document>?section=<section>". Empty when the library
// cannot be read.
Task<QList<AssistantSourceItem>> assistantConfessionsFor(DetectedVerse verse, ConfessionLibraryService *confessions = nullptr);
