/*
 * Merges a local and a remote study snapshot into a new one, and tells whether two snapshots
 * differ. Lists are joined by id in one of two ways: `additive` keeps the local element,
 * `newerWins` lets a strictly newer remote one replace it. Remotely deleted ids are removed after
 * the join, so that neither side can bring them back. Appearances are filtered last, because they
 * depend on which verse notes are left.
 */
#include "services/sync/snapshot_merge.h"

#include <QHash>

namespace {

qint64 updateTime(const Topic &topic)
{
    return topic.updatedAt;
}
qint64 updateTime(const StudyNote &note)
{
    return note.updatedAt;
}
qint64 updateTime(const VerseNote &note)
{
    // A verse note that has no update time competes with its creation time.
    return note.updatedAt.value_or(note.createdAt);
}

// The local list with each id at its first position holding its last element, and the
// index of every id in it.
template<typename T>
QList<T> collapseLocal(const QList<T> &local, QHash<QString, qsizetype> &place)
{
    QList<T> merged;
    merged.reserve(local.size());
    place.reserve(local.size());
    for (const T &item : local) {
        const auto found = place.constFind(item.id);
        if (found != place.constEnd()) {
            // Ids a, b, a give two elements: the second a in first place, then b.
            merged[*found] = item;
        } else {
            place.insert(item.id, merged.size());
            merged.append(item);
        }
    }
    return merged;
}

// For records compared by id alone. Remote ids enter `place` as well, so of two remote elements
// with one id the first is kept.
template<typename T>
QList<T> additive(const QList<T> &local, const QList<T> &remote)
{
    QHash<QString, qsizetype> place;
    QList<T> merged = collapseLocal(local, place);
    for (const T &item : remote) {
        if (!place.contains(item.id)) {
            place.insert(item.id, merged.size());
            merged.append(item);
        }
    }
    return merged;
}

// A tie keeps the local element: with local time 100, a remote 100 is ignored and a remote 101
// takes over its position. Repeated remote ids compete with whatever is held by then, so the
// newest of them wins.
template<typename T>
QList<T> newerWins(const QList<T> &local, const QList<T> &remote)
{
    QHash<QString, qsizetype> place;
    QList<T> merged = collapseLocal(local, place);
    for (const T &item : remote) {
        const auto found = place.constFind(item.id);
        if (found == place.constEnd()) {
            place.insert(item.id, merged.size());
            merged.append(item);
        } else if (updateTime(item) > updateTime(merged[*found])) {
            merged[*found] = item;
        }
    }
    return merged;
}

template<typename T>
void dropDeleted(QList<T> &items, const QSet<QString> &deleted)
{
    if (deleted.isEmpty()) {
        return;
    }
    items.removeIf([&deleted](const T &item) { return deleted.contains(item.id); });
}

QStringList distinct(const QStringList &ids)
{
    QStringList unique;
    QSet<QString> seen;
    for (const QString &id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            unique.append(id);
        }
    }
    return unique;
}

// Joins the topics of each passage, local ones first, then takes out deleted links. Local [t1, t2]
// and remote [t2, t3] give [t1, t2, t3]; if the link to t1 was deleted, [t2, t3] is left.
PassageTopicMap mergePassageTopics(const PassageTopicMap &local, const PassageTopicMap &remote, const QSet<QString> &deletedPairs)
{
    PassageTopicMap merged;
    for (const auto &entry : local) {
        merged.insert(entry.first, distinct(entry.second));
    }
    for (const auto &entry : remote) {
        const QStringList *mine = merged.find(entry.first);
        if (!mine) {
            merged.insert(entry.first, entry.second);
            continue;
        }
        // A copy, because `mine` points into `merged`, which the insert below changes.
        QStringList joined = *mine;
        QSet<QString> present(mine->begin(), mine->end());
        for (const QString &topicId : entry.second) {
            if (!present.contains(topicId)) {
                present.insert(topicId);
                joined.append(topicId);
            }
        }
        merged.insert(entry.first, std::move(joined));
    }
    PassageTopicMap kept;
    for (const auto &entry : merged) {
        QStringList topics = entry.second;
        if (!deletedPairs.isEmpty()) {
            // The key joins passage and topic, so a deletion removes the topic from that passage
            // only.
            topics.removeIf([&](const QString &topicId) { return deletedPairs.contains(StudyRowIds::pairKey(entry.first, topicId)); });
        }
        // A passage left without topics gets no entry, even if it came in with an empty list.
        if (!topics.isEmpty()) {
            kept.insert(entry.first, std::move(topics));
        }
    }
    return kept;
}

} // namespace

BibleStudySnapshot mergeSnapshots(const RemoteDeletedIds *deleted, const BibleStudySnapshot &local, const BibleStudySnapshot &remote)
{
    // A null `deleted` means that nothing was deleted; the static empty set lets the steps below
    // run without further null tests.
    static const RemoteDeletedIds none;
    const RemoteDeletedIds &gone = deleted ? *deleted : none;

    BibleStudySnapshot merged;
    merged.passages = additive(local.passages, remote.passages);
    merged.markups = additive(local.markups, remote.markups);
    merged.references = additive(local.references, remote.references);
    merged.verseNoteAppearances = additive(local.verseNoteAppearances, remote.verseNoteAppearances);
    merged.topics = newerWins(local.topics, remote.topics);
    merged.notes = newerWins(local.notes, remote.notes);
    merged.verseNotes = newerWins(local.verseNotes, remote.verseNotes);

    dropDeleted(merged.passages, gone.passages);
    dropDeleted(merged.topics, gone.topics);
    dropDeleted(merged.notes, gone.notes);
    dropDeleted(merged.markups, gone.markups);
    dropDeleted(merged.references, gone.references);
    dropDeleted(merged.verseNotes, gone.verseNotes);

    // Collected after the deletions, so an appearance goes when its note was deleted remotely, and
    // also when neither side has the note.
    QSet<QString> verseNoteIds;
    verseNoteIds.reserve(merged.verseNotes.size());
    for (const VerseNote &note : merged.verseNotes) {
        verseNoteIds.insert(note.id);
    }
    merged.verseNoteAppearances.removeIf([&](const VerseNoteAppearance &appearance) {
        return gone.verseNoteAppearances.contains(appearance.id) || !verseNoteIds.contains(appearance.noteId);
    });

    merged.passageTopics = mergePassageTopics(local.passageTopics, remote.passageTopics, gone.passageTopics);
    // Carried over from the local side alone; the remote list is not merged in.
    merged.deletedTopicIds = local.deletedTopicIds;
    return merged;
}

// Lists are compared in order, so the same elements in another sequence count as a change.
// `deletedTopicIds` is not compared: a difference there alone gives false.
bool snapshotHasChanges(const BibleStudySnapshot &before, const BibleStudySnapshot &after)
{
    return before.passages != after.passages || before.topics != after.topics || before.notes != after.notes
        || before.markups != after.markups || before.references != after.references || before.verseNotes != after.verseNotes
        || before.verseNoteAppearances != after.verseNoteAppearances || !(before.passageTopics == after.passageTopics);
}
