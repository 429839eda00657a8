// Every change of the user's study data, record by record: what it changes, what it
// leaves, and when it saves, pushes and announces.

#include "services/study/bible_study_store.h"

#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/study_note_migration.h"
#include "study_samples.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// A millisecond no other test of this program mints in: the minting state is process-wide.
QDateTime mutationMoment(int n)
{
    // The moments lie a minute apart, more than any test here advances its clock, so no test runs
    // into the ids of another.
    return QDateTime(QDate(2032, 5, 1), QTime(7, 0), Qt::UTC).addSecs(n * 60);
}

struct MutationFixture
{
    explicit MutationFixture(int moment)
        : clock(mutationMoment(moment))
    {
        // With the migration marked as done, loading neither merges notes nor saves, and the
        // counts in the tests come from their own changes alone.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        QObject::connect(&store, &BibleStudyStore::changed, [this] { ++notified; });
    }

    void load(const BibleStudySnapshot &data)
    {
        repository.stored = data;
        runTask(store.initialize());
        // The signal of the load is removed from the count, as are saves made before it, so a test
        // can also call this midway to start counting afresh.
        notified = 0;
        repository.saves = 0;
    }
    QString ms() const { return QString::number(clock.nowMs()); }
    // Returns a snapshot by value; later changes to the store do not show in it, so tests can
    // compare before and after.
    BibleStudySnapshot data() const { return store.currentSnapshot(); }
    int pushes() const { return log.linesStartingWith(QStringLiteral("[SyncService] push")).size(); }

    LogCapture log;
    FakeClock clock;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, &clock, nullptr, &prefs}};
    int notified = 0;
};

BiblePassage mutationPassage(const QString &id, const QString &book, int chapter, int verse)
{
    BiblePassage passage = StudySamples::passage(id);
    passage.reference = BibleReference{book, chapter, verse, std::nullopt};
    return passage;
}

// The count is whatever the test says and need not agree with the passages in the data, which is
// how the tests set up counts that are too high.
Topic countedTopic(const QString &id, int count, bool custom = true)
{
    Topic topic = StudySamples::topic(id);
    topic.passageCount = count;
    topic.isCustom = custom;
    return topic;
}

// Gives a copy, or nothing for an unknown id. Callers that dereference the result directly rely on
// the topic being there.
std::optional<Topic> topicOf(const BibleStudySnapshot &data, const QString &id)
{
    for (const Topic &topic : data.topics) {
        if (topic.id == id) {
            return topic;
        }
    }
    return std::nullopt;
}

// Ids come in list order, so comparing them checks the order of the records as well as which ones
// remain.
template<typename T>
QStringList mutationIds(const QList<T> &records)
{
    QStringList ids;
    for (const T &record : records) {
        ids.append(record.id);
    }
    return ids;
}

} // namespace

TEST(BibleStudyStoreMutationsTest, TopicsAndTheirPassageCounts)
{
    MutationFixture f(1);
    BibleStudySnapshot data;
    data.topics = {countedTopic("faith", 0, false), countedTopic("grace", 1)};
    data.passageTopics.insert("john_3_16", {"grace"});
    f.load(data);
    const BibleStudySnapshot before = f.data();

    const Topic hope = runTask(f.store.addTopic("Hope", "#112233"));
    EXPECT_EQ(hope.id, "topic-" + f.ms());
    EXPECT_TRUE(hope.isCustom);
    EXPECT_EQ(hope.passageCount, 0);
    EXPECT_EQ(hope.createdAt, f.clock.nowMs());
    EXPECT_EQ(hope.updatedAt, f.clock.nowMs());
    EXPECT_EQ(f.repository.stored.topics.last(), hope);

    f.clock.advance(std::chrono::seconds(5));
    // Only the name is given; the fields left out of the initializer stay unset, and the store
    // reads an unset field as no change.
    runTask(f.store.updateTopic(hope.id, {.name = QStringLiteral("Hope in God")}));
    const Topic renamed = *topicOf(f.data(), hope.id);
    EXPECT_EQ(renamed.name, "Hope in God");
    EXPECT_EQ(renamed.color, "#112233") << "an absent field keeps its value";
    EXPECT_EQ(renamed.updatedAt, f.clock.nowMs());

    // Assigning twice counts and saves once.
    f.repository.saves = 0;
    runTask(f.store.assignTopicToPassage("rom_5_8", hope.id));
    // The passage already holds the topic, so this call returns without raising the count, saving
    // or announcing.
    runTask(f.store.assignTopicToPassage("rom_5_8", hope.id));
    EXPECT_EQ(f.data().passageTopics.value("rom_5_8"), QStringList{hope.id});
    EXPECT_EQ(topicOf(f.data(), hope.id)->passageCount, 1);
    EXPECT_EQ(topicOf(f.data(), hope.id)->updatedAt, renamed.updatedAt);
    EXPECT_EQ(f.repository.saves, 1);

    // Removing a topic a passage does not hold still lowers its count, never below 0.
    runTask(f.store.removeTopicFromPassage("gen_1_1", "grace"));
    // The count was 1 and falls to 0 through a passage that never held the topic. The real removal
    // from John 3:16 below then finds 0 and stays there.
    EXPECT_EQ(topicOf(f.data(), "grace")->passageCount, 0);
    // Removing also leaves an empty entry for a passage that had none before, so an entry does not
    // mean that the passage has topics.
    EXPECT_TRUE(f.data().passageTopics.contains("gen_1_1"));
    EXPECT_TRUE(f.data().passageTopics.value("gen_1_1").isEmpty());
    runTask(f.store.removeTopicFromPassage("john_3_16", "grace"));
    EXPECT_EQ(topicOf(f.data(), "grace")->passageCount, 0);
    EXPECT_TRUE(f.data().passageTopics.value("john_3_16").isEmpty());

    EXPECT_EQ(before.topics.size(), 2) << "a snapshot taken earlier keeps its values";
    EXPECT_EQ(before.passageTopics.value("john_3_16"), QStringList{"grace"});
    // One signal each for adding, renaming, the first assignment and the two removals; the
    // repeated assignment gave none.
    EXPECT_EQ(f.notified, 5);
}

TEST(BibleStudyStoreMutationsTest, ADeletedTopicLeavesEveryRecordAndIsRememberedOnce)
{
    MutationFixture f(2);
    BibleStudySnapshot data;
    data.topics = {countedTopic("trinity", 2, false), countedTopic("grace", 1)};
    data.passageTopics.insert("john_3_16", {"trinity", "grace"});
    data.passageTopics.insert("matt_28_19", {"trinity"});
    data.notes = {StudySamples::note("n1", "x")};
    // The deleted topic is not the only one on this note, so the test can see that just the one id
    // is taken out.
    data.notes[0].topicIds = {"grace", "trinity"};
    data.verseNotes = {StudySamples::verseNote("v1", "y", 123)};
    data.verseNotes[0].topicIds = {"trinity"};
    f.load(data);

    runTask(f.store.deleteTopic("trinity"));
    runTask(f.store.deleteTopic("trinity"));
    const BibleStudySnapshot after = f.data();
    EXPECT_EQ(mutationIds(after.topics), QStringList{"grace"});
    // A passage whose last topic is deleted keeps its entry with an empty list, and the order of
    // the passages stays.
    EXPECT_EQ(after.passageTopics.passageIds(), (QStringList{"john_3_16", "matt_28_19"}));
    EXPECT_EQ(after.passageTopics.value("john_3_16"), QStringList{"grace"});
    EXPECT_TRUE(after.passageTopics.value("matt_28_19").isEmpty());
    EXPECT_EQ(after.notes[0].topicIds, QStringList{"grace"});
    // Taking out a topic id is not an edit of the note, so its time of change stays; the same
    // holds for the verse note.
    EXPECT_EQ(after.notes[0].updatedAt, data.notes[0].updatedAt);
    EXPECT_TRUE(after.verseNotes[0].topicIds.isEmpty());
    EXPECT_EQ(after.verseNotes[0].updatedAt, 123);
    // The second delete finds the id already remembered and does not add it again.
    EXPECT_EQ(after.deletedTopicIds, QStringList{"trinity"});
    EXPECT_EQ(f.repository.stored.deletedTopicIds, QStringList{"trinity"});
}

TEST(BibleStudyStoreMutationsTest, DeletingAStudyTakesWhatItsIdHolds)
{
    MutationFixture f(3);
    BibleStudySnapshot data;
    // The first two ids differ only in case and cover the same verse. Deleting goes by the exact
    // id, so everything attached to "John_3_16" has to survive.
    data.passages = {mutationPassage("john_3_16", "John", 3, 16), mutationPassage("John_3_16", "john", 3, 16),
        mutationPassage("rom_5_8", "Romans", 5, 8)};
    // The counts are deliberately not those of the data, to show that deleting lowers a count by
    // one instead of counting afresh.
    data.topics = {countedTopic("grace", 3), countedTopic("love", 0), countedTopic("hope", 4)};
    data.passageTopics.insert("rom_5_8", {"hope"});
    data.passageTopics.insert("john_3_16", {"grace", "love"});
    data.references = {StudySamples::reference("out", "john_3_16", "rom_5_8"), StudySamples::reference("in", "rom_5_8", "john_3_16"),
        StudySamples::reference("same-range", "John_3_16", "rom_5_8")};
    data.notes = {StudySamples::note("n1", "x", 1, "john_3_16"), StudySamples::note("n2", "y", 1, "John_3_16")};
    Markup onPassage = StudySamples::highlight("m1");
    onPassage.passageId = "john_3_16";
    data.markups = {onPassage, StudySamples::highlight("m2")};
    data.verseNotes = {StudySamples::verseNote("v1", "z")};
    data.verseNoteAppearances = {StudySamples::appearance("a1", "v1")};
    f.load(data);

    const BibleStudySnapshot before = f.data();
    runTask(f.store.deleteStudy("john_3_16"));
    const BibleStudySnapshot after = f.data();
    // Only the record with the exact id is gone, although links elsewhere treat both ids as one
    // range.
    EXPECT_EQ(mutationIds(after.passages), (QStringList{"John_3_16", "rom_5_8"}));
    // Links go when either end names the deleted id: "out" starts from it and "in" leads to it.
    // The third names only the other spelling.
    EXPECT_EQ(mutationIds(after.references), QStringList{"same-range"});
    EXPECT_EQ(mutationIds(after.notes), QStringList{"n2"});
    EXPECT_EQ(mutationIds(after.markups), QStringList{"m2"});
    EXPECT_EQ(after.passageTopics.passageIds(), QStringList{"rom_5_8"});
    // 3 becomes 2 for a topic the passage held, 0 stays 0 for the other, and 4 is untouched
    // because that topic was on another passage.
    EXPECT_EQ(topicOf(after, "grace")->passageCount, 2);
    EXPECT_EQ(topicOf(after, "love")->passageCount, 0);
    EXPECT_EQ(topicOf(after, "hope")->passageCount, 4);
    // Qt lists share their data until one is written to, so this would fail if the store had
    // rewritten the list, even with equal contents.
    EXPECT_TRUE(after.verseNotes.isSharedWith(before.verseNotes)) << "a list nothing changes stays the list it was";
    EXPECT_TRUE(after.verseNoteAppearances.isSharedWith(before.verseNoteAppearances));
    EXPECT_EQ(f.repository.saves, 1);
}

TEST(BibleStudyStoreMutationsTest, PassageNotesAreSavedAsWrittenAndVerseNotesTrimmed)
{
    MutationFixture f(4);
    // Loading an empty data set is still needed: without a load or a clear the store keeps changes
    // in memory and saves nothing.
    f.load({});

    // Blank content without a note does nothing; a title of spaces reads "Note".
    runTask(f.store.saveOrCreatePassageNote("  \n ", "john_3_16", "Title"));
    EXPECT_EQ(f.repository.saves, 0);
    runTask(f.store.saveOrCreatePassageNote("  first  ", "john_3_16", "   "));
    StudyNote note = *f.store.getNoteForPassage("john_3_16");
    EXPECT_EQ(note.id, "note-" + f.ms());
    EXPECT_EQ(note.title, "Note");
    // The content of a passage note keeps its outer blanks, while the title is trimmed, and one
    // that ends up empty becomes "Note".
    EXPECT_EQ(note.content, "  first  ");
    EXPECT_TRUE(note.topicIds.isEmpty());
    runTask(f.store.saveOrCreatePassageNote("body", "rom_5_8"));
    EXPECT_EQ(f.store.getNoteForPassage("rom_5_8")->title, "Note");
    runTask(f.store.saveOrCreatePassageNote("body", "gen_1_1", "  In the beginning "));
    EXPECT_EQ(f.store.getNoteForPassage("gen_1_1")->title, "In the beginning");

    // Saving again changes the content, keeps title and topics unless given.
    f.clock.advance(std::chrono::seconds(1));
    // An unset title means keep the old one, which is different from a title of blanks; the topics
    // are given and so replace the empty list.
    runTask(f.store.saveOrCreatePassageNote(" second ", "john_3_16", std::nullopt, QStringList{"grace"}));
    note = *f.store.getNoteForPassage("john_3_16");
    EXPECT_EQ(note.content, " second ");
    EXPECT_EQ(note.title, "Note");
    EXPECT_EQ(note.topicIds, QStringList{"grace"});
    EXPECT_EQ(note.updatedAt, f.clock.nowMs());
    EXPECT_LT(note.createdAt, note.updatedAt);
    // The second save changed the existing note; the passage did not get another one.
    EXPECT_EQ(f.store.getNotesForPassage("john_3_16").size(), 1);

    // Whitespace deletes it.
    runTask(f.store.saveOrCreatePassageNote(" \t", "john_3_16"));
    EXPECT_FALSE(f.store.getNoteForPassage("john_3_16"));

    // Verse notes: made on the verse, note and appearance minted in one millisecond.
    f.clock.advance(std::chrono::seconds(1));
    runTask(f.store.saveOrCreateVerseNote("john", 3, 16, "  loved  ", " On love "));
    ASSERT_EQ(f.data().verseNotes.size(), 1);
    const VerseNote verseNote = f.data().verseNotes[0];
    EXPECT_EQ(verseNote.id, "vnote-" + f.ms());
    EXPECT_EQ(verseNote.content, "loved");
    EXPECT_EQ(verseNote.title, "On love");
    // A new verse note has no time of change until it is edited, unlike a topic, which gets one
    // when it is made.
    EXPECT_EQ(verseNote.updatedAt, std::nullopt);
    EXPECT_EQ(f.data().verseNoteAppearances,
        (QList<VerseNoteAppearance>{
            VerseNoteAppearance{"vapp-" + f.ms() + "-2", verseNote.id, {VerseRef{"john", 3, 16}}, f.clock.nowMs()}}));

    // A verse that shows a note of several verses updates that note.
    const QString wide = runTask(f.store.addVerseNoteWithAppearance("wide", "t", {VerseRef{"john", 3, 17}, VerseRef{"john", 3, 18}}));
    f.clock.advance(std::chrono::seconds(1));
    // Verse 18 is only the second verse of the appearance. The note is found through any verse it
    // shows on, so no new note is made.
    runTask(f.store.saveOrCreateVerseNote("john", 3, 18, " wider ", "t2 "));
    const VerseNote updated = *f.store.getVerseNoteById(wide);
    EXPECT_EQ(updated.content, "wider");
    EXPECT_EQ(updated.title, "t2");
    EXPECT_EQ(updated.updatedAt, f.clock.nowMs());
    EXPECT_EQ(f.data().verseNotes.size(), 2);

    // Blank content removes the note and where it shows; links naming it stay.
    ReferenceLink link = StudySamples::reference("r1");
    link.fromVerseNoteId = wide;
    BibleStudySnapshot withLink = f.data();
    withLink.references = {link};
    // The store is loaded again to bring the link in, which also sets the save count to 0 for the
    // check at the end.
    f.load(withLink);
    // Deleting through verse 17 removes the note as a whole, so it disappears from verse 18 too.
    runTask(f.store.saveOrCreateVerseNote("john", 3, 17, "  ", ""));
    EXPECT_FALSE(f.store.getVerseNoteById(wide));
    EXPECT_TRUE(f.store.getAllAppearancesForNote(wide).isEmpty());
    EXPECT_EQ(f.data().references, QList<ReferenceLink>{link});
    runTask(f.store.saveOrCreateVerseNote("john", 3, 17, "  ", ""));
    EXPECT_EQ(f.repository.saves, 1) << "blank content on a verse without a note does nothing";
}

TEST(BibleStudyStoreMutationsTest, LinksJoinTwoRangesOnce)
{
    MutationFixture f(5);
    BibleStudySnapshot data;
    // "by-id" covers the same verse as the first passage, with the book written in another way, so
    // a link through it must count as one of that range.
    data.passages = {mutationPassage("john_3_16", "John", 3, 16), mutationPassage("by-id", "john", 3, 16),
        mutationPassage("rom_5_8", "Romans", 5, 8), mutationPassage("gen_1_1", "Genesis", 1, 1)};
    data.references = {StudySamples::reference("old", "rom_5_8", "john_3_16")};
    f.load(data);

    struct Refused
    {
        const char *why;
        QString from;
        QString to;
    };
    // With the one link from Romans to John stored, each pair is refused by range: the first two
    // would link a range to itself, the last two repeat the stored link in reverse.
    const QList<Refused> refused = {{"itself", "john_3_16", "john_3_16"}, {"another id of the range", "john_3_16", "by-id"},
        {"linked the other way", "john_3_16", "rom_5_8"}, {"linked through another id", "by-id", "rom_5_8"}};
    for (const Refused &r : refused) {
        // The type asked for differs from the stored link's, which makes no difference: two ranges
        // have one link, whatever its type.
        EXPECT_FALSE(runTask(f.store.addReference(r.from, r.to, ReferenceType::contrast))) << r.why;
    }
    EXPECT_EQ(f.repository.saves, 0);
    EXPECT_EQ(f.notified, 0);
    EXPECT_EQ(f.data().references.size(), 1);

    EXPECT_TRUE(runTask(f.store.addReference("gen_1_1", "by-id", ReferenceType::typology, QStringLiteral("light"))));
    const ReferenceLink added = f.data().references.last();
    EXPECT_EQ(added.id, "ref-" + f.ms());
    EXPECT_EQ(added.type, ReferenceType::typology);
    EXPECT_EQ(added.note, QStringLiteral("light"));
    EXPECT_EQ(added.createdAt, f.clock.nowMs());
    // This is the link just added, turned round and named by the other id of John 3:16, so it is
    // refused.
    EXPECT_FALSE(runTask(f.store.addReference("john_3_16", "gen_1_1", ReferenceType::parallel)));

    runTask(f.store.updateReference(added.id, std::nullopt, QStringLiteral("  light shines ")));
    EXPECT_EQ(f.data().references.last().note, QStringLiteral("light shines"));
    EXPECT_EQ(f.data().references.last().type, ReferenceType::typology);
    // A note that is blank after trimming removes the stored note, while an unset value, as for
    // the type above, leaves the field alone.
    runTask(f.store.updateReference(added.id, ReferenceType::echo, QStringLiteral("   ")));
    EXPECT_EQ(f.data().references.last().note, std::nullopt);
    EXPECT_EQ(f.data().references.last().type, ReferenceType::echo);
    runTask(f.store.removeReference("old"));
    EXPECT_EQ(mutationIds(f.data().references), QStringList{added.id});
    // One added link, two updates and one removal make four saves; the refused calls add nothing.
    EXPECT_EQ(f.repository.saves, 4);
}

TEST(BibleStudyStoreMutationsTest, MarksRestoredWhilePresentChangeNothing)
{
    MutationFixture f(6);
    BibleStudySnapshot data;
    data.markups = {StudySamples::highlight("m1")};
    f.load(data);
    // The mark has the same id but another color. The one present is kept as it is, so restoring
    // cannot overwrite a newer state.
    runTask(f.store.restoreMarkup(StudySamples::highlight("m1", "#000000")));
    EXPECT_EQ(f.repository.saves, 0);
    EXPECT_EQ(f.notified, 0);
    EXPECT_EQ(f.data().markups, data.markups);
    // A change by an id no mark has still saves the data set.
    runTask(f.store.updateMarkup("nobody", StudySamples::highlight("nobody")));
    runTask(f.store.removeMarkup("nobody"));
    EXPECT_EQ(f.data().markups, data.markups);
    EXPECT_EQ(f.repository.saves, 2);
}

TEST(BibleStudyStoreMutationsTest, AFailedSaveKeepsTheChangeInMemoryOnly)
{
    MutationFixture f(7);
    f.load({});
    // Lines logged by the load are dropped, so that the pushes counted below belong to the changes
    // made here.
    f.log.clear();
    f.repository.failSaves = true;
    EXPECT_THROW(runTask(f.store.addTopic("Hope", "#112233")), StateError);
    EXPECT_THROW(runTask(f.store.saveOrCreateVerseNote("john", 3, 16, "loved", "")), StateError);
    // The change is made in memory before the save and is not rolled back when the save throws, so
    // a caller that catches the error still sees the topic.
    EXPECT_EQ(f.data().topics.size(), 1);
    EXPECT_EQ(f.data().verseNotes.size(), 1);
    // Announcing and pushing come after a successful save, so a failed one leaves listeners and
    // the sync service untouched.
    EXPECT_EQ(f.notified, 0);
    EXPECT_EQ(f.pushes(), 0);
    EXPECT_TRUE(f.repository.stored.topics.isEmpty());

    f.repository.failSaves = false;
    runTask(f.store.addTopic("Grace", "#445566"));
    EXPECT_EQ(f.pushes(), 1);
    EXPECT_EQ(f.repository.stored.topics.size(), 2) << "the next save holds the earlier change too";
}

TEST(BibleStudyStoreMutationsTest, OverlappingChangesSeeEachOtherInCallOrder)
{
    MutationFixture f(8);
    f.load({});
    Promise<void> released;
    // Saves wait for this promise, which holds both changes open at the same time until the test
    // releases them.
    f.repository.gate = released.future();
    const SharedFuture<Topic> adding = TestSupport::start(f.store.addTopic("Hope", "#112233"));
    // Adding has already changed memory by the time it is held up at the save, so the topic can be
    // read although its task has not ended.
    const Topic hope = f.data().topics.first();
    const SharedFuture<void> assigning = TestSupport::start(f.store.assignTopicToPassage("john_3_16", hope.id));
    EXPECT_EQ(topicOf(f.data(), hope.id)->passageCount, 1) << "memory holds both before either save ends";
    EXPECT_EQ(f.notified, 0);
    released.setValue();
    ASSERT_TRUE(TestSupport::waitUntilReady(assigning, std::chrono::seconds(5)));
    ASSERT_TRUE(adding.isReady());
    ASSERT_EQ(f.repository.saved.size(), 2);
    // The data is captured when each change is made. Had the first save read the store only after
    // the release, it would show a count of 1 here.
    EXPECT_EQ(f.repository.saved[0].topics.first().passageCount, 0) << "each save holds the data of its own change";
    EXPECT_EQ(f.repository.saved[1].topics.first().passageCount, 1);
    EXPECT_EQ(f.notified, 2);
}

TEST(BibleStudyStoreMutationsTest, AStudyPackFillsAnEmptyLibraryOnce)
{
    MutationFixture f(9);
    BibleStudySnapshot data;
    // The pack puts grace on two passages, love on one and hope on none. So the counts of grace
    // and hope are wrong after seeding and that of love is already right.
    data.topics = {countedTopic("grace", 0), countedTopic("hope", 3), countedTopic("love", 1)};
    // A verse note does not make the library count as begun, so the pack is still accepted and the
    // note stays.
    data.verseNotes = {StudySamples::verseNote("v1", "kept")};
    f.load(data);

    StudyPack pack;
    pack.passages = {StudySamples::passage("john_3_16"), StudySamples::passage("rom_5_8")};
    pack.references = {StudySamples::reference("pack-r1"), StudySamples::reference("pack-r2", "rom_5_8", "john_3_16")};
    pack.notes = {StudySamples::note("pack-n1", "a"), StudySamples::note("pack-n2", "b"), StudySamples::note("pack-n3", "c")};
    pack.markups = {StudySamples::highlight("pack-m1")};
    pack.passageTopics.insert("john_3_16", {"grace", "love"});
    pack.passageTopics.insert("rom_5_8", {"grace"});

    // A later instant than the load, so topics whose count was corrected can be told apart by
    // their time of change.
    f.clock.advance(std::chrono::seconds(1));
    const qint64 n = f.clock.nowMs();
    runTask(f.store.seedStudyPack(pack));
    const BibleStudySnapshot after = f.data();
    // The new ids run on across the kinds from the current millisecond: two links take n and n+1,
    // three notes n+2 to n+4, and the mark n+5.
    const auto id = [n](const char *prefix, int k) { return QString::fromLatin1(prefix) + QString::number(n + k); };
    EXPECT_EQ(mutationIds(after.references), (QStringList{id("ref-", 0), id("ref-", 1)}));
    EXPECT_EQ(mutationIds(after.notes), (QStringList{id("note-", 2), id("note-", 3), id("note-", 4)}));
    EXPECT_EQ(mutationIds(after.markups), QStringList{id("markup-", 5)});
    // Passages keep their ids, because the links, notes and topic assignments of the pack refer to
    // them.
    EXPECT_EQ(after.passages, pack.passages);
    EXPECT_EQ(after.references[1].fromPassageId, "rom_5_8") << "only the ids change";
    EXPECT_EQ(after.notes[0].content, "a");
    EXPECT_EQ(after.passageTopics, pack.passageTopics);
    EXPECT_EQ(topicOf(after, "grace")->passageCount, 2);
    EXPECT_EQ(topicOf(after, "grace")->updatedAt, n);
    // A count is set from the assignments now present, so a topic that no passage holds drops from
    // 3 to 0.
    EXPECT_EQ(topicOf(after, "hope")->passageCount, 0);
    EXPECT_EQ(topicOf(after, "love")->passageCount, 1);
    EXPECT_EQ(topicOf(after, "love")->updatedAt, data.topics[2].updatedAt) << "a count that is right stays untouched";
    EXPECT_EQ(after.verseNotes, data.verseNotes);
    // The whole pack goes in with one save, so the repository is never given a half-filled
    // library.
    EXPECT_EQ(f.repository.saves, 1);

    // A library already begun, or an empty pack, is left as it is.
    runTask(f.store.seedStudyPack(pack));
    EXPECT_EQ(f.repository.saves, 1);
    BibleStudySnapshot oneMark;
    // A single mark is enough for the library to count as begun, even with no passages or notes.
    oneMark.markups = {StudySamples::highlight("m1")};
    f.load(oneMark);
    runTask(f.store.seedStudyPack(pack));
    f.load({});
    runTask(f.store.seedStudyPack(StudyPack()));
    EXPECT_EQ(f.repository.saves, 0);
    EXPECT_EQ(f.notified, 0);
}
