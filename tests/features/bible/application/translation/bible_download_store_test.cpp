#include "features/bible/application/translation/bible_download_store.h"

#include "constants/bible_translations.h"
#include "services/bible/remote_bible_service.h"
#include "utils/log.h"

#include "backend_emulator.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::start;
using TestSupport::waitUntilReady;

namespace {

Json bookFile(const QString &book)
{
    return Json{{"id", ss(book)}, {"name", ss(book)}, {"translation", "ASV"},
        {"chapters", Json::array({Json{{"number", 1}, {"verses", Json::array({Json{{"number", 1}, {"text", "In the beginning"}}})}}})}};
}

class BibleDownloadStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        emu.start();
        remote = std::make_unique<RemoteBibleService>(RemoteBibleService::Deps{nullptr, nullptr, emu.baseUrl()});
        store = std::make_unique<BibleDownloadStore>(remote.get());
        QObject::connect(store.get(), &BibleDownloadStore::changed, [this] { progress.append(store->progressFor("asv")); });
    }

    void publishAsv()
    {
        Json books = Json::array();
        for (const QString book : {"genesis", "exodus"}) {
            books.push_back(Json{{"id", ss(book)}, {"name", ss(book)}});
            emu.putObject("bibles", "translations/asv/books/" + book + ".json", toJsonBytes(bookFile(book)));
        }
        emu.putObject("bibles", "translations/asv/index.json", toJsonBytes(Json{{"id", "asv"}, {"translation", "ASV"}, {"books", books}}));
    }

    // A pack folder as a finished download leaves it.
    void placeOnDevice(const QString &pack)
    {
        const QString dir = paths.root() + "/support/bibles/" + pack;
        QDir().mkpath(dir);
        QFile index(dir + "/index.json");
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(R"({"id": "x", "translation": "X", "books": []})");
    }

    int bookGets() const { return int(emu.requests("GET", "/storage/v1/object/public/bibles/translations/asv/books/").size()); }

    TestSupport::ScopedAppPaths paths;
    BackendEmulator emu;
    std::unique_ptr<RemoteBibleService> remote;
    std::unique_ptr<BibleDownloadStore> store;
    QList<std::optional<double>> progress;
};

} // namespace

TEST_F(BibleDownloadStoreTest, OneDownloadRunsPerTranslationWithItsProgress)
{
    publishAsv();
    auto first = start(store->download("asv"));
    auto second = start(store->download("asv"));
    // The second call found the first running and ended at once.
    ASSERT_TRUE(second.isReady());
    EXPECT_EQ(store->progressFor("asv"), 0.0);
    ASSERT_TRUE(waitUntilReady(first, std::chrono::seconds(10)));
    TestSupport::resultOf(first);

    EXPECT_EQ(bookGets(), 2);
    EXPECT_TRUE(store->isDownloaded("asv"));
    EXPECT_EQ(store->downloadedCount(), 1);
    EXPECT_FALSE(store->progressFor("asv"));
    EXPECT_FALSE(store->errorFor("asv"));
    ASSERT_GE(progress.size(), 3);
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_EQ(progress[progress.size() - 2], 1.0);
    EXPECT_EQ(progress.back(), std::nullopt);

    runTask(store->removeDownload("asv"));
    EXPECT_FALSE(store->isDownloaded("asv"));
    EXPECT_FALSE(QDir(paths.root() + "/support/bibles/asv").exists());
}

TEST_F(BibleDownloadStoreTest, AFailureLeavesItsTextUntilTheNextDownload)
{
    LogCapture log;
    runTask(store->download("asv"));
    EXPECT_EQ(store->errorFor("asv"), "Download failed — check your connection.");
    EXPECT_FALSE(store->isDownloaded("asv"));
    EXPECT_FALSE(store->progressFor("asv"));
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().value(0).startsWith("[BibleDownloadStore] download of asv failed: "));

    publishAsv();
    auto again = start(store->download("asv"));
    EXPECT_FALSE(store->errorFor("asv"));
    ASSERT_TRUE(waitUntilReady(again, std::chrono::seconds(10)));
    EXPECT_TRUE(store->isDownloaded("asv"));
    EXPECT_FALSE(store->errorFor("asv"));
}

TEST_F(BibleDownloadStoreTest, InitializeReportsOnlyDownloadableTranslations)
{
    placeOnDevice("asv");
    placeOnDevice("wlc");
    // Built in, not downloadable: a folder of the same name does not count.
    placeOnDevice("kjv");
    ASSERT_TRUE(runTask(remote->isDownloaded("kjv")));
    int notified = 0;
    QObject::connect(store.get(), &BibleDownloadStore::changed, [&] { ++notified; });
    runTask(store->initialize());
    EXPECT_TRUE(store->isDownloaded("asv"));
    EXPECT_TRUE(store->isDownloaded("wlc"));
    EXPECT_FALSE(store->isDownloaded("kjv"));
    EXPECT_EQ(store->downloadedCount(), 2);
    // Once for the device, once more when the bucket has answered.
    EXPECT_EQ(notified, 2);
}

// A download is offered only for a pack the bucket holds, or one already on the device;
// the bucket is asked once for the run.
TEST_F(BibleDownloadStoreTest, OnlyPacksTheBucketHoldsAreOffered)
{
    publishAsv();
    placeOnDevice("wlc");
    runTask(store->initialize());
    EXPECT_TRUE(store->isOffered("asv"));
    EXPECT_TRUE(store->isOffered("wlc")) << "on the device";
    EXPECT_FALSE(store->isOffered("drc"));
    EXPECT_FALSE(store->isOffered("kjv")) << "built in";
    const int asked = emu.requestCount("HEAD", "/storage/v1/object/public/bibles/translations/");
    EXPECT_EQ(asked, int(downloadableBibleTranslations().size()) - 1);
    EXPECT_EQ(emu.requestCount("HEAD", "/storage/v1/object/public/bibles/translations/wlc/"), 0);
    runTask(store->initialize());
    EXPECT_EQ(emu.requestCount("HEAD", "/storage/v1/object/public/bibles/translations/"), asked);
}
