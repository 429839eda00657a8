// The notes of a verse and of a verse range as the sheets store them, and the other notes
// a range's Notes tab lists under its own.

#include "features/bible/application/verse_sheet/range_notes.h"

#include "features/study/application/inline_note_source.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Each verse from first to last gets its own entry, with the passage id and the verse number
// joined as its id. A single verse has no verseEnd: first 9 and last 9 give nullopt, not 9.
BiblePassage rangeNotesPassage(const QString &id, const QString &book, int chapter, int first, int last)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = BibleReference{book, chapter, first, last == first ? std::nullopt : std::optional<int>(last)};
    for (int verse = first; verse <= last; ++verse) {
        passage.verses.append(BibleVerse{id + '-' + QString::number(verse), BibleReference{book, chapter, verse, std::nullopt}, "text"});
    }
    return passage;
}

QStringList rangeNoteIds(const QList<StudyNote> &notes)
{
    QStringList ids;
    for (const StudyNote &note : notes) {
        ids.append(note.id);
    }
    return ids;
}

// Runs the note sources on a real study store over a repository in memory. Its count of saves
// tells a call that wrote nothing from one that wrote the same state again, which the snapshot
// alone could not show.
class RangeNotesTest : public ::testing::Test
{
protected:
    void load(const BibleStudySnapshot &data)
    {
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        // The data has to be in the repository before initialize, which is when the store takes it
        // in.
        repository.stored = data;
        runTask(store.initialize());
        // Saves made while starting up are not counted; from here on the number is the test's own.
        repository.saves = 0;
    }

    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // Declared last because it holds pointers to the members above, which must exist before it and
    // outlast it.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
};

} // namespace

TEST_F(RangeNotesTest, ARangeNoteMakesItsStudyWithItsFirstWordsAndKeepsItWhenCleared)
{
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    // The first save of a note makes a study of the range, so the text of the translation is
    // loaded beforehand.
    runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
    load({});
    const RangeNoteSource range(QStringLiteral("john"), 3, 16, 18, QStringLiteral("kjv"));

    // Blank content on a range that is no study writes nothing at all.
    runTask(range.save(store, QStringLiteral("  "), std::nullopt));
    EXPECT_EQ(repository.saves, 0);
    EXPECT_TRUE(store.currentSnapshot().passages.isEmpty());

    runTask(range.save(store, QStringLiteral("Love first"), QStringLiteral("Love first")));
    // The id of the study comes from the range itself: john, chapter 3, verses 16 to 18 give
    // john_3_16-18. That lets the note be found again from the range alone.
    const std::optional<BiblePassage> made = store.getPassageById(QStringLiteral("john_3_16-18"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->reference.verseEnd, 18);
    ASSERT_EQ(store.currentSnapshot().notes.size(), 1);
    EXPECT_EQ(store.currentSnapshot().notes[0].passageId, QStringLiteral("john_3_16-18"));
    EXPECT_TRUE(store.currentSnapshot().notes[0].id.startsWith(QStringLiteral("note")));
    EXPECT_EQ(range.load(store), QStringLiteral("Love first"));

    // The range is now a study of the verse, and clearing its note keeps the study.
    EXPECT_EQ(store.getPassagesContainingVerse(QStringLiteral("john"), 3, 17).size(), 1);
    // An empty text removes the note but not the study it hangs on. This differs from the blank
    // save above, which found no study and so had nothing to remove.
    runTask(range.save(store, QString(), std::nullopt));
    EXPECT_TRUE(store.currentSnapshot().notes.isEmpty());
    EXPECT_TRUE(store.getPassageById(QStringLiteral("john_3_16-18")));
}

TEST_F(RangeNotesTest, AVerseNoteIsNeverMadeEmptyAndGoesWhenCleared)
{
    load({});
    const VerseNoteSource verse(QStringLiteral("john"), 3, 16);
    runTask(verse.save(store, QString(), std::nullopt));
    EXPECT_EQ(repository.saves, 0);
    EXPECT_TRUE(store.currentSnapshot().verseNotes.isEmpty());

    runTask(verse.save(store, QStringLiteral("God so loved"), QStringLiteral("God so loved")));
    ASSERT_EQ(store.currentSnapshot().verseNotes.size(), 1);
    EXPECT_TRUE(store.currentSnapshot().verseNotes[0].id.startsWith(QStringLiteral("vnote")));
    // A verse note is held in two parts, the note and an appearance that ties it to a verse, each
    // with its own id prefix. Asking by verse goes through the appearance.
    const QList<VerseNoteOnVerse> shown = store.getVerseNoteAppearancesForVerse(QStringLiteral("john"), 3, 16);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].appearance.id.startsWith(QStringLiteral("vapp")));
    EXPECT_EQ(verse.load(store), QStringLiteral("God so loved"));
    EXPECT_TRUE(store.currentSnapshot().passages.isEmpty()) << "a verse note is no study";

    // Spaces and line breaks alone count as blank, so this clears the note just as an empty text
    // would.
    runTask(verse.save(store, QStringLiteral(" \n"), std::nullopt));
    EXPECT_TRUE(store.currentSnapshot().verseNotes.isEmpty());
    EXPECT_EQ(verse.load(store), QString());
}

TEST_F(RangeNotesTest, OtherNotesOfARangeAreEachListedOnceWithoutTheRangesOwn)
{
    BibleStudySnapshot data;
    // Set around 1 John 4:7–9: a study inside the range, one that contains it, the range's own,
    // the same chapter and verse in another book, and the same book in another chapter. Passages
    // carry the book's name while the range carries its id, so the name is handed to
    // rangeOtherNotes as well.
    data.passages = {
        rangeNotesPassage("1-john_4_9", "1 John", 4, 9, 9),
        rangeNotesPassage("1-john_4_1-21", "1 John", 4, 1, 21),
        rangeNotesPassage("1-john_4_7-9", "1 John", 4, 7, 9),
        rangeNotesPassage("john_4_8", "John", 4, 8, 8),
        rangeNotesPassage("1-john_3_8", "1 John", 3, 8, 8),
    };
    data.notes = {
        StudySamples::note("n-9", "nine", 1, "1-john_4_9"),
        StudySamples::note("n-chapter", "the chapter", 1, "1-john_4_1-21"),
        StudySamples::note("n-own", "the range's own", 1, "1-john_4_7-9"),
        StudySamples::note("n-john", "another book", 1, "john_4_8"),
        StudySamples::note("n-other-chapter", "another chapter", 1, "1-john_3_8"),
    };
    load(data);

    const StudyRange range{QStringLiteral("kjv"), QStringLiteral("1-john"), 4, 7, 9};
    // The chapter study covers all three verses of the range but is listed once. The result
    // follows where the studies start, verse 1 and then verse 9, though the samples give them the
    // other way round.
    EXPECT_EQ(rangeNoteIds(rangeOtherNotes(store, range, QStringLiteral("1 John"))), (QStringList{"n-chapter", "n-9"}));
    // Without the range's own study its note is among the others.
    const StudyRange wider{QStringLiteral("kjv"), QStringLiteral("1-john"), 4, 7, 10};
    // No study spans exactly 7–10, so nothing is left out as the range's own and the note of 7–9
    // counts as another. The studies start at verses 1, 7 and 9.
    EXPECT_EQ(rangeNoteIds(rangeOtherNotes(store, wider, QStringLiteral("1 John"))), (QStringList{"n-chapter", "n-own", "n-9"}));
}
