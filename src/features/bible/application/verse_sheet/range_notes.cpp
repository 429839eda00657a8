/*
 * Collects notes verse by verse, using a set of seen ids to keep the first sighting of each.
 */
#include "features/bible/application/verse_sheet/range_notes.h"

#include "services/study/bible_study_store.h"

#include <QSet>

QList<StudyNote> rangeOtherNotes(const BibleStudyStore &store, const StudyRange &range, const QString &bookName)
{
    const std::optional<QString> own = store.passageIdForRange(range.bookId, range.chapter, range.firstVerse, range.lastVerse);
    QList<StudyNote> notes;
    QSet<QString> seen;
    for (int verse = range.firstVerse; verse <= range.lastVerse; ++verse) {
        for (const StudyNote &note : store.getNotesForVerse(bookName, range.chapter, verse)) {
            // A note on verses 2 to 4 turns up for each of them and is kept once. Without a stored
            // passage for the range, `own` is none and no note is left out on its account.
            if ((own && note.passageId == *own) || seen.contains(note.id)) {
                continue;
            }
            seen.insert(note.id);
            notes.append(note);
        }
    }
    return notes;
}
