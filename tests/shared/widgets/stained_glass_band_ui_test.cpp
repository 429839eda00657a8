#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/stained_glass_band.h"
#include "ui_test_support.h"

#include <QPainter>
#include <QPixmapCache>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

class StainedGlassBandTest : public ::testing::Test
{
protected:
    void SetUp() override { QPixmapCache::clear(); }
    void TearDown() override { AppColors::resetToInitial(); }
};

} // namespace

TEST_F(StainedGlassBandTest, TextureIsRepeatableAndRenderedOncePerTint)
{
    const Color tint = Color::rgb(0x4B2922);
    const QImage first = renderStainedGlassTexture(tint, 7, 360);
    const QImage second = renderStainedGlassTexture(tint, 7, 360);
    EXPECT_EQ(first.size(), QSize(360, 360));
    EXPECT_EQ(first, second);
    EXPECT_NE(first, renderStainedGlassTexture(tint, 8, 360));

    const int before = stainedGlassTexturesRendered();
    const QPixmap a = stainedGlassTexture(tint, 7, 360);
    const QPixmap b = stainedGlassTexture(tint, 7, 360);
    EXPECT_EQ(stainedGlassTexturesRendered(), before + 1);
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    stainedGlassTexture(Color::rgb(0x102030), 7, 360);
    EXPECT_EQ(stainedGlassTexturesRendered(), before + 2);
    // A sharper copy for a screen of ratio 2 is its own rendering.
    const QPixmap sharp = stainedGlassTexture(tint, 7, 360, 2.0);
    EXPECT_EQ(sharp.size(), QSize(720, 720));
    EXPECT_EQ(stainedGlassTexturesRendered(), before + 3);
}

TEST_F(StainedGlassBandTest, TranslucentJewelsStillGiveOpaqueGlass)
{
    StainedGlassBand band(5, Color::argb(0x40C0142A));
    band.resize(118, 60);
    const QImage image = TestSupport::renderWidget(&band).convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            opaque += qAlpha(image.pixel(x, y)) == 255;
        }
    }
    EXPECT_EQ(opaque, image.width() * image.height());
    // Cells differ in colour: it is a pattern, not a flat fill.
    EXPECT_NE(image.pixel(10, 10), image.pixel(60, 40));
}

TEST_F(StainedGlassBandTest, CardsShowTheOverlayOnlyOnStainedGlassPalettes)
{
    const auto grab = [](const CardDecoration &card) {
        QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintCardDecoration(painter, QRectF(20, 20, 160, 80), card);
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    const QImage plain = grab(gradientCardDecoration(14));
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
    const QImage glass = grab(gradientCardDecoration(14));
    const QImage glassBare = grab(gradientCardDecoration(14, std::nullopt, true, [] {
        AppColorSlots palette = AppColors::current();
        palette.stainedGlass = false;
        return palette;
    }()));

    // Inside the card the overlay varies the fill; without it the surface is flat.
    EXPECT_EQ(plain.pixel(60, 50), plain.pixel(120, 70));
    EXPECT_NE(glass.pixel(60, 50), glassBare.pixel(60, 50));
    // The shadow falls below the card, outside its box, more than above it.
    EXPECT_GT(qAlpha(plain.pixel(100, 106)), 3 * qAlpha(plain.pixel(100, 14)));
}

TEST_F(StainedGlassBandTest, ABoxSharingItsFaceLooksAsOnePaintingItAndFollowsItsDecoration)
{
    // Over an opaque page, as a card shows; at both pixel ratios, on both palettes.
    const auto grab = [](DecoratedBox &box, double ratio) {
        QImage image(QSize(180, 110) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(13, 27, 42));
        box.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const auto largestDifference = [](const QImage &a, const QImage &b) {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            }
        }
        return largest;
    };
    // A box painted straight into a grab sharper than its screen takes the texture at the
    // screen's ratio, the shared face at the grab's: the textured palette is compared at 1.
    const std::pair<const char *, double> looks[] = {{"dark", 1.0}, {"dark", 2.0}, {"cathedral", 1.0}};
    for (const auto &[palette, ratio] : looks) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        SCOPED_TRACE(testing::Message() << palette << " " << ratio);
        DecoratedBox painting(stainedGlassSurfaceDecoration(16));
        DecoratedBox sharing(stainedGlassSurfaceDecoration(16));
        sharing.setSharesFace(true);
        painting.resize(180, 110);
        sharing.resize(180, 110);
        // The rim's antialiased pixels are blended in another order: within one step.
        EXPECT_LE(largestDifference(grab(sharing, ratio), grab(painting, ratio)), 1);

        CardDecoration bordered = stainedGlassSurfaceDecoration(16);
        bordered.borderColor = Color::rgb(0xFF3030);
        bordered.borderWidth = 2;
        painting.setDecoration(bordered);
        sharing.setDecoration(bordered);
        EXPECT_LE(largestDifference(grab(sharing, ratio), grab(painting, ratio)), 1);
        sharing.resize(120, 90);
        painting.resize(120, 90);
        EXPECT_LE(largestDifference(grab(sharing, ratio), grab(painting, ratio)), 1);
    }
}
