#pragma once

#include "models/bible_models.h"
#include "models/study_records.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class BibleStudyStore;

// The rules of the studies page and its two filter sheets, apart from the views: the
// order, the filters, the grid arithmetic, the sheets' topic list and the page's texts.

// The page's filters. Every change makes new sets; the page never edits them in place.
struct StudiesFilter
{
    QString query;
    QSet<QString> topicIds;
    // "OT", "NT" or none.
    std::optional<QString> testament;
    // Each type once; the type sheet leaves at most one.
    QList<ReferenceType> refTypes;

    bool operator==(const StudiesFilter &) const = default;
};

// The passages sorted by their formatted references as plain, case-sensitive strings:
// "1 John 1:1" before "Acts 2:1", "John 10:1" before "John 3:16".
QList<BiblePassage> sortStudiesByReference(QList<BiblePassage> passages);

// "OT" or "NT" of the first book of the index whose name equals the passage's book,
// ignoring case; none for a book the index does not name.
std::optional<QString> passageTestament(const BiblePassage &passage, const BibleIndex &kjvIndex);

// The passages that pass every set filter, in their order. The testament filter needs the
// KJV index: without one (not loaded yet) it is left out, and the page filters again once
// the index is there.
QList<BiblePassage> filterNotesPassages(
    const QList<BiblePassage> &passages, const StudiesFilter &filter, const BibleStudyStore &store, const BibleIndex *kjvIndex);

// The testament filter after a tap on a testament chip: the chip's testament, or none when
// it was already on.
std::optional<QString> toggledTestament(const std::optional<QString> &current, const QString &chip);
// A copy of the set without the id when it holds it, else with it.
QSet<QString> toggledTopicIds(const QSet<QString> &ids, const QString &topicId);
// The type sheet's choice: empty when the type was selected, else that type alone.
QList<ReferenceType> toggledRefTypes(const QList<ReferenceType> &types, ReferenceType type);

// The desktop grid: a card column per 492 pixels of width, rounded up, 1 to 8.
inline constexpr double kStudiesGridColumnWidth = 492;
inline constexpr int kStudiesGridMaxColumns = 8;
inline constexpr int kStudiesGridGap = 12;
int studiesGridColumns(double width);
int studiesGridRows(int count, int columns);

// The chips' labels: "Topic", "Topic (2)"; "Reference type", "Reference type (1)".
QString topicChipLabel(int selected);
QString refTypeChipLabel(int selected);

// What stands where no card is left.
enum class StudiesEmptyState { none, spinner, noMatch, noStudies };
StudiesEmptyState studiesEmptyState(int shown, int stored, bool syncing);
inline const QString kStudiesNoMatchText = QStringLiteral("No passages match the current filters.");
inline const QString kStudiesEmptyText = QStringLiteral("No passages yet. Tap \"New Study\" on a Bible verse to create one.");

// The delete confirmation's body: "Delete the study on John 3:16? This removes ...".
QString deleteStudyMessage(const BiblePassage &passage);

// The topic sheet's orders.
enum class TopicSheetSort { all, most, az };

// One topic of the sheet with its study count.
struct TopicSheetEntry
{
    Topic topic;
    int count = 0;
};

// The topics whose lower-cased name holds the lower-cased query (not trimmed), ordered:
// `all` keeps the store's order, `most` puts the highest count first, `az` compares the
// names by character code (upper case before lower case).
QList<TopicSheetEntry> topicSheetEntries(const BibleStudyStore &store, const QString &query, TopicSheetSort sort);
// "1 topic", "0 topics".
QString topicSheetCountLine(int topics);
// "1 verse", "0 verses".
QString topicStudyCountLabel(int count);

// The 23 types in their declaration order: the order of the type sheets.
const QList<ReferenceType> &referenceTypesInOrder();
