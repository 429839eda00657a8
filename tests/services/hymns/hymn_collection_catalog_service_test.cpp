// The hosted hymnals against the local backend: the catalogue read, an install with its
// cover and scores and the progress of each part, folder names from the catalogue, the
// refresh of outdated installs at start and the score back-fill on Wi-Fi only.

#include "services/hymns/hymn_collection_catalog_service.h"

#include "services/connectivity/connectivity_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/sync/library_sync_service.h"

#include "../downloads/tiny_http_server_fixture.h"
#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

using TestSupport::runTask;

namespace {

// A body that does not throw gives "<no error>", so a missing failure shows up as a plain text
// mismatch in the caller's comparison.
QString hymnCatalogErrorOf(const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no error>");
}

// A missing file and an empty one both give empty bytes, so callers that must tell them apart use
// QFile::exists().
QByteArray hymnCatalogFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wires a real storage service, sync service and catalogue to the emulated backend, with
// connectivity, clock and preferences under the test's control. Each test starts with nothing
// installed and with the score rows of h1 and h2 seeded, and adds the hymnal files or catalogue
// rows it needs.
class HymnCatalogTest : public BackendTest
{
protected:
    HymnCatalogTest()
        : connectivity(connectivitySource = new FakeConnectivitySource())
    {
        signInAsServiceClient();
        sync = std::make_unique<LibrarySyncService>(client.get());
        HymnStorageDeps storageDeps;
        storageDeps.prefs = &prefs;
        storageDeps.librarySync = sync.get();
        storage = std::make_unique<HymnStorageService>(storageDeps);
        // The catalogue takes a plain pointer to the storage service, so storage has to be built
        // first.
        catalog = makeCatalog(client.get());
        // Two hymns whose scores the catalogue names; the hymnal file lists them.
        emulator.putObject(QStringLiteral("hymns"), QStringLiteral("h1/score.svg"), "<svg>1</svg>");
        emulator.putObject(QStringLiteral("hymns"), QStringLiteral("h1/score.map.json"), R"({"m":1})");
        // Only h1 names score files. h2 has none, so one install covers both a hymn with scores
        // and a hymn without.
        emulator.seed(QStringLiteral("hymn_catalog"),
            Json::array({Json{{"id", "h1"}, {"title", "One"}, {"score_svg_url", ss(objectUrl("hymns", "h1/score.svg"))},
                             {"score_map_url", ss(objectUrl("hymns", "h1/score.map.json"))}, {"lyrics", "Words"}},
                Json{{"id", "h2"}, {"title", "Two"}}}));
    }

    // Passing a null backend builds a catalogue that behaves as if Supabase were not configured.
    std::unique_ptr<HymnCollectionCatalogService> makeCatalog(SupabaseClient *backend)
    {
        HymnCollectionCatalogDeps deps;
        deps.backend = BackendReader{backend, &scheduler};
        deps.storage = storage.get();
        deps.connectivity = &connectivity;
        deps.prefs = &prefs;
        deps.clock = &clock;
        return std::make_unique<HymnCollectionCatalogService>(deps);
    }

    QString objectUrl(const char *bucket, const QString &path) const
    {
        return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/") + QLatin1String(bucket) + QLatin1Char('/') + path;
    }

    // The id doubles as the short code, and dataPath is a path inside the "hymnals" bucket. A test
    // that serves the data from elsewhere overwrites dataUrl afterwards.
    HymnalCatalogEntry hymnal(const QString &id, const QString &dataPath, int version = 1) const
    {
        HymnalCatalogEntry entry;
        entry.id = id;
        entry.name = QStringLiteral("Hymnal ") + id;
        entry.shortCode = id;
        entry.dataUrl = objectUrl("hymnals", dataPath);
        entry.hymnCount = 2;
        entry.version = version;
        return entry;
    }

    void putHymnal(const QString &path, const QByteArray &bytes) { emulator.putObject(QStringLiteral("hymnals"), path, bytes); }

    QString folder(const QString &id) const { return paths.root() + QStringLiteral("/documents/hymnals/") + id; }
    QString scoreFile(const QString &hymnId) const
    {
        return paths.root() + QStringLiteral("/documents/hymn_scores/") + hymnId + QStringLiteral("/score.svg");
    }
    // The flag belongs to one hymnal at one version, so a new version starts unflagged. A flag
    // that was never written reads as false.
    bool flagged(const QString &id, int version) const
    {
        return prefs.getBool(HymnCollectionCatalogService::scoresFlagKey(id, version)).value_or(false);
    }

    // This must stay declared before connectivity. Members are initialised in declaration order,
    // and the constructor assigns this pointer while it initialises connectivity; declared after
    // it, the nullptr default would overwrite the assigned source.
    FakeConnectivitySource *connectivitySource = nullptr;
    ConnectivityService connectivity;
    RecordingPreferenceStore prefs;
    // These three are destroyed in reverse order, so the catalogue goes before the storage it
    // points to, and the storage before the sync service.
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<HymnStorageService> storage;
    std::unique_ptr<HymnCollectionCatalogService> catalog;
};

const QByteArray kHymnCatalogData = R"({"hymns":[{"id":"h1","title":"One"},{"id":"h2","title":"Two"}]})";

TEST_F(HymnCatalogTest, CatalogueRowsBySortOrderThenNameDescending)
{
    emulator.seed(QStringLiteral("hymnal_catalog"), Json::parse(R"([
        {"id":"a","name":"Alpha","short_code":"A","data_url":"http://h/a","sort_order":1},
        {"id":"b","name":"Beta","short_code":"B","data_url":"http://h/b","sort_order":1,"version":4,"hymn_count":9},
        {"id":"c","name":"Gamma","short_code":"C","data_url":"http://h/c"},
        {"id":"d","name":"Delta","short_code":"D","data_url":"http://h/d","sort_order":5,"tradition":"reformed","cover_url":""}])"));
    const QList<HymnalCatalogEntry> rows = runTask(catalog->fetchCatalog());
    QStringList ids;
    for (const HymnalCatalogEntry &row : rows) {
        ids << row.id;
    }
    // The highest sort_order comes first, so d with 5 leads. b and a tie at 1 and fall back to the
    // name in descending order, Beta before Alpha. c has no sort_order and comes last.
    EXPECT_EQ(ids, QStringList({QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(rows[1].version, 4);
    EXPECT_EQ(rows[1].hymnCount, 9);
    EXPECT_EQ(rows[2].tradition, QString());
    EXPECT_EQ(rows[2].version, 1);

    // Unlike row c above, which also leaves out optional columns, this one has no short_code. That
    // makes the whole read throw; the row is not skipped.
    emulator.seed(QStringLiteral("hymnal_catalog"), Json::parse(R"({"id":"x","name":"X","data_url":"http://h/x"})"));
    EXPECT_THROW(runTask(catalog->fetchCatalog()), JsonDecodeError);
    // The shared service's client is cleared as well as the backend passed in, so no configured
    // client is left to fall back on.
    SupabaseService::instance().setClientForTesting(nullptr);
    auto unconfigured = makeCatalog(nullptr);
    EXPECT_EQ(hymnCatalogErrorOf([&] { runTask(unconfigured->fetchCatalog()); }),
        QStringLiteral("Supabase is not configured. Set SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY."));
}

TEST_F(HymnCatalogTest, AnInstallStoresTheDataPlainTheCoverAndTheScores)
{
    // The upper-case suffix shows that the gzip ending is recognised whatever its case. It is also
    // dropped from the stored name, so the file on disk is "index.compact.json" with the unpacked
    // bytes.
    putHymnal(QStringLiteral("oh/index.compact.json.GZ"), TestSupport::gzipped(kHymnCatalogData));
    HymnalCatalogEntry entry = hymnal(QStringLiteral("oh"), QStringLiteral("oh/index.compact.json.GZ"), 2);
    entry.coverUrl = QString();
    QList<double> progress;
    runTask(catalog->downloadAndInstall(entry, [&progress](double p) { progress.append(p); }));

    EXPECT_EQ(hymnCatalogFileBytes(folder(QStringLiteral("oh")) + QStringLiteral("/index.compact.json")), kHymnCatalogData);
    EXPECT_TRUE(QFile::exists(folder(QStringLiteral("oh")) + QStringLiteral("/.keep")));
    EXPECT_FALSE(QFile::exists(folder(QStringLiteral("oh")) + QStringLiteral("/cover.png")));
    const std::optional<HymnalManifestEntry> installed = storage->getEntry(QStringLiteral("oh"));
    ASSERT_TRUE(installed);
    EXPECT_FALSE(installed->coverPath);
    EXPECT_EQ(installed->version, 2);
    // The recorded size is that of the unpacked data, not of the gzip download.
    EXPECT_EQ(installed->fileSizeBytes, kHymnCatalogData.size());
    EXPECT_EQ(installed->installedAt, clock.nowMs());
    // The data part ends at 0.3; the one batch of scores takes it to 1.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(progress.contains(0.3));
    EXPECT_EQ(progress.last(), 1.0);
    for (const double p : progress) {
        EXPECT_TRUE(p >= 0.0 && p <= 1.0) << p;
    }
    EXPECT_EQ(hymnCatalogFileBytes(scoreFile(QStringLiteral("h1"))), QByteArray("<svg>1</svg>"));
    EXPECT_FALSE(QFile::exists(scoreFile(QStringLiteral("h2"))));
    // The flag is set although h2 has no score, since a hymn that names none does not count as a
    // failed fetch.
    EXPECT_TRUE(flagged(QStringLiteral("oh"), 2));

    // A cover is stored as "cover.png".
    emulator.putObject(QStringLiteral("hymnals"), QStringLiteral("c/cover.jpg"), "jpeg bytes");
    putHymnal(QStringLiteral("c/index.compact.json"), kHymnCatalogData);
    HymnalCatalogEntry covered = hymnal(QStringLiteral("c"), QStringLiteral("c/index.compact.json"));
    covered.coverUrl = objectUrl("hymnals", QStringLiteral("c/cover.jpg"));
    runTask(catalog->downloadAndInstall(covered));
    EXPECT_EQ(storage->getEntry(QStringLiteral("c"))->coverPath, folder(QStringLiteral("c")) + QStringLiteral("/cover.png"));
    EXPECT_EQ(hymnCatalogFileBytes(folder(QStringLiteral("c")) + QStringLiteral("/cover.png")), QByteArray("jpeg bytes"));
}

TEST_F(HymnCatalogTest, WithoutALengthOnlyTheGzipDataReportsItsEnd)
{
    TinyHttpServer server;
    // The head carries no Content-Length, so closing the connection is what ends the body. The
    // client then has no total from which to work out a share while it downloads.
    server.setHandler([](const TinyHttpServer::Request &request, TinyHttpServer::Exchange &exchange) {
        exchange.head(200);
        exchange.body(request.path.endsWith(".gz") ? TestSupport::gzipped(kHymnCatalogData) : kHymnCatalogData);
        exchange.close();
    });
    for (const char *path : {"/plain/index.compact.json", "/packed/index.compact.json.gz"}) {
        // Section 1 of "/plain/index.compact.json" split at the slashes is "plain", as section 0
        // is the empty text before the first slash. Each path thus installs under its own id.
        HymnalCatalogEntry entry = hymnal(QString::fromLatin1(path).section(QLatin1Char('/'), 1, 1), QString());
        entry.dataUrl = server.url(path).toString();
        QList<double> progress;
        runTask(catalog->downloadAndInstall(entry, [&progress](double p) { progress.append(p); }));
        ASSERT_FALSE(progress.isEmpty()) << path;
        // Plain: nothing before the score batch, which reports 0.3 + 0.7 × 1.
        EXPECT_EQ(progress.first(), QByteArray(path).endsWith(".gz") ? 0.3 : 1.0) << path;
        EXPECT_EQ(progress.last(), 1.0) << path;
    }
}

TEST_F(HymnCatalogTest, FolderNamesAndDownloadFailuresLeaveNothingInstalled)
{
    putHymnal(QStringLiteral("ok.json"), kHymnCatalogData);
    // These ids would point outside the hymnals folder, at the folder itself or at a nested one.
    // The data file they name exists, so the id alone can cause the failure.
    for (const char *id : {"../x", "/etc", "", "a/b", "a\\b", ".", ".."}) {
        EXPECT_EQ(
            hymnCatalogErrorOf([&] { runTask(catalog->downloadAndInstall(hymnal(QString::fromUtf8(id), QStringLiteral("ok.json")))); }),
            QStringLiteral("Invalid hymnal folder name: \"%1\"").arg(QString::fromUtf8(id)));
    }
    // Not even the parent folder was made, so the name is refused before anything is written. The
    // check stands ahead of the 404 case, for which only the manifest is looked at.
    EXPECT_FALSE(QFile::exists(paths.root() + QStringLiteral("/documents/hymnals")));
    EXPECT_EQ(
        hymnCatalogErrorOf([&] { runTask(catalog->downloadAndInstall(hymnal(QStringLiteral("m"), QStringLiteral("missing.json")))); }),
        QStringLiteral("HTTP 404"));
    EXPECT_TRUE(storage->manifest().isEmpty());
}

TEST_F(HymnCatalogTest, StartUpRefreshesOnlyNewerVersionsAndBackfillsOnWifi)
{
    // It lists one hymn with a changed title, so its bytes differ from the version 2 file and a
    // refresh can be seen on disk.
    const QByteArray newer = R"({"hymns":[{"id":"h1","title":"One, revised"}]})";
    putHymnal(QStringLiteral("v2.json"), kHymnCatalogData);
    putHymnal(QStringLiteral("v3.json"), newer);
    // All three start at version 2. Below, "up" gets a catalogue row with version 3, "same" one
    // still at version 2, and "gone" none at all.
    for (const char *id : {"up", "same", "gone"}) {
        runTask(catalog->downloadAndInstall(hymnal(QString::fromLatin1(id), QStringLiteral("v2.json"), 2)));
    }
    EXPECT_TRUE(flagged(QStringLiteral("up"), 2));
    // The row for "same" points at the new file too. If anything but the version number decided on
    // a refresh, its stored bytes would change and the check below would fail.
    emulator.seed(QStringLiteral("hymnal_catalog"),
        Json::array({Json{{"id", "up"}, {"name", "Hymnal up"}, {"short_code", "up"}, {"data_url", ss(objectUrl("hymnals", "v3.json"))},
                         {"version", 3}},
            Json{{"id", "same"}, {"name", "Hymnal same"}, {"short_code", "same"}, {"data_url", ss(objectUrl("hymnals", "v3.json"))},
                {"version", 2}}}));
    // Scores of the new version are fetched under its own flag; cellular stops the back-fill.
    connectivitySource->setKinds(QList<ConnectionKind>{ConnectionKind::mobile});
    // Mobile data does not hold back the refresh: "up" is replaced and its scores are flagged for
    // version 3. The Wi-Fi rule applies to the back-fill alone.
    runTask(catalog->refreshOutdatedInstalls());
    EXPECT_EQ(hymnCatalogFileBytes(folder(QStringLiteral("up")) + QStringLiteral("/index.compact.json")), newer);
    EXPECT_EQ(storage->getEntry(QStringLiteral("up"))->version, 3);
    EXPECT_TRUE(flagged(QStringLiteral("up"), 3));
    for (const char *id : {"same", "gone"}) {
        EXPECT_EQ(hymnCatalogFileBytes(folder(QString::fromLatin1(id)) + QStringLiteral("/index.compact.json")), kHymnCatalogData) << id;
        EXPECT_EQ(storage->getEntry(QString::fromLatin1(id))->version, 2) << id;
    }

    // Unflagged installs: nothing on mobile data, their scores on Wi-Fi.
    prefs.remove(HymnCollectionCatalogService::scoresFlagKey(QStringLiteral("same"), 2));
    // Scores are stored by hymn id and shared between hymnals, so h1's file is there from the
    // earlier installs. With the folder removed, the file can only reappear through a new fetch.
    QDir(paths.root() + QStringLiteral("/documents/hymn_scores")).removeRecursively();
    runTask(catalog->backfillScores());
    EXPECT_FALSE(flagged(QStringLiteral("same"), 2));
    EXPECT_FALSE(QFile::exists(scoreFile(QStringLiteral("h1"))));
    connectivitySource->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    runTask(catalog->backfillScores());
    EXPECT_TRUE(flagged(QStringLiteral("same"), 2));
    EXPECT_TRUE(QFile::exists(scoreFile(QStringLiteral("h1"))));

    // Offline the fetch cannot run: the flag stays unset for a later start.
    prefs.remove(HymnCollectionCatalogService::scoresFlagKey(QStringLiteral("gone"), 2));
    connectivitySource->setKinds(QList<ConnectionKind>{ConnectionKind::none});
    // Called directly, this skips the Wi-Fi check of the back-fill. h1's score is already on disk
    // from the step above, yet being offline is enough to leave the flag unset.
    runTask(catalog->cacheScores(QStringLiteral("gone"), 2));
    EXPECT_FALSE(flagged(QStringLiteral("gone"), 2));
}

} // namespace
