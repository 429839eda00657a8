// Narration artwork: asset paths of raster art, seals painted once into the private cache
// folder and shared by overlapping calls, and none for ids without art or unfit ids.

#include "features/confessions/presentation/widgets/confession_artwork.h"

#include "services/assets/asset_source.h"
#include "utils/app_paths.h"
#include "utils/log.h"

#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Serves the checked-in marks and answers that every raster asset exists.
class ConfessionArtworkAssets final : public AssetSource
{
public:
    // Names ending in .png or .jpg get placeholder bytes whether or not such a file exists, while
    // other paths, such as the SVG marks, are read from the source tree. A missing result for
    // raster art therefore cannot come from a missing file.
    std::optional<QByteArray> read(const QString &path) const override
    {
        if (path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".jpg")))
            return QByteArray("raster");
        return m_files.read(path);
    }
    // Goes through read, so the two answers cannot disagree.
    bool exists(const QString &path) const override { return read(path).has_value(); }

private:
    FileAssetSource m_files{{TestSupport::sourceRoot()}};
};

// Wraps the real painter in one that counts its runs, so a test can tell a painted seal from a
// reused one. The app paths are set up before the resolver and outlive it.
struct ConfessionArtworkRig
{
    ConfessionArtworkRig()
        : resolver({&assets, QString(), [this](const QByteArray &svg) {
                        ++paints;
                        return ConfessionArtworkResolver::_paintSeal(svg);
                    }})
    { }

    TestSupport::ScopedAppPaths paths;
    ConfessionArtworkAssets assets;
    // Atomic, so the count stays right even if the painter runs on another thread.
    std::atomic<int> paints = 0;
    ConfessionArtworkResolver resolver;
};

} // namespace

TEST(ConfessionArtworkTest, RasterArtIsItsAssetAndOtherIdsHaveNone)
{
    ConfessionArtworkRig rig;
    EXPECT_EQ(runTask(rig.resolver.resolve(QStringLiteral("augsburg-confession"))),
        QStringLiteral("assets/confessions/emblems/augsburg-confession.png"));
    EXPECT_EQ(runTask(rig.resolver.resolve(QStringLiteral("heidelberg-catechism"))),
        QStringLiteral("assets/confessions/emblems/heidelberg-catechism.jpg"));
    // The asset source claims that every raster file exists, so this result shows that the art is
    // chosen by id and not by looking for files.
    EXPECT_EQ(runTask(rig.resolver.resolve(QStringLiteral("geneva-catechism"))), std::nullopt);
    // The id becomes part of a file name, so one with a path in it is turned down, even though
    // nicene-creed itself has a seal.
    EXPECT_EQ(runTask(rig.resolver.resolve(QStringLiteral("../nicene-creed"))), std::nullopt);
    EXPECT_EQ(rig.paints, 0);
}

TEST(ConfessionArtworkTest, ASealIsPaintedOnceIntoThePrivateFolderAndSharedByOverlappingCalls)
{
    ConfessionArtworkRig rig;
    auto first = rig.resolver.resolve(QStringLiteral("nicene-creed"));
    // Asked for before the first result has been awaited, so the two calls overlap and must end in
    // one painting and one path.
    auto second = rig.resolver.resolve(QStringLiteral("nicene-creed"));
    const std::optional<QString> path = runTask(std::move(first));
    EXPECT_EQ(runTask(std::move(second)), path);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, AppPaths::cache() + QStringLiteral("/confession_art/confession_art_nicene-creed.png"));
    EXPECT_EQ(rig.paints, 1);

    const QImage seal(*path);
    EXPECT_EQ(seal.size(), QSize(512, 512));
    EXPECT_EQ(seal.pixelColor(256, 20), QColor(0x0E, 0x1B, 0x33)); // navy between ring and mark
    // The corner lies about 359 pixels from the centre of the 512-pixel image, well beyond the 256
    // a disc could reach, so it must be fully transparent.
    EXPECT_EQ(seal.pixelColor(2, 2).alpha(), 0); // outside the disc
    EXPECT_EQ(QFileInfo(QFileInfo(*path).absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // A later call, and a later run, find the file.
    EXPECT_EQ(runTask(rig.resolver.resolve(QStringLiteral("nicene-creed"))), path);
    // A new resolver remembers nothing of the first, so only the file on disk can spare it the
    // painting. Its painter adds to the same counter, which has to stay at 1.
    ConfessionArtworkResolver nextRun({&rig.assets, QString(), [&rig](const QByteArray &svg) {
                                           ++rig.paints;
                                           return ConfessionArtworkResolver::_paintSeal(svg);
                                       }});
    EXPECT_EQ(runTask(nextRun.resolve(QStringLiteral("nicene-creed"))), path);
    EXPECT_EQ(rig.paints, 1);
}

TEST(ConfessionArtworkTest, AFailedSealIsLoggedAndGivesNone)
{
    ConfessionArtworkRig rig;
    // The exception from the painter does not reach the caller: the resolver turns it into an
    // empty result and one log line with the id and the message.
    ConfessionArtworkResolver failing({&rig.assets, QString(), [](const QByteArray &) -> QByteArray {
                                           throw std::runtime_error("no canvas");
                                       }});
    // Must exist before the call, or the line would be logged without being captured.
    LogCapture log;
    EXPECT_EQ(runTask(failing.resolve(QStringLiteral("scots-confession"))), std::nullopt);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[ConfessionArtwork]")),
        QStringList{"[ConfessionArtwork] resolveConfessionArtwork failed for scots-confession: no canvas"});

    // An SVG that does not read paints no bytes: none, and nothing written.
    EXPECT_TRUE(ConfessionArtworkResolver::_paintSeal("not svg").isEmpty());
}
