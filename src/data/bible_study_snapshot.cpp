/*
 * Reduces a snapshot to the sets of row ids its records occupy, leaving the records' contents
 * behind.
 */
#include "data/bible_study_snapshot.h"

namespace {

// Works for any record type with a string `id`; a repeated id is stored once.
template<typename T>
void collect(QSet<QString> &into, const QList<T> &items)
{
    into.reserve(items.size());
    for (const T &item : items) {
        into.insert(item.id);
    }
}

} // namespace

StudyRowIds studyRowIdsOf(const BibleStudySnapshot &snapshot)
{
    StudyRowIds ids;
    collect(ids.passages, snapshot.passages);
    collect(ids.topics, snapshot.topics);
    collect(ids.notes, snapshot.notes);
    collect(ids.markups, snapshot.markups);
    collect(ids.references, snapshot.references);
    collect(ids.verseNotes, snapshot.verseNotes);
    collect(ids.verseNoteAppearances, snapshot.verseNoteAppearances);
    for (const auto &entry : snapshot.passageTopics) {
        // A passage with an empty topic list adds no pair.
        for (const QString &topicId : entry.second) {
            ids.passageTopics.insert(StudyRowIds::pairKey(entry.first, topicId));
        }
    }
    return ids;
}
