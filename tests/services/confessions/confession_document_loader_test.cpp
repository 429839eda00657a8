// Where a confession document comes from: the built-in copy answered before the
// catalogue is read and brought up to it afterwards, the ids the catalogue has outdated
// remembered across runs, installed copies first, remote-only documents, one read for
// concurrent loads, and loads started again after an invalidation; against the local
// backend's catalogue and bucket.

#include "services/confessions/confession_document_loader.h"

#include "services/assets/asset_source.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"
#include "utils/file_writes.h"

#include "backend_test_fixture.h"
#include "offline_confession_library.h"
#include "test_support.h"

#include <QDir>

using TestSupport::runTask;

namespace {

QByteArray loaderDocumentBytes(const QString &id, const QString &text, int version)
{
    return toJsonBytes(Json{{"meta", {{"id", ss(id)}, {"title", ss("Own title of " + id)}, {"abbreviation", "OWN"}, {"version", version}}},
        {"chapters", Json::array({Json{{"number", 1}, {"sections", Json::array({Json{{"id", "s-1"}, {"text", ss(text)}}})}}})}});
}

QString loaderTextOf(const ConfessionDocument &document)
{
    return document.sections().value(0).text;
}

class ConfessionLoaderTest : public BackendTest
{
protected:
    ConfessionLoaderTest() { client = makeClient(secrets); }

    // A run of the app: its own catalogue (read at most once), storage and loader over the
    // test's assets, preferences and backend.
    struct LoaderRun
    {
        std::unique_ptr<ConfessionCatalogService> catalog;
        std::unique_ptr<ConfessionStorageService> storage;
        std::unique_ptr<ConfessionDocumentLoader> loader;
    };

    LoaderRun startRun(SupabaseClient *backend)
    {
        LoaderRun run;
        run.catalog = std::make_unique<ConfessionCatalogService>(ConfessionCatalogDeps{BackendReader{backend, &scheduler}});
        run.storage = std::make_unique<ConfessionStorageService>(ConfessionStorageDeps{&prefs, nullptr, &clock});
        ConfessionDocumentLoaderDeps deps{run.catalog.get(), run.storage.get(), &assets, &prefs};
        run.loader = std::make_unique<ConfessionDocumentLoader>(&ConfessionLibraryService::bundledEntryById, deps);
        return run;
    }

    void addBuiltIn(const QString &id, const QString &text)
    {
        const ConfessionLibraryEntry entry = *ConfessionLibraryService::bundledEntryById(id);
        assets.add(entry.assetPath, loaderDocumentBytes(id, text, entry.version));
    }

    // A catalogue row whose data file is in the bucket when `hostedText` is given, else missing.
    Json catalogueRow(const QString &id, int version, const std::optional<QString> &hostedText, bool gzip = false)
    {
        const QString path = id + (gzip ? QStringLiteral(".json.gz") : QStringLiteral(".json"));
        if (hostedText) {
            const QByteArray bytes = loaderDocumentBytes(id, *hostedText, version);
            emulator.putObject(QStringLiteral("confessions"), path, gzip ? TestSupport::gzipped(bytes) : bytes);
        }
        return Json{{"id", ss(id)}, {"title", ss("Catalogue title of " + id)}, {"abbreviation", "CAT"}, {"kind", "catechism"},
            {"version", version}, {"data_url", ss(emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/confessions/") + path)}};
    }

    std::optional<QStringList> staleList() const { return prefs.getStringList(ConfessionDocumentLoader::kStaleKey); }
    int bucketReads() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/")); }

    FakeAssetSource assets;
    MemoryPreferenceStore prefs;
};

TEST_F(ConfessionLoaderTest, WithoutABackendTheBuiltInCopyLoadsWithItsBuiltInMetadataOnly)
{
    addBuiltIn(QStringLiteral("westminster-shorter-catechism"), QStringLiteral("built-in"));
    addBuiltIn(QStringLiteral("heidelberg-catechism"), QStringLiteral("built-in"));
    MemorySecretStore unusedSecrets;
    SupabaseClient nowhere(OfflineConfessionLibrary::placeholderBackend(&unusedSecrets));
    LoaderRun run = startRun(&nowhere);
    ASSERT_EQ(run.catalog->knownCatalog(), QList<ConfessionCatalogEntry>()) << "empty, not unknown";

    const ConfessionDocument shorter = runTask(run.loader->load(QStringLiteral("westminster-shorter-catechism")));
    EXPECT_EQ(loaderTextOf(shorter), QStringLiteral("built-in"));
    EXPECT_EQ(shorter.meta.title, QStringLiteral("Own title of westminster-shorter-catechism"));
    EXPECT_EQ(shorter.meta.tradition, QStringLiteral("Reformed"));
    EXPECT_EQ(shorter.meta.period, QStringLiteral("17th century"));
    // The third version carries the Scripture proofs.
    EXPECT_EQ(shorter.meta.version, 3);
    const ConfessionDocument heidelberg = runTask(run.loader->load(QStringLiteral("heidelberg-catechism")));
    EXPECT_FALSE(heidelberg.meta.tradition) << "only the Westminster Standards get built-in metadata";

    TestSupport::pumpEvents();
    EXPECT_EQ(run.loader->cachedDocument(QStringLiteral("westminster-shorter-catechism")), shorter) << "no refresh";
    EXPECT_FALSE(staleList());
    EXPECT_TRUE(emulator.requestLog().empty());
    EXPECT_THROW(runTask(run.loader->load(QStringLiteral("not-a-document"))), StateError);
}

TEST_F(ConfessionLoaderTest, TheCatalogueVersionDecidesBetweenTheBuiltInAndTheHostedCopy)
{
    // Each case loads its own built-in document in a new run.
    const struct
    {
        const char *id;
        int versionAbove; // the catalogue's version over the built-in one; none without a row
        bool listed;
        bool hosted; // the catalogue's data file exists
        bool stale; // a former run found the catalogue newer
        bool catalogueRead; // read earlier in the run
        const char *answered; // the text the load answers
        int answeredVersion;
        const char *settled; // the cached text once the refresh is over
        int settledVersion;
        bool staleAfter;
    } cases[] = {
        // Not read yet, not stale: the built-in copy at once, the catalogue after.
        {"westminster-confession", 1, true, true, false, false, "built-in", 2, "hosted", 3, true},
        {"westminster-larger-catechism", 0, true, true, false, false, "built-in", 2, "built-in", 2, false},
        {"apostles-creed", 1, true, false, false, false, "built-in", 1, "built-in", 1, true},
        {"nicene-creed", 0, false, false, false, false, "built-in", 1, "built-in", 1, false},
        // Stale: waits for the catalogue; its copy only while it is newer.
        {"athanasian-creed", 1, true, true, true, false, "hosted", 2, "hosted", 2, true},
        {"chalcedonian-definition", 1, true, false, true, false, "built-in", 2, "built-in", 2, true},
        {"luthers-small-catechism", 0, true, true, true, false, "built-in", 1, "built-in", 1, true},
        // Read earlier in the run: no fast path, no refresh, nothing marked.
        {"thirty-nine-articles", 1, true, true, false, true, "hosted", 2, "hosted", 2, false},
        {"augsburg-confession", 0, true, true, false, true, "built-in", 1, "built-in", 1, false},
    };
    Json rows = Json::array();
    for (const auto &c : cases) {
        const QString id = QString::fromLatin1(c.id);
        addBuiltIn(id, QStringLiteral("built-in"));
        if (c.listed) {
            const int version = ConfessionLibraryService::bundledEntryById(id)->version + c.versionAbove;
            rows.push_back(catalogueRow(id, version, c.hosted ? std::optional<QString>(QStringLiteral("hosted")) : std::nullopt));
        }
    }
    emulator.seed(QStringLiteral("confession_catalog"), rows);

    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        // Another document a former run found outdated, and this one when the case says so.
        const QStringList staleBefore = c.stale ? QStringList{QStringLiteral("zwingli-67-articles"), id} : QStringList{QStringLiteral("zwingli-67-articles")};
        prefs.setStringList(ConfessionDocumentLoader::kStaleKey, staleBefore);
        LoaderRun run = startRun(client.get());
        if (c.catalogueRead) {
            runTask(run.catalog->fetchCatalog());
        }
        const int readsBefore = bucketReads();
        const int catalogueReadsBefore = emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/confession_catalog"));

        const ConfessionDocument answered = runTask(run.loader->load(id));
        EXPECT_EQ(loaderTextOf(answered), QString::fromLatin1(c.answered));
        EXPECT_EQ(answered.meta.version, c.answeredVersion);
        // The fast path answers the built-in copy as it is, before the catalogue is looked
        // at; the others with the catalogue's metadata over whichever copy they took.
        const bool fastPath = !c.stale && !c.catalogueRead;
        EXPECT_EQ(answered.meta.title, (fastPath || !c.listed ? QStringLiteral("Own title of ") : QStringLiteral("Catalogue title of ")) + id);
        if (!fastPath) {
            EXPECT_TRUE(run.catalog->knownCatalog());
        }

        // The refresh, when there is one, reads the catalogue once, then the data file when
        // the catalogue's version is higher.
        if (fastPath) {
            ASSERT_TRUE(TestSupport::waitFor([&] {
                return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/confession_catalog")) > catalogueReadsBefore
                    && run.catalog->knownCatalog();
            }));
            if (c.listed && c.versionAbove > 0) {
                ASSERT_TRUE(TestSupport::waitFor([&] { return bucketReads() > readsBefore; }));
            }
            ASSERT_TRUE(TestSupport::waitFor([&] {
                const std::optional<ConfessionDocument> cached = run.loader->cachedDocument(id);
                return cached && loaderTextOf(*cached) == QString::fromLatin1(c.settled) && cached->meta.version == c.settledVersion
                    && (!c.listed || c.versionAbove > 0 || cached->meta.title.startsWith(QStringLiteral("Catalogue")));
            }));
            TestSupport::pumpEvents();
        }
        const std::optional<ConfessionDocument> settled = run.loader->cachedDocument(id);
        ASSERT_TRUE(settled);
        EXPECT_EQ(loaderTextOf(*settled), QString::fromLatin1(c.settled));
        EXPECT_EQ(settled->meta.version, c.settledVersion);
        QStringList staleAfter = staleBefore;
        if (c.staleAfter && !c.stale) {
            staleAfter = {id, QStringLiteral("zwingli-67-articles")}; // written back sorted
        }
        EXPECT_EQ(staleList(), staleAfter);
    }
}

TEST_F(ConfessionLoaderTest, AnInstalledCopyWinsAndARemoteOnlyDocumentComesFromTheCatalogue)
{
    addBuiltIn(QStringLiteral("westminster-shorter-catechism"), QStringLiteral("built-in"));
    emulator.seed(QStringLiteral("confession_catalog"),
        Json::array({catalogueRow(QStringLiteral("westminster-shorter-catechism"), 5, QStringLiteral("hosted")),
            catalogueRow(QStringLiteral("remote-only"), 4, QStringLiteral("hosted far away"), true),
            catalogueRow(QStringLiteral("remote-missing"), 1, std::nullopt)}));
    LoaderRun run = startRun(client.get());

    const QString dataPath = paths.root() + QStringLiteral("/installed/index.json");
    QDir().mkpath(paths.root() + QStringLiteral("/installed"));
    FileWrites::writeValidated(dataPath, loaderDocumentBytes(QStringLiteral("wsc"), QStringLiteral("installed"), 1));
    ConfessionManifestEntry installed;
    installed.id = QStringLiteral("westminster-shorter-catechism");
    installed.title = QStringLiteral("Installed Shorter Catechism");
    installed.kind = QStringLiteral("catechism");
    installed.dataPath = dataPath;
    installed.version = 1;
    runTask(run.storage->install(installed));

    const ConfessionDocument shorter = runTask(run.loader->load(QStringLiteral("westminster-shorter-catechism")));
    EXPECT_EQ(loaderTextOf(shorter), QStringLiteral("installed"));
    EXPECT_EQ(shorter.meta.version, 1) << "over the catalogue's 5";
    EXPECT_EQ(shorter.meta.title, QStringLiteral("Installed Shorter Catechism"));

    const ConfessionDocument remote = runTask(run.loader->load(QStringLiteral("remote-only")));
    EXPECT_EQ(loaderTextOf(remote), QStringLiteral("hosted far away")) << "gunzipped";
    EXPECT_EQ(remote.meta.title, QStringLiteral("Catalogue title of remote-only"));
    EXPECT_EQ(remote.meta.version, 4);

    for (const char *id : {"remote-missing", "nowhere"}) {
        try {
            runTask(run.loader->load(QString::fromLatin1(id)));
            ADD_FAILURE() << id << " loaded";
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Unknown confession document: ") + QString::fromLatin1(id));
        }
    }
    EXPECT_FALSE(run.loader->cachedDocument(QStringLiteral("remote-missing")));
}

TEST_F(ConfessionLoaderTest, ConcurrentLoadsShareOneReadAndAnInvalidationStartsOver)
{
    const QString id = QStringLiteral("heidelberg-catechism");
    const QString asset = ConfessionLibraryService::bundledEntryById(id)->assetPath;
    addBuiltIn(id, QStringLiteral("first"));
    MemorySecretStore unusedSecrets;
    SupabaseClient nowhere(OfflineConfessionLibrary::placeholderBackend(&unusedSecrets));
    LoaderRun run = startRun(&nowhere);

    const auto first = TestSupport::start(run.loader->load(id));
    const auto second = TestSupport::start(run.loader->load(id));
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(10)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(10)));
    EXPECT_EQ(TestSupport::resultOf(first), TestSupport::resultOf(second));
    EXPECT_EQ(assets.readCount(asset), 1);
    runTask(run.loader->load(id));
    EXPECT_EQ(assets.readCount(asset), 1) << "kept for the run";

    addBuiltIn(id, QStringLiteral("second"));
    run.loader->invalidate(id);
    EXPECT_FALSE(run.loader->cachedDocument(id));
    EXPECT_EQ(loaderTextOf(runTask(run.loader->load(id))), QStringLiteral("second"));
    EXPECT_EQ(assets.readCount(asset), 2);

    // A load that an invalidation overtook answers its callers but keeps nothing.
    addBuiltIn(id, QStringLiteral("third"));
    run.loader->invalidate(id);
    const auto overtaken = TestSupport::start(run.loader->load(id));
    addBuiltIn(id, QStringLiteral("fourth"));
    run.loader->invalidate(id);
    const auto current = TestSupport::start(run.loader->load(id));
    ASSERT_TRUE(TestSupport::waitUntilReady(overtaken, std::chrono::seconds(10)));
    ASSERT_TRUE(TestSupport::waitUntilReady(current, std::chrono::seconds(10)));
    EXPECT_EQ(loaderTextOf(TestSupport::resultOf(overtaken)), QStringLiteral("third"));
    EXPECT_EQ(loaderTextOf(TestSupport::resultOf(current)), QStringLiteral("fourth"));
    EXPECT_EQ(loaderTextOf(*run.loader->cachedDocument(id)), QStringLiteral("fourth"));

    // A failed read is not kept either: once the asset decodes, the next load reads it.
    run.loader->invalidate(id);
    assets.add(asset, "{\"chapters\": 3}");
    EXPECT_THROW(runTask(run.loader->load(id)), JsonDecodeError);
    addBuiltIn(id, QStringLiteral("repaired"));
    EXPECT_EQ(loaderTextOf(runTask(run.loader->load(id))), QStringLiteral("repaired"));
}

} // namespace
