#pragma once

#include "data/passage_topic_map.h"
#include "models/bible_models.h"
#include "models/markup.h"
#include "models/study_records.h"
#include "models/verse_note_appearance.h"

#include <QList>
#include <QStringList>

// All of a user's study data as one value: what the study store, the local and remote
// repositories and the sync service exchange. Lists are held by value; Qt's implicit
// sharing makes a snapshot of the store's lists cheap, and later changes of the store
// (which replace lists) never reach a snapshot taken earlier.
struct BibleStudySnapshot
{
    QList<BiblePassage> passages;
    QList<Topic> topics;
    QList<ReferenceLink> references;
    QList<StudyNote> notes;
    QList<Markup> markups;
    PassageTopicMap passageTopics;
    QList<VerseNote> verseNotes;
    QList<VerseNoteAppearance> verseNoteAppearances;
    // Ids of topics the user deleted; the remote repository always loads it empty.
    QStringList deletedTopicIds;

    bool operator==(const BibleStudySnapshot &) const = default;
};

#include "data/study_row_ids.h"

// The row ids the snapshot's records have in the study tables (pairs as pair keys).
StudyRowIds studyRowIdsOf(const BibleStudySnapshot &snapshot);
