// The account's installed library against the local backend: what a device is offered to
// restore, the restore's order, callbacks and stall watchdog on the fake scheduler, and the
// back-fill of local installs the account lacks.

#include "services/downloads/library_recovery_service.h"

#include "features/library/application/library_restore_store.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/commentary/commentary_patch_service.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

using namespace std::chrono_literals;
using TestSupport::resultOf;
using TestSupport::runTask;
using TestSupport::start;

namespace {

using RestoreItemDone = QPair<int, int>;

// The four storages and catalogues of one device over the test's backend. The storages
// mirror their installs through `mirror`, so a test decides what the account learns.
struct RecoveryDevice
{
    // `mirror` receives installs as the storages make them, while `account` is what the recovery
    // service lists and back-fills; giving different services for the two leaves an install
    // unknown to the account. The pointers are borrowed, so the client, services, scheduler and
    // clock must outlive the device.
    RecoveryDevice(
        SupabaseClient *backend, LibrarySyncService *mirror, LibrarySyncService *account, Scheduler *scheduler, const Clock *clock)
        : connectivity(new FakeConnectivitySource())
    {
        // The storages come before the catalogues and the recovery service, which take their raw
        // pointers; built later, they would be handed over as null.
        commentaries = std::make_unique<CommentaryStorageService>(CommentaryStorageDeps{&prefs, mirror, nullptr, {}});
        letters = std::make_unique<LetterStorageService>(LetterStorageDeps{&prefs, mirror, nullptr});
        hymnals = std::make_unique<HymnStorageService>(HymnStorageDeps{&prefs, mirror, nullptr});
        confessions = std::make_unique<ConfessionStorageService>(ConfessionStorageDeps{&prefs, mirror, clock});

        const BackendReader reader{backend, scheduler};
        commentaryCatalog
            = std::make_unique<CommentaryCatalogService>(CommentaryCatalogDeps{reader, &connectivity, commentaries.get(), clock});
        letterCatalog = std::make_unique<LetterCollectionCatalogService>(LetterCollectionCatalogDeps{reader, letters.get(), clock});
        HymnCollectionCatalogDeps hymnDeps;
        hymnDeps.backend = reader;
        hymnDeps.storage = hymnals.get();
        hymnDeps.connectivity = &connectivity;
        hymnDeps.prefs = &prefs;
        hymnDeps.clock = clock;
        // Stands in for fetching a hymnal's scores and reports 0 at once. The inner lambda is the
        // coroutine and captures nothing, because a coroutine lambda's captures die with its
        // closure, here at the end of the return statement.
        hymnDeps.prefetchScores = [](QStringList, std::function<void(double)>) -> Task<std::optional<int>> {
            return []() -> Task<std::optional<int>> { co_return 0; }();
        };
        hymnalCatalog = std::make_unique<HymnCollectionCatalogService>(hymnDeps);
        confessionCatalog = std::make_unique<ConfessionCatalogService>(ConfessionCatalogDeps{reader});

        // Built last, when every storage and catalogue it points to exists.
        LibraryRecoveryDeps deps;
        deps.sync = account;
        deps.commentaries = commentaries.get();
        deps.commentaryCatalog = commentaryCatalog.get();
        deps.letters = letters.get();
        deps.letterCatalog = letterCatalog.get();
        deps.hymnals = hymnals.get();
        deps.hymnalCatalog = hymnalCatalog.get();
        deps.confessions = confessions.get();
        deps.confessionCatalog = confessionCatalog.get();
        deps.scheduler = scheduler;
        recovery = std::make_unique<LibraryRecoveryService>(deps);
    }

    // Declaration order matters: members are destroyed in reverse, so the recovery service goes
    // first, then the catalogues, the storages and at last the connectivity and preferences they
    // point to. Each device has its own preferences, so two devices do not share a manifest.
    RecordingPreferenceStore prefs;
    ConnectivityService connectivity;
    std::unique_ptr<CommentaryStorageService> commentaries;
    std::unique_ptr<LetterStorageService> letters;
    std::unique_ptr<HymnStorageService> hymnals;
    std::unique_ptr<ConfessionStorageService> confessions;
    std::unique_ptr<CommentaryCatalogService> commentaryCatalog;
    std::unique_ptr<LetterCollectionCatalogService> letterCatalog;
    std::unique_ptr<HymnCollectionCatalogService> hymnalCatalog;
    std::unique_ptr<ConfessionCatalogService> confessionCatalog;
    std::unique_ptr<LibraryRecoveryService> recovery;
};

// One signed-in account and one device whose storages mirror to a signed-out service. What the
// account lists therefore comes from listOnAccount or from the recovery service, not from an
// install made during the set-up of a test.
class LibraryRecoveryTest : public BackendTest
{
protected:
    LibraryRecoveryTest()
    {
        client = makeClient(secrets);
        userId = signIn(*client);
        // This client has its own secret store and is not signed in, so it cannot pick up the
        // session of `client`.
        signedOut = makeClient(otherSecrets);
        account = std::make_unique<LibrarySyncService>(client.get());
        quiet = std::make_unique<LibrarySyncService>(signedOut.get());
        // The mirror is `quiet` and the recovery service gets `account`: installs stay local until
        // a back-fill records them.
        device = std::make_unique<RecoveryDevice>(client.get(), quiet.get(), account.get(), &scheduler, &clock);
    }

    // Writes rows straight into the emulator's table, past any sync service, so the account can
    // list items that no device has installed. The rows carry the signed-in user's id, which is
    // why the sign-in has to come first.
    void listOnAccount(const QList<std::pair<const char *, const char *>> &items)
    {
        Json rows = Json::array();
        for (const auto &[type, id] : items) {
            rows.push_back(Json{{"user_id", ss(userId)}, {"content_type", type}, {"item_id", id}});
        }
        emulator.seed(QStringLiteral("user_installed_library"), rows);
    }

    // The path must match the one given to putObject, as a catalogue row's data_url is built from
    // it: bucket "letters" with "l1/index.compact.json" gives an address ending in
    // /letters/l1/index.compact.json.
    QString objectUrl(const QString &bucket, const QString &path) const
    {
        return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/") + bucket + QLatin1Char('/') + path;
    }

    // Documents are stored for b, l1 and wcf, and their rows point at the emulator. The rows of a
    // and h1 point at port 1 instead, where the test serves nothing, so they suit items that are
    // not meant to be downloaded. The sizes 10, 20 and 30 differ so that a mixed-up row shows; the
    // row of wcf has no size.
    void seedCatalogues()
    {
        emulator.putObject(QStringLiteral("commentaries"), QStringLiteral("b/index.compact.json"),
            R"({"meta":{"category":"Puritans","author":"B"},"entries":{}})");
        emulator.putObject(QStringLiteral("letters"), QStringLiteral("l1/index.compact.json"), R"({"letters":[]})");
        emulator.putObject(QStringLiteral("confessions"), QStringLiteral("wcf.json"), R"({"id":"wcf"})");
        emulator.seed(QStringLiteral("commentary_catalog"),
            Json::array({Json{{"id", "a"}, {"author", "A"}, {"category", "Puritans"}, {"data_url", "http://127.0.0.1:1/a.json"}},
                Json{{"id", "b"}, {"author", "B"}, {"category", "Puritans"}, {"file_size_bytes", 10},
                    {"data_url", ss(objectUrl("commentaries", "b/index.compact.json"))}}}));
        emulator.seed(QStringLiteral("letter_collection_catalog"),
            Json{{"id", "l1"}, {"author", "Rutherford"}, {"file_size_bytes", 20},
                {"data_url", ss(objectUrl("letters", "l1/index.compact.json"))}});
        emulator.seed(QStringLiteral("hymnal_catalog"),
            Json{{"id", "h1"}, {"name", "Hymnal"}, {"short_code", "h1"}, {"file_size_bytes", 30},
                {"data_url", "http://127.0.0.1:1/h1.json"}});
        emulator.seed(QStringLiteral("confession_catalog"),
            Json{{"id", "wcf"}, {"title", "Westminster"}, {"abbreviation", "WCF"}, {"data_url", ss(objectUrl("confessions", "wcf.json"))}});
    }

    // Records an install without writing the document that dataPath names. That is enough for
    // tests that ask what is installed, but not for one that loads the commentary. The id serves
    // as the author too.
    void installCommentaryHere(const QString &id)
    {
        CommentaryManifestEntry entry;
        entry.id = id;
        entry.author = id;
        entry.category = QStringLiteral("Puritans");
        entry.dataPath = paths.root() + QStringLiteral("/") + id + QStringLiteral(".json");
        runTask(device->commentaries->install(entry));
    }

    // Counts from the last clearRequestLog, so clear the log just before the call under test.
    int catalogueReads(const char *table) const
    {
        return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/") + QString::fromLatin1(table));
    }

    // The sync services hold pointers to the clients and the device holds pointers to the sync
    // services, so the device is declared last and destroyed first.
    MemorySecretStore otherSecrets;
    std::unique_ptr<SupabaseClient> signedOut;
    std::unique_ptr<LibrarySyncService> account;
    std::unique_ptr<LibrarySyncService> quiet;
    std::unique_ptr<RecoveryDevice> device;
};

// Reduces the items to comparable tuples, since each item also carries an install function and
// std::function has no equality between two functions. The order is kept, so a comparison checks
// the restore order as well.
QList<std::tuple<QString, QString, qint64>> restorableRows(const RestorableLibrary &library)
{
    QList<std::tuple<QString, QString, qint64>> rows;
    for (const RestorableItem &item : library.items) {
        rows.append({item.type, item.id, item.bytes});
    }
    return rows;
}

// An install that does what the test tells it through its promise and its reporter.
struct ScriptedRestoreInstall
{
    // The install stays pending until the test sets a value or an exception here, which decides
    // whether the item counts as restored or failed.
    Promise<void> done;
    // Empty until the install starts; a test must check `started` before calling it.
    std::function<void(double)> report;
    bool started = false;

    // The item's install function captures `this`, so the struct must stay in place and outlive
    // any library that holds the item.
    RestorableItem item(const QString &id)
    {
        // The outer lambda is not a coroutine: it sets `started` and `report` as soon as it is
        // called, before its task is awaited. The inner coroutine takes the future as a parameter,
        // which is kept in its frame, so it does not depend on a closure that is already gone.
        return {QStringLiteral("commentary"), id, 0, [this](std::function<void(double)> onProgress) -> Task<> {
                    started = true;
                    report = std::move(onProgress);
                    return [](SharedFuture<void> finished) -> Task<> { co_await finished; }(done.future());
                }};
    }
};

// Both directions have work waiting: the account lists b, which the device lacks, and the device
// holds a, which the account lacks. The empty results therefore come from the missing session and
// not from empty lists.
TEST_F(LibraryRecoveryTest, SignedOutNothingIsOfferedOrRecorded)
{
    seedCatalogues();
    listOnAccount({{"commentary", "b"}});
    // The catalogues use the signed-in client and could answer, so a catalogue lookup made in
    // spite of the signed-out sync service would show in the request log.
    RecoveryDevice signedOutDevice(client.get(), quiet.get(), quiet.get(), &scheduler, &clock);
    CommentaryManifestEntry local;
    local.id = QStringLiteral("a");
    local.author = QStringLiteral("A");
    local.category = QStringLiteral("Puritans");
    local.dataPath = paths.root() + QStringLiteral("/a.json");
    runTask(signedOutDevice.commentaries->install(local));
    // Drops what the set-up sent, so that the empty log below speaks for the two recovery calls
    // alone.
    emulator.clearRequestLog();

    EXPECT_TRUE(runTask(signedOutDevice.recovery->computeRestorable()).isEmpty());
    EXPECT_EQ(runTask(signedOutDevice.recovery->backfillInstalledToServer()), 0);
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

// Takes one library through the whole path: the offer, the store that shows its counts, the
// restore, and a second offer that comes out empty.
TEST_F(LibraryRecoveryTest, OffersWhatTheAccountListsAndTheDeviceLacks)
{
    seedCatalogues();
    installCommentaryHere(QStringLiteral("a"));
    // The hymnal catalogue cannot be read: no hymnal is offered, the other types are.
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/hymnal_catalog"}}}, {"action", {{"type", "status"}, {"status", 500}}}});
    // Seven rows leave three offers: a is already installed, gone has no catalogue row, h1 falls
    // to the failed catalogue, and bible_audio is not among the types restored here.
    listOnAccount({{"commentary", "a"}, {"commentary", "b"}, {"commentary", "gone"}, {"letter", "l1"}, {"hymn", "h1"},
        {"confession", "wcf"}, {"bible_audio", "kjv"}});

    const RestorableLibrary library = runTask(device->recovery->computeRestorable());
    using Row = std::tuple<QString, QString, qint64>;
    // The missing size of wcf counts as 0 bytes, so the total below is 10 + 20 + 0 = 30.
    EXPECT_EQ(restorableRows(library), (QList<Row>{{"commentary", "b", 10}, {"letter", "l1", 20}, {"confession", "wcf", 0}}));
    EXPECT_EQ(library.count(), 3);
    EXPECT_EQ(library.totalBytes(), 30);
    EXPECT_EQ(library.countsByType(), (QList<QPair<QString, int>>{{"commentary", 1}, {"letter", 1}, {"confession", 1}}));

    LibraryRestoreStore store(device->recovery.get());
    int notifications = 0;
    QObject::connect(&store, &LibraryRestoreStore::changed, [&] { ++notifications; });
    EXPECT_TRUE(store.restorableByType().isEmpty());
    runTask(store.refresh());
    EXPECT_FALSE(store.isRefreshing());
    // The whole refresh signals once, and by then the counts are in place and the refreshing flag
    // is down again.
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(store.restorableByType(), (QMap<QString, int>{{"commentary", 1}, {"letter", 1}, {"confession", 1}}));

    // The items install one after another through their catalogues.
    QList<RestoreItemDone> done;
    QList<double> fractions;
    // The first callback receives the current item's fraction and the second the number of items
    // finished out of the total.
    const RestoreResult result = runTask(device->recovery->restoreAll(
        library, [&](double f) { fractions.append(f); },
        [&](int n, int total) {
            done.append({n, total});
        }));
    EXPECT_EQ(result, (RestoreResult{3, 0}));
    EXPECT_EQ(done, (QList<RestoreItemDone>{{1, 3}, {2, 3}, {3, 3}}));
    // Each item opens with a fraction of 0.0, so a progress bar starts empty before the first
    // download reports.
    EXPECT_EQ(fractions.first(), 0.0);
    // The installs go through this device's own storages, so the manifests show them; for the
    // confession the file itself is checked on disk too.
    EXPECT_TRUE(device->commentaries->getEntry(QStringLiteral("b")).has_value());
    EXPECT_TRUE(device->letters->getEntry(QStringLiteral("l1")).has_value());
    EXPECT_TRUE(QFile::exists(device->confessions->getEntry(QStringLiteral("wcf"))->dataPath));

    // A type whose listed items are all here is not looked up.
    emulator.clearTable(QStringLiteral("user_installed_library"));
    // Without the clear, the letter, the hymnal and the confession would still be listed. Now both
    // listed commentaries are installed, so the answer is empty with no request to the catalogue.
    listOnAccount({{"commentary", "a"}, {"commentary", "b"}});
    emulator.clearRequestLog();
    EXPECT_TRUE(runTask(device->recovery->computeRestorable()).isEmpty());
    EXPECT_EQ(catalogueReads("commentary_catalog"), 0);
}

// Three scripted installs cover the three ends of an item: given up for silence, finished after a
// long but talkative run, and failed with an exception. None of them stops the items after it.
TEST_F(LibraryRecoveryTest, TheWatchdogGivesUpOnSilenceNotOnALongInstall)
{
    ScriptedRestoreInstall silent;
    ScriptedRestoreInstall busy;
    ScriptedRestoreInstall failing;
    RestorableLibrary library{
        {silent.item(QStringLiteral("silent")), busy.item(QStringLiteral("busy")), failing.item(QStringLiteral("failing"))}};
    QList<RestoreItemDone> done;
    QList<double> fractions;
    // The run is started and not awaited, because the test itself has to move the clock and settle
    // the promises while it is under way.
    auto run = start(device->recovery->restoreAll(
        library, [&](double f) { fractions.append(f); },
        [&](int n, int total) {
            done.append({n, total});
        }));

    // Given up at the end of the first slice that ends more than 180 s after the start.
    ASSERT_TRUE(silent.started);
    // At exactly 180 s the limit is reached but not passed, so the item is still waited for; the
    // next 10 s bring the silence to 190 s and end it.
    scheduler.advance(180s);
    EXPECT_TRUE(done.isEmpty());
    scheduler.advance(10s);
    // A given-up item counts as done, so the count moves to 1 of 3 although nothing was installed.
    EXPECT_EQ(done, (QList<RestoreItemDone>{{1, 3}}));

    // Reports every 170 s keep a 600-second install going; fractions are clamped, and what
    // the given-up install reports later goes nowhere.
    ASSERT_TRUE(busy.started);
    silent.report(0.5);
    // Each report restarts the watchdog's measure. Three waits of 170 s and a last one of 90 s
    // make 600 s in all, yet the longest silence is 170 s, under the limit.
    for (double fraction : {1.5, -0.2, 0.7}) {
        scheduler.advance(170s);
        busy.report(fraction);
    }
    scheduler.advance(90s);
    busy.done.setValue();
    // Settling a promise does not promise that the waiting coroutine has run on by the next line,
    // so the test waits until the next item has started.
    ASSERT_TRUE(TestSupport::waitFor([&] { return failing.started; }));
    EXPECT_EQ(done, (QList<RestoreItemDone>{{1, 3}, {2, 3}}));

    // A failure ends the item at once, without waiting for the watchdog.
    failing.done.setException(std::make_exception_ptr(StateError(QStringLiteral("HTTP 404"))));
    ASSERT_TRUE(TestSupport::waitFor([&] { return run.isReady(); }));
    // One restored and two failed: the silent install and the one that threw both count as
    // failures.
    EXPECT_EQ(resultOf(run), (RestoreResult{1, 2}));
    EXPECT_EQ(done, (QList<RestoreItemDone>{{1, 3}, {2, 3}, {3, 3}}));
    // Three of the zeros are the openings of the three items. The rest are the busy install's
    // reports, with 1.5 cut to 1.0, -0.2 raised to 0.0 and 0.7 kept; the late 0.5 of the silent
    // install is absent.
    EXPECT_EQ(fractions, (QList<double>{0.0, 0.0, 1.0, 0.0, 0.7, 0.0}));
}

// Five items are installed here and the account lists two of them, so the back-fill has three to
// record.
TEST_F(LibraryRecoveryTest, BackfillRecordsOnlyWhatTheAccountLacks)
{
    installCommentaryHere(QStringLiteral("a"));
    installCommentaryHere(QStringLiteral("b"));
    HymnalManifestEntry hymnal;
    hymnal.id = QStringLiteral("h1");
    hymnal.name = QStringLiteral("Hymnal");
    hymnal.shortCode = QStringLiteral("h1");
    hymnal.dataPath = paths.root() + QStringLiteral("/h1.json");
    runTask(device->hymnals->install(hymnal));
    LetterCollectionManifestEntry letters;
    letters.id = QStringLiteral("l1");
    letters.author = QStringLiteral("Rutherford");
    letters.dataPath = paths.root() + QStringLiteral("/l1.json");
    runTask(device->letters->install(letters));
    ConfessionManifestEntry confession;
    confession.id = QStringLiteral("wcf");
    confession.title = QStringLiteral("Westminster");
    confession.abbreviation = QStringLiteral("WCF");
    confession.kind = QStringLiteral("confession");
    confession.dataPath = paths.root() + QStringLiteral("/wcf.json");
    runTask(device->confessions->install(confession));
    listOnAccount({{"commentary", "a"}, {"hymn", "h1"}});
    // Leaves the POSTs of the back-fill as the ones the log can show.
    emulator.clearRequestLog();

    EXPECT_EQ(runTask(device->recovery->backfillInstalledToServer()), 3);
    QStringList upserts;
    for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_installed_library"))) {
        // The request body is an array of rows; each of the three records arrives in a request of
        // its own.
        const Json row = request.bodyJson().at(0);
        upserts.append(qs(row["content_type"].get<std::string>()) + QLatin1Char(':') + qs(row["item_id"].get<std::string>()));
    }
    // The order is part of the check: commentaries first, then letters, then confessions.
    EXPECT_EQ(upserts, (QStringList{"commentary:b", "letter:l1", "confession:wcf"}));
    // The first run's rows are now on the account, so a repeat finds nothing to add.
    EXPECT_EQ(runTask(device->recovery->backfillInstalledToServer()), 0);
}

} // namespace

namespace {

// The local backend as scripts/run-local.sh serves it, but on the test's emulator: the
// generated catalogue rows and bucket files, with the address they were written for
// replaced by the emulator's.
class GeneratedLibraryRestoreTest : public LibraryRecoveryTest
{
protected:
    // Takes the bytes by value because QByteArray::replace edits in place. Both the placeholder
    // and the fixed local address are replaced, so links in the rows and documents lead back to
    // this emulator.
    QByteArray onThisEmulator(QByteArray bytes) const
    {
        const QByteArray here = emulator.baseUrl().toUtf8();
        return bytes.replace("{{EMU_BASE_URL}}", here).replace("http://127.0.0.1:54321", here);
    }

    // Returns false when the generated file cannot be opened, which the test turns into a skip and
    // not a failure.
    bool seedTable(const QString &seedName, const char *table)
    {
        QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/seed/") + seedName + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        emulator.seed(QString::fromLatin1(table), parseJsonObject(onThisEmulator(file.readAll()))["tables"][table]);
        return true;
    }

    // Object names are relative to the bucket's folder, so a file in folder mhcc is stored as
    // mhcc/... and matches the catalogue's addresses. A missing or empty folder yields no files
    // and returns false, as does a file that cannot be opened.
    bool serveFolder(const QString &bucket, const QString &folder)
    {
        const QDir packs(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/") + bucket);
        QDirIterator files(packs.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        bool any = false;
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) {
                return false;
            }
            // Compressed files are served byte for byte: an address inside them is not plain text,
            // and a replacement in the raw stream could only damage it.
            const QByteArray bytes = file.fileName().endsWith(QLatin1String(".gz")) ? file.readAll() : onThisEmulator(file.readAll());
            emulator.putObject(bucket, packs.relativeFilePath(file.fileName()), bytes);
            any = true;
        }
        return any;
    }
};

// Runs the real route from end to end: one profile installs and is mirrored, another is offered
// the same items, restores them and can open them.
TEST_F(GeneratedLibraryRestoreTest, ASecondProfileRestoresTheAccountsCommentaryAndHymnal)
{
    if (!seedTable(QStringLiteral("commentaries"), "commentary_catalog") || !seedTable(QStringLiteral("hymn_catalog"), "hymnal_catalog")
        || !serveFolder(QStringLiteral("commentaries"), QStringLiteral("mhcc"))
        || !serveFolder(QStringLiteral("hymnals"), QStringLiteral("openhymnal"))) {
        GTEST_SKIP() << "the local backend's commentaries and hymnal were not generated";
    }
    // The first profile installs both; each install is recorded on the account.
    RecoveryDevice first(client.get(), account.get(), account.get(), &scheduler, &clock);
    const QList<CatalogEntry> commentaries = runTask(first.commentaryCatalog->fetchCatalog());
    const auto mhcc = std::find_if(commentaries.begin(), commentaries.end(), [](const CatalogEntry &row) { return row.id == "mhcc"; });
    ASSERT_NE(mhcc, commentaries.end());
    runTask(first.commentaryCatalog->downloadAndInstall(*mhcc), 60s);
    const HymnalCatalogEntry hymnal = runTask(first.hymnalCatalog->fetchCatalog()).at(0);
    runTask(first.hymnalCatalog->downloadAndInstall(hymnal), 60s);
    // The install's task can finish before its record reaches the account, so the test waits for
    // both rows; asking earlier could offer too little.
    ASSERT_TRUE(TestSupport::waitFor([&] { return emulator.rows(QStringLiteral("user_installed_library")).size() == 2; }));

    // A second profile: its own documents folder and preferences, signed in as the same user.
    TestSupport::ScopedAppPaths secondProfile;
    MemorySecretStore secondSecrets;
    std::unique_ptr<SupabaseClient> secondClient = makeClient(secondSecrets);
    signIn(*secondClient);
    LibrarySyncService secondAccount(secondClient.get());
    RecoveryDevice second(secondClient.get(), &secondAccount, &secondAccount, &scheduler, &clock);

    const RestorableLibrary offered = runTask(second.recovery->computeRestorable());
    using Row = std::tuple<QString, QString, qint64>;
    // A catalogue row without a size would give -1 here, while the offer counts a missing size as
    // 0, so the comparison also requires both rows to have sizes.
    EXPECT_EQ(restorableRows(offered),
        (QList<Row>{{"commentary", "mhcc", mhcc->fileSizeBytes.value_or(-1)}, {"hymn", "openhymnal", hymnal.fileSizeBytes.value_or(-1)}}));
    EXPECT_GT(offered.totalBytes(), 2'000'000);

    QList<RestoreItemDone> done;
    const RestoreResult result = runTask(second.recovery->restoreAll(offered, {}, [&](int n, int total) { done.append({n, total}); }), 60s);
    EXPECT_EQ(result, (RestoreResult{2, 0}));
    EXPECT_EQ(done, (QList<RestoreItemDone>{{1, 2}, {2, 2}}));
    const std::optional<CommentaryCompactIndexPtr> index = runTask(second.commentaries->loadInstalled(QStringLiteral("mhcc")));
    ASSERT_TRUE(index.has_value());
    // The concise commentary speaks on John 3 from its first verse, a section at a time.
    EXPECT_FALSE((*index)->passages(QStringLiteral("John"), 3, 1).isEmpty());
    // Shows that the restored document lies in the second profile's folder and is not the first
    // profile's copy.
    EXPECT_TRUE(second.commentaries->getEntry(QStringLiteral("mhcc"))->dataPath.startsWith(secondProfile.root()));
    EXPECT_TRUE(runTask(second.hymnals->loadInstalledHymnal(QStringLiteral("openhymnal"))));
    EXPECT_TRUE(runTask(second.recovery->computeRestorable()).isEmpty());

    // The generated commentaries are at the catalogue's version 1: a patch run has nothing to do.
    CommentaryPatchDeps patching;
    // The lambda returns the task directly and refers to `second`, which outlives the patch
    // service.
    patching.fetchCatalog = [&second] { return second.commentaryCatalog->fetchCatalog(); };
    patching.isEnabled = [] { return true; };
    patching.storage = second.commentaries.get();
    patching.scheduler = &scheduler;
    CommentaryPatchService patches(patching);
    EXPECT_TRUE(runTask(patches.refreshOutdatedInstalls()).isEmpty());
    // The empty list alone would not tell whether a patch file had been looked for; the request
    // count does.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/v1/object/public/commentaries/mhcc/patches/")), 0);
}

} // namespace
