// The starter kit's choices over the generated catalogues the local backend is seeded
// with, read by the real catalogue services; installs and packs are recorded, not run.
#include "services/commentary/commentary_catalog_service.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/library/library_starter_kit.h"

#include "backend_test_fixture.h"
#include "fake_kit_services.h"
#include "generated_seed.h"
#include "test_support.h"

#include <QFile>

using TestSupport::runTask;

namespace {

// The recording fake, reading its catalogues from the emulator.
class SeededKitServices : public FakeKitServices
{
public:
    // The four catalogue services share one backend reader, so their rows come from the seeded
    // emulator.
    explicit SeededKitServices(BackendReader backend)
        : confessionCatalog(ConfessionCatalogDeps{backend})
        , hymnalCatalog(hymnalDeps(backend))
        , letterCatalog(letterDeps(backend))
        , commentaryCatalog(commentaryDeps(backend))
    { }

    // Only the backend is set here and in the two helpers below; the other deps keep their
    // defaults.
    static HymnCollectionCatalogDeps hymnalDeps(BackendReader backend)
    {
        HymnCollectionCatalogDeps deps;
        deps.backend = backend;
        return deps;
    }
    static LetterCollectionCatalogDeps letterDeps(BackendReader backend)
    {
        LetterCollectionCatalogDeps deps;
        deps.backend = backend;
        return deps;
    }
    static CommentaryCatalogDeps commentaryDeps(BackendReader backend)
    {
        CommentaryCatalogDeps deps;
        deps.backend = backend;
        return deps;
    }

    // Only the four catalogue fetches are replaced. Installs, pack queries and the hold stay with
    // the base class, which records them in calls.
    Task<QList<ConfessionCatalogEntry>> fetchConfessions() override { return confessionCatalog.fetchCatalog(); }
    Task<QList<HymnalCatalogEntry>> fetchHymnals() override { return hymnalCatalog.fetchCatalog(); }
    Task<QList<LetterCollectionCatalogEntry>> fetchLetters() override { return letterCatalog.fetchCatalog(); }
    Task<QList<CatalogEntry>> fetchCommentaries() override { return commentaryCatalog.fetchCatalog(); }

    ConfessionCatalogService confessionCatalog;
    HymnCollectionCatalogService hymnalCatalog;
    LetterCollectionCatalogService letterCatalog;
    CommentaryCatalogService commentaryCatalog;
};

// The rows of a seeded table, straight from the seed file.
Json seedRows(const QString &seed, const char *table)
{
    // A file that cannot be opened and a table that is not in the seed both give an empty array,
    // so callers loop over nothing instead of failing.
    QFile file(TestSupport::generatedSeedPath(seed));
    if (!file.open(QIODevice::ReadOnly)) {
        return Json::array();
    }
    const Json parsed = parseJsonObject(file.readAll());
    return parsed["tables"].value(table, Json::array());
}

class LibraryStarterKitSeedTest : public BackendTest
{
protected:
    void SetUp() override
    {
        // All four seeds are needed. If one was not generated, the skip returns from SetUp at once
        // and the test body does not run, so services is never used while it is still null.
        for (const char *seed : {"confessions", "hymn_catalog", "letters", "commentaries"}) {
            if (!TestSupport::seedFromGeneratedFile(emulator, QString::fromLatin1(seed))) {
                GTEST_SKIP() << "the generated seed " << seed << " was not written (no asset generator)";
            }
        }
        signInAsServiceClient();
        services = std::make_shared<SeededKitServices>(BackendReader{client.get(), &scheduler});
        // The installs are only recorded, so they need not take any time.
        services->installTime = std::chrono::milliseconds(0);
        // The four required reference-data packs, all missing.
        QList<AssetPack> required;
        for (const auto &pack : assetPacks()) {
            if (!pack.optional) {
                required.append(pack);
            }
        }
        // With every required pack reported as missing, the starter test shows that its tier
        // leaves them alone, and the estimate has their sizes to add.
        services->missing = required;
    }

    std::shared_ptr<SeededKitServices> services;
};

} // namespace

TEST_F(LibraryStarterKitSeedTest, StarterInstallsTheFirstConfessionsTheHymnalTheFirstLettersAndTheSmallestCommentary)
{
    LibraryStarterKit kit(services);
    // The progress callback is left empty, so install has to cope with having none.
    runTask(kit.install({}, libraryKitTiers().first()));
    QStringList installs;
    for (const auto &call : services->calls) {
        // The hold and its release frame the run and are not installs.
        if (call != QLatin1String("hold") && call != QLatin1String("release")) {
            installs.append(call);
        }
    }
    // Tasks overlap while they run, so the order of the calls is not compared.
    installs.sort();

    QStringList expected{"confession:westminster-confession", "confession:westminster-larger-catechism",
        "confession:westminster-shorter-catechism", "hymnal:openhymnal", "commentary:scofield"};
    // Letter collections come in catalogue order (by sort order, highest first) at their
    // size; the first one fits the starter's budget.
    Json letters = seedRows(QStringLiteral("letters"), "letter_collection_catalog");
    // Without seeded letter rows, the test expects no letter collection rather than failing.
    if (!letters.empty()) {
        std::vector<Json> rows(letters.begin(), letters.end());
        // A stable sort keeps rows with equal sort_order in seed order, and a row without the
        // field counts as 0. With orders 1, 5, 5 the first of the two fives comes out in front.
        std::stable_sort(
            rows.begin(), rows.end(), [](const Json &a, const Json &b) { return a.value("sort_order", 0) > b.value("sort_order", 0); });
        expected.append(QStringLiteral("letters:") + QString::fromStdString(rows.front()["id"].get<std::string>()));
    }
    expected.sort();
    EXPECT_EQ(installs, expected);
}

TEST_F(LibraryStarterKitSeedTest, TheWholeLibraryEstimateAddsTheSeededSizesAndThePacks)
{
    qint64 expected = 0;
    // Confessions are not among these tables, because the estimate adds nothing for them.
    for (const auto &[seed, table] : {std::pair{"hymn_catalog", "hymnal_catalog"}, std::pair{"letters", "letter_collection_catalog"},
             std::pair{"commentaries", "commentary_catalog"}}) {
        for (const Json &row : seedRows(QString::fromLatin1(seed), table)) {
            // A row whose size is absent or null adds nothing to the sum.
            if (row.contains("file_size_bytes") && row["file_size_bytes"].is_number()) {
                expected += row["file_size_bytes"].get<qint64>();
            }
        }
    }
    // The last four numbers are the sizes of the four required packs that SetUp reports as
    // missing. The five together add 138927779 bytes to the catalogue sizes.
    expected += 25520886 + 27232370 + 10870069 + 26260829 + 49043625;
    EXPECT_EQ(runTask(fetchLibraryTotalSizeBytes(services)), expected);
}
