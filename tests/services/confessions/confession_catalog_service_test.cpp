// The hosted confession catalogue and proof index against the local backend: the order
// and decoding of rows, one shared read per run, the index of a verse's sections, how a
// missing table is told apart, the metadata a row lays over a document, and a build
// without a backend.

#include "services/confessions/confession_catalog_service.h"

#include "services/backend/backend_errors.h"
#include "services/confessions/confession_manifest_entry.h"
#include "services/confessions/confession_metadata.h"

#include "backend_test_fixture.h"
#include "test_support.h"

using TestSupport::runTask;
using TestSupport::start;

namespace {

class ConfessionCatalogTest : public BackendTest
{
protected:
    ConfessionCatalogTest()
    {
        client = makeClient(secrets);
        catalog = makeCatalog(client.get());
    }

    std::unique_ptr<ConfessionCatalogService> makeCatalog(SupabaseClient *backend)
    {
        return std::make_unique<ConfessionCatalogService>(ConfessionCatalogDeps{BackendReader{backend, &scheduler}});
    }

    int catalogReads() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/confession_catalog")); }

    static QStringList catalogIds(const QList<ConfessionCatalogEntry> &entries)
    {
        QStringList ids;
        for (const ConfessionCatalogEntry &entry : entries) {
            ids << entry.id;
        }
        return ids;
    }

    void failReadsWith(const char *table, const char *code, const char *message)
    {
        emulator.injectFault(Json{{"match", {{"path_re", std::string("^/rest/v1/") + table}}},
            {"action", {{"type", "pgrst"}, {"status", 404}, {"code", code}, {"message", message}}}});
    }

    std::unique_ptr<ConfessionCatalogService> catalog;
};

TEST_F(ConfessionCatalogTest, RowsComeBySortOrderThenTitleDescendingAndAreReadOncePerRun)
{
    emulator.seed(QStringLiteral("confession_catalog"), Json::parse(R"([
        {"id":"one","title":"A","sort_order":1,"kind":"catechism","version":3,"chapter_count":12,"section_count":107,
         "proof_text_count":420,"audio_size_bytes":1048576.9,"tradition":"Reformed","source_url":"https://example.org/wsc",
         "data_url":"https://example.org/wsc.json.gz"},
        {"id":"two","title":"B","sort_order":2},
        {"id":"none","title":"C","sort_order":null},
        {"id":"one-later","title":"Z","sort_order":1}])"));

    EXPECT_FALSE(catalog->knownCatalog()) << "not read yet";
    auto first = start(catalog->fetchCatalog());
    auto second = start(catalog->fetchCatalog());
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(10)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(10)));
    const QList<ConfessionCatalogEntry> rows = TestSupport::resultOf(first);
    EXPECT_EQ(catalogIds(rows), (QStringList{"two", "one-later", "one", "none"}));
    EXPECT_EQ(TestSupport::resultOf(second), rows);
    EXPECT_EQ(catalogReads(), 1) << "concurrent calls share one read";

    const ConfessionCatalogEntry &one = rows[2];
    EXPECT_EQ(one.kind, QStringLiteral("catechism"));
    EXPECT_EQ(one.version, 3);
    EXPECT_EQ(one.audioSizeBytes, 1048576);
    EXPECT_EQ(one.sectionCount, 107);
    EXPECT_EQ(one.proofTextCount, 420);
    EXPECT_EQ(one.tradition, QStringLiteral("Reformed"));
    EXPECT_EQ(one.sourceUrl, QStringLiteral("https://example.org/wsc"));
    EXPECT_EQ(one.dataUrl, QStringLiteral("https://example.org/wsc.json.gz"));
    const ConfessionCatalogEntry &bare = rows[0];
    EXPECT_EQ(bare.kind, QStringLiteral("confession"));
    EXPECT_EQ(bare.version, 1);
    EXPECT_EQ(bare.sectionCount, 0);
    EXPECT_FALSE(bare.audioSizeBytes);
    EXPECT_FALSE(bare.period);

    // Kept for the run: later calls, entry lookups and the known catalogue ask nothing.
    EXPECT_EQ(runTask(catalog->fetchCatalog()), rows);
    EXPECT_EQ(runTask(catalog->fetchEntry(QStringLiteral("one")))->title, QStringLiteral("A"));
    EXPECT_FALSE(runTask(catalog->fetchEntry(QStringLiteral("missing"))));
    EXPECT_EQ(catalog->knownCatalog(), rows);
    EXPECT_EQ(catalogReads(), 1);
}

TEST_F(ConfessionCatalogTest, ABadRowFailsTheFetchAndNothingIsKept)
{
    emulator.seed(QStringLiteral("confession_catalog"), Json::parse(R"([{"id":"a","title":"A"},{"id":"b","section_count":"12"}])"));
    EXPECT_THROW(runTask(catalog->fetchCatalog()), JsonDecodeError);
    EXPECT_FALSE(catalog->knownCatalog());
    EXPECT_THROW(runTask(catalog->fetchEntry(QStringLiteral("a"))), JsonDecodeError) << "errors reach the entry lookup's caller";

    emulator.seed(QStringLiteral("confession_catalog"), Json::parse(R"({"id":"b","section_count":12})"));
    EXPECT_EQ(catalogIds(runTask(catalog->fetchCatalog())), (QStringList{"a", "b"})) << "a row without a title comes last";
    EXPECT_EQ(catalogReads(), 3);
}

TEST_F(ConfessionCatalogTest, TheProofIndexGroupsSectionsByDocumentInRowOrder)
{
    emulator.seed(QStringLiteral("confession_proof_index"), Json::parse(R"([
        {"document_id":"a","section_id":"3","book_id":"john","chapter":3,"verse":16,"sort_order":4},
        {"document_id":"b","section_id":"1","book_id":"john","chapter":3,"verse":16,"sort_order":3},
        {"document_id":"a","section_id":"1","book_id":"john","chapter":3,"verse":16,"sort_order":2},
        {"document_id":"a","section_id":"3","book_id":"john","chapter":3,"verse":16,"sort_order":1},
        {"document_id":"c","section_id":null,"book_id":"john","chapter":3,"verse":16,"sort_order":0},
        {"document_id":"d","section_id":"9","book_id":"john","chapter":3,"verse":17,"sort_order":9}])"));
    const QList<ConfessionIndexedSections> found = runTask(catalog->findSectionIdsForVerse(QStringLiteral("john"), 3, 16));
    EXPECT_EQ(found, (QList<ConfessionIndexedSections>{{"a", {"3", "1"}}, {"b", {"1"}}}));
    EXPECT_TRUE(runTask(catalog->findSectionIdsForVerse(QStringLiteral("john"), 4, 16)).isEmpty());
}

TEST_F(ConfessionCatalogTest, AMissingTableIsToldApartOnlyForTheCatalogueSentence)
{
    const auto failureOf = [](const std::function<void()> &body) -> std::shared_ptr<BackendHttpError> {
        try {
            body();
        } catch (const BackendHttpError &error) {
            return std::make_shared<BackendHttpError>(error);
        }
        return nullptr;
    };
    const QString missing = QStringLiteral("This Supabase environment does not have the confession catalog tables yet.");
    const QString unavailable = QStringLiteral("The remote confession catalog is unavailable right now.");

    failReadsWith("confession_", "pgrst205", "anything at all");
    const auto catalogue = failureOf([this] { runTask(catalog->fetchCatalog()); });
    const auto index = failureOf([this] { runTask(catalog->findSectionIdsForVerse(QStringLiteral("john"), 3, 16)); });
    ASSERT_TRUE(catalogue && index);
    for (const auto &error : {catalogue, index}) {
        EXPECT_TRUE(ConfessionCatalogService::isCatalogSchemaUnavailable(*error));
        EXPECT_EQ(ConfessionCatalogService::describeCatalogError(*error), missing);
    }

    emulator.clearFaults();
    failReadsWith("confession_catalog", "PGRST000", "Could not find the table 'public.CONFESSION_Proof_Index' in the schema cache");
    const auto namingIndex = failureOf([this] { runTask(catalog->fetchCatalog()); });
    ASSERT_TRUE(namingIndex);
    EXPECT_TRUE(ConfessionCatalogService::isCatalogSchemaUnavailable(*namingIndex));
    EXPECT_EQ(ConfessionCatalogService::describeCatalogError(*namingIndex), unavailable);

    const BackendHttpError namingCatalogue(404, QStringLiteral("Could not find the table 'public.confession_catalog' in the schema cache"));
    EXPECT_EQ(ConfessionCatalogService::describeCatalogError(namingCatalogue), missing);
    const BackendHttpError otherTable(
        404, QStringLiteral("Could not find the table 'public.hymnal_catalog' in the schema cache"), "PGRST000");
    EXPECT_FALSE(ConfessionCatalogService::isCatalogSchemaUnavailable(otherTable));
    const StateError notRest(QStringLiteral("Could not find the table 'public.confession_catalog'"));
    EXPECT_FALSE(ConfessionCatalogService::isCatalogSchemaUnavailable(notRest));
    EXPECT_EQ(ConfessionCatalogService::describeCatalogError(notRest), unavailable);
}

TEST_F(ConfessionCatalogTest, WithoutABackendEverythingAnswersAtOnceWithoutARequest)
{
    MemorySecretStore otherSecrets;
    SupabaseClient::Deps deps;
    deps.config = BackendConfig{emulator.baseUrl() + QStringLiteral("/YOUR_PROJECT"), emulator.publishableKey()};
    deps.scheduler = &scheduler;
    deps.clock = &clock;
    deps.secrets = &otherSecrets;
    SupabaseClient placeholder(deps);
    emulator.seed(QStringLiteral("confession_catalog"), Json::parse(R"({"id":"a"})"));
    emulator.clearRequestLog();

    auto unconfigured = makeCatalog(&placeholder);
    EXPECT_EQ(unconfigured->knownCatalog(), QList<ConfessionCatalogEntry>());
    auto entry = start(unconfigured->fetchEntry(QStringLiteral("a")));
    ASSERT_TRUE(entry.isReady()) << "answered at once";
    EXPECT_FALSE(TestSupport::resultOf(entry));
    EXPECT_TRUE(runTask(unconfigured->fetchCatalog()).isEmpty());
    EXPECT_TRUE(runTask(unconfigured->findSectionIdsForVerse(QStringLiteral("john"), 3, 16)).isEmpty());
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

TEST(ConfessionMetadata, ARowOverridesIdentityAlwaysAndTheRestWhenItHasThem)
{
    ConfessionMeta document;
    document.id = QStringLiteral("wsc");
    document.title = QStringLiteral("Shorter Catechism");
    document.abbreviation = QStringLiteral("WSC");
    document.kind = QStringLiteral("catechism");
    document.tradition = QStringLiteral("Reformed");
    document.period = QStringLiteral("1647");
    document.description = QStringLiteral("own description");
    document.source = QStringLiteral("own source");
    document.sourceUrl = QStringLiteral("https://own");
    document.modernSource = QStringLiteral("modern by X");
    document.version = 2;

    ConfessionCatalogEntry row;
    row.id = QStringLiteral("wsc");
    row.title = QString();
    row.abbreviation = QStringLiteral("SC");
    row.kind = QStringLiteral("catechism");
    row.period = QStringLiteral("17th century");
    row.source = QStringLiteral("catalogue source");
    row.version = 5;
    const ConfessionMeta merged = applyCatalogMeta(document, row);
    EXPECT_EQ(merged.title, QString()) << "identity from the row even when empty";
    EXPECT_EQ(merged.abbreviation, QStringLiteral("SC"));
    EXPECT_EQ(merged.tradition, QStringLiteral("Reformed")) << "the row has none";
    EXPECT_EQ(merged.period, QStringLiteral("17th century"));
    EXPECT_EQ(merged.description, QStringLiteral("own description"));
    EXPECT_EQ(merged.source, QStringLiteral("catalogue source"));
    EXPECT_EQ(merged.sourceUrl, QStringLiteral("https://own"));
    EXPECT_EQ(merged.modernSource, QStringLiteral("modern by X"));
    EXPECT_EQ(merged.version, 5);

    ConfessionManifestEntry installed;
    installed.id = QStringLiteral("wsc");
    installed.title = QStringLiteral("Installed title");
    installed.kind = QStringLiteral("catechism");
    installed.description = QStringLiteral("installed description");
    installed.version = 1;
    const ConfessionMeta fromManifest = applyManifestMeta(document, installed);
    EXPECT_EQ(fromManifest.title, QStringLiteral("Installed title"));
    EXPECT_EQ(fromManifest.abbreviation, QString());
    EXPECT_EQ(fromManifest.description, QStringLiteral("installed description"));
    EXPECT_EQ(fromManifest.period, QStringLiteral("1647"));
    EXPECT_EQ(fromManifest.version, 1);

    const ConfessionMeta preview = catalogEntryMeta(row);
    EXPECT_EQ(preview.abbreviation, QStringLiteral("SC"));
    EXPECT_FALSE(preview.tradition);
    EXPECT_EQ(preview.period, QStringLiteral("17th century"));
    EXPECT_EQ(preview.description, QString());
    EXPECT_EQ(preview.modernSource, QString());
    EXPECT_EQ(preview.version, 5);
}

} // namespace
