/*
 * Checks the geometry, fallbacks and repaint rules behind the card decorations, mostly by calling
 * the functions that compute shapes and comparing the numbers they return. Sizes are in card
 * units, with a 360-unit square as the usual card. Just the parchment test paints pixels, because
 * its question is whether two separate paints come out identical. Every test builds its own
 * inputs, so they can run in any order.
 */
#include "features/share_card/presentation/share_card_chi_rho.h"
#include "features/share_card/presentation/share_card_glass.h"
#include "features/share_card/presentation/styles/share_card_illuminated.h"
#include "features/share_card/presentation/styles/share_card_parchment.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QSizeF kCard(360, 360);

TEST(ShareCardGlassTest, RoseRingsAboutTheUpperCentre)
{
    struct Case
    {
        QSizeF size;
        QPointF centre;
        double radii[3];
    };
    // The expected numbers are fractions of the card: the centre sits at 0.42 of the height (0.42
    // × 360 = 151.2) and the outer radius is 0.62 of the side (0.62 × 360 = 223.2), with the other
    // rings at two thirds and one third of that. The 40-unit case shows that nothing is fixed to
    // the large card.
    const Case cases[] = {
        {kCard, {180, 151.2}, {223.2, 148.8, 74.4}},
        {{40, 40}, {20, 16.8}, {24.8, 16.533, 8.267}},
    };
    for (const Case &c : cases) {
        const std::vector<RoseRing> rings = shareCardRoseRings(c.size);
        ASSERT_EQ(rings.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(rings[i].centre.x(), c.centre.x(), 1e-9);
            EXPECT_NEAR(rings[i].centre.y(), c.centre.y(), 1e-9);
            // The tolerance is looser here because radii such as 16.533 are written rounded to
            // three decimals.
            EXPECT_NEAR(rings[i].radius, c.radii[i], 1e-3);
            EXPECT_EQ(rings[i].wedges, 18 - 6 * i);
        }
    }
    // 18 + 12 + 6 wedges, outer ring first; wedge 1 of the outer ring starts at 20°
    // clockwise from +x, that is below the axis on screen.
    const std::vector<GlassPiece> pieces = shareCardGlassPieces(kCard, 0);
    ASSERT_EQ(pieces.size(), 36u);
    const QRectF first = pieces[1].fill.boundingRect();
    // Wedge 1 spans 20° to 40°, so with y growing downwards it must reach well below the centre
    // line at 151.2. Wedges laid out anticlockwise would end above that line and fail here.
    EXPECT_GT(first.bottom(), 151.2 + 70);
    EXPECT_NEAR(pieces[4].t, 1.0 / 3, 1e-9);
}

TEST(ShareCardGlassTest, LancetWindowsAlternateTheirTops)
{
    const std::vector<QRectF> windows = shareCardLancetWindows(kCard);
    ASSERT_EQ(windows.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Five columns of 360 / 5 = 72 units each lose 3 units on both sides, which leaves 66.
        // Window 1, for example, runs from 75 to 141.
        EXPECT_NEAR(windows[i].left(), 72 * i + 3, 1e-9);
        EXPECT_NEAR(windows[i].width(), 66, 1e-9);
        // Odd windows start higher, at a tenth of the height, and even ones at 0.16 of it (57.6).
        EXPECT_NEAR(windows[i].top(), i % 2 == 1 ? 36 : 57.6, 1e-9) << i;
        EXPECT_NEAR(windows[i].bottom(), 360, 1e-9);
    }
}

TEST(ShareCardGlassTest, PatternCountsAndFallbacks)
{
    EXPECT_EQ(shareCardGlassPieces(kCard, 3).size(), 22u);
    EXPECT_EQ(glassPatternFor(4), GlassPattern::diamond);
    // Indexes outside the known patterns, negative ones included, must still give a drawable
    // pattern.
    EXPECT_EQ(glassPatternFor(-1), GlassPattern::diamond);
    EXPECT_EQ(glassPatternFor(9), GlassPattern::diamond);
    EXPECT_EQ(shareCardGlassPieces(kCard, 9).size(), shareCardGlassPieces(kCard, 4).size());

    // Quatrefoils: four circles each, their tint from a non-negative remainder.
    const std::vector<GlassPiece> foils = shareCardGlassPieces(kCard, 2);
    ASSERT_FALSE(foils.empty());
    EXPECT_EQ(foils.front().outlines.size(), 4u);
    // In C++ the remainder of a negative number is itself negative, so a piece at a negative grid
    // position could otherwise get a tint below 0.
    for (const GlassPiece &foil : foils) {
        EXPECT_GE(foil.t, 0);
        EXPECT_LT(foil.t, 1);
    }
    for (const GlassPiece &diamond : shareCardGlassPieces(kCard, 4)) {
        EXPECT_GE(diamond.t, 0);
        EXPECT_LT(diamond.t, 1);
    }

    // The tint runs from 12 % to 54 % of the way to the accent.
    const ShareCardSwatch &navy = shareCardSwatch(QStringLiteral("navy"));
    // The comparison is exact, so the tint must come from the same interpolation: t 0 gives 0.12,
    // t 1 gives 0.54 and t 0.5 would lie at 0.33.
    EXPECT_EQ(shareCardGlassTint(navy, 0), lerpColor(navy.background, navy.accent, 0.12));
    EXPECT_EQ(shareCardGlassTint(navy, 1), lerpColor(navy.background, navy.accent, 0.54));
}

TEST(ShareCardOrnamentTest, FallbacksAndChiRho)
{
    EXPECT_EQ(ornamentKindFor(3), OrnamentKind::trefoil);
    EXPECT_EQ(ornamentKindFor(5), OrnamentKind::trefoil);
    EXPECT_EQ(ornamentKindFor(-2), OrnamentKind::trefoil);
    EXPECT_EQ(ornamentKindFor(4), OrnamentKind::chiRho);

    // The width is 0.13 of the size with a floor of 1.1: 11 gives 1.43, while 8 would give 1.04
    // and is raised to the floor.
    EXPECT_NEAR(chiRhoStrokeWidth(11), 1.43, 1e-9);
    EXPECT_NEAR(chiRhoStrokeWidth(8), 1.1, 1e-9);

    // The loop runs from the top of the stem to 0.3 s above the centre, bulging right.
    const QPointF centre(50, 50);
    const QPainterPath loop = chiRhoLoop(centre, 10);
    EXPECT_NEAR(loop.pointAtPercent(0).x(), 50, 1e-6);
    EXPECT_NEAR(loop.pointAtPercent(0).y(), 40, 1e-6);
    EXPECT_NEAR(loop.currentPosition().x(), 50, 0.01);
    EXPECT_NEAR(loop.currentPosition().y(), 47, 0.01);
    const QRectF bounds = loop.boundingRect();
    // The ends lie 7 units apart, so a half circle on them would reach just 53.5. The loop has to
    // bulge further than that.
    EXPECT_GT(bounds.right(), 53.5);
    EXPECT_GT(bounds.left(), 49.9);
    // The smaller arc stays between its two ends.
    EXPECT_GT(bounds.top(), 39.9);
    EXPECT_LT(bounds.bottom(), 47.1);
}

QImage paintedParchment(const ShareCardSwatch &swatch)
{
    QImage image(1080, 1080, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(3);
    // A new QImage holds undefined pixels, so without this fill two paints could differ wherever
    // the painter leaves the surface uncovered or translucent.
    image.fill(Qt::white);
    QPainter painter(&image);
    ParchmentPainter(swatch).paint(painter, QRectF(0, 0, 360, 360));
    return image;
}

TEST(ShareCardParchmentTest, EveryPaintShowsTheSameTexture)
{
    const ShareCardSwatch &vellum = shareCardSwatch(QStringLiteral("vellum"));
    // QImage equality compares the pixels, so a blot or grain that varied from one paint to the
    // next would fail here.
    EXPECT_EQ(paintedParchment(vellum), paintedParchment(vellum));

    const std::vector<ParchmentBlot> blots = parchmentBlots(kCard);
    ASSERT_EQ(blots.size(), 26u);
    for (const ParchmentBlot &blot : blots) {
        EXPECT_GE(blot.radius, 4);
        EXPECT_LT(blot.radius, 20);
        EXPECT_GE(blot.x, 0);
        EXPECT_LT(blot.x, 360);
    }
    EXPECT_EQ(parchmentBlots(kCard).front().x, blots.front().x);
}

TEST(ShareCardPaintersTest, OnlyTheirOwnFieldsAskForARepaint)
{
    const ShareCardSwatch &navy = shareCardSwatch(QStringLiteral("navy"));
    const ShareCardSwatch &moss = shareCardSwatch(QStringLiteral("moss"));
    // Each pair differs in one constructor argument at most, so a failure points at the field
    // whose comparison is wrong.
    EXPECT_FALSE(ShareCardGlassPainter(navy, 1).shouldRepaint(ShareCardGlassPainter(navy, 1)));
    EXPECT_TRUE(ShareCardGlassPainter(navy, 1).shouldRepaint(ShareCardGlassPainter(navy, 2)));
    EXPECT_TRUE(ShareCardGlassPainter(moss, 1).shouldRepaint(ShareCardGlassPainter(navy, 1)));
    EXPECT_FALSE(OrnamentPainter(navy, 4).shouldRepaint(OrnamentPainter(navy, 4)));
    EXPECT_TRUE(OrnamentPainter(navy, 4).shouldRepaint(OrnamentPainter(navy, 3)));
    EXPECT_FALSE(BorderRulePainter(navy).shouldRepaint(BorderRulePainter(navy)));
    EXPECT_TRUE(ParchmentPainter(moss).shouldRepaint(ParchmentPainter(navy)));
}

} // namespace
