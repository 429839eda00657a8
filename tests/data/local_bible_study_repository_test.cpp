/*
 * Exercises the repository that keeps a user's study collections as JSON texts in a preference
 * store, one key per collection and user. The store records its writes, so a test can tell which
 * keys a save touched and in what order. The repository remembers what it last wrote, which makes
 * the sequence of saves, loads and outside edits within a test significant. Damage takes a set
 * path: the load throws, and the stored value is copied aside by setAsideUnreadable or by the next
 * save. Merging stored topics with the built-in table is tested without a store.
 */
#include "data/local_bible_study_repository.h"

#include "data/default_topics.h"
#include "data/passage_topic_map.h"
#include "recording_preference_store.h"
#include "services/session/user_session.h"
#include "study_samples.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class LocalStudyRepositoryTest : public ::testing::Test
{
protected:
    // The session's user id is static and outlives the fixture. Resetting it here keeps a test
    // that signed in as "u-42" or "u-7" from changing the key suffix of the next test, which
    // expects "_user_1".
    ~LocalStudyRepositoryTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Declared before the repository, which is given its address, so the store is constructed
    // first and destroyed last.
    RecordingPreferenceStore prefs;
    LocalBibleStudyRepository repository{&prefs};
};

// Makes a stored row that is not custom, with a colour and description chosen to differ from the
// table's. After a merge, black or "mine" shows that a field came from storage, and the time 77
// does the same for the timestamps.
Topic storedBuiltIn(const QString &id, const QString &name, int count)
{
    Topic topic = StudySamples::topic(id, 77, name);
    topic.isCustom = false;
    topic.passageCount = count;
    topic.color = QStringLiteral("#000000");
    topic.description = QStringLiteral("mine");
    return topic;
}

} // namespace

TEST_F(LocalStudyRepositoryTest, SavesNineKeysPerUserInOneBatchAndLoadsThemBack)
{
    const BibleStudySnapshot fresh = repository.loadNow();
    EXPECT_EQ(fresh.topics, defaultTopics()) << "a new user starts with the built-in topics";
    // Apart from the topics, a first load must equal a default-constructed snapshot, so each other
    // collection starts empty.
    BibleStudySnapshot empty;
    empty.topics = defaultTopics();
    EXPECT_EQ(fresh, empty);
    EXPECT_TRUE(prefs.writes.isEmpty()) << "a load writes nothing";

    // Empty collections are written too on a first save. The log then holds "batch" followed by
    // nine "set" lines in the order of keys(), ten entries in all.
    repository.saveNow(BibleStudySnapshot());
    QStringList expected{"batch"};
    for (const QString &key : LocalBibleStudyRepository::keys()) {
        expected.append(QStringLiteral("set ") + key + QStringLiteral("_user_1"));
    }
    EXPECT_EQ(prefs.writes, expected);
    // The passage-topic collection is a JSON object and the topics are an array, so their empty
    // forms differ.
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_passage_topics_user_1")), QStringLiteral("{}"));
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_topics_user_1")), QStringLiteral("[]"));

    BibleStudySnapshot saved = StudySamples::everyKind();
    saved.deletedTopicIds = {QStringLiteral("topic-old"), QStringLiteral("trinity")};
    UserSession::setFromSupabaseUserId(QStringLiteral("u-42"));
    repository.saveNow(saved);
    BibleStudySnapshot expectedLoad = saved;
    // Loading does not return the topics exactly as saved: the built-in rows are merged in, so the
    // expected snapshot has to go through the same merge.
    expectedLoad.topics = LocalBibleStudyRepository::mergeWithDefaultTopics(saved.topics, {"topic-old", "trinity"});
    EXPECT_EQ(repository.loadNow(), expectedLoad);
    // The 531 built-in rows less the deleted "trinity" leave 530 to add to the stored ones. The
    // other deleted id, "topic-old", takes nothing from the table.
    EXPECT_EQ(expectedLoad.topics.size(), saved.topics.size() + 530);
    // Signing out goes back to the "_user_1" keys, which still hold the empty snapshot saved
    // first. Its stored topic list is "[]", so the merge supplies the whole table.
    UserSession::setFromSupabaseUserId(std::nullopt);
    BibleStudySnapshot signedOut = repository.loadNow();
    EXPECT_TRUE(signedOut.passages.isEmpty()) << "another user's keys are never read";
    EXPECT_EQ(signedOut.topics, defaultTopics()) << "built-in rows missing from the stored list come back";
}

// A save encodes and hands on only the collections whose lists are not the ones it wrote
// last, unless something else has written their keys since.
TEST_F(LocalStudyRepositoryTest, ASaveWritesOnlyTheCollectionsThatChanged)
{
    BibleStudySnapshot saved = StudySamples::everyKind();
    repository.saveNow(saved);
    ASSERT_EQ(prefs.writes.size(), 10);
    prefs.writes.clear();

    repository.saveNow(saved);
    EXPECT_TRUE(prefs.writes.isEmpty()) << "the very same lists";

    // Copying a snapshot shares the buffers of its Qt lists until one is modified. Changing the
    // first markup and appending a deleted id detaches those two lists, while the untouched ones
    // are still the lists last written.
    BibleStudySnapshot next = saved;
    ASSERT_FALSE(next.markups.isEmpty());
    next.markups.first().color = QStringLiteral("#81D4FA");
    next.deletedTopicIds.append(QStringLiteral("grace"));
    repository.saveNow(next);
    EXPECT_EQ(prefs.writes, (QStringList{"batch", "set bible_markups_user_1", "set bible_topics_deleted_user_1"}));

    // An equal list built anew is not the list written: it is encoded and handed on.
    prefs.writes.clear();
    BibleStudySnapshot rebuilt = next;
    // Constructing from iterators allocates a new buffer with equal notes. Plain assignment would
    // share the buffer of next.notes, and the save would then find nothing to write.
    rebuilt.notes = QList<StudyNote>(next.notes.begin(), next.notes.end());
    repository.saveNow(rebuilt);
    EXPECT_EQ(prefs.writes, (QStringList{"batch", "set bible_notes_user_1"}));

    // A key written by anyone else is written again by the next save, with the same lists.
    prefs.setString(QStringLiteral("bible_passages_user_1"), QStringLiteral("[]"));
    // Removing a key counts as an outside change just as overwriting it does, so the save below
    // has two keys to restore although no list changed.
    prefs.remove(QStringLiteral("bible_references_user_1"));
    prefs.writes.clear();
    repository.saveNow(rebuilt);
    EXPECT_EQ(prefs.writes, (QStringList{"batch", "set bible_passages_user_1", "set bible_references_user_1"}));
    BibleStudySnapshot expected = rebuilt;
    expected.topics = LocalBibleStudyRepository::mergeWithDefaultTopics(
        rebuilt.topics, {rebuilt.deletedTopicIds.begin(), rebuilt.deletedTopicIds.end()});
    EXPECT_EQ(repository.loadNow(), expected);
    // The texts of records encoded once and reused are the texts of a first encoding.
    RecordingPreferenceStore fresh;
    // A new repository over an empty store has no earlier save to draw on and must encode each
    // record. Its texts are the reference for those assembled partly from reused records.
    LocalBibleStudyRepository(&fresh).saveNow(rebuilt);
    for (const QString &base : LocalBibleStudyRepository::keys()) {
        const QString key = UserSession::key(base);
        EXPECT_EQ(prefs.getString(key), fresh.getString(key)) << key.toStdString();
    }

    // Another user's keys hold nothing this repository wrote.
    UserSession::setFromSupabaseUserId(QStringLiteral("u-42"));
    prefs.writes.clear();
    repository.saveNow(rebuilt);
    // The snapshot is the one just saved for the other user, yet all nine keys are written. What
    // was last written has to be judged by the full key, suffix included.
    EXPECT_EQ(prefs.writes.size(), 10);

    // A failed batch notes nothing: the next save writes the same lists again.
    next = rebuilt;
    next.markups.first().color = QStringLiteral("#FFEB3B");
    // Makes the write of the markups key fail, which surfaces as an exception from saveNow.
    prefs.failWrite = [](const QString &key) { return key.startsWith(QStringLiteral("bible_markups")); };
    EXPECT_THROW(repository.saveNow(next), std::runtime_error);
    prefs.failWrite = nullptr;
    prefs.writes.clear();
    repository.saveNow(next);
    // The markups are the one list that differs from the last successful save for this user. Had
    // the failed attempt been remembered as written, this retry would see the same list, write
    // nothing and lose the edit.
    EXPECT_EQ(prefs.writes, (QStringList{"batch", "set bible_markups_user_u-42"}));
}

// Records reused from the last save are found wherever they moved to; what is written is
// always the text of a first encoding of the list as it is now.
TEST_F(LocalStudyRepositoryTest, ReusedRecordTextsFollowTheListThroughEveryEdit)
{
    const auto mark = [](const QString &id, const QString &color) { return StudySamples::highlight(id, color); };
    const Markup a = mark(QStringLiteral("a"), QStringLiteral("#FFEB3B"));
    const Markup b = mark(QStringLiteral("b"), QStringLiteral("#81D4FA"));
    const Markup c = mark(QStringLiteral("c"), QStringLiteral("#A5D6A7"));
    const Markup d = mark(QStringLiteral("d"), QStringLiteral("#EF9A9A"));
    // Has the id of b but another colour. Finding a reusable text by id alone would write the old
    // colour.
    const Markup b2 = mark(QStringLiteral("b"), QStringLiteral("#CE93D8"));
    // The steps run in order through one repository, so each list is encoded with the texts left
    // by the step before. Moves, an insertion, a removal, a change in place, repeated ids and an
    // emptied list each disturb the match between old and new positions in another way.
    const QList<std::pair<const char *, QList<Markup>>> edits{
        {"first save", {a, b, c}},
        {"reversed", {c, b, a}},
        {"one put in the middle", {c, d, b, a}},
        {"the first removed", {d, b, a}},
        {"one changed in place", {d, b2, a}},
        {"an id twice, the same record", {d, b2, b2, a}},
        {"an id twice, two records", {b, d, b2, a}},
        {"emptied", {}},
        {"filled again", {a, b}},
    };
    BibleStudySnapshot snapshot = StudySamples::everyKind();
    const QString key = UserSession::key(LocalBibleStudyRepository::kMarkupsKey);
    for (const auto &[what, marks] : edits) {
        snapshot.markups = marks;
        repository.saveNow(snapshot);
        RecordingPreferenceStore fresh;
        LocalBibleStudyRepository(&fresh).saveNow(snapshot);
        EXPECT_EQ(prefs.getString(key), fresh.getString(key)) << what;
        // Repeated ids survive the round trip: the list comes back in its order with both entries
        // and is not reduced to one per id.
        EXPECT_EQ(repository.loadNow().markups, marks) << what;
    }
}

TEST_F(LocalStudyRepositoryTest, AnUnreadableValueFailsTheWholeLoadAndIsLeftAsItIs)
{
    const BibleStudySnapshot sample = StudySamples::everyKind();
    const QString markup = toJsonString(sample.markups.first().toJson());
    // Pairs a key without its user suffix with the text to store there. The texts range from
    // truncated or non-JSON input, through JSON of the wrong outer kind such as an object where a
    // list belongs, to a sound list with one element that is no record, like {"id":3} after a
    // whole markup.
    const struct
    {
        const char *key;
        QString value;
    } cases[] = {
        {"bible_markups", QStringLiteral("[") + markup.left(markup.size() / 2)},
        {"bible_markups", QString::fromLatin1("\x8f\x01{\x7f\xfe]\"\\u12")},
        {"bible_markups", QStringLiteral("{\"mark-1\":") + markup + QStringLiteral("}")},
        {"bible_markups", QStringLiteral("[") + markup + QStringLiteral(",{\"id\":3}]")},
        {"bible_passages", QString()},
        {"bible_topics", QStringLiteral("[{\"id\":\"t\"}]")},
        {"bible_notes", QStringLiteral("{}")},
        {"bible_references", QStringLiteral("")},
        {"bible_passage_topics", QStringLiteral("[]")},
        {"bible_passage_topics", QStringLiteral(R"({"john_3_16":[1]})")},
        {"bible_verse_notes", QStringLiteral("[1]")},
        {"bible_verse_note_appearances", QStringLiteral(R"([{"id":"a","noteId":"n","verses":[],"createdAt":"1"}])")},
        {"bible_topics_deleted", QStringLiteral("[3]")},
        {"bible_topics_deleted", QStringLiteral("{}")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.toStdString());
        prefs.clear();
        // Since the store was just cleared, the save writes every key again even though the lists
        // are unchanged. Each case therefore starts from nine good values and spoils one.
        repository.saveNow(sample);
        const QString key = QString::fromLatin1(c.key) + QStringLiteral("_user_1");
        prefs.setString(key, c.value);
        prefs.writes.clear();
        EXPECT_ANY_THROW(repository.loadNow());
        // A failed load must neither repair nor replace the value, because those characters are
        // what can still be set aside later.
        EXPECT_EQ(prefs.getString(key), c.value);
        EXPECT_TRUE(prefs.writes.isEmpty());
    }
    prefs.clear();
    // Here the store holds nothing but this key, so the exception can come from no other
    // collection. A value of the wrong kind is an error and is not treated as missing, which would
    // load as empty.
    prefs.setInt(QStringLiteral("bible_notes_user_1"), 3);
    EXPECT_ANY_THROW(repository.loadNow()) << "a value of another kind";
}

// A save after a failed load (the store cleared for a new user) keeps the values there once
// under the unreadable backup, and each value that does not decode is also kept aside whole,
// beside the copy of any later damage.
TEST_F(LocalStudyRepositoryTest, TheFirstSaveAfterAFailedLoadKeepsTheUnreadableValuesOnce)
{
    UserSession::setFromSupabaseUserId(QStringLiteral("u-7"));
    repository.saveNow(StudySamples::everyKind());
    // Taken before the damage, to compare later with the backup's copy of a collection that was
    // still readable.
    const QString passages = prefs.getString(QStringLiteral("bible_passages_user_u-7")).value_or(QString());
    prefs.setString(QStringLiteral("bible_notes_user_u-7"), QStringLiteral("[{\"id\":"));
    EXPECT_ANY_THROW(repository.loadNow());

    prefs.writes.clear();
    // Saving an empty snapshot is the dangerous case: it replaces the stored collections, readable
    // ones included, right after a load that returned nothing.
    repository.saveNow(BibleStudySnapshot());
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_notes_user_u-7_damaged_v1")), QStringLiteral("[{\"id\":"));
    // The copy of the damaged value may be written ahead of the batch, so the batch is looked up
    // and not assumed to be the first entry.
    const qsizetype batch = prefs.writes.indexOf(QStringLiteral("batch"));
    ASSERT_GE(batch, 0);
    // The backup is the first write inside the batch, ahead of the values that replace the old
    // ones.
    EXPECT_EQ(prefs.writes.mid(batch, 2), (QStringList{"batch", "set bible_unreadable_backup_v1_user_u-7"}));
    const Json backup = parseJsonObject(prefs.getString(QStringLiteral("bible_unreadable_backup_v1_user_u-7")).value_or(QString()));
    // One entry per collection key, not just the damaged one, since the save overwrites the eight
    // good values as well.
    EXPECT_EQ(backup.size(), 9u);
    // The backup stores each old value as a JSON string and does not parse it. That is how a text
    // such as [{"id": with no end can be kept exactly.
    EXPECT_EQ(backup["bible_notes_user_u-7"], "[{\"id\":");
    EXPECT_EQ(qs(backup["bible_passages_user_u-7"].get<std::string>()), passages);

    // Only once: later saves, and a later failure, leave the copy as it is.
    prefs.writes.clear();
    repository.saveNow(StudySamples::everyKind());
    EXPECT_FALSE(prefs.writes.contains("set bible_unreadable_backup_v1_user_u-7"));
    // This text is valid JSON but its element is no note, so the load fails a second time with
    // different damage.
    prefs.setString(QStringLiteral("bible_notes_user_u-7"), QStringLiteral("[2]"));
    EXPECT_ANY_THROW(repository.loadNow());
    repository.saveNow(BibleStudySnapshot());
    EXPECT_EQ(parseJsonObject(prefs.getString(QStringLiteral("bible_unreadable_backup_v1_user_u-7")).value_or(QString())), backup);
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_notes_user_u-7_damaged_v1")), QStringLiteral("[{\"id\":"));
    // Damaged copies are numbered: the new damage takes v2 and v1 keeps the first text. The whole
    // backup has no such number and stays as first written.
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_notes_user_u-7_damaged_v2")), QStringLiteral("[2]"));
}

// What the start-up does with a collection that does not decode: the stored row is kept
// aside whole (kind and bytes as stored), and the records of a list that still decode
// whole stay in use, so a list cut in half still shows its complete records.
TEST_F(LocalStudyRepositoryTest, ADamagedCollectionIsKeptAsideWholeAndItsWholeRecordsStayInUse)
{
    BibleStudySnapshot sample = StudySamples::everyKind();
    sample.verseNotes.clear();
    sample.verseNoteAppearances.clear();
    // Four notes with one appearance each make it possible to say exactly which records survive a
    // cut.
    for (int n = 1; n <= 4; ++n) {
        const QString id = QStringLiteral("vnote-%1").arg(n);
        sample.verseNotes.append(StudySamples::verseNote(id, QStringLiteral("Note %1").arg(n)));
        sample.verseNoteAppearances.append(StudySamples::appearance(QStringLiteral("vapp-%1").arg(n), id));
    }
    sample.markups = {StudySamples::highlight(QStringLiteral("mark-1")), StudySamples::highlight(QStringLiteral("mark-2"))};
    const QString markOne = toJsonString(sample.markups[0].toJson());
    const QString markTwo = toJsonString(sample.markups[1].toJson());

    // One kind of damage and what must still load after it. The damage function gets the row as
    // saved, so it can alter the real bytes, or ignore them and return a row of its own.
    struct Case
    {
        const char *what;
        QString key;
        // Damages the stored value of `key` as saved.
        std::function<StoredRow(const StoredRow &saved)> damage;
        std::function<void(const BibleStudySnapshot &loaded)> expect;
    };
    const QString verseNotesKey = QStringLiteral("bible_verse_notes_user_1");
    // Three cases change just the kind of the row and leave its bytes alone, and every record must
    // come back, so recovery reads the bytes whatever the kind says. The broken passage-topic map
    // is the opposite: nothing is recovered from it and it loads empty.
    const std::vector<Case> cases = {
        {"verse notes cut in the middle of the third note", verseNotesKey,
            [](const StoredRow &saved) {
                // The search text is 15 bytes long, so keeping 30 bytes from its start cuts inside
                // the third note, just after its id. Notes 1 and 2 are complete, note 3 is a
                // fragment and note 4 is gone.
                const qsizetype third = saved.bytes.indexOf("{\"id\":\"vnote-3\"");
                return StoredRow{saved.type, saved.bytes.left(third + 30)};
            },
            [&sample](const BibleStudySnapshot &loaded) {
                EXPECT_EQ(loaded.verseNotes, sample.verseNotes.mid(0, 2));
                // Appearances have a key of their own, which is undamaged. All four load,
                // including those of the two lost notes.
                EXPECT_EQ(loaded.verseNoteAppearances, sample.verseNoteAppearances);
            }},
        {"highlights with a record that does not decode between two that do", QStringLiteral("bible_markups_user_1"),
            [&](const StoredRow &) { return StoredRow{0, (QStringLiteral("[") + markOne + QStringLiteral(",{\"id\":3},") + markTwo + QStringLiteral("]")).toUtf8()}; },
            [&sample](const BibleStudySnapshot &loaded) { EXPECT_EQ(loaded.markups, sample.markups); }},
        {"highlights whose row became an integer", QStringLiteral("bible_markups_user_1"),
            [](const StoredRow &saved) { return StoredRow{int(PreferenceType::Int), saved.bytes}; },
            [&sample](const BibleStudySnapshot &loaded) { EXPECT_EQ(loaded.markups, sample.markups); }},
        {"studies whose row became a list of strings", QStringLiteral("bible_passages_user_1"),
            [](const StoredRow &saved) { return StoredRow{int(PreferenceType::StringList), saved.bytes}; },
            [&sample](const BibleStudySnapshot &loaded) { EXPECT_EQ(loaded.passages, sample.passages); }},
        {"verse notes of a kind this build does not know", verseNotesKey,
            [](const StoredRow &saved) { return StoredRow{99, saved.bytes}; },
            [&sample](const BibleStudySnapshot &loaded) { EXPECT_EQ(loaded.verseNotes, sample.verseNotes); }},
        {"a passage-topic map that is no JSON", QStringLiteral("bible_passage_topics_user_1"),
            [](const StoredRow &) { return StoredRow{0, QByteArrayLiteral("{\"john_3_16\":[\"topic-gr")}; },
            [](const BibleStudySnapshot &loaded) { EXPECT_TRUE(loaded.passageTopics.entries().isEmpty()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing also removes the "_damaged_v1" copy of the case before. Several cases damage
        // the same key, and without this the later ones would not start at v1 again.
        prefs.clear();
        repository.saveNow(sample);
        // The dereference relies on the save above having written a row for this key.
        const StoredRow damaged = c.damage(*prefs.storedRow(c.key));
        prefs.setStoredRow(c.key, damaged);
        EXPECT_ANY_THROW(repository.loadNow());

        // The result names the keys whose values were set aside, with the user suffix. The load
        // before it has to fail first to show that the damage is real.
        EXPECT_EQ(repository.setAsideUnreadable(), QStringList{c.key});
        // The copy must match the damaged row in kind and bytes, not the records recovered from
        // it.
        EXPECT_EQ(prefs.storedRow(c.key + QStringLiteral("_damaged_v1")), std::optional<StoredRow>(damaged));
        // The same call threw a moment ago. It succeeds now because setting the value aside left
        // the key with something that decodes.
        const BibleStudySnapshot loaded = repository.loadNow();
        c.expect(loaded);
        EXPECT_EQ(loaded.passages.size(), sample.passages.size()) << "the other collections load as saved";
        EXPECT_EQ(repository.setAsideUnreadable(), QStringList()) << "nothing is left to set aside";
    }
}

// Each stored verse note carries the appearances that name it, so the index of where notes
// show, when it is lost, emptied or cut, is made again from the notes at load; entries of
// the index the notes do not name stay.
TEST_F(LocalStudyRepositoryTest, ALostIndexOfWhereVerseNotesShowIsMadeAgainFromTheNotes)
{
    BibleStudySnapshot sample = StudySamples::everyKind();
    sample.verseNotes = {StudySamples::verseNote(QStringLiteral("vnote-1"), QStringLiteral("A")),
        StudySamples::verseNote(QStringLiteral("vnote-2"), QStringLiteral("B"))};
    sample.verseNoteAppearances = {StudySamples::appearance(QStringLiteral("vapp-1"), QStringLiteral("vnote-1")),
        StudySamples::appearance(QStringLiteral("vapp-2"), QStringLiteral("vnote-2"))};
    const QString index = QStringLiteral("bible_verse_note_appearances_user_1");
    // An appearance whose note is not stored. It shows that rebuilding adds to the index and does
    // not clear out entries without a note.
    const VerseNoteAppearance stray = StudySamples::appearance(QStringLiteral("vapp-9"), QStringLiteral("vnote-gone"));

    repository.saveNow(sample);
    // The stored text of a note has an extra "appearances" array, here holding the full record of
    // vapp-2 inside the second note. This second copy is what the rebuild draws on.
    EXPECT_EQ(parseJson(prefs.getString(QStringLiteral("bible_verse_notes_user_1")).value_or(QString()))[1]["appearances"],
        Json::array({sample.verseNoteAppearances[1].toJson()}));

    prefs.remove(index);
    EXPECT_EQ(repository.loadNow().verseNoteAppearances, sample.verseNoteAppearances) << "index deleted";
    prefs.setString(index, QStringLiteral("[]"));
    EXPECT_EQ(repository.loadNow().verseNoteAppearances, sample.verseNoteAppearances) << "index emptied";
    prefs.setString(index, toJsonString(Json::array({sample.verseNoteAppearances[1].toJson(), stray.toJson()})));
    // Entries still in the index come first in their stored order, vapp-2 and then the stray, and
    // vapp-1, recovered from its note, is appended. The entry that vapp-2 has in both places
    // appears once.
    EXPECT_EQ(repository.loadNow().verseNoteAppearances, (QList<VerseNoteAppearance>{sample.verseNoteAppearances[1], stray, sample.verseNoteAppearances[0]}))
        << "index cut to one entry, with one the notes do not name";

    // Notes saved by a build before this one carry nothing: the index is all there is.
    prefs.setString(QStringLiteral("bible_verse_notes_user_1"),
        toJsonString(Json::array({sample.verseNotes[0].toJson(), sample.verseNotes[1].toJson()})));
    // With an empty index and notes that carry no appearances there is nothing to rebuild from, so
    // the load gives none and does not fail.
    prefs.setString(index, QStringLiteral("[]"));
    const BibleStudySnapshot old = repository.loadNow();
    EXPECT_EQ(old.verseNotes, sample.verseNotes);
    EXPECT_TRUE(old.verseNoteAppearances.isEmpty());
}

TEST(LocalStudyRepositoryMergeTest, StoredTopicsMeetTheBuiltInTable)
{
    const QList<Topic> &table = defaultTopics();
    const Topic &grace = table[10];
    ASSERT_EQ(grace.id, "grace");
    // Stored under a built-in id with an outdated name, so the merge has to decide field by field
    // which side wins.
    Topic renamed = storedBuiltIn(QStringLiteral("grace"), QStringLiteral("Old Grace"), 4);
    Topic renamedWithoutTableText = storedBuiltIn(QStringLiteral("bullinger"), QStringLiteral("Heinrich"), 2);
    Topic custom = storedBuiltIn(QStringLiteral("faith"), QStringLiteral("My Faith"), 9);
    // Flagged custom although "faith" is also an id in the table. This flag alone decides that the
    // stored row wins.
    custom.isCustom = true;
    const Topic mine = StudySamples::topic(QStringLiteral("topic-mine"), 5, QStringLiteral("Mine"));

    // The table without its last row, as a user would have it who saved before "evil-spirits" was
    // added.
    QList<Topic> allButLast = table.mid(0, table.size() - 1);
    struct Case
    {
        // An absent stored list, meaning nothing was ever saved, is a separate input from an empty
        // one, hence the optional. The deleted ids apply to stored and built-in rows alike.
        const char *what;
        std::optional<QList<Topic>> stored;
        QSet<QString> deleted;
        std::function<void(const QList<Topic> &)> check;
    };
    const Case cases[] = {
        {"nothing stored: the table without deleted ids", std::nullopt, {"trinity", "topic-mine"},
            [&](const QList<Topic> &merged) {
                // 531 rows less "trinity" make 530. The id "topic-mine" is not in the table, so
                // deleting it changes nothing, and "atonement", the second row, moves to the
                // front.
                EXPECT_EQ(merged.size(), 530);
                EXPECT_EQ(merged.first().id, "atonement");
            }},
        {"a renamed built-in takes the table's name and colour and keeps its count and times", QList<Topic>{renamed, mine}, {},
            [&](const QList<Topic> &merged) {
                // The stored "grace" replaces its table row and adds none, while "Mine" adds one:
                // 531 + 1 = 532.
                ASSERT_EQ(merged.size(), 531 + 1);
                // Stored rows keep their places at the front, so "grace" leads although it is at
                // index 10 in the table.
                EXPECT_EQ(merged[0].id, "grace");
                EXPECT_EQ(merged[0].name, grace.name);
                EXPECT_EQ(merged[0].color, grace.color);
                // The table's description wins when it has one. Generated descriptions can be
                // absent, so the expected value is worked out from the table as it is.
                EXPECT_EQ(merged[0].description, grace.description ? grace.description : renamed.description);
                EXPECT_EQ(merged[0].passageCount, 4);
                EXPECT_EQ(merged[0].createdAt, renamed.createdAt);
                EXPECT_EQ(merged[0].updatedAt, 77);
                EXPECT_EQ(merged[1], mine);
                EXPECT_EQ(merged[2].id, "trinity") << "the rest of the table follows in its order";
            }},
        {"a custom topic on a built-in id stays as stored", QList<Topic>{custom}, {},
            [&](const QList<Topic> &merged) {
                EXPECT_EQ(merged[0], custom);
                // The table's own "faith" row must not be appended beside the custom one, which
                // would leave two topics with one id.
                EXPECT_EQ(std::count_if(merged.begin(), merged.end(), [](const Topic &t) { return t.id == "faith"; }), 1);
            }},
        {"a deleted custom topic is dropped", QList<Topic>{custom, mine}, {"faith", "topic-mine"},
            [&](const QList<Topic> &merged) {
                // Both stored rows go, and so does the built-in "faith", whose id is in the
                // deleted set: 531 - 1 = 530.
                EXPECT_EQ(merged.size(), 530);
                EXPECT_TRUE(
                    std::none_of(merged.begin(), merged.end(), [](const Topic &t) { return t.id == "faith" || t.id == "topic-mine"; }));
            }},
        {"a built-in added since is appended last", allButLast, {},
            [&](const QList<Topic> &merged) {
                ASSERT_EQ(merged.size(), 531);
                EXPECT_EQ(merged.last().id, "evil-spirits");
                // The stored rows equal their table rows, so after the missing one is appended the
                // result matches the table in content and order.
                EXPECT_EQ(merged, table);
            }},
        {"a built-in without a table description keeps its own", QList<Topic>{renamedWithoutTableText}, {},
            [&](const QList<Topic> &merged) {
                // Points into the shared table, which outlives this check, so no copy is needed.
                // The check after the loop stops the test before a null pointer could be read.
                const Topic *tableRow = nullptr;
                for (const Topic &t : table) {
                    if (t.id == "bullinger") {
                        tableRow = &t;
                    }
                }
                ASSERT_NE(tableRow, nullptr);
                EXPECT_EQ(merged[0].name, "Bullinger");
                // The name comes from the table in either case, but the stored "mine" remains when
                // the table has no text to put in its place.
                EXPECT_EQ(merged[0].description, tableRow->description ? tableRow->description : std::optional<QString>("mine"));
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.check(LocalBibleStudyRepository::mergeWithDefaultTopics(c.stored, c.deleted));
    }
}
