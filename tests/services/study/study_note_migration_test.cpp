/*
 * Runs collapseToOnePerPassage on hand-built notes and checks both the list it returns and the
 * exact preference writes it makes. Notes sharing a passage become one note, the old list is saved
 * as a backup, and a per-user flag then marks the work as done. The order matters: the flag is
 * written after the backup, so a failed backup leaves the flag unset. Each test builds its own
 * fixture with in-memory preferences and a fake clock.
 */
#include "services/study/study_note_migration.h"

#include "recording_preference_store.h"
#include "services/session/user_session.h"
#include "services/study/note_document.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

StudyNote migrationNote(
    const QString &id, const QString &passageId, const QString &title, const QString &content, qint64 createdAt, QStringList topics = {})
{
    StudyNote note;
    note.id = id;
    note.passageId = passageId;
    note.title = title;
    note.content = content;
    note.topicIds = std::move(topics);
    note.createdAt = createdAt;
    note.updatedAt = createdAt;
    return note;
}

// The migration is built from prefs and clock, so both must stay declared above it. Clearing the
// user first fixes the session state, and with it the keys expected below end in _user_1.
struct MigrationFixture
{
    MigrationFixture() { UserSession::setFromSupabaseUserId(std::nullopt); }

    FakeClock clock;
    RecordingPreferenceStore prefs;
    StudyNoteMigration migration{prefs, clock};
};

} // namespace

TEST(StudyNoteMigrationTest, NotesOfOnePassageMergeIntoTheOldest)
{
    MigrationFixture f;
    // This note's content is an encoded document rather than bare text, so the merge has to carry
    // over its two blocks, including the embed, one by one.
    const QString second
        = NoteDocument{{NoteBlock::plainText("b1"), NoteBlock::embed(NoteEmbedSource::hymn, Json{{"id", "h"}}, "Hymn", "words")}}.encode();
    // Stored out of time order, with a note of another passage between them.
    const QList<StudyNote> notes{migrationNote("n3", "john_3_16", "C", "c text", 300, {"faith", "love"}),
        migrationNote("other", "acts_2_1", "Other", "o", 50), migrationNote("n1", "john_3_16", "A", "a text", 100, {"love"}),
        migrationNote("n2", "john_3_16", "  ", second, 200, {"hope"})};
    const QList<StudyNote> result = TestSupport::runTask(f.migration.collapseToOnePerPassage(notes));

    ASSERT_EQ(result.size(), 2);
    // The merged note takes the place of the passage's first stored note (n3 at index 0), although
    // its id and creation time come from n1, the oldest at 100.
    const StudyNote &merged = result[0];
    EXPECT_EQ(merged.id, "n1");
    EXPECT_EQ(merged.passageId, "john_3_16");
    EXPECT_EQ(merged.createdAt, 100);
    EXPECT_EQ(merged.updatedAt, f.clock.nowMs());
    EXPECT_EQ(merged.title, "C");
    // Topics are gathered in time order without repeats: n1 gives love, n2 adds hope, n3 adds
    // faith and its own love is dropped.
    EXPECT_EQ(merged.topicIds, (QStringList{"love", "hope", "faith"}));
    // Each source note is preceded by a heading made of its title. The title of n2 is only spaces,
    // so its heading falls back to Note.
    const QList<NoteBlock> expected{NoteBlock::plainText(QStringLiteral("\u2014 A \u2014")), NoteBlock::plainText("a text"),
        NoteBlock::plainText(QStringLiteral("\u2014 Note \u2014")), NoteBlock::plainText("b1"),
        NoteBlock::embed(NoteEmbedSource::hymn, Json{{"id", "h"}}, "Hymn", "words"),
        NoteBlock::plainText(QStringLiteral("\u2014 C \u2014")), NoteBlock::plainText("c text")};
    EXPECT_EQ(NoteDocument::decode(merged.content).blocks, expected);
    EXPECT_EQ(result[1], notes[1]);

    // The backup holds the whole input in stored order, including the note of the other passage
    // that was not merged.
    Json backup = Json::array();
    for (const StudyNote &note : notes) {
        backup.push_back(note.toJson());
    }
    EXPECT_EQ(f.prefs.getString("bible_notes_premerge_backup_v1_user_1"), toJsonString(backup));
    EXPECT_EQ(f.prefs.getBool("study_note_one_per_passage_v1_user_1"), true);
    // Backup first, then the flag.
    EXPECT_EQ(f.prefs.writes, (QStringList{"set bible_notes_premerge_backup_v1_user_1", "set study_note_one_per_passage_v1_user_1"}));

    // Once done, a later load is left alone.
    f.prefs.writes.clear();
    // The same three notes on one passage come back unmerged here, which shows that the flag alone
    // decides and the list is not examined again.
    EXPECT_EQ(TestSupport::runTask(f.migration.collapseToOnePerPassage(notes)), notes);
    EXPECT_TRUE(f.prefs.writes.isEmpty());
}

TEST(StudyNoteMigrationTest, OneNotePerPassageOnlySetsTheFlag)
{
    MigrationFixture f;
    const QList<StudyNote> notes{migrationNote("n1", "john_3_16", "A", "a", 1), migrationNote("n2", "acts_2_1", "B", "b", 2)};
    EXPECT_EQ(TestSupport::runTask(f.migration.collapseToOnePerPassage(notes)), notes);
    // With nothing to merge there is no backup, but the flag is still written.
    EXPECT_EQ(f.prefs.writes, QStringList{"set study_note_one_per_passage_v1_user_1"});
    EXPECT_EQ(TestSupport::runTask(f.migration.collapseToOnePerPassage({})), QList<StudyNote>());
}

TEST(StudyNoteMigrationTest, AFailingBackupWriteFailsTheMigration)
{
    MigrationFixture f;
    f.prefs.failWrite = [](const QString &key) { return key.startsWith("bible_notes_premerge_backup_v1"); };
    const QList<StudyNote> notes{migrationNote("n1", "john_3_16", "A", "a", 1), migrationNote("n2", "john_3_16", "B", "b", 2)};
    EXPECT_ANY_THROW(TestSupport::runTask(f.migration.collapseToOnePerPassage(notes)));
    // The error reaches the caller and the flag stays absent, so the notes are not marked as
    // migrated without a backup.
    EXPECT_FALSE(f.prefs.contains("study_note_one_per_passage_v1_user_1"));
}
