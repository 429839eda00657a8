// The installed hymnals: installs and removals with their mirror calls, the order by
// name, shared and refreshed reads of a data file, and the manifest's start-up repair.

#include "services/hymns/hymn_storage_service.h"

#include "services/hymns/hymn_score_cache.h"
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "test_support.h"
#include "worker_pool_hold.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using TestSupport::resultOf;
using TestSupport::runTask;
using TestSupport::start;

namespace {

// Runs the service against a recorded preference store, real files under the test's root and an
// emulated backend table. initialize() is not called here, so a test can first plant a stored
// manifest.
class HymnStorageTest : public BackendTest
{
protected:
    HymnStorageTest()
    {
        signInAsServiceClient();
        // Must come before the storage service, which is handed this pointer when it is built.
        sync = std::make_unique<LibrarySyncService>(client.get());
        storage = makeHymnStorage();
    }

    // A further service over the same preferences and files behaves like the next start of the
    // program.
    std::unique_ptr<HymnStorageService> makeHymnStorage()
    {
        HymnStorageDeps deps;
        deps.prefs = &prefs;
        deps.librarySync = sync.get();
        return std::make_unique<HymnStorageService>(deps);
    }

    QString hymnalFolder(const QString &id) const { return paths.root() + QStringLiteral("/documents/hymnals/") + id; }

    // An installed hymnal whose data file holds `data`.
    HymnalManifestEntry hymnalOnDisk(const QString &id, const QString &name, const QByteArray &data)
    {
        // Opening a file for writing does not create its folder, so that comes first. This helper
        // only writes the file and describes it; nothing is installed until the entry goes to
        // install(), which lets tests change the file behind the service's back.
        QDir().mkpath(hymnalFolder(id));
        QFile file(hymnalFolder(id) + QStringLiteral("/index.compact.json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        HymnalManifestEntry entry;
        entry.id = id;
        entry.name = name;
        entry.shortCode = id;
        entry.dataPath = file.fileName();
        entry.installedAt = 1000;
        return entry;
    }

    QStringList hymnalIds() const
    {
        QStringList ids;
        for (const HymnalManifestEntry &entry : storage->manifest()) {
            ids << entry.id;
        }
        return ids;
    }

    // Rows in the emulated table. They can arrive after install or uninstall has returned, which
    // is why tests poll this count.
    int mirrored() const { return int(emulator.rows(LibrarySyncService::kTable).size()); }
    // Counts the saves of the manifest since the record was last cleared.
    int manifestWrites() const { return int(prefs.writes.count(QStringLiteral("set hymnal_manifest"))); }

    // Declared in order of dependence: members are destroyed in reverse, so the storage service
    // goes before the sync service and the preferences it points to.
    RecordingPreferenceStore prefs;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<HymnStorageService> storage;
};

TEST_F(HymnStorageTest, InstallsReplaceTheirIdKeepTheNameOrderAndAreMirrored)
{
    QSignalSpy changed(storage.get(), &HymnStorageService::changed);
    runTask(storage->install(hymnalOnDisk(QStringLiteral("b"), QStringLiteral("Zion Songs"), R"({"hymns":[]})")));
    runTask(storage->install(hymnalOnDisk(QStringLiteral("a"), QStringLiteral("Hymns Ancient"), R"({"hymns":[]})")));
    HymnalManifestEntry renamed = hymnalOnDisk(QStringLiteral("b"), QStringLiteral("Anthems"), R"({"hymns":[]})");
    renamed.version = 2;
    runTask(storage->install(renamed));
    // The second install of "b" replaces the first and moves it forward: "Anthems" sorts before
    // "Hymns Ancient". By id the order would be the other way round.
    EXPECT_EQ(hymnalIds(), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(storage->getEntry(QStringLiteral("b"))->version, 2);
    EXPECT_EQ(changed.count(), 3);

    const Json stored = parseJson(*prefs.getString(HymnStorageService::kManifestKey));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].size(), 12u) << "every key written, null for none";
    EXPECT_TRUE(stored[0]["coverPath"].is_null());
    // Reading the stored form back gives an equal entry, so no field is lost between saving and
    // the next start.
    EXPECT_EQ(HymnalManifestEntry::fromJson(stored[0]), renamed);
    // Three installs but two rows: the replacement reuses the row of its id.
    TestSupport::waitFor([this] { return mirrored() == 2; });
    EXPECT_EQ(emulator.rows(LibrarySyncService::kTable)[0]["content_type"], "hymn");
}

TEST_F(HymnStorageTest, ReadsAreSharedKeptAndRenewedByAnInstall)
{
    HymnalManifestEntry entry = hymnalOnDisk(QStringLiteral("oh"), QStringLiteral("Open"), R"({"hymns":[{"id":"old"}]})");
    runTask(storage->install(entry));
    const HymnalDataPtr first = runTask(storage->loadInstalledHymnal(QStringLiteral("oh")));
    ASSERT_TRUE(first);
    // Kept: a change on disk is not read until the hymnal is installed again.
    hymnalOnDisk(QStringLiteral("oh"), QStringLiteral("Open"), R"({"hymns":[{"id":"new"}]})");
    // Compares pointers, not contents: the same decoded document is handed out again.
    EXPECT_EQ(runTask(storage->loadInstalledHymnal(QStringLiteral("oh"))), first);
    entry.version = 2;
    runTask(storage->install(entry));
    const HymnalDataPtr renewed = runTask(storage->loadInstalledHymnal(QStringLiteral("oh")));
    ASSERT_TRUE(renewed);
    EXPECT_EQ((*renewed)["hymns"][0]["id"], "new");

    // A file large enough to be decoded on a worker: two callers share the one read.
    Json big = Json{{"hymns", Json::array()}};
    // Each entry takes about 66 bytes in compact form, so 3000 of them come to nearly 200 KB.
    for (int i = 0; i < 3000; ++i) {
        big["hymns"].push_back(Json{{"id", "hymn-" + std::to_string(i)}, {"title", "A title long enough to fill the file"}});
    }
    runTask(storage->install(hymnalOnDisk(QStringLiteral("big"), QStringLiteral("Big"), toJsonBytes(big))));
    // With every worker held, a decode on the pool cannot finish; one on this thread would.
    WorkerPoolHold workers;
    // Both reads begin while the workers are held, so the second finds the first still unfinished
    // and has to join it.
    auto one = start(storage->loadInstalledHymnal(QStringLiteral("big")));
    auto two = start(storage->loadInstalledHymnal(QStringLiteral("big")));
    EXPECT_FALSE(one.isReady()) << "decoded on a worker";
    // Must happen before the wait below; with the workers still held the reads would run into the
    // ten seconds.
    workers.release();
    ASSERT_TRUE(TestSupport::waitUntilReady(one, std::chrono::seconds(10)) && TestSupport::waitUntilReady(two, std::chrono::seconds(10)));
    const HymnalDataPtr a = resultOf(one);
    ASSERT_TRUE(a);
    // Equal pointers show a single decode; two separate reads would yield two documents.
    EXPECT_EQ(resultOf(two), a);

    // An unknown id and an unreadable file both give null and do not throw.
    EXPECT_FALSE(runTask(storage->loadInstalledHymnal(QStringLiteral("missing"))));
    runTask(storage->install(hymnalOnDisk(QStringLiteral("bad"), QStringLiteral("Bad"), "not json")));
    EXPECT_FALSE(runTask(storage->loadInstalledHymnal(QStringLiteral("bad"))));
    // A failed read is not kept: a repaired file reads next time.
    hymnalOnDisk(QStringLiteral("bad"), QStringLiteral("Bad"), R"({"hymns":[]})");
    EXPECT_TRUE(runTask(storage->loadInstalledHymnal(QStringLiteral("bad"))));
}

TEST_F(HymnStorageTest, StartUpMovesPathsOntoTheDocumentsFolderAndDropsLostInstalls)
{
    HymnalManifestEntry kept = hymnalOnDisk(QStringLiteral("oh"), QStringLiteral("Open"), R"({"hymns":[]})");
    kept.dataPath = QStringLiteral("/old/home/Documents/hymnals/oh/index.compact.json");
    kept.coverPath = QStringLiteral("/old/home/Documents/hymnals/oh/cover.png");
    HymnalManifestEntry lost = kept;
    // Copied from the good entry, but no folder exists for this id, so its moved path leads to no
    // file and the entry must go.
    lost.id = QStringLiteral("gone");
    lost.name = QStringLiteral("Gone");
    lost.dataPath = QStringLiteral("/old/home/Documents/hymnals/gone/index.compact.json");
    prefs.setString(HymnStorageService::kManifestKey, toJsonString(Json::array({kept.toJson(), lost.toJson()})));
    // The line above is itself a save and would be counted with those of initialize().
    prefs.writes.clear();

    QSignalSpy changed(storage.get(), &HymnStorageService::changed);
    runTask(storage->initialize());
    EXPECT_EQ(hymnalIds(), QStringList{QStringLiteral("oh")});
    // The part from the hymnal's own folder on is kept and everything before it is exchanged for
    // the present documents folder.
    EXPECT_EQ(storage->manifest()[0].dataPath, hymnalFolder(QStringLiteral("oh")) + QStringLiteral("/index.compact.json"));
    EXPECT_EQ(storage->manifest()[0].coverPath, hymnalFolder(QStringLiteral("oh")) + QStringLiteral("/cover.png"));
    EXPECT_EQ(changed.count(), 0);
    // Once for the rebase, once for the dropped install.
    EXPECT_EQ(manifestWrites(), 2);

    // Moved again and nothing lost: saved once.
    Json moved = parseJson(*prefs.getString(HymnStorageService::kManifestKey));
    // This path has no Documents folder in it, so the move cannot depend on that name.
    moved[0]["dataPath"] = "/elsewhere/hymnals/oh/index.compact.json";
    prefs.setString(HymnStorageService::kManifestKey, toJsonString(moved));
    prefs.writes.clear();
    auto again = makeHymnStorage();
    runTask(again->initialize());
    EXPECT_EQ(again->manifest().size(), 1);
    EXPECT_EQ(manifestWrites(), 1);

    Json noTime = moved;
    noTime[0].erase("installedAt");
    prefs.setString(HymnStorageService::kManifestKey, toJsonString(noTime));
    auto broken = makeHymnStorage();
    // One entry without its install time makes the whole load fail. The manifest in memory stays
    // empty, and the stored text must not be overwritten with that emptiness, or the other entries
    // would be lost too.
    EXPECT_THROW(runTask(broken->initialize()), JsonDecodeError);
    EXPECT_TRUE(broken->manifest().isEmpty());
    EXPECT_EQ(*prefs.getString(HymnStorageService::kManifestKey), toJsonString(noTime)) << "left as it was";
}

TEST_F(HymnStorageTest, UninstallRemovesFilesScoresAndTheEntry)
{
    // Uninstalling takes the ids of the scores to delete from this data. The numeric id and the
    // bare string must be passed over without stopping the removal.
    HymnalManifestEntry entry = hymnalOnDisk(QStringLiteral("oh"), QStringLiteral("Open"), R"({"hymns":[{"id":"h1"},{"id":2},"x"]})");
    QFile(hymnalFolder(QStringLiteral("oh")) + QStringLiteral("/cover.png")).open(QIODevice::WriteOnly);
    runTask(storage->install(entry));
    const QString scores = paths.root() + QStringLiteral("/documents/hymn_scores/");
    runTask(
        HymnScoreCache::instance().write(QStringLiteral("h1"), std::nullopt, QStringLiteral("{}"), QStringLiteral("<svg/>"), std::nullopt));
    // A score of a hymn outside this hymnal, which has to survive the removal.
    runTask(HymnScoreCache::instance().write(
        QStringLiteral("other"), std::nullopt, QStringLiteral("{}"), QStringLiteral("<svg/>"), std::nullopt));
    ASSERT_TRUE(QFile::exists(scores + QStringLiteral("h1/score.svg")));
    TestSupport::waitFor([this] { return mirrored() == 1; });

    QSignalSpy changed(storage.get(), &HymnStorageService::changed);
    // Removing an id that is not installed does nothing and emits no signal.
    runTask(storage->uninstall(QStringLiteral("unknown")));
    EXPECT_EQ(changed.count(), 0);
    runTask(storage->uninstall(QStringLiteral("oh")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(storage->manifest().isEmpty());
    EXPECT_FALSE(QFile::exists(hymnalFolder(QStringLiteral("oh"))));
    EXPECT_FALSE(QFile::exists(scores + QStringLiteral("h1")));
    EXPECT_TRUE(QFile::exists(scores + QStringLiteral("other/score.svg")));
    // An empty list is stored; the key itself is not removed.
    EXPECT_EQ(parseJson(*prefs.getString(HymnStorageService::kManifestKey)), Json::array());
    TestSupport::waitFor([this] { return mirrored() == 0; });
}

} // namespace
