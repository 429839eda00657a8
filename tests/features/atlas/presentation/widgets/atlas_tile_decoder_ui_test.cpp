#include "features/atlas/application/atlas_relief_fixture.h"
#include "features/atlas/presentation/widgets/atlas_tile_decoder.h"
#include "test_support.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QByteArray atlasDecoderPng(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(AtlasTileDecoderTest, DecodesTilesOfTheReliefFileIntoPictures)
{
    const QByteArray file = atlasReliefFile(Json{{"west", 34}, {"north", 33}, {"tile", 1}, {"ppd", 4}, {"cols", 3}, {"rows", 1}},
        {{0, 0, atlasDecoderPng(4, 4, qRgb(200, 10, 10))}, {1, 0, "not a picture"}, {2, 0, atlasDecoderPng(2, 3, qRgb(10, 10, 200))}});
    const auto relief = AtlasRelief::parse(file, decodeAtlasTile);
    ASSERT_NE(relief, nullptr);
    TestSupport::runTask(relief->load({0, 1, 2}));

    const QImage *first = atlasTilePicture(relief->image(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(4, 4));
    EXPECT_EQ(first->pixel(1, 1), qRgb(200, 10, 10));
    const QImage *third = atlasTilePicture(relief->image(2));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->size(), QSize(2, 3));
    EXPECT_EQ(third->pixel(0, 2), qRgb(10, 10, 200));
    EXPECT_FALSE(relief->hasImage(1));
    EXPECT_EQ(relief->failed(), QSet<qint64>{1});

    EXPECT_EQ(TestSupport::runTask(decodeAtlasTile(QByteArray())), nullptr);
    EXPECT_EQ(atlasTilePicture(nullptr), nullptr);
}
