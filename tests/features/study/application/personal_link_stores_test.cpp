// The user's hymn links, letter links and letter topic tags: ranges and overlaps, the
// stored list (what loads, what is kept aside), the ids, the change of user, and the row
// sync of the two link stores against the test's emulator.

#include "features/study/application/personal_hymn_refs_store.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_letter_topics_store.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "services/preferences/preference_store.h"
#include "services/sync/user_row_sync.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The keys in use while no user is signed in, when the namespace is user_1. A signed-in id takes
// that place, as in user_42 further down.
const QString kLinkHymnKey = QStringLiteral("personal_hymn_refs_v1_user_1");
const QString kLinkLetterKey = QStringLiteral("personal_letter_refs_v1_user_1");
const QString kLinkTopicKey = QStringLiteral("personal_letter_topics_v1_user_1");

// Fixture for the stores without a server. The user session is shared by the whole process, so it
// is reset before and after each test; a user left signed in would change the keys the next test
// reads.
class PersonalLinkStoresTest : public ::testing::Test
{
protected:
    PersonalLinkStoresTest() { UserSession::setFromSupabaseUserId(std::nullopt); }
    ~PersonalLinkStoresTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Stores built from this share one preference store and one clock, so a second store in a test
    // reads what the first one wrote, as after a restart.
    PersonalRecordsStoreDeps deps() { return PersonalRecordsStoreDeps{&prefs, &clock}; }

    RecordingPreferenceStore prefs;
    FakeClock clock;
    LogCapture log;
};

} // namespace

TEST_F(PersonalLinkStoresTest, AHymnLinkOverlappingOneOfTheSameHymnAndBookIsRefused)
{
    PersonalHymnRefsStore store(deps());
    runTask(store.initialize());
    const auto first = runTask(store.add(QStringLiteral("john"), 3, 10, 3, 16, QStringLiteral("amazing-grace")));
    ASSERT_TRUE(first);
    // Taken before the refused links, so that the checks below show both the stored text and the
    // number of writes unchanged.
    const std::optional<QString> stored = prefs.getString(kLinkHymnKey);
    const int writes = int(prefs.writes.size());

    // Touching at 3:16 overlaps; so does a range holding the whole stored one.
    EXPECT_FALSE(runTask(store.add(QStringLiteral("john"), 3, 16, 4, 2, QStringLiteral("amazing-grace"))));
    EXPECT_FALSE(runTask(store.add(QStringLiteral("john"), 2, 1, 5, 1, QStringLiteral("amazing-grace"))));
    EXPECT_EQ(store.refs().size(), 1);
    EXPECT_EQ(prefs.getString(kLinkHymnKey), stored);
    EXPECT_EQ(prefs.writes.size(), writes);

    // Another hymn, another book or a range after the stored one is a new link.
    EXPECT_TRUE(runTask(store.add(QStringLiteral("john"), 3, 16, 4, 2, QStringLiteral("be-thou-my-vision"))));
    EXPECT_TRUE(runTask(store.add(QStringLiteral("1-john"), 3, 16, 3, 16, QStringLiteral("amazing-grace"))));
    // The stored range ends at 3:16 and includes it, so 3:17 is the first verse that no longer
    // overlaps.
    EXPECT_TRUE(runTask(store.add(QStringLiteral("john"), 3, 17, 3, 17, QStringLiteral("amazing-grace"))));
    ASSERT_EQ(store.refs().size(), 4);
    // Four links are held by now, but only the first has this hymn, this book and a range around
    // 3:12.
    EXPECT_EQ(store.findOverlappingRef(QStringLiteral("john"), {3, 12, 3, 12}, QStringLiteral("amazing-grace"))->id, first->id);

    // Appended in order, and what is stored loads back the same.
    PersonalHymnRefsStore again(deps());
    runTask(again.initialize());
    EXPECT_EQ(again.refs(), store.refs());
    // Fixes the stored form of the first link: the id is the prefix and the clock's microseconds
    // in base 36, and the creation time is local, with milliseconds and no zone. Lists already on
    // devices are read by this form, so a changed field name would lose them.
    EXPECT_EQ(Json::parse(prefs.getString(kLinkHymnKey)->toStdString())[0],
        Json::parse(R"({"id":"phr_)" + QString::number(clock.nowUs(), 36).toStdString()
            + R"(","hymnId":"amazing-grace","bookId":"john","chapterStart":3,"verseStart":10,"chapterEnd":3,"verseEnd":16,"createdAt":")"
            + clock.now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString() + R"("})"));
}

TEST_F(PersonalLinkStoresTest, ALinkCoversTheVersesOfItsRangeInItsBookOnly)
{
    PersonalHymnRefsStore hymns(deps());
    PersonalLetterRefsStore letters(deps());
    runTask(hymns.initialize());
    runTask(letters.initialize());
    // Both stores get the same range across a chapter end, 3:16 to 4:2, so one table of cases can
    // check them together.
    ASSERT_TRUE(runTask(hymns.add(QStringLiteral("john"), 3, 16, 4, 2, QStringLiteral("h1"))));
    ASSERT_TRUE(runTask(letters.add(QStringLiteral("john"), 3, 16, 4, 2, QStringLiteral("l1"))));

    struct Case
    {
        const char *book;
        int chapter;
        int verse;
        bool covered;
    };
    // The chapter is compared before the verse. 3:30 is covered although 30 is past the last verse
    // 2, and 4:1 although 1 is before the first verse 16; 2:20 is not, although 20 is past 16.
    const Case cases[] = {
        {"john", 3, 15, false},
        {"john", 3, 16, true},
        {"john", 3, 30, true},
        {"john", 4, 1, true},
        {"john", 4, 2, true},
        {"john", 4, 3, false},
        {"john", 2, 20, false},
        {"John", 3, 16, false}, // the book id is compared exactly
    };
    for (const Case &c : cases) {
        EXPECT_EQ(hymns.forVerse(QString::fromUtf8(c.book), c.chapter, c.verse).size(), c.covered ? 1 : 0) << c.book << c.chapter << ":" << c.verse;
        EXPECT_EQ(letters.forVerse(QString::fromUtf8(c.book), c.chapter, c.verse).size(), c.covered ? 1 : 0) << c.book << c.chapter << ":" << c.verse;
    }
}

TEST_F(PersonalLinkStoresTest, LetterLinksDifferBySectionAndAreRemovedById)
{
    PersonalLetterRefsStore store(deps());
    runTask(store.initialize());
    const auto whole = runTask(store.add(QStringLiteral("rom"), 8, 28, 8, 30, QStringLiteral("l1")));
    // The same verses of the same letter are accepted a second time because this link names a
    // section: overlap is checked only between links with the same section, where having none
    // counts as a value of its own.
    const auto section =
        runTask(store.add(QStringLiteral("rom"), 8, 28, 8, 30, QStringLiteral("l1"), QStringLiteral("s2"), QStringLiteral("Part II")));
    ASSERT_TRUE(whole);
    ASSERT_TRUE(section);
    EXPECT_NE(whole->id, section->id);
    // Verse 8:30 is the last one of the whole-letter link, so this range touches it and is
    // refused.
    EXPECT_FALSE(runTask(store.add(QStringLiteral("rom"), 8, 30, 9, 1, QStringLiteral("l1"))));
    // Lies inside the link of section s2. Without comparing within a section this would pass as a
    // new link.
    EXPECT_FALSE(runTask(store.add(QStringLiteral("rom"), 8, 29, 8, 29, QStringLiteral("l1"), QStringLiteral("s2"))));
    ASSERT_TRUE(runTask(store.add(QStringLiteral("gal"), 2, 20, 2, 20, QStringLiteral("l2"))));
    // The links of a letter come in the order they were added, with and without a section; the
    // link of l2 is left out.
    EXPECT_EQ(store.forLetter(QStringLiteral("l1")), (QList<PersonalLetterRef>{*whole, *section}));
    EXPECT_EQ(*section->sectionLabel, QStringLiteral("Part II"));

    // An unknown id neither writes nor notifies.
    QSignalSpy changes(&store, &PersonalRecordsStore::changed);
    const int writes = int(prefs.writes.size());
    runTask(store.remove(QStringLiteral("plr_unknown")));
    EXPECT_EQ(prefs.writes.size(), writes);
    EXPECT_EQ(changes.size(), 0);

    runTask(store.remove(whole->id));
    EXPECT_EQ(changes.size(), 1);
    // Removal goes by id, so the section's link stays although it covers the same verses.
    EXPECT_EQ(store.forLetter(QStringLiteral("l1")), QList<PersonalLetterRef>{*section});
    PersonalLetterRefsStore again(deps());
    runTask(again.initialize());
    EXPECT_EQ(again.refs(), store.refs());
}

TEST_F(PersonalLinkStoresTest, IdsAreTheMicrosecondsInBase36AndNeverRepeat)
{
    PersonalHymnRefsStore store(deps());
    runTask(store.initialize());
    // Two links in the same millisecond of the clock.
    const auto a = runTask(store.add(QStringLiteral("ps"), 23, 1, 23, 1, QStringLiteral("h1")));
    const auto b = runTask(store.add(QStringLiteral("ps"), 23, 1, 23, 1, QStringLiteral("h2")));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->id.startsWith(QStringLiteral("phr_")));
    bool ok = false;
    // The first four characters are the prefix "phr_"; the rest must read as one base 36 number.
    const qint64 first = a->id.mid(4).toLongLong(&ok, 36);
    ASSERT_TRUE(ok);
    // At least the clock's reading and not equal to it, because an id may run ahead of the clock
    // to stay unique.
    EXPECT_GE(first, clock.nowUs());
    // Reading base 36 accepts capitals too, so the lower case of the id needs a check of its own.
    EXPECT_EQ(a->id.mid(4), a->id.mid(4).toLower());
    // The clock has not moved between the two links, so the second id is the first plus one. Two
    // equal ids would make removal by id ambiguous.
    EXPECT_EQ(b->id.mid(4).toLongLong(nullptr, 36), first + 1);
    // Only the id is moved forward; the creation time stays the clock's own.
    EXPECT_EQ(a->createdAt, clock.now());
}

// A value that does not decode loads as none, except the whole records before the point
// where a list was cut short; it is kept aside before the first write, and a later damage
// is kept beside it.
TEST_F(PersonalLinkStoresTest, AStoredValueThatDoesNotDecodeIsKeptAsideWithEachLaterDamage)
{
    const QString link = QStringLiteral(
        R"({"id":"r1","letterId":"l1","bookId":"rom","chapterStart":8,"verseStart":28,"chapterEnd":8,"verseEnd":30,"createdAt":"2026-03-04T05:06:07.890"})");
    // One stored text, the number of links it loads and whether its text must be copied aside.
    struct Case
    {
        QString stored;
        int loaded;
        bool keptAside;
    };
    const Case cases[] = {
        {QStringLiteral("{}"), 0, true},
        {QStringLiteral("[") + link, 1, true}, // cut short after a whole record
        {QStringLiteral("[") + link + QStringLiteral(R"(,{"id":"r2"}])"), 0, true}, // one record fails: none load
        {QStringLiteral("[") + link + QStringLiteral(R"(,3,"x",null])"), 1, false}, // elements that are no objects are skipped
        {QString(), 0, false},
    };
    for (const Case &c : cases) {
        // Each case starts without the copies of the one before; otherwise a copy left under the
        // first damage key would push this case's copy to a later number.
        prefs.clear();
        prefs.setString(kLinkLetterKey, c.stored);
        PersonalLetterRefsStore store(deps());
        runTask(store.initialize());
        // A store counts as loaded even after a damaged value, so the user can go on adding links.
        EXPECT_TRUE(store.isLoaded());
        EXPECT_EQ(store.refs().size(), c.loaded) << c.stored.toStdString();
        // The copy must equal the stored text character for character. Where nothing was damaged
        // the key must not exist at all.
        EXPECT_EQ(prefs.getString(kLinkLetterKey + QStringLiteral("_damaged_v1")), c.keptAside ? std::optional(c.stored) : std::nullopt)
            << c.stored.toStdString();
        if (c.keptAside) {
            // The first write replaces the value; the copy aside stays as it was, and the
            // next damage has a copy of its own.
            ASSERT_TRUE(runTask(store.add(QStringLiteral("rom"), 1, 1, 1, 1, QStringLiteral("l9"))));
            // The add has just left a valid list under the key, so this is a second, different
            // damage, and the reload has to find a free number for its copy.
            prefs.setString(kLinkLetterKey, QStringLiteral("{\"again\":1}"));
            runTask(store.reload());
            EXPECT_EQ(prefs.getString(kLinkLetterKey + QStringLiteral("_damaged_v1")), c.stored);
            EXPECT_EQ(prefs.getString(kLinkLetterKey + QStringLiteral("_damaged_v2")), QStringLiteral("{\"again\":1}"));
        }
    }
}

TEST_F(PersonalLinkStoresTest, TopicTagsAreKeptOnceAndFollowTheUser)
{
    PersonalLetterTopicsStore store(deps());
    runTask(store.initialize());
    runTask(store.add(QStringLiteral("l1"), QStringLiteral("s1"), QStringLiteral("Part I"), QStringLiteral("grace")));
    runTask(store.add(QStringLiteral("l1"), QStringLiteral("s1"), std::nullopt, QStringLiteral("faith")));
    // Counted after the two tags that do write, so the repeated tag and the removal in a section
    // without tags can be shown to write nothing.
    const int writes = int(prefs.writes.size());
    runTask(store.add(QStringLiteral("l1"), QStringLiteral("s1"), QStringLiteral("Part I"), QStringLiteral("grace")));
    runTask(store.remove(QStringLiteral("l1"), QStringLiteral("s2"), QStringLiteral("grace")));
    EXPECT_EQ(prefs.writes.size(), writes);
    // An anchor is a letter and a section together. Its topics come in the order they were added,
    // and the label given with a tag plays no part in the lookup.
    EXPECT_EQ(store.topicIdsForAnchor(QStringLiteral("l1"), QStringLiteral("s1")), (QStringList{"grace", "faith"}));
    EXPECT_TRUE(store.has(QStringLiteral("l1"), QStringLiteral("s1"), QStringLiteral("faith")));
    EXPECT_FALSE(store.has(QStringLiteral("l1"), QStringLiteral("s2"), QStringLiteral("faith")));
    EXPECT_TRUE(store.topics().first().id.startsWith(QStringLiteral("plt_")));

    // Another user signs in: nothing of the first user's shows, and a tag goes under the
    // new user's key alone.
    UserSession::setFromSupabaseUserId(QStringLiteral("42"));
    // The store is not loaded again after the switch, so the reads themselves must notice that the
    // user is another one.
    EXPECT_TRUE(store.topicIdsForAnchor(QStringLiteral("l1"), QStringLiteral("s1")).isEmpty());
    EXPECT_FALSE(store.has(QStringLiteral("l1"), QStringLiteral("s1"), QStringLiteral("grace")));
    // Read before the new user's tag is added, to show that the add leaves the first user's value
    // untouched.
    const std::optional<QString> firstUsers = prefs.getString(kLinkTopicKey);
    runTask(store.add(QStringLiteral("l1"), QStringLiteral("s1"), std::nullopt, QStringLiteral("hope")));
    EXPECT_EQ(store.topicIdsForAnchor(QStringLiteral("l1"), QStringLiteral("s1")), QStringList{"hope"});
    EXPECT_EQ(prefs.getString(kLinkTopicKey), firstUsers);
    // A size of one proves that the first user's tags were not carried over into the new user's
    // list.
    EXPECT_EQ(Json::parse(prefs.getString(QStringLiteral("personal_letter_topics_v1_user_42"))->toStdString()).size(), 1);

    UserSession::setFromSupabaseUserId(std::nullopt);
    // Back with the first user, loading again brings both tags from the first key, so nothing was
    // lost by the switch.
    runTask(store.initialize());
    EXPECT_EQ(store.topicIdsForAnchor(QStringLiteral("l1"), QStringLiteral("s1")), (QStringList{"grace", "faith"}));
    runTask(store.remove(QStringLiteral("l1"), QStringLiteral("s1"), QStringLiteral("grace")));
    EXPECT_EQ(store.topicIdsForAnchor(QStringLiteral("l1"), QStringLiteral("s1")), QStringList{"faith"});
}

namespace {

// Fixture for the stores with their row sync, signed in against the emulator. Uploads and pulls
// run on after the call that started them, so the tests wait for a row or a log line before they
// check.
class PersonalLinkSyncTest : public BackendTest
{
protected:
    void SetUp() override
    {
        // The refresh registry is static and outlives a test. It is emptied before and after, so
        // that a store of one test is not refreshed during another.
        UserRowSyncRefresh::clearForTesting();
        signInAsServiceClient();
    }
    void TearDown() override { UserRowSyncRefresh::clearForTesting(); }

    // Counts the finished pulls of one collection by their log lines; a changed wording of that
    // line would let every load time out.
    int pulls(const QString &collection) const
    {
        return int(log.linesStartingWith(QStringLiteral("[RowSync:") + collection + QStringLiteral("] pull OK")).size());
    }
    // Loads (or reloads) the store and waits for the pull that starts.
    template<typename Store>
    void load(Store &store, bool again = false)
    {
        // Counted before the load starts: on a reload the earlier pulls are already in the log,
        // and only one more line shows that this pull has finished.
        const int before = pulls(Store::kCollection);
        runTask(again ? store.reload() : store.initialize());
        ASSERT_TRUE(waitFor([&] { return pulls(Store::kCollection) > before; }));
    }
    // Gives null JSON when there is no such row, which the tests use as the condition to wait on.
    // It looks at collection and id, not at the user.
    Json row(const QString &collection, const QString &id) const
    {
        for (const Json &value : emulator.rows(UserRowSync::kTable)) {
            if (value["collection"] == ss(collection) && value["id"] == ss(id)) {
                return value;
            }
        }
        return nullptr;
    }
    // A server row for a link to Romans 5:1-5. Without deletedAt it is a live row, with a time it
    // is a tombstone that still carries its data.
    Json remoteLink(const QString &id, const QString &letterId, const char *deletedAt = nullptr) const
    {
        return Json{{"user_id", ss(userId)}, {"collection", "personal_letter_refs"}, {"id", ss(id)},
            {"data",
                {{"id", ss(id)}, {"letterId", ss(letterId)}, {"bookId", "rom"}, {"chapterStart", 5}, {"verseStart", 1}, {"chapterEnd", 5},
                    {"verseEnd", 5}, {"createdAt", "2026-01-01T09:00:00.000"}}},
            {"updated_at", "2026-01-01T09:00:00Z"}, {"deleted_at", deletedAt ? Json(deletedAt) : Json(nullptr)}};
    }

    MemoryPreferenceStore prefs;
    LogCapture log;
};

} // namespace

TEST_F(PersonalLinkSyncTest, ALinkFollowsTheUserAndATombstoneRemovesIt)
{
    PersonalLetterRefsStore a(PersonalRecordsStoreDeps{&prefs, &clock});
    load(a);
    // Loading has registered the store by its collection name for the shared refresh.
    EXPECT_THAT(UserRowSyncRefresh::namesForTesting(), testing::Contains(QStringLiteral("personal_letter_refs")));
    const auto link = runTask(a.add(QStringLiteral("rom"), 8, 28, 8, 30, QStringLiteral("l1"), QStringLiteral("s1")));
    ASSERT_TRUE(link);
    // The add returns once the link is held locally; the upload follows by itself, so the row has
    // to be waited for.
    ASSERT_TRUE(waitFor([&] { return !row(PersonalLetterRefsStore::kCollection, link->id).is_null(); }));
    EXPECT_EQ(row(PersonalLetterRefsStore::kCollection, link->id)["data"], link->toJson());

    // A second device receives it, a row that does not decode is skipped; then the first
    // device removes it and the second loses it at its next pull.
    MemoryPreferenceStore otherPrefs;
    // The data of this row has an id and nothing else. It must not stop the good row of the same
    // pull from arriving.
    emulator.seed(UserRowSync::kTable, Json{{"user_id", ss(userId)}, {"collection", "personal_letter_refs"}, {"id", "plr_bad"},
                                           {"data", {{"id", "plr_bad"}}}, {"updated_at", "2026-01-01T09:00:00Z"}, {"deleted_at", nullptr}});
    PersonalLetterRefsStore b(PersonalRecordsStoreDeps{&otherPrefs, &clock});
    load(b);
    ASSERT_EQ(b.refs(), QList<PersonalLetterRef>{*link});
    // What a pull brings is also written to the second device's preferences, not only held in
    // memory.
    EXPECT_TRUE(otherPrefs.getString(QStringLiteral("personal_letter_refs_v1_") + UserSession::currentNamespace())->contains(link->id));

    runTask(a.remove(link->id));
    // A removal keeps the row and sets its deletion time. Other devices learn of the removal from
    // that mark; a row simply gone would look like a link not yet uploaded.
    ASSERT_TRUE(waitFor([&] { return !row(PersonalLetterRefsStore::kCollection, link->id)["deleted_at"].is_null(); }));
    runTask(b.syncFromRemote());
    EXPECT_TRUE(b.refs().isEmpty());
    // The emptied list is stored as an empty array, so the removed link does not come back at the
    // next start.
    EXPECT_EQ(otherPrefs.getString(QStringLiteral("personal_letter_refs_v1_") + UserSession::currentNamespace()), QStringLiteral("[]"));
}

TEST_F(PersonalLinkSyncTest, ALinkWhoseUploadFailedIsPushedByTheNextPull)
{
    PersonalHymnRefsStore store(PersonalRecordsStoreDeps{&prefs, &clock});
    load(store);
    // Set after the load and for one request only, so it meets the upload of the link and lets the
    // later push through.
    emulator.injectFault(Json::parse(
        R"({"match":{"method":"POST","path_re":"user_synced_rows"},"times":1,"action":{"type":"status","status":500,"body":{"message":"boom"}}})"));
    const auto link = runTask(store.add(QStringLiteral("ps"), 23, 1, 23, 6, QStringLiteral("h1")));
    ASSERT_TRUE(link);
    // Waits for the failure itself: before it, a missing row could just mean that the upload is
    // still on its way.
    ASSERT_TRUE(waitFor([&] { return log.contains(QStringLiteral("[RowSync:personal_hymn_refs] upsert(") + link->id + QStringLiteral(") failed: ")); }));
    EXPECT_TRUE(row(PersonalHymnRefsStore::kCollection, link->id).is_null());
    EXPECT_EQ(store.refs(), QList<PersonalHymnRef>{*link});

    // The pull compares both sides and finds a local link without a row, which it then uploads.
    runTask(store.syncFromRemote());
    ASSERT_TRUE(waitFor([&] { return !row(PersonalHymnRefsStore::kCollection, link->id).is_null(); }));
    EXPECT_EQ(row(PersonalHymnRefsStore::kCollection, link->id)["data"], link->toJson());
}

TEST_F(PersonalLinkSyncTest, AfterAUserSwitchOnlyTheNewUsersLinksAreHeldAndPushed)
{
    PersonalLetterRefsStore store(PersonalRecordsStoreDeps{&prefs, &clock});
    load(store);
    const auto mine = runTask(store.add(QStringLiteral("rom"), 8, 28, 8, 30, QStringLiteral("l1")));
    ASSERT_TRUE(mine);
    // The first user's upload is finished before the switch, so a request seen later cannot be a
    // late one of this add.
    ASSERT_TRUE(waitFor([&] { return !row(PersonalLetterRefsStore::kCollection, mine->id).is_null(); }));
    const QString firstKey = store.storedKey();

    // Another user signs in on this device, with one link on the server and none here.
    std::unique_ptr<SupabaseClient> other = makeClient(secrets);
    const QString otherId = signIn(*other, QStringLiteral("second@example.com"));
    // Both the client and the session change: the client decides as whom requests are made, the
    // session under which key the list is stored.
    SupabaseService::instance().setClientForTesting(other.get());
    UserSession::setFromSupabaseUserId(otherId);
    Json theirs = remoteLink(QStringLiteral("plr_theirs"), QStringLiteral("l7"));
    // The helper fills in the first user's id, so the owner is replaced before the row is seeded.
    theirs["user_id"] = ss(otherId);
    emulator.seed(UserRowSync::kTable, theirs);
    // Drops the requests of the first user's upload and of the sign-in, leaving only those of the
    // load below.
    emulator.clearRequestLog();

    load(store, true);
    ASSERT_EQ(store.refs().size(), 1);
    EXPECT_EQ(store.refs().first().id, QStringLiteral("plr_theirs"));
    EXPECT_NE(store.storedKey(), firstKey);
    // The first user's list stays on the device under its own key, ready for the next sign-in.
    EXPECT_TRUE(prefs.getString(firstKey)->contains(mine->id));
    // A wrong upload would come after the pull and cannot be waited for, so it gets 50 ms to show
    // itself.
    TestSupport::pumpEventsFor(50ms);
    for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("POST"))) {
        EXPECT_FALSE(request.body.contains(mine->id.toUtf8())) << request.body.toStdString();
    }
    for (const Json &value : emulator.rows(UserRowSync::kTable)) {
        EXPECT_FALSE(value["user_id"] == ss(otherId) && value["id"] == ss(mine->id));
    }
    // The other client is destroyed when this test ends, so the service must point to the
    // fixture's client again before that.
    SupabaseService::instance().setClientForTesting(client.get());
}

TEST_F(PersonalLinkSyncTest, APullOfTombstonesAndNewLinksMergesInOrder)
{
    // Written before the store exists, so its first load starts with plr_a and plr_b. The text is
    // taken from the rows' data, which has the same form as a stored link.
    prefs.setString(QStringLiteral("personal_letter_refs_v1_") + UserSession::currentNamespace(),
        QStringLiteral("[") + toJsonString(remoteLink(QStringLiteral("plr_a"), QStringLiteral("l1"))["data"]) + QStringLiteral(",")
            + toJsonString(remoteLink(QStringLiteral("plr_b"), QStringLiteral("l2"))["data"]) + QStringLiteral("]"));
    // The server knows plr_a as deleted and plr_c as live, and has nothing about plr_b.
    emulator.seed(UserRowSync::kTable,
        Json::array({remoteLink(QStringLiteral("plr_a"), QStringLiteral("l1"), "2026-01-02T00:00:00Z"),
            remoteLink(QStringLiteral("plr_c"), QStringLiteral("l3"))}));
    PersonalLetterRefsStore store(PersonalRecordsStoreDeps{&prefs, &clock});
    load(store);
    QStringList ids;
    for (const PersonalLetterRef &ref : store.refs()) {
        ids.append(ref.id);
    }
    // The tombstone takes plr_a out, plr_b keeps its place and plr_c is appended behind it.
    EXPECT_EQ(ids, (QStringList{"plr_b", "plr_c"}));
    // plr_b had no row: it is uploaded; plr_a stays deleted on the server.
    ASSERT_TRUE(waitFor([&] { return !row(PersonalLetterRefsStore::kCollection, QStringLiteral("plr_b")).is_null(); }));
    EXPECT_FALSE(row(PersonalLetterRefsStore::kCollection, QStringLiteral("plr_a"))["deleted_at"].is_null());
}
