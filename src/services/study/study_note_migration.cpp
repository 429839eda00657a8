/*
 * Folds the notes of each passage into one note, once per user, guarded by a flag in the
 * preference store. Notes are grouped by passage in first-seen order; when no passage has two, the
 * flag is set and the list returned as it came. Otherwise the whole list is backed up, the groups
 * are merged, and only then is the flag set, so a failure on the way leaves the migration to run
 * again.
 */
#include "services/study/study_note_migration.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/note_document.h"
#include "utils/clock.h"

#include <QHash>

#include <algorithm>

StudyNoteMigration::StudyNoteMigration(PreferenceStore &prefs, const Clock &clock)
    : m_prefs(prefs)
    , m_clock(clock)
{ }

Task<QList<StudyNote>> StudyNoteMigration::collapseToOnePerPassage(QList<StudyNote> notes)
{
    const QString doneKey = UserSession::key(kDoneKey);
    if (m_prefs.getBool(doneKey).value_or(false)) {
        co_return notes;
    }
    QStringList passageOrder;
    QHash<QString, QList<StudyNote>> groups;
    bool anyMerge = false;
    for (const StudyNote &note : notes) {
        auto found = groups.find(note.passageId);
        if (found == groups.end()) {
            passageOrder.append(note.passageId);
            groups.insert(note.passageId, {note});
        } else {
            found->append(note);
            anyMerge = true;
        }
    }
    if (!anyMerge) {
        m_prefs.setBool(doneKey, true);
        co_return notes;
    }
    Json backup = Json::array();
    for (const StudyNote &note : notes) {
        backup.push_back(note.toJson());
    }
    m_prefs.setString(UserSession::key(kBackupKey), toJsonString(backup));
    QList<StudyNote> result;
    result.reserve(passageOrder.size());
    for (const QString &passageId : passageOrder) {
        const QList<StudyNote> &group = groups[passageId];
        // A passage with a single note passes through untouched: no heading is added and its
        // update time stays.
        result.append(group.size() == 1 ? group.first() : merge(group));
    }
    m_prefs.setBool(doneKey, true);
    co_return result;
}

StudyNote StudyNoteMigration::merge(QList<StudyNote> group) const
{
    // Notes written in the same millisecond keep the order they were stored in.
    std::stable_sort(group.begin(), group.end(), [](const StudyNote &a, const StudyNote &b) { return a.createdAt < b.createdAt; });
    NoteDocument merged;
    QStringList topicIds;
    QString title;
    for (const StudyNote &note : group) {
        const QString own = note.title.trimmed();
        const QString heading = own.isEmpty() ? QStringLiteral("Note") : own;
        // Notes titled "Grace" and then "" give the headings "— Grace —" and "— Note —", each
        // followed by that note's own blocks.
        merged.blocks.append(NoteBlock::plainText(QStringLiteral("\u2014 ") + heading + QStringLiteral(" \u2014")));
        merged.blocks.append(NoteDocument::decode(note.content).blocks);
        for (const QString &topicId : note.topicIds) {
            if (!topicIds.contains(topicId)) {
                topicIds.append(topicId);
            }
        }
        // Each later title replaces the one before, so the newest wins; an untitled note does not
        // clear it.
        if (!own.isEmpty()) {
            title = own;
        }
    }
    // Copying the oldest note keeps its id, passage and creation time. The group must not be
    // empty, as first() needs an element.
    StudyNote result = group.first();
    result.title = title.isEmpty() ? QStringLiteral("Note") : title;
    result.content = merged.encode();
    result.topicIds = topicIds;
    result.updatedAt = m_clock.nowMs();
    return result;
}
