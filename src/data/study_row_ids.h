#pragma once

#include <QSet>
#include <QString>

// Ids of the user's rows in the eight study tables, one set per table. Passage-topic
// pairs have no id of their own: their key is the passage id, one space, the topic id.
struct StudyRowIds
{
    QSet<QString> passages;
    QSet<QString> topics;
    QSet<QString> notes;
    QSet<QString> markups;
    QSet<QString> references;
    QSet<QString> passageTopics;
    QSet<QString> verseNotes;
    QSet<QString> verseNoteAppearances;

    static QString pairKey(const QString &passageId, const QString &topicId) { return passageId + QLatin1Char(' ') + topicId; }

    bool isEmpty() const
    {
        return passages.isEmpty() && topics.isEmpty() && notes.isEmpty() && markups.isEmpty() && references.isEmpty()
            && passageTopics.isEmpty() && verseNotes.isEmpty() && verseNoteAppearances.isEmpty();
    }

    bool operator==(const StudyRowIds &) const = default;
};

// The eight sets in table order: passages, topics, notes, markups, references,
// passage topics, verse notes, appearances.
inline constexpr QSet<QString> StudyRowIds::*kStudyRowIdSets[]
    = {&StudyRowIds::passages, &StudyRowIds::topics, &StudyRowIds::notes, &StudyRowIds::markups, &StudyRowIds::references,
        &StudyRowIds::passageTopics, &StudyRowIds::verseNotes, &StudyRowIds::verseNoteAppearances};

// The ids of the account's soft-deleted study rows.
using RemoteDeletedIds = StudyRowIds;

// Set algebra table by table.
inline StudyRowIds unite(StudyRowIds a, const StudyRowIds &b)
{
    for (auto set : kStudyRowIdSets) {
        (a.*set).unite(b.*set);
    }
    return a;
}

inline StudyRowIds subtract(StudyRowIds a, const StudyRowIds &b)
{
    for (auto set : kStudyRowIdSets) {
        (a.*set).subtract(b.*set);
    }
    return a;
}

inline StudyRowIds intersect(StudyRowIds a, const StudyRowIds &b)
{
    for (auto set : kStudyRowIdSets) {
        (a.*set).intersect(b.*set);
    }
    return a;
}
