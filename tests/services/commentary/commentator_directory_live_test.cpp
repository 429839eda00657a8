// The directory's widening from the backend: the catalogue and the hosted copy fetched
// together, each failing alone within its limit, an empty result asked again, and the
// provider that rebuilds itself once when records arrive.

#include "features/insights/application/insights_providers.h"
#include "services/assets/asset_source.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/commentary/commentator_directory_live.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/downloads/binary_download_client.h"

#include "backend_test_fixture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

const QString kCatalogPath = QStringLiteral("/rest/v1/commentary_catalog");

// Turns each author into id=name/book count, so one list comparison checks which record won, how
// many books it has and the order.
QStringList idsOf(const QList<Commentator> &authors)
{
    QStringList ids;
    for (const Commentator &c : authors) {
        ids.append(c.id + QLatin1Char('=') + c.name + QLatin1Char('/') + QString::number(c.books.size()));
    }
    return ids;
}

// Points the static test hooks of three classes at objects the fixture owns. The built-in
// directory is an in-memory asset with two authors of one book each, which is where the "/1" in
// the expected lists comes from.
class CommentatorDirectoryLiveTest : public BackendTest
{
protected:
    CommentatorDirectoryLiveTest()
    {
        BinaryDownloadClient::setClientForTesting(&http);
        assets.add(QString::fromLatin1(CommentatorDirectory::kAssetPath),
            R"({"authors":{"mhcc":{"name":"Matthew Henry","books":{"romans":4}},"tdavid":{"name":"C. H. Spurgeon","books":{"psalms":150}}}})");
        CommentatorDirectory::setAssetsForTesting(&assets);
        connected();
    }

    // The body runs before the members are destroyed, so the static hooks are cleared while the
    // objects they point to still exist.
    ~CommentatorDirectoryLiveTest() override
    {
        CommentatorDirectoryLive::setDepsForTesting({});
        CommentatorDirectory::setAssetsForTesting(nullptr);
        BinaryDownloadClient::setClientForTesting(nullptr);
    }

    // Replacing catalog destroys the service the live directory was pointed at, so the new
    // dependencies have to follow at once. Setting them also drops a kept result, which lets a
    // test call this again to begin afresh.
    void connected()
    {
        catalog = std::make_unique<CommentaryCatalogService>(CommentaryCatalogDeps{BackendReader{client.get(), &scheduler}});
        CommentatorDirectoryLive::setDepsForTesting({BackendReader{client.get(), &scheduler}, catalog.get()});
    }

    // mhcc is in the built-in asset too but has another name here, so a comparison shows which
    // source supplied it; gill is absent from that asset.
    void seedCatalogue()
    {
        emulator.seed(QStringLiteral("commentary_catalog"), Json::parse(R"rows([
            {"id":"mhcc","author":"Matthew Henry (catalogue)","category":"Puritans","data_url":"http://h/m.json","period":"1706"},
            {"id":"gill","author":"John Gill","category":"Puritans","data_url":"http://h/g.json","period":"1746–1763"}])rows"));
    }

    void putHosted(const QByteArray &bytes)
    {
        emulator.putObject(QStringLiteral("commentaries"), QStringLiteral("insights/commentators.json"), bytes);
    }

    // Counts requests sent, whether or not an object was there to answer them.
    int hostedReads() const
    {
        return emulator.requestCount(QStringLiteral("GET"), CommentatorDirectoryLive::kHostedPath);
    }

    FakeAssetSource assets;
    DownloadHttpClient http{&scheduler};
    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    // Declared after client and so destroyed before it, since its reader holds client.get().
    std::unique_ptr<CommentaryCatalogService> catalog;
};

} // namespace

TEST_F(CommentatorDirectoryLiveTest, WithoutABackendTheBuiltInDirectoryStandsAndNothingIsSent)
{
    SupabaseService::instance().setClientForTesting(nullptr);
    // With no client and no catalogue service neither half has anything to ask, so fetch() ends
    // empty.
    CommentatorDirectoryLive::setDepsForTesting({BackendReader{nullptr, &scheduler}, nullptr});
    CommentatorDirectoryProvider provider;
    int changes = 0;
    QObject::connect(&provider, &CommentatorDirectoryProvider::changed, [&] { ++changes; });
    provider.start();
    ASSERT_TRUE(TestSupport::waitFor([&] { return provider.value() != nullptr; }));
    EXPECT_TRUE(runTask(CommentatorDirectoryLive::fetch()).isEmpty());
    // Lets queued signals arrive first, so that an unwanted second change would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(idsOf(provider.current().authors()), QStringList({"mhcc=Matthew Henry/1", "tdavid=C. H. Spurgeon/1"}));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

// One half finds no object while the other hangs, so the fetch lasts as long as the limit of the
// slower half.
TEST_F(CommentatorDirectoryLiveTest, AMissingHostedCopyAndAHeldCatalogueGiveNothingAndTheNextFetchAsksAgain)
{
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/commentary_catalog"}}}, {"action", {{"type", "hang"}}}});
    CommentatorDirectoryProvider provider;
    int changes = 0;
    QObject::connect(&provider, &CommentatorDirectoryProvider::changed, [&] { ++changes; });
    provider.start();
    // The provider's own fetch is under way once it holds the built-in directory.
    ASSERT_TRUE(TestSupport::waitFor([&] { return provider.value() != nullptr; }));
    // Joins the fetch the provider has already begun: the counts below stay at one request for
    // each half.
    SharedFuture<QList<Commentator>> first = TestSupport::start(CommentatorDirectoryLive::fetch());
    ASSERT_TRUE(TestSupport::waitFor([&] { return hostedReads() == 1 && emulator.requestCount(QStringLiteral("GET"), kCatalogPath) == 1; }));
    // The limit is 15 s on the test's scheduler: at 14 s the fetch still waits, and 1 s more ends
    // it although the catalogue request is still held.
    scheduler.advance(14s);
    EXPECT_FALSE(first.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(first, 5s));
    EXPECT_TRUE(TestSupport::resultOf(first).isEmpty());
    EXPECT_EQ(CommentatorDirectoryLive::lastResult(), QList<Commentator>());
    EXPECT_EQ(idsOf(provider.current().authors()), QStringList({"mhcc=Matthew Henry/1", "tdavid=C. H. Spurgeon/1"}));
    // The one change is the built-in directory; an empty result does not make the provider
    // announce again.
    EXPECT_EQ(changes, 1);

    // Nothing was kept from the first fetch, so both requests go out again and the counts rise
    // from 1 to 2.
    SharedFuture<QList<Commentator>> second = TestSupport::start(CommentatorDirectoryLive::fetch());
    EXPECT_TRUE(TestSupport::waitFor([&] { return hostedReads() == 2 && emulator.requestCount(QStringLiteral("GET"), kCatalogPath) == 2; }));
    // The catalogue still hangs, so the clock has to pass the limit once more for this fetch to
    // finish within the test.
    scheduler.advance(15s);
    ASSERT_TRUE(TestSupport::waitUntilReady(second, 5s));
}

// Hosted bytes that are absent, not valid UTF-8 or cut short leave the catalogue records as they
// are. With a valid copy mhcc is replaced where it stands, gill stays, and the unknown author goes
// to the end.
TEST_F(CommentatorDirectoryLiveTest, EachHalfFailsAloneAndTheHostedRecordsLieOverTheCatalogue)
{
    seedCatalogue();
    const struct
    {
        const char *hosted; // none: no hosted copy (404)
        QStringList live;
    } cases[] = {
        {nullptr, {"mhcc=Matthew Henry (catalogue)/0", "gill=John Gill/0"}},
        {"{\"authors\":{\"mhcc\":{\"name\":\"M\xff\"}}}", {"mhcc=Matthew Henry (catalogue)/0", "gill=John Gill/0"}},
        {"{\"authors\":", {"mhcc=Matthew Henry (catalogue)/0", "gill=John Gill/0"}},
        {R"({"authors":{"new":{"name":"Newcomer"},"mhcc":{"name":"Matthew Henry","books":{"genesis":9}}}})",
            {"mhcc=Matthew Henry/1", "gill=John Gill/0", "new=Newcomer/0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hosted ? c.hosted : "404");
        // Clears the request counts along with the stored data, so each case can expect exactly
        // one hosted read.
        emulator.reset();
        seedCatalogue();
        if (c.hosted) {
            putHosted(QByteArray(c.hosted));
        }
        // Without this the non-empty result of the case before would be returned and nothing
        // requested.
        connected();
        const QList<Commentator> live = runTask(CommentatorDirectoryLive::fetch());
        EXPECT_EQ(idsOf(live), c.live);
        EXPECT_EQ(hostedReads(), 1);
    }
    const QList<Commentator> live = runTask(CommentatorDirectoryLive::fetch());
    ASSERT_EQ(live.size(), 3);
    // Comes from the period 1746–1763, both years of which lie in the 18th century. The hosted
    // copy has no gill, so these catalogue values pass through the merge.
    EXPECT_EQ(live[1].century, 18);
    EXPECT_EQ(live[1].category, QStringLiteral("Puritans"));
    // A non-empty result stays: no second request.
    EXPECT_EQ(hostedReads(), 1);
}

// The test does not call start() itself; the provider is set going through InsightsProviders.
TEST_F(CommentatorDirectoryLiveTest, AHostedCopyWithCoverageRebuildsTheProviderOnceIntoTheMergedDirectory)
{
    seedCatalogue();
    putHosted(R"({"authors":{"tdavid":{"name":"Spurgeon","books":{"psalms":2,"proverbs":1}}}})");
    CommentatorDirectoryProvider provider;
    InsightsProvidersDeps deps;
    deps.commentators = &provider;
    InsightsProviders providers(deps);
    QList<QStringList> seen;
    // Records the whole directory at each signal, and is connected before events are processed so
    // that the built-in step is seen too.
    QObject::connect(&provider, &CommentatorDirectoryProvider::changed, [&] { seen.append(idsOf(provider.current().authors())); });
    EXPECT_EQ(&providers.commentatorDirectory(), &provider);
    ASSERT_TRUE(TestSupport::waitFor([&] { return seen.size() == 2; }));
    // Gives a third change the chance to show before the list is compared.
    QCoreApplication::processEvents();
    // First the built-in directory, then the merged one: tdavid takes the hosted name and two
    // books, mhcc keeps its built-in name and book although the catalogue lists it too, and gill
    // is added from the catalogue with no books.
    EXPECT_EQ(seen, QList<QStringList>({{"mhcc=Matthew Henry/1", "tdavid=C. H. Spurgeon/1"},
                        {"mhcc=Matthew Henry/1", "tdavid=Spurgeon/2", "gill=John Gill/0"}}));

    // A later build takes the kept result at once and asks nothing more.
    CommentatorDirectoryProvider later;
    later.start();
    ASSERT_TRUE(TestSupport::waitFor([&] { return later.value() != nullptr; }));
    EXPECT_EQ(idsOf(later.current().authors()), seen.last());
    EXPECT_EQ(hostedReads(), 1);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), kCatalogPath), 1);
    const EmuRequestRecord hosted = emulator.requests(QStringLiteral("GET"), CommentatorDirectoryLive::kHostedPath).first();
    // The hosted copy is requested without credentials.
    EXPECT_EQ(hosted.authKind, QStringLiteral("none"));
}
