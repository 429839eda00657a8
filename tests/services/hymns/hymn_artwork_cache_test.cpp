#include "services/hymns/hymn_artwork_cache.h"

#include "backend_emulator.h"
#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/async.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The smallest file of each kind that reads whole: signature, a header chunk, the end mark.
QByteArray smallPng()
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8)
        + QByteArray("\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde", 25)
        + QByteArray("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
}

QByteArray readArtworkFile(const std::optional<QString> &uri)
{
    QFile file(uri ? QUrl(*uri).toLocalFile() : QString());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A kept copy that no longer reads as a picture is made again from its source, and a
// download that is none is not kept, so the next resolve fetches it again.
TEST(HymnArtworkCacheTest, ADamagedCopyIsMadeAgainAndABrokenDownloadFetchedAgain)
{
    QTemporaryDir dir;
    FakeAssetSource assets;
    assets.add(QStringLiteral("assets/hymns/art.png"), smallPng());
    assets.add(HymnArtworkCache::kFallbackAsset, smallPng());
    const HymnArtworkDeps deps{&assets, dir.filePath(QStringLiteral("art"))};

    const std::optional<QString> copy = TestSupport::runTask(HymnArtworkCache(deps).resolve(QStringLiteral("assets/hymns/art.png")));
    ASSERT_TRUE(copy);
    QFile damaged(QUrl(*copy).toLocalFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(smallPng().left(20));
    damaged.close();
    EXPECT_EQ(TestSupport::runTask(HymnArtworkCache(deps).resolve(QStringLiteral("assets/hymns/art.png"))), copy);
    EXPECT_EQ(readArtworkFile(copy), smallPng()) << "made again, not kept as it was";

    BackendEmulator emulator;
    emulator.start();
    emulator.putObject(QStringLiteral("hymns"), QStringLiteral("art/cover.png"), QByteArrayLiteral("<html>busy</html>"), "text/html");
    const QString url = emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/hymns/art/cover.png");
    HymnArtworkCache cache(deps);
    TestSupport::runTask(cache.loadFallback());
    EXPECT_EQ(TestSupport::runTask(cache.resolve(url)), cache.fallback()) << "not a picture: the app's own";
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("art"))).entryList({QStringLiteral("hymn_art_*")}, QDir::Files), QStringList());
    emulator.putObject(QStringLiteral("hymns"), QStringLiteral("art/cover.png"), smallPng(), "image/png");
    const std::optional<QString> fetched = TestSupport::runTask(cache.resolve(url));
    ASSERT_TRUE(fetched);
    EXPECT_NE(fetched, cache.fallback()) << "fetched again";
    EXPECT_EQ(readArtworkFile(fetched), smallPng());
}

// What a reference resolves to: the fallback for none, a fetch again after a failed one, the
// fallback and the log line for a server that holds its answer past four seconds, and a
// built-in picture converted once, under the same name in every later run.
TEST(HymnArtworkCacheTest, FallbacksRetriesTheTimeLimitAndAConversionKeptForLaterRuns)
{
    QTemporaryDir dir;
    FakeAssetSource assets;
    // What the decoder is handed need not be a picture here: it answers a small one.
    assets.add(QStringLiteral("assets/hymns/reformed.png"), QByteArrayLiteral("a large picture"));
    assets.add(HymnArtworkCache::kFallbackAsset, QByteArrayLiteral("the app's picture"));
    int decodes = 0;
    const HymnArtworkDownscale countingDownscale = [&decodes](const QByteArray &, int width) {
        ++decodes;
        EXPECT_EQ(width, 512);
        return smallPng();
    };
    const QString folder = dir.filePath(QStringLiteral("art"));
    FakeScheduler scheduler;
    HymnArtworkCache cache(HymnArtworkDeps{&assets, folder, &scheduler, countingDownscale});

    EXPECT_EQ(TestSupport::runTask(cache.resolve(QString())), std::nullopt) << "before the fallback is ready";
    TestSupport::runTask(cache.loadFallback());
    ASSERT_TRUE(cache.fallback());
    EXPECT_EQ(TestSupport::runTask(cache.resolve(QString())), cache.fallback());
    EXPECT_EQ(TestSupport::runTask(cache.resolve(std::nullopt)), cache.fallback());
    EXPECT_EQ(TestSupport::runTask(cache.resolve(dir.filePath(QStringLiteral("missing.jpg")))), cache.fallback())
        << "a local path that does not exist";
    const QString local = dir.filePath(QStringLiteral("cover.png"));
    QFile localFile(local);
    ASSERT_TRUE(localFile.open(QIODevice::WriteOnly));
    localFile.write(smallPng());
    localFile.close();
    EXPECT_EQ(TestSupport::runTask(cache.resolve(local)), QUrl::fromLocalFile(local).toString());

    // Converted once; a later run finds the file by the same name and decodes nothing.
    const std::optional<QString> converted = TestSupport::runTask(cache.resolve(QStringLiteral("assets/hymns/reformed.png")));
    ASSERT_TRUE(converted);
    EXPECT_EQ(decodes, 2) << "the fallback and this picture";
    EXPECT_EQ(readArtworkFile(converted), smallPng());
    EXPECT_TRUE(QUrl(*converted).toLocalFile().endsWith(QStringLiteral("_512.png")));
    HymnArtworkCache laterRun(HymnArtworkDeps{&assets, folder, &scheduler, countingDownscale});
    EXPECT_EQ(TestSupport::runTask(laterRun.resolve(QStringLiteral("assets/hymns/reformed.png"))), converted);
    EXPECT_EQ(decodes, 2);

    BackendEmulator emulator;
    emulator.start();
    const QString missing = emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/hymns/art/missing.png");
    EXPECT_EQ(TestSupport::runTask(cache.resolve(missing)), cache.fallback());
    EXPECT_EQ(TestSupport::runTask(cache.resolve(missing)), cache.fallback());
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/v1/object/public/hymns/art/missing.png")), 2)
        << "a 404 is not remembered";

    emulator.putObject(QStringLiteral("hymns"), QStringLiteral("art/slow.png"), smallPng(), "image/png");
    emulator.injectFault(Json{{"match", {{"path_re", "slow\\.png$"}}}, {"action", {{"type", "hang"}}}});
    const QString slow = emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/hymns/art/slow.png");
    LogCapture log;
    auto resolving = TestSupport::start(cache.resolve(slow));
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/v1/object/public/hymns/art/slow.png")) == 1; }));
    scheduler.advance(std::chrono::milliseconds(3999));
    TestSupport::pumpEvents();
    EXPECT_FALSE(resolving.isReady()) << "still within its four seconds";
    scheduler.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(TestSupport::waitUntilReady(resolving, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(resolving), cache.fallback());
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("HymnArtworkCache fetch failed: ")).size(), 1);
}

// The app's picture is converted once on a worker, never on the thread that asks (the
// start-up's): a resolve asked while it converts waits for it and answers the same copy,
// and a cache that goes while it converts waits for the worker and is not written to after.
TEST(HymnArtworkCacheTest, TheFallbackIsConvertedOnceOnAWorkerThatALaterResolveWaitsFor)
{
    QTemporaryDir dir;
    FakeAssetSource assets;
    assets.add(HymnArtworkCache::kFallbackAsset, QByteArrayLiteral("the app's picture"));
    QThread *const asking = QThread::currentThread();
    std::atomic<int> decodes = 0;
    std::atomic<bool> onTheAskingThread = false;
    const HymnArtworkDownscale downscale = [&](const QByteArray &, int) {
        ++decodes;
        onTheAskingThread = onTheAskingThread || QThread::currentThread() == asking;
        QThread::msleep(50);
        return smallPng();
    };
    const QString folder = dir.filePath(QStringLiteral("art"));
    HymnArtworkCache cache(HymnArtworkDeps{&assets, folder, nullptr, downscale});

    auto loading = TestSupport::start(cache.loadFallback());
    EXPECT_FALSE(cache.fallback()) << "not made on the spot";
    auto resolving = TestSupport::start(cache.resolve(std::nullopt));
    ASSERT_TRUE(TestSupport::waitUntilReady(resolving, std::chrono::seconds(5)));
    ASSERT_TRUE(cache.fallback());
    EXPECT_EQ(TestSupport::resultOf(resolving), cache.fallback()) << "waited for, not none";
    EXPECT_TRUE(TestSupport::waitUntilReady(loading, std::chrono::seconds(5)));
    TestSupport::runTask(cache.loadFallback());
    EXPECT_EQ(decodes, 1);
    EXPECT_FALSE(onTheAskingThread);
    EXPECT_EQ(readArtworkFile(cache.fallback()), smallPng());

    QDir(folder).removeRecursively();
    {
        HymnArtworkCache going(HymnArtworkDeps{&assets, folder, nullptr, downscale});
        fireAndForget(going.loadFallback(), QStringLiteral("test"));
    }
    EXPECT_EQ(decodes, 2) << "the worker was waited for";
    TestSupport::pumpEvents();
    EXPECT_TRUE(QFileInfo::exists(QUrl(*cache.fallback()).toLocalFile())) << "its copy was still made";
}
