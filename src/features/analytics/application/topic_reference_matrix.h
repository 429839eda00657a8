#pragma once

#include "models/bible_models.h"
#include "models/study_records.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QString>

struct BibleStudySnapshot;

// The figures of the topic links lens: the leading topics against the reference types their
// links use most, each cell the number of links of the type touching a passage of the
// topic, and the cell sheet's rows.

inline constexpr int kTopicReferenceMaxRows = 8;
inline constexpr int kTopicReferenceMaxColumns = 8;
inline constexpr const char *kTopicReferenceTitle = "Topics \u00D7 Reference Types";
inline constexpr const char *kTopicReferenceCaption = "Stronger cells = more references tied to that topic. Tap a cell to view links.";
inline constexpr const char *kTopicReferenceEmpty = "Add references and topics to see overlap.";
inline constexpr const char *kTopicReferenceSheetHeading = "References";

struct TopicReferenceMatrix
{
    // No link or no topic: only the empty card shows.
    bool empty = true;
    // The eight topics with the highest passageCount, touched by links or not.
    QList<Topic> rows;
    // The types by total, ties in order of first occurrence, at most eight.
    QList<ReferenceType> columns;
    // Topic id → count per type (indexed by the type's value), for every topic a link touches.
    QHash<QString, QList<int>> cells;
    // The largest count of the whole table, at least 1.
    int maxCount = 1;

    int count(const QString &topicId, ReferenceType type) const;
    // "8 topics • 5 types".
    QString subtitle() const;
};

TopicReferenceMatrix topicReferenceMatrix(const BibleStudySnapshot &snapshot);

// The links of the type touching a passage of the topic, newest first (ties in store order).
QList<ReferenceLink> referencesForCell(const BibleStudySnapshot &snapshot, const QString &topicId, ReferenceType type);

// A counted cell's alpha: clamp(v ÷ maxCount) × 0.75 + 0.2.
double topicReferenceCellAlpha(int count, int maxCount);

// "3 links" (also "1 links").
QString topicReferenceLinksCount(qsizetype count);

// One card of the sheet: the two references (the raw id of a passage no longer stored) and
// the trimmed note, empty when it has none.
struct TopicReferenceSheetRow
{
    QString from;
    QString to;
    QString note;

    bool operator==(const TopicReferenceSheetRow &) const = default;
};
QList<TopicReferenceSheetRow> topicReferenceSheetRows(const QList<ReferenceLink> &links, const QList<BiblePassage> &passages);
