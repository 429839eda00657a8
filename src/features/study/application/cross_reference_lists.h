#pragma once

#include "features/study/application/cross_reference_resolver.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class BibleTextSource;
class CrossReferenceService;

// The rules of the two cross-reference views, apart from the views: what the verse list
// loads and leaves out, where a tap leads, and what the suggestion box asks and merges.

// Where the data shown comes from, for the credit line and the messages that name it.
inline const QString kCrossReferenceSourceName = QStringLiteral("Berean Standard Bible");
inline const QString kCrossReferenceSourceShortName = QStringLiteral("BSB");
inline const QString kCrossReferenceSourceLicence = QStringLiteral("public domain");
// "Cross-references: Berean Standard Bible (public domain)"
QString crossReferenceCreditLine();
// "No BSB cross-references for this passage."
QString noCrossReferencesMessage();
// "BSB suggestions"
QString crossReferenceSuggestionsEyebrow();

inline constexpr int kCrossReferenceListCollapsedRows = 6;
inline constexpr int kCrossReferenceSuggestionVerses = 16;

// What the verse list of one verse is given.
struct CrossReferenceListArgs
{
    // The verse's book, as an id or a name.
    QString book;
    int chapter = 0;
    int verse = 0;
    // The stored study passage the list belongs to.
    std::optional<QString> passageId;
    // The range the verse belongs to, when the list is one of a range's.
    std::optional<int> rangeStart;
    std::optional<int> rangeEnd;
};

struct CrossReferenceListLoad
{
    // The verse's book id; none when no loaded index knows the book (nothing is looked up).
    std::optional<QString> bookId;
    // The verse's cross references, most votes first, each with its target's name and text.
    QList<ResolvedXref> references;
};

// Loads a verse's list: the KJV and the analysis translation of `readerTranslation` are
// loaded, the book resolved, the verse looked up, and every target resolved at the same
// time with its text in that translation. Fails when a translation cannot be loaded.
Task<CrossReferenceListLoad> loadCrossReferenceList(
    CrossReferenceListArgs args, QString readerTranslation, CrossReferenceService *service = nullptr, BibleTextSource *text = nullptr);

// The references not linked yet: those whose refKey of target name, chapter and verses is
// not among `linkedKeys`, in order.
QList<ResolvedXref> unlinkedCrossReferences(const QList<ResolvedXref> &references, const QStringList &linkedKeys);

// The add-reference location a tap on a row opens: "/add-reference?toBook=…&toChapter=…
// &toVerseStart=…&toVerseEnd=…" then "passageId=…" or "fromBook=…&fromChapter=…&fromVerse=…
// &fromVerseEnd=…", every value percent-encoded.
QString crossReferenceAddLocation(const CrossReference &xref, const CrossReferenceListArgs &args, const std::optional<QString> &bookId);

// A passage id read as book, chapter and verses ("x_1_1-40"); none when it is malformed.
struct SuggestionPassage
{
    QString book;
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0;
};
std::optional<SuggestionPassage> parseSuggestionPassageId(const QString &passageId);

// The answers of the verses, verse by verse, merged by target passage id: a later one
// replaces an earlier only with more votes; the result sorted by votes, highest first.
QList<CrossReference> mergeCrossReferenceSuggestions(const QList<QList<CrossReference>> &perVerse);

// Looks up the passage's verses, at most the first 16, all at once, and merges them; none
// for a passage id that cannot be read.
Task<QList<CrossReference>> loadCrossReferenceSuggestions(QString passageId, CrossReferenceService *service = nullptr);

// "1-john" gives "1 John": the id's parts at "-", each with its first letter upper-cased.
QString crossReferenceBookTitle(const QString &bookId);
// The suggestion row's reference: "1 John 4:7", "-8" added when the last verse is later.
QString crossReferenceSuggestionLabel(const CrossReference &xref);
