// The installed commentaries: the manifest's start-up repair, installs and removals with
// their mirror calls, held notifications, the catalogue hydration and loading of indexes.

#include "services/storage/commentary_storage_service.h"

#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>

using TestSupport::resultOf;
using TestSupport::runTask;
using TestSupport::start;
using TestSupport::waitFor;

namespace {

// Runs the storage against an emulated backend and a preference store that records its writes, so
// a test can check the manifest in memory, its saved form and the mirrored rows side by side.
class CommentaryStorageTest : public BackendTest
{
protected:
    CommentaryStorageTest()
    {
        // The order matters: makeStorage() passes on the raw sync pointer, so the sync service has
        // to be built before the storage.
        signInAsServiceClient();
        sync = std::make_unique<LibrarySyncService>(client.get());
        storage = makeStorage();
    }

    // Builds a further storage over the same preferences, sync service and backend. A test uses it
    // as the next app start: what one instance saved is what the new one reads in initialize().
    std::unique_ptr<CommentaryStorageService> makeStorage()
    {
        CommentaryStorageDeps deps;
        deps.prefs = &prefs;
        deps.librarySync = sync.get();
        deps.backend = BackendReader{client.get(), &scheduler};
        return std::make_unique<CommentaryStorageService>(deps);
    }

    // An installed commentary whose index file holds `index`.
    CommentaryManifestEntry installedFile(const QString &id, const QByteArray &index = QByteArray())
    {
        const QString folder = paths.root() + QStringLiteral("/documents/commentaries/Puritans/") + id;
        QDir().mkpath(folder);
        // Written whole and renamed into place, as an install writes it: a load still
        // reading the file of an earlier install sees the old text or the new, never a
        // file cut short.
        QSaveFile file(folder + QStringLiteral("/index.compact.json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // An empty argument stands for the smallest usable index, with its meta and no entries.
        // The meta has to be there: an index without it loads as nothing.
        file.write(index.isEmpty() ? QByteArray(R"({"meta":{"category":"Puritans","author":"A"},"entries":{}})") : index);
        EXPECT_TRUE(file.commit());
        CommentaryManifestEntry entry;
        entry.id = id;
        entry.author = QStringLiteral("Author of ") + id;
        entry.category = QStringLiteral("Puritans");
        // QSaveFile::fileName() is the final name set above, not that of its temporary file, so
        // the entry points at the committed index.
        entry.dataPath = file.fileName();
        entry.installedAt = 1000;
        return entry;
    }

    // Counts the rows the emulator holds at this moment. Mirroring may still be under way when an
    // install has returned, so tests poll this through waitFor().
    int mirrored() const { return int(emulator.rows(LibrarySyncService::kTable).size()); }

    // Keeps the manifest's order, so comparing the list checks positions as well as membership.
    QStringList manifestIds() const
    {
        QStringList ids;
        for (const CommentaryManifestEntry &entry : storage->manifest()) {
            ids << entry.id;
        }
        return ids;
    }

    // Members are destroyed in reverse order, so the storage goes first, while the sync service
    // and the preferences it points to still exist.
    RecordingPreferenceStore prefs;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<CommentaryStorageService> storage;
};

TEST_F(CommentaryStorageTest, InstallingAnIdAgainReplacesItInPlaceAndMirrorsOnce)
{
    const CommentaryManifestEntry first = installedFile(QStringLiteral("mhcc"),
        R"({"meta":{"category":"Puritans","author":"Matthew Henry"},"entries":{"Genesis":{"1":{"1":[{"t":"old"}]}}}})");
    runTask(storage->install(first));
    runTask(storage->install(installedFile(QStringLiteral("tdavid"))));
    ASSERT_TRUE(waitFor([this] { return mirrored() == 2; }));
    // Brings the index into memory, so that the second install has a loaded copy to discard.
    const std::optional<CommentaryCompactIndexPtr> before = runTask(storage->loadInstalled(QStringLiteral("mhcc")));
    ASSERT_TRUE(before);
    EXPECT_EQ((*before)->passages(QStringLiteral("Genesis"), 1, 1).value(0).text, QStringLiteral("old"));

    // The folder follows from the id, so this overwrites the file at the same path. The changed
    // path is no clue here: only the install tells the storage that its loaded copy is out of
    // date.
    CommentaryManifestEntry again = installedFile(QStringLiteral("mhcc"),
        R"({"meta":{"category":"Puritans","author":"Matthew Henry"},"entries":{"Genesis":{"1":{"1":[{"t":"new"}]}}}})");
    again.author = QStringLiteral("Matthew Henry");
    runTask(storage->install(again));
    // "mhcc" keeps the first place. Removing and appending it would have put it behind "tdavid".
    EXPECT_EQ(manifestIds(), QStringList({QStringLiteral("mhcc"), QStringLiteral("tdavid")}));
    EXPECT_EQ(storage->getEntry(QStringLiteral("mhcc"))->author, QStringLiteral("Matthew Henry"));
    EXPECT_FALSE(storage->loadedIds().contains(QStringLiteral("mhcc")));
    const std::optional<CommentaryCompactIndexPtr> after = runTask(storage->loadInstalled(QStringLiteral("mhcc")));
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)->passages(QStringLiteral("Genesis"), 1, 1).value(0).text, QStringLiteral("new"));
    // A request that should not happen cannot be waited for, so events run for 150 ms to give a
    // wrong third POST time to arrive. Three installs of two ids must end at two rows and two
    // POSTs.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(150));
    EXPECT_EQ(mirrored(), 2);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_installed_library")), 2);

    // The stored manifest reads back as it was written.
    auto reread = makeStorage();
    runTask(reread->initialize());
    EXPECT_EQ(reread->manifest(), storage->manifest());

    // Removing deletes the data file, keeps the folder, and mirrors the removal.
    const QString dataPath = storage->getEntry(QStringLiteral("mhcc"))->dataPath;
    // The path was taken beforehand, since the manifest no longer has the entry once this is done.
    runTask(storage->uninstall(QStringLiteral("mhcc")));
    EXPECT_EQ(manifestIds(), QStringList{QStringLiteral("tdavid")});
    EXPECT_FALSE(QFile::exists(dataPath));
    EXPECT_TRUE(QDir(QFileInfo(dataPath).path()).exists());
    EXPECT_TRUE(waitFor([this] { return mirrored() == 1; }));
    // Removing an id that is not installed is no error and leaves the list as it was.
    runTask(storage->uninstall(QStringLiteral("unknown")));
    EXPECT_EQ(manifestIds(), QStringList{QStringLiteral("tdavid")});
}

TEST_F(CommentaryStorageTest, StartUpDropsInstallsWhoseFileIsGoneOnce)
{
    CommentaryManifestEntry gone = installedFile(QStringLiteral("gone"));
    // Made whole first and then robbed of its file, so the missing file is the only thing wrong
    // with this entry.
    QFile::remove(gone.dataPath);
    CommentaryManifestEntry bundled;
    bundled.id = QStringLiteral("built-in");
    bundled.author = QStringLiteral("B");
    bundled.category = QStringLiteral("Puritans");
    // Names an app asset instead of an installed file, so the check for missing files must not
    // drop it.
    bundled.dataPath = QStringLiteral("assets/commentaries/built-in.json");
    bundled.isBundled = true;
    const Json list = Json::array({installedFile(QStringLiteral("kept")).toJson(), gone.toJson(), bundled.toJson()});
    prefs.setString(CommentaryStorageService::kManifestKey, toJsonString(list));
    // Seeding is recorded as a write too. Clearing the record leaves only what initialize()
    // writes.
    prefs.writes.clear();

    auto fresh = makeStorage();
    QSignalSpy notified(fresh.get(), &CommentaryStorageService::changed);
    runTask(fresh->initialize());
    QStringList ids;
    for (const CommentaryManifestEntry &entry : fresh->manifest()) {
        ids << entry.id;
    }
    EXPECT_EQ(ids, QStringList({QStringLiteral("kept"), QStringLiteral("built-in")}));
    // The repaired list is saved once and announced once, and only the manifest key is written.
    EXPECT_EQ(prefs.writes, QStringList{QStringLiteral("set commentary_manifest")});
    EXPECT_EQ(notified.count(), 1);
}

TEST_F(CommentaryStorageTest, AManifestThatDoesNotDecodeStaysStored)
{
    // Three ways to fail: text that is not JSON, an object where a list is expected, and a list
    // whose entry has only an id and an author.
    for (const char *stored : {"not json", R"({"id":"x"})", R"([{"id":"x","author":"A"}])"}) {
        prefs.setString(CommentaryStorageService::kManifestKey, QString::fromUtf8(stored));
        prefs.writes.clear();
        auto fresh = makeStorage();
        EXPECT_ANY_THROW(runTask(fresh->initialize())) << stored;
        EXPECT_TRUE(fresh->manifest().isEmpty()) << stored;
        EXPECT_EQ(prefs.getString(CommentaryStorageService::kManifestKey), QString::fromUtf8(stored));
        // Saving the empty list that is in memory would wipe the stored text and with it the
        // record of what was installed, so the failed start must not write this key.
        EXPECT_FALSE(prefs.writes.contains(QStringLiteral("set commentary_manifest"))) << stored;
    }
}

TEST_F(CommentaryStorageTest, HeldInstallsNotifyOnceAlsoWhenTheActionThrows)
{
    QSignalSpy notified(storage.get(), &CommentaryStorageService::changed);
    // The lambda is a coroutine that captures this. Its captures live in the closure, not in the
    // coroutine's frame, so the closure is kept in a named object that lasts until runTask() has
    // returned.
    std::function<Task<int>()> three = [this]() -> Task<int> {
        for (const char *id : {"a", "b", "c"}) {
            auto installing = storage->install(installedFile(QString::fromLatin1(id)));
            co_await installing;
        }
        co_return 3;
    };
    EXPECT_EQ(runTask(storage->holdNotifications(three)), 3);
    // The three installs would otherwise signal one by one; under the hold they come out as a
    // single signal.
    EXPECT_EQ(notified.count(), 1);

    std::function<Task<>()> failing = [this]() -> Task<> {
        auto installing = storage->install(installedFile(QStringLiteral("d")));
        co_await installing;
        throw StateError(QStringLiteral("stopped"));
    };
    EXPECT_THROW(runTask(storage->holdNotifications(failing)), StateError);
    // The count goes on from 1. The hold ends on the throwing path too, and "d" was installed
    // before the throw, so its change is still announced.
    EXPECT_EQ(notified.count(), 2);
    // a, b, c and d: a throw inside the action does not undo the installs that had finished.
    EXPECT_EQ(storage->manifest().size(), 4);
}

TEST_F(CommentaryStorageTest, HydrationTakesCatalogueDataButKeepsALocalPortrait)
{
    // Each row meets a different local state: a portrait file, a portrait URL and no portrait. The
    // padded " 1700 " and the blank source check that text is trimmed and that blank text counts
    // as absent.
    emulator.seed(QStringLiteral("commentary_catalog"), Json::parse(R"([
        {"id":"local","author":"L","category":"Puritans","data_url":"http://h/l","portrait_url":"https://cdn/l.png","period":" 1700 "},
        {"id":"remote","author":"R","category":"Puritans","data_url":"http://h/r","portrait_url":"https://cdn/r.png","source":"  "},
        {"id":"none","author":"N","category":"Puritans","data_url":"http://h/n","portrait_url":"https://cdn/n.png"}])"));
    CommentaryManifestEntry local = installedFile(QStringLiteral("local"));
    local.portraitPath = paths.root() + QStringLiteral("/documents/commentaries/Puritans/local/portrait.png");
    CommentaryManifestEntry remote = installedFile(QStringLiteral("remote"));
    // A portrait given as a URL may be replaced by the catalogue's, unlike the file path of the
    // entry above.
    remote.portraitPath = QStringLiteral("http://old/r.png");
    // The catalogue's source for this id is only spaces, so it must not overwrite this text.
    remote.source = QStringLiteral("Kept source");
    const CommentaryManifestEntry none = installedFile(QStringLiteral("none"));
    prefs.setString(CommentaryStorageService::kManifestKey, toJsonString(Json::array({local.toJson(), remote.toJson(), none.toJson()})));

    auto fresh = makeStorage();
    QSignalSpy notified(fresh.get(), &CommentaryStorageService::changed);
    runTask(fresh->initialize());
    // Waits for the signal instead of assuming that the catalogue has been applied once
    // initialize() is done. One signal covers all three changed entries.
    ASSERT_TRUE(waitFor([&notified] { return notified.count() == 1; }));
    EXPECT_EQ(fresh->getEntry(QStringLiteral("local"))->portraitPath, local.portraitPath);
    EXPECT_EQ(fresh->getEntry(QStringLiteral("local"))->period, QStringLiteral("1700"));
    EXPECT_EQ(fresh->getEntry(QStringLiteral("remote"))->portraitPath, QStringLiteral("https://cdn/r.png"));
    EXPECT_EQ(fresh->getEntry(QStringLiteral("remote"))->source, QStringLiteral("Kept source"));
    EXPECT_EQ(fresh->getEntry(QStringLiteral("none"))->portraitPath, QStringLiteral("https://cdn/n.png"));
}

// A load overtaken by an install of the same id stores nothing: the newer entry's file
// is what the next load reads.
TEST_F(CommentaryStorageTest, ASupersededLoadStoresNothing)
{
    runTask(storage->install(installedFile(QStringLiteral("x"))));
    // start() leaves the load pending, so the install on the next step can overtake it for the
    // same id and path.
    auto loading = start(storage->loadInstalled(QStringLiteral("x")));
    runTask(storage->install(installedFile(QStringLiteral("x"), R"({"meta":{"category":"Puritans","author":"Newer"},"entries":{}})")));
    ASSERT_TRUE(waitFor([&loading] { return loading.isReady(); }));
    const std::optional<CommentaryCompactIndexPtr> stale = resultOf(loading);
    // The overtaken load still answers its caller. Its text is not checked, because the read may
    // have met either file; what counts is that the result is not kept.
    ASSERT_TRUE(stale);
    EXPECT_FALSE(storage->loadedIds().contains(QStringLiteral("x")));
    const std::optional<CommentaryCompactIndexPtr> current = runTask(storage->loadInstalled(QStringLiteral("x")));
    ASSERT_TRUE(current);
    // The author comes from the second file's meta, so this load read the disk again and was not
    // served the overtaken result.
    EXPECT_EQ((*current)->author, QStringLiteral("Newer"));
    EXPECT_TRUE(storage->loadedIds().contains(QStringLiteral("x")));

    // A file that does not parse loads as nothing and is not marked loaded.
    runTask(storage->install(installedFile(QStringLiteral("bad"), R"({"entries":{}})")));
    EXPECT_FALSE(runTask(storage->loadInstalled(QStringLiteral("bad"))));
    EXPECT_FALSE(storage->loadedIds().contains(QStringLiteral("bad")));
    // "x" and "bad" are both installed. The one that cannot be parsed is left out and does not
    // fail the whole call.
    EXPECT_EQ(runTask(storage->loadAllInstalled()).size(), 1);
}

} // namespace
