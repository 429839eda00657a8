// The study store through a pull and a push against the emulator: what a pull brings is
// taken over (missing passages built from the text) and saved without another upload,
// and two devices of one account, each with its own preference file, end up with each
// other's studies and notes.

#include "backend_test_fixture.h"
#include "data/local_bible_study_repository.h"
#include "services/bible/bible_text_source.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/lazy_preference_store.h"
#include "services/session/offline_grace_service.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/sync/sync_service.h"
#include "study_samples.h"
#include "study_store_test_access.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::start;

namespace {

// The KJV's book index with John in it, and John 3.
class StoreSyncKjvText final : public BibleTextSource
{
public:
    StoreSyncKjvText()
    {
        m_index.id = QStringLiteral("kjv");
        m_index.books = {BibleBookMeta{QStringLiteral("john"), QStringLiteral("John"), QStringLiteral("Jn"), QStringLiteral("NT"), 43, 21}};
    }
    // There is nothing to load: kjv counts as loaded from the start, and the verses come from the
    // same fixed chapter whether they are asked for synchronously or not.
    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &id) const override { return id == QLatin1String("kjv"); }
    const BibleIndex &getBibleIndex(const QString &) const override { return m_index; }
    bool translationHasBook(const QString &bookId, const QString &) const override { return bookId == QLatin1String("john"); }
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString) override
    {
        co_return chapterOf(bookId, chapter);
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &bookId, int chapter, const QString &) const override
    {
        return chapterOf(bookId, chapter);
    }

private:
    static QList<BibleVerseData> chapterOf(const QString &bookId, int chapter)
    {
        // Any other chapter gives an empty list. The synchronous getter wraps that in an optional,
        // so it answers with no verses rather than with nullopt.
        if (bookId != QLatin1String("john") || chapter != 3) {
            return {};
        }
        // Two verses are offered so that building a passage for verse 16 has to pick one out
        // instead of taking the whole chapter.
        return {BibleVerseData{16, QStringLiteral("For God so loved the world"), std::nullopt},
            BibleVerseData{17, QStringLiteral("For God sent not his Son"), std::nullopt}};
    }

    BibleIndex m_index;
};

// One device: its own client, preference file (opened as the app opens it), sync
// service and study store.
struct FileStudyDevice
{
    using ClientFactory = std::function<std::unique_ptr<SupabaseClient>(SecretStore &)>;

    FileStudyDevice(const ClientFactory &makeClient, const QString &path, Scheduler &scheduler, const Clock &clock, BibleTextSource &text)
        : client(makeClient(secrets))
        , prefs(LazyPreferenceStore::sqliteFile(path))
        , devices(DeviceRegistrationService::Deps{&prefs, &clock, client.get()})
        , grace(OfflineGraceService::Deps{&prefs, &clock})
        , sync(SyncServiceDeps{client.get(), &devices, &grace, &prefs, &scheduler})
        , local(&prefs)
        , store(BibleStudyStoreDeps{&local, &sync, &clock, nullptr, &prefs, &text})
    { }

    // Both conditions are needed, because a push that is waiting its turn is pending without
    // running.
    bool pushSettled() const { return !sync.isPushRunning() && !sync.hasPendingPush(); }
    BibleStudySnapshot data() const { return store.currentSnapshot(); }
    Task<> change(const std::function<void(BibleStudySnapshot &)> &edit)
    {
        // The edit works on a copy, and the whole copy is then handed to the store. This is a
        // plain function and not a coroutine, so the edit has already run when the task is
        // returned and the callback need not outlive the call.
        BibleStudySnapshot next = store.currentSnapshot();
        edit(next);
        return BibleStudyStoreTestAccess::replaceData(store, next);
    }

    // Members are initialised in this order and destroyed in reverse. The client needs the
    // secrets, the services need the client and the preferences, and the store needs the
    // repository and the sync service, so moving one up would hand out a pointer to something not
    // yet built.
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    LazyPreferenceStore prefs;
    DeviceRegistrationService devices;
    OfflineGraceService grace;
    SyncService sync;
    LocalBibleStudyRepository local;
    BibleStudyStore store;
};

// Sorting makes the comparisons independent of the order in which a merge placed the items.
template<typename T>
QStringList storeSyncIds(const QList<T> &items)
{
    QStringList ids;
    for (const T &item : items) {
        ids.append(item.id);
    }
    ids.sort();
    return ids;
}

// Two devices share one emulator, one fake scheduler and one clock, but each has its own
// preference file and client. Data can therefore pass between them only by a push from one and a
// pull by the other.
class StudyStoreSyncTest : public BackendTest
{
protected:
    void SetUp() override
    {
        for (auto *device : {&a, &b}) {
            const QString path = dir.path() + (device == &a ? QStringLiteral("/a.sqlite") : QStringLiteral("/b.sqlite"));
            *device = std::make_unique<FileStudyDevice>([this](SecretStore &s) { return makeClient(s); }, path, scheduler, clock, text);
            userId = signIn(*(*device)->client);
        }
        // The user has to be set before the stores load, because preference keys are made per
        // user.
        UserSession::setFromSupabaseUserId(userId);
        runTask(a->store.initialize());
        runTask(b->store.initialize());
    }
    // The session is global state, so it is cleared here to keep this user from reaching the next
    // test.
    void TearDown() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Moves a device forward until the condition holds. Network replies need the real event loop
    // and timers need the fake scheduler, so each step serves both. The 2000 steps of 3 ms limit
    // the loop to roughly six seconds of pumping.
    void drive(FileStudyDevice &device, const std::function<bool()> &done)
    {
        for (int step = 0; step < 2000 && !done(); ++step) {
            TestSupport::pumpEventsFor(3ms);
            if (!done()) {
                // When only a retry is outstanding, time jumps by the whole retry delay. Otherwise
                // it moves in steps of 100 ms, so that requests still in flight do not see a large
                // jump.
                scheduler.advance(device.sync.isRetryScheduled() && !device.sync.isPushRunning() ? SyncService::kPushRetryDelay : 100ms);
            }
        }
        ASSERT_TRUE(done()) << log.lines().mid(log.lines().size() - 20).join('\n').toStdString();
    }
    void push(FileStudyDevice &device)
    {
        drive(device, [&] { return device.pushSettled(); });
    }
    void pull(FileStudyDevice &device)
    {
        // The pull is started but not awaited, because it can finish only while drive keeps both
        // the event loop and the scheduler moving.
        auto pulling = start(device.sync.pullAndRefresh(device.store));
        drive(device, [&] { return pulling.isReady(); });
        TestSupport::resultOf(pulling);
    }
    // Counts POST requests to any table, so that a comparison before and after shows whether
    // something was uploaded.
    int uploads() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/rest/v1/")); }

    // Declared ahead of the devices, the directory, the text source and the log are destroyed
    // after them. The preference files are thus no longer in use when the directory is removed.
    QTemporaryDir dir;
    StoreSyncKjvText text;
    LogCapture log;
    std::unique_ptr<FileStudyDevice> a;
    std::unique_ptr<FileStudyDevice> b;
};

} // namespace

TEST_F(StudyStoreSyncTest, APullBuildsTheNamedPassagesAndSavesWithoutUploading)
{
    runTask(a->change([](BibleStudySnapshot &s) {
        // Device A writes notes without adding their passages, so B has to build john_3_16 from
        // its own text. The id badid gives no reference to build from.
        s.notes = {StudySamples::note("n-john", "on John", 5, "john_3_16"), StudySamples::note("n-bad", "nowhere", 5, "badid")};
        s.verseNotes = {StudySamples::verseNote("vnote-1", "{\"v\":1}", 1700000000500)};
        s.verseNoteAppearances = {StudySamples::appearance("vapp-1", "vnote-1")};
    }));
    push(*a);
    // This deletion exists only on B and has to survive the pull. It is pushed first so that no
    // upload of B's own is left over to disturb the count.
    runTask(b->change([](BibleStudySnapshot &s) { s.deletedTopicIds = {QStringLiteral("trinity")}; }));
    push(*b);

    const int before = uploads();
    pull(*b);
    EXPECT_EQ(uploads(), before) << "a refresh never uploads";

    const BibleStudySnapshot data = b->data();
    // The note on badid is kept although its passage cannot be built, so a missing passage does
    // not cost the user a note.
    EXPECT_EQ(storeSyncIds(data.notes), (QStringList{"n-bad", "n-john"}));
    EXPECT_EQ(storeSyncIds(data.passages), QStringList{"john_3_16"}) << "badid cannot be built";
    EXPECT_EQ(data.passages.first().reference.book, "John");
    EXPECT_EQ(data.passages.first().text, "For God so loved the world");
    // Only verse 16 is taken from the two verses that the source returns for the chapter.
    EXPECT_EQ(data.passages.first().verses.size(), 1);
    EXPECT_EQ(storeSyncIds(data.verseNotes), QStringList{"vnote-1"});
    EXPECT_EQ(storeSyncIds(data.verseNoteAppearances), QStringList{"vapp-1"});
    EXPECT_EQ(data.deletedTopicIds, QStringList{"trinity"});
    // Saved on the device: a new store over the same file loads the same data.
    LocalBibleStudyRepository reopened(&b->prefs);
    // Reading through a second repository shows that the pulled data was saved to the preferences
    // and is not just held in the store's memory.
    EXPECT_EQ(storeSyncIds(reopened.loadNow().passages), QStringList{"john_3_16"});
}

TEST_F(StudyStoreSyncTest, TwoDevicesOfOneAccountEndWithEachOthersWork)
{
    runTask(a->change([](BibleStudySnapshot &s) {
        s.passages.append(StudySamples::passage("john_3_16"));
        s.notes.append(StudySamples::note("n-a", "A's thoughts", 10));
    }));
    push(*a);
    pull(*b);
    EXPECT_EQ(storeSyncIds(b->data().passages), QStringList{"john_3_16"});
    EXPECT_EQ(storeSyncIds(b->data().notes), QStringList{"n-a"});

    // Leaving the note out of the snapshot has to reach the backend as a deletion. A merge keeps
    // local items the remote side merely lacks, so without it A would hold on to its copy.
    runTask(b->change([](BibleStudySnapshot &s) { s.notes.clear(); }));
    push(*b);
    pull(*a);
    EXPECT_TRUE(a->data().notes.isEmpty()) << "B's deletion reached A";
    EXPECT_EQ(storeSyncIds(a->data().passages), QStringList{"john_3_16"});

    // Offline: every table request fails while each device writes a note.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"^/rest/v1/"},"every":1,"action":{"type":"status","status":503}})"));
    runTask(a->change([](BibleStudySnapshot &s) { s.notes.append(StudySamples::note("n-offline-a", "from A", 20)); }));
    runTask(b->change([](BibleStudySnapshot &s) { s.notes.append(StudySamples::note("n-offline-b", "from B", 21, "acts_2_1")); }));
    // Gives the failing requests real time to come back. The fake scheduler stands still
    // meanwhile, so no retry delay can run out and A's push is still unsettled.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(a->pushSettled());
    emulator.clearFaults();
    // Both devices push before either pulls. If A pulled before B had pushed, it would miss B's
    // offline note.
    push(*a);
    push(*b);
    pull(*a);
    pull(*b);
    for (FileStudyDevice *device : {a.get(), b.get()}) {
        EXPECT_EQ(storeSyncIds(device->data().notes), (QStringList{"n-offline-a", "n-offline-b"}));
        // The saved file is checked as well as the store, since both must hold the merged notes.
        LocalBibleStudyRepository file(&device->prefs);
        EXPECT_EQ(storeSyncIds(file.loadNow().notes), (QStringList{"n-offline-a", "n-offline-b"}));
    }
}
