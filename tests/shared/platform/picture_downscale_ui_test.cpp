// Built-in artwork kept as a file 512 pixels wide: the picture decoded at that width with
// its proportions, its first frame as PNG, and what does not decode answered as nothing.

#include "shared/platform/picture_downscale.h"

#include "services/assets/asset_source.h"
#include "services/hymns/hymn_artwork_cache.h"
#include "test_support.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QByteArray pictureDownscaleEncoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QSize pictureDownscaleSizeOf(const QByteArray &bytes, QByteArray *format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (format) {
        *format = reader.format();
    }
    return reader.read().size();
}

} // namespace

TEST(PictureDownscale, DecodesAtTheWidthInProportionAndAnswersPng)
{
    QImage wide(1024, 768, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    for (const char *format : {"PNG", "JPEG"}) {
        QByteArray kind;
        EXPECT_EQ(pictureDownscaleSizeOf(downscaledPng(pictureDownscaleEncoded(wide, format), 512), &kind), QSize(512, 384)) << format;
        EXPECT_EQ(kind, "png");
    }
    EXPECT_TRUE(downscaledPng(QByteArrayLiteral("<html>not a picture</html>"), 512).isEmpty());

    // Through the artwork cache, as the app installs it.
    QTemporaryDir dir;
    FakeAssetSource assets;
    assets.add(HymnArtworkCache::kFallbackAsset, pictureDownscaleEncoded(wide, "PNG"));
    HymnArtworkCache cache(HymnArtworkDeps{&assets, dir.filePath(QStringLiteral("art")), nullptr, downscaledPng});
    TestSupport::runTask(cache.loadFallback());
    ASSERT_TRUE(cache.fallback());
    QFile kept(QUrl(*cache.fallback()).toLocalFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(pictureDownscaleSizeOf(kept.readAll()).width(), 512);
}
