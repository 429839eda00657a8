#pragma once

#include "features/ai_chat/application/assistant_sources.h"
#include "models/detected_verse.h"
#include "utils/task.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class BibleJsonService;
class BibleStudyStore;
class ConfessionLibraryService;
class CrossReferenceService;
class PersonalLetterRefsStore;
struct Hymn;
struct HymnLibrary;

// What the assistant offers while the user types: the named book, chapter or verse with
// what the device and the catalogues hold about it, or for plain words the hymns, letters,
// notes and topics whose texts hold them. Nothing is ranked: each list keeps its source's
// order and stops at its sixth item.

enum class AssistantResultKind { bibleVerse, crossRef, hymn, letter, commentary, note, confession, topic };

// One row of the suggestions. Every route is built from catalogue or store ids, each one
// encoded as a single path segment or query value.
struct AssistantSearchItem
{
    AssistantResultKind kind = AssistantResultKind::bibleVerse;
    QString title;
    std::optional<QString> subtitle;
    QString route;
    // True: opened above the current page; false: the app goes there (reader routes).
    bool push = false;
    // An excerpt of the text the query was found in, and the query, set together.
    std::optional<QString> snippet;
    std::optional<QString> highlight;
    std::optional<QString> portrait;
    QStringList traditions;

    bool operator==(const AssistantSearchItem &) const = default;
};

struct AssistantSearchResults
{
    std::optional<AssistantSearchItem> verse;
    QList<AssistantSearchItem> crossRefs;
    QList<AssistantSearchItem> hymns;
    QList<AssistantSearchItem> letters;
    QList<AssistantSearchItem> commentaries;
    QList<AssistantSearchItem> notes;
    QList<AssistantSearchItem> confessions;
    QList<AssistantSearchItem> topics;

    // No verse row and every list empty.
    bool isEmpty() const;
    // The one empty result.
    static const AssistantSearchResults &empty();

    bool operator==(const AssistantSearchResults &) const = default;
};

// Where the search reads. The two stores are the user's (a null one holds nothing); each
// function left out is the process's service (HymnDataService, LetterDataService).
struct AssistantSearchDeps
{
    BibleStudyStore *study = nullptr;
    PersonalLetterRefsStore *letterLinks = nullptr;
    // The hymn catalogue; default HymnDataService::loadCatalog.
    std::function<Task<HymnLibrary>()> loadHymnCatalog;
    // The hymns installed on the device; default HymnDataService::load.
    std::function<Task<HymnLibrary>()> loadHymnLibrary;
    // Catalogue hymns indexed for a book's chapters; default
    // HymnDataService::catalogHymnsForChapters.
    std::function<Task<QList<Hymn>>(QString bookId, int firstChapter, int lastChapter)> catalogHymnsForChapters;
    AssistantLetterCatalogLoader loadLetters;
    CrossReferenceService *crossReferences = nullptr;
    ConfessionLibraryService *confessions = nullptr;
    // Book names and reference parsing; default the process's text service.
    const BibleJsonService *texts = nullptr;

    AssistantSourcesDeps sources() const;
};

// The query lower-cased and read as a reference: a verse gives the verse search, a
// chapter or a book the range search; else the trimmed words (two characters at least)
// the keyword search. An error a content service lets out fails the task.
Task<AssistantSearchResults> assistantSearch(AssistantSearchDeps deps, QString query);
// Hymns (title, author, first line), letters (short title or title, author,
// description), study notes then verse notes (title, plain text) and topics (name), each
// matched at the start of a word.
Task<AssistantSearchResults> keywordSearch(AssistantSearchDeps deps, QString text);
// A whole book (no chapter) or one chapter: its reader row, the verse notes and topics
// found there, then cross references, hymns, letters, commentaries and confession
// sections, asked one after the other.
Task<AssistantSearchResults> rangeSearch(AssistantSearchDeps deps, QString bookId, std::optional<int> chapter = std::nullopt);
// One verse (a range counts as its first verse): its reader row, its passage sources and
// cross references, and the topics of its verse notes.
Task<AssistantSearchResults> verseSearch(AssistantSearchDeps deps, DetectedVerse verse);

// "\b" and the query with every metacharacter escaped, ignoring case: a match starts a
// word and may end inside one ("grace" finds "graceful", not "disgrace").
QRegularExpression keywordWordRegExp(const QString &query);
// Around the first match in the text with its white space collapsed: up to 32 characters
// each side, cut after (before) the nearest space inside the window when one lies between
// the edge and the match, "…" on each cut side. None without a match.
std::optional<QString> keywordSnippet(const QString &text, const QString &query);

// The book's name in the first loaded "kjv", "web", "asv" or "bsb" index listing it, else
// the id itself.
QString assistantBookName(const QString &bookId);
QString assistantBookName(const QString &bookId, const BibleJsonService &texts);
// "/bible?book=<id>", then "&chapter=<n>", then (only with a chapter) "&verse=<n>".
QString assistantBibleRoute(const QString &bookId, std::optional<int> chapter = std::nullopt, std::optional<int> verse = std::nullopt);
// "John 3:16", or "John 3:16-18" when the last verse differs.
QString assistantVerseLabel(const QString &bookId, int chapter, int first, int last);
QString assistantVerseLabel(const QString &bookId, int chapter, int first, int last, const BibleJsonService &texts);
