#include "services/hymns/hymn_artwork_cache.h"

#include "backend_emulator.h"
#include "services/assets/asset_source.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The smallest file of each kind that reads whole: signature, a header chunk, the end mark.
QByteArray smallPng()
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray("\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde", 25)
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
