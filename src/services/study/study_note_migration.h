#pragma once

#include "models/study_records.h"
#include "utils/task.h"

#include <QList>

class Clock;
class PreferenceStore;

// The one-time, per-user folding of several notes of one passage into one note. The
// study store runs it on every load of the user's notes; after the first run for a
// namespace it returns the notes unchanged.
class StudyNoteMigration
{
public:
    static inline const QString kDoneKey = QStringLiteral("study_note_one_per_passage_v1");
    static inline const QString kBackupKey = QStringLiteral("bible_notes_premerge_backup_v1");

    StudyNoteMigration(PreferenceStore &prefs, const Clock &clock);

    // The notes with each passage's notes merged into its oldest one (headed blocks of
    // every note, oldest first; the newest non-blank title); groups keep the order of their
    // passage's first note. Before a merge every note is kept under the per-user backup
    // key. A failing preference write fails the task.
    Task<QList<StudyNote>> collapseToOnePerPassage(QList<StudyNote> notes);

    // The merge of one passage's notes, for the migration and its tests.
    StudyNote merge(QList<StudyNote> group) const;

private:
    PreferenceStore &m_prefs;
    const Clock &m_clock;
};
