// The catalogue figures behind the scan sheet, read from the local backend: approved rows
// counted per tradition page by page, a failure or an unconfigured backend answered empty
// and not kept, one load shared and a success kept; and the sheet's context load.

#include "features/topics/application/topic_scan_catalog_info_loader.h"

#include "services/assets/asset_source.h"
#include "services/bible_canon.h"
#include "utils/log.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Drives the catalogue loader through whole loads and checks both the counts it returns and the
// GET requests the emulator logged, since counts alone cannot show whether a result was kept or
// shared. The fixture seeds catalogue rows and makes loaders that use its client and scheduler but
// not each other's kept result. A test therefore takes a new loader once the rows have changed,
// and clears the request log before a load whose requests it has to count apart from earlier ones.
class TopicScanCatalogInfoLoaderTest : public BackendTest
{
protected:
    TopicScanCatalogInfoLoaderTest() { client = makeClient(secrets); }

    TopicScanCatalogInfoLoader loader() { return TopicScanCatalogInfoLoader(BackendReader{client.get(), &scheduler}); }

    // Calls add up in one table, so `from` has to move the ids past the rows already seeded: 600
    // rows, then 399 more from 600. A null tradition is stored as JSON null, not as empty text.
    void seedHymns(int count, const char *tradition, const char *status = "approved", int from = 0)
    {
        Json rows = Json::array();
        for (int i = from; i < from + count; ++i) {
            rows.push_back(Json{{"id", "hymn-" + std::to_string(100000 + i)}, {"title", "Hymn"},
                {"hymnal_tradition", tradition ? Json(tradition) : Json(nullptr)}, {"status", status}});
        }
        emulator.seed(QStringLiteral("hymn_catalog"), rows);
    }

    int pagesOf(const char *table) const
    {
        return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/") + QLatin1String(table));
    }
};

} // namespace

TEST_F(TopicScanCatalogInfoLoaderTest, CountsApprovedRowsPerTraditionPageByPage)
{
    seedHymns(600, "Methodist");
    seedHymns(399, nullptr, "approved", 600);
    // Were the status ignored, these five would give a Lutheran count and bring the rows to 1,004,
    // more than one page.
    seedHymns(5, "Lutheran", "draft", 999);
    // The tradition 7 is no text, so its letter is counted under the empty name, as a null
    // tradition is.
    emulator.seed(QStringLiteral("letters_catalog"),
        Json::array({Json{{"id", "l1"}, {"title", "A"}, {"tradition", "Reformed"}, {"status", "approved"}},
            Json{{"id", "l2"}, {"title", "B"}, {"tradition", 7}, {"status", "approved"}}}));
    TopicScanCatalogInfoLoader counting = loader();
    const TopicScanCatalogInfo info = runTask(counting.load());
    EXPECT_EQ(info.hymnCounts, (QHash<QString, int>{{"Methodist", 600}, {"", 399}}));
    EXPECT_EQ(info.letterCounts, (QHash<QString, int>{{"Reformed", 1}, {"", 1}}));
    EXPECT_EQ(pagesOf("hymn_catalog"), 1) << "999 approved rows take one page";

    // The 1,000th approved row fills the page exactly. A full page cannot tell the loader that the
    // rows have ended, so it has to ask once more.
    seedHymns(1, "Methodist", "approved", 2000);
    TopicScanCatalogInfoLoader again = loader();
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(again.load()).hymnCounts.value("Methodist"), 601);
    EXPECT_EQ(pagesOf("hymn_catalog"), 2) << "1,000 rows: a full page, then an empty one";

    // Kept for the process: no request the second time.
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(again.load()).hymnCounts.value("Methodist"), 601);
    EXPECT_EQ(pagesOf("hymn_catalog"), 0);
}

TEST_F(TopicScanCatalogInfoLoaderTest, AFailureOrNoBackendIsEmptyAndNotKept)
{
    seedHymns(3, "Methodist");
    // Only the letters request fails. The hymn counts must come back empty too, so a half-loaded
    // result is not handed out. The fault is used up after one request, which lets the second call
    // succeed.
    emulator.injectFault(
        Json{{"match", {{"path_re", "^/rest/v1/letters_catalog"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    TopicScanCatalogInfoLoader failing = loader();
    LogCapture log;
    const TopicScanCatalogInfo empty = runTask(failing.load());
    EXPECT_TRUE(empty.hymnCounts.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("TopicScanCatalogInfoLoader: load failed: ")));
    EXPECT_EQ(runTask(failing.load()).hymnCounts.value("Methodist"), 3) << "the next call loads again";

    TopicScanCatalogInfoLoader unconfigured(BackendReader{nullptr, &scheduler});
    emulator.clearRequestLog();
    EXPECT_TRUE(runTask(unconfigured.load()).hymnCounts.isEmpty());
    EXPECT_EQ(emulator.requestLog().size(), 0);
}

TEST_F(TopicScanCatalogInfoLoaderTest, TwoCallsDuringOneLoadShareItAndTheContextWaitsForTheCanon)
{
    seedHymns(2, "Methodist");
    TopicScanCatalogInfoLoader shared = loader();
    auto first = TestSupport::start(shared.load());
    // Started before the first load is waited for. Two separate loads would log two hymn requests
    // instead of one.
    auto second = TestSupport::start(shared.load());
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    EXPECT_EQ(pagesOf("hymn_catalog"), 1);
    EXPECT_EQ(TestSupport::resultOf(first).hymnCounts, TestSupport::resultOf(second).hymnCounts);

    FakeAssetSource assets;
    assets.add(
        QString::fromLatin1(BibleCanon::kAssetPath), QByteArrayLiteral(R"({"books":[{"id":"john","name":"John","chapterCount":21}]})"));
    BibleCanon canon({&assets});
    const TopicScanCatalogInfo info = runTask(loadTopicScanContext(&canon, &shared));
    EXPECT_TRUE(canon.isLoaded());
    EXPECT_EQ(info.hymnCounts.value("Methodist"), 2);

    // A canon that does not load still answers the figures.
    FakeAssetSource empty;
    BibleCanon missing({&empty});
    // A new loader has nothing kept, so the figures must really be loaded beside the missing
    // canon.
    TopicScanCatalogInfoLoader fresh = loader();
    EXPECT_EQ(runTask(loadTopicScanContext(&missing, &fresh)).hymnCounts.value("Methodist"), 2);
}
