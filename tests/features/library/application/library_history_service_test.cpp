// Loading the library history: once per run, each shelf failing alone, council documents
// left off the creeds shelf.

#include "features/library/application/library_history_service.h"
#include "services/assets/asset_source.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Joins the id into the JSON without escaping, so it must hold no quote or backslash. "luther"
// gives {"items":[{"id":"luther","name":"N","anchor":1600}]}.
QByteArray historyShelfWith(const char *id)
{
    return QByteArray(R"({"items":[{"id":")") + id + R"(","name":"N","anchor":1600}]})";
}

} // namespace

TEST(LibraryHistoryService, LoadsTheThreeShelvesOnceAndDropsCouncilDocumentsFromTheCreedsOnly)
{
    FakeAssetSource assets;
    assets.add(LibraryHistoryService::kPeoplePath, historyShelfWith("luther"));
    assets.add(LibraryHistoryService::kCreedsPath,
        R"({"items":[{"id":"nicaea-i-creed","name":"N","anchor":325},{"id":"westminster-confession","name":"W","anchor":1647},)"
        R"({"id":"chalcedon-canons","name":"C","anchor":451}]})");
    // The same id as in the creeds file, on purpose: it must vanish from the creeds and stay among
    // the hymns, which shows the filter belongs to one shelf.
    assets.add(LibraryHistoryService::kHymnsPath, historyShelfWith("nicaea-i-creed"));
    LibraryHistoryService service(&assets);
    const SharedFuture<LibraryHistory> first = service.load();
    // Asked for while the first load is still under way, so it must join that load and not begin
    // its own.
    const SharedFuture<LibraryHistory> second = service.load();
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    ASSERT_TRUE(second.isReady()) << "the same future";
    const LibraryHistory history = TestSupport::resultOf(first);
    EXPECT_EQ(TestSupport::idsOf(history.people), QStringList{"luther"});
    EXPECT_EQ(TestSupport::idsOf(history.creeds), QStringList{"westminster-confession"});
    EXPECT_EQ(TestSupport::idsOf(history.hymns), QStringList{"nicaea-i-creed"});
    // The JSON carries no kind; it follows from the file an item was read from.
    EXPECT_EQ(history.creeds[0].kind, HistoryKind::creed);
    EXPECT_EQ(history.hymns[0].kind, HistoryKind::hymn);
    // One read for each of the three files; a second load would have made it 6.
    EXPECT_EQ(assets.totalReads(), 3) << "one load for the run";
    EXPECT_TRUE(service.load().isReady());
    EXPECT_EQ(assets.totalReads(), 3);
}

TEST(LibraryHistoryService, AMissingOrMalformedFileEmptiesItsShelfAlone)
{
    FakeAssetSource assets;
    // Two failures of different sorts: the people file does not parse, and the creeds file is not
    // added at all.
    assets.add(LibraryHistoryService::kPeoplePath, "{not json");
    assets.add(LibraryHistoryService::kHymnsPath, historyShelfWith("old-hundredth"));
    LibraryHistoryService service(&assets);
    const SharedFuture<LibraryHistory> loading = service.load();
    ASSERT_TRUE(TestSupport::waitUntilReady(loading, std::chrono::seconds(5)));
    const LibraryHistory history = TestSupport::resultOf(loading);
    EXPECT_TRUE(history.people.isEmpty());
    EXPECT_TRUE(history.creeds.isEmpty());
    EXPECT_EQ(TestSupport::idsOf(history.hymns), QStringList{"old-hundredth"});
    // One filled shelf is enough for the history as a whole not to be empty.
    EXPECT_FALSE(history.isEmpty());
}

TEST(LibraryHistoryProvider, ReadsEmptyUntilTheHistoryArrivesThenNotifiesOnce)
{
    FakeAssetSource assets;
    // The other two files are left out, so the provider must also deliver a partly filled history.
    assets.add(LibraryHistoryService::kPeoplePath, historyShelfWith("luther"));
    LibraryHistoryService service(&assets);
    LibraryHistoryProvider provider(service);
    int changes = 0;
    QObject::connect(&provider, &LibraryHistoryProvider::changed, [&] { ++changes; });
    EXPECT_TRUE(provider.current().isEmpty());
    EXPECT_FALSE(provider.hasValue());
    ASSERT_TRUE(TestSupport::waitFor([&] { return provider.hasValue(); }));
    EXPECT_EQ(TestSupport::idsOf(provider.current().people), QStringList{"luther"});
    // Another round of events, so that a second notification, if one were queued, would be
    // counted.
    TestSupport::pumpEvents();
    EXPECT_EQ(changes, 1);
}
