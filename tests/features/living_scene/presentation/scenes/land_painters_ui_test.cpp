/*
 * Paints ridges, terrain structures and sprouts into transparent images and reads single pixels
 * back, so a test can tell both what colour is drawn and where nothing is. The grab helper fits a
 * scene frame to the view, sets up the painter and hands both to a drawing callback. Most probes
 * use a view of 430 by 932, where one design unit is one pixel and design coordinates can be read
 * directly. Wider views and a higher pixel ratio check that the same shapes land correctly when
 * that is no longer so. The sprouts are shared by two tests and must stay unchanged.
 */
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_palettes.h"
#include "features/living_scene/presentation/scenes/land_painters.h"
#include "features/living_scene/presentation/scenes/recipe_shaders.h"
#include "features/living_scene/presentation/scenes/story/story_ridge.h"
#include "features/living_scene/presentation/scenes/story/story_shapes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A transparent image of `view` pixels, painted in design units by `draw`; `margin` pixels
// of room left of the view show what a painter draws outside it.
QImage landPaintersGrab(QSize view, const std::function<void(QPainter &, const SceneFrame &)> &draw, int margin = 0)
{
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(view), 0);
    // With animation off, the picture does not depend on when the test runs.
    frame.animate = false;
    QImage image(view.width() + 2 * margin, view.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The shift comes before the frame's transform, so the margin is counted in image pixels and
    // is not scaled with the design.
    painter.translate(margin, 0);
    frame.transform.applyTo(painter);
    draw(painter, frame);
    return image;
}

// The design frame at one pixel per unit, without antialiasing, so that probes read fills.
QImage landPaintersDesign(const std::function<void(QPainter &, const SceneFrame &)> &draw)
{
    return landPaintersGrab(QSize(430, 932), draw);
}

QRgb landPaintersAt(const QImage &image, double x, double y)
{
    // Picks the pixel that contains the point, so y 649.5 reads row 649. The point must lie inside
    // the image.
    return image.pixel(int(std::floor(x)), int(std::floor(y)));
}

bool landPaintersBlank(const QImage &image, QRect area)
{
    // QRect's bottom and right are the last row and column inside it, so the loops include them.
    // The area must not reach beyond the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

QRgb landPaintersOpaque(std::uint32_t argb)
{
    return QColor::fromRgba(argb).rgba();
}

// Colour channels within `tolerance` of each other.
bool landPaintersNear(QRgb actual, QRgb expected, int tolerance = 2)
{
    // Alpha is compared as well, so a colour of the right hue but the wrong opacity does not
    // match.
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance && std::abs(qAlpha(actual) - qAlpha(expected)) <= tolerance;
}

const MoodPalette &landPaintersMood(bool night)
{
    return moodPalette(night ? SkyMood::night : SkyMood::day);
}

} // namespace

TEST(LandPainters, RidgesRunToBothEdgesOfAWideViewAndNoFurther)
{
    const Ridge &ridge = nearRidge();
    const Color colour = Color::rgb(0x5A7A3C);
    // Both stops have the same colour, so every painted pixel has one known value, wherever it
    // lies in the gradient.
    const LinearSpec flat = ridgeGradient(ridge, {colour, colour});
    const auto paint = [&](double opacity) {
        // The opacity is captured by value because it is a parameter of the outer lambda and is
        // gone by the time the painter runs. The ridge and gradient outlive each call and are
        // captured by reference.
        return [&ridge, &flat, opacity](QPainter &painter, const SceneFrame &frame) { paintRidge(painter, frame, ridge, flat, opacity); };
    };
    EXPECT_TRUE(landPaintersBlank(landPaintersDesign(paint(0)), QRect(0, 0, 430, 932))) << "opacity 0 draws nothing";
    // A key of -1 shows that no brush was built, so opacity 0 leaves before touching the gradient.
    // This must be read before the first visible paint, which builds one.
    EXPECT_EQ(flat.builtKey(), -1);

    // Exactly as wide as the fitted frame: nothing left of the view.
    constexpr int margin = 20;
    const QImage exact = landPaintersGrab(QSize(430, 932), paint(1), margin);
    EXPECT_TRUE(landPaintersBlank(exact, QRect(0, 0, margin, 932)));
    // The view fills columns 20 to 449 of the 470, so this is the strip to its right.
    EXPECT_TRUE(landPaintersBlank(exact, QRect(430 + margin, 0, margin, 932)));
    EXPECT_EQ(exact.pixel(margin + 215, 900), qRgb(0x5A, 0x7A, 0x3C));

    // Wider: the band runs on level from leftY / rightY to the view's edges.
    const QSize wide(1400, 900);
    // The same fit as the grab helper makes for this size, needed here to turn design heights into
    // pixel rows.
    const SceneTransform transform = SceneTransform::fit(QSizeF(wide), 0);
    const QImage image = landPaintersGrab(wide, paint(1));
    const auto rowOf = [&transform](double y) { return int(transform.dy + y * transform.scale); };
    EXPECT_EQ(image.pixel(0, rowOf(850)), qRgb(0x5A, 0x7A, 0x3C)) << "left edge, inside the band";
    EXPECT_EQ(image.pixel(1399, rowOf(850)), qRgb(0x5A, 0x7A, 0x3C)) << "right edge";
    EXPECT_EQ(image.pixel(0, 899), qRgb(0x5A, 0x7A, 0x3C)) << "down to the view's bottom";
    // Four units above the band's edge leaves room for rounding to a row while still catching a
    // band that starts too high.
    EXPECT_EQ(qAlpha(image.pixel(0, rowOf(ridge.leftY - 4))), 0) << "above leftY";
    EXPECT_EQ(qAlpha(image.pixel(1399, rowOf(ridge.rightY - 4))), 0) << "above rightY";
}

TEST(LandPainters, WaterLiesWhereItsTerrainPutsIt)
{
    const auto structure = [](Terrain terrain, bool night) {
        return [terrain, night](QPainter &painter, const SceneFrame &frame) {
            // The shaders are made anew inside each paint, so they live as long as the drawing
            // needs them and nothing carries over between terrains.
            const RecipeShaders shaders(landPaintersMood(night), terrainPalette(terrain));
            paintTerrainStructure(painter, shaders, frame);
        };
    };
    const QImage lake = landPaintersDesign(structure(Terrain::lake, false));
    // Row 665 lies just below the top edge at 664, where the gradient has barely moved from its
    // first colour; the tolerance of 6 covers that small change.
    EXPECT_TRUE(landPaintersNear(landPaintersAt(lake, 215, 665), landPaintersOpaque(0xFFDDE9EC), 6)) << "the lake's top";
    EXPECT_EQ(qAlpha(landPaintersAt(lake, 215, 662)), 0) << "nothing above y 664";
    EXPECT_EQ(qAlpha(landPaintersAt(lake, 38, 690)), 0) << "nothing left of x 40";
    EXPECT_EQ(qAlpha(landPaintersAt(lake, 391, 690)), 0) << "nothing right of x 390";
    EXPECT_EQ(qAlpha(landPaintersAt(lake, 215, 721)), 0) << "nothing below y 720";
    // The last row above the lower edge at 720 shows the other end of the gradient.
    EXPECT_TRUE(landPaintersNear(landPaintersAt(lake, 215, 719), landPaintersOpaque(0xFFB3CFD7), 6));

    const QImage sea = landPaintersDesign(structure(Terrain::shore, false));
    EXPECT_EQ(qAlpha(landPaintersAt(sea, 0, 690)), 255) << "edge to edge";
    EXPECT_EQ(qAlpha(landPaintersAt(sea, 429, 690)), 255);
    EXPECT_EQ(qAlpha(landPaintersAt(sea, 215, 644)), 0) << "nothing above y 646";
    EXPECT_EQ(qAlpha(landPaintersAt(sea, 215, 647)), 255);
    const QImage nightSea = landPaintersDesign(structure(Terrain::shore, true));
    EXPECT_TRUE(landPaintersNear(landPaintersAt(nightSea, 215, 719), landPaintersOpaque(0xFF16232D), 6));

    // A wide view's sea reaches its edges.
    const QImage wide = landPaintersGrab(QSize(1400, 900), structure(Terrain::shore, false));
    // Rebuilds the helper's transform so that design height 690 can be found in the scaled image.
    const SceneTransform transform = SceneTransform::fit(QSizeF(1400, 900), 0);
    EXPECT_EQ(qAlpha(wide.pixel(0, int(transform.dy + 690 * transform.scale))), 255);
    EXPECT_EQ(qAlpha(wide.pixel(1399, int(transform.dy + 690 * transform.scale))), 255);

    // Mountains and hills have no structure of their own, so the call must leave the image empty.
    EXPECT_TRUE(landPaintersBlank(landPaintersDesign(structure(Terrain::mountains, false)), QRect(0, 0, 430, 932)));
    EXPECT_TRUE(landPaintersBlank(landPaintersDesign(structure(Terrain::hills, false)), QRect(0, 0, 430, 932)));
}

TEST(LandPainters, BuiltStructuresStandAtTheirPlacesInDayAndNightColours)
{
    struct Probe
    {
        const char *what;
        double x, y;
        std::uint32_t day, night;
        // Defaults to an exact match; probes that need some leeway give their own tolerance.
        int tolerance = 0;
    };
    struct Case
    {
        Terrain terrain;
        std::vector<Probe> probes;
        // Points that must stay fully transparent by day and by night, so that a shape that is too
        // large or out of place is noticed.
        std::vector<QPointF> empty;
    };
    const std::array<std::uint32_t, 12> blocks{0xFFCFE3D4, 0xFFA9BEDF, 0xFFD9D6E8, 0xFFA8D5B5, 0xFFE6C1B1, 0xFFE3A99B, 0xFFE6DE9D,
        0xFFB9DED9, 0xFFEDD48E, 0xFFB8D8B0, 0xFFE7B98F, 0xFFCDB6DD};
    Case wall{Terrain::cityWall,
        {{"wall body at its foot", 20, 649.5, 0xFFEAD196, 0xFF4E4533, 2}, {"a tower above the wall", 52, 606, 0xFFF4E3B7, 0xFF665C44, 3},
            {"the small left gate", 100, 645, 0xFFFFFCF1, 0xFF2A2E38}, {"the great gate", 215, 640, 0xFFFFFCF1, 0xFF2A2E38}},
        {{100, 610}, {215, 605}, {120, 600}}};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Twelve blocks share 430 units, about 35.8 each, and the 17.5 added lands near the middle
        // of each: 17.5 for the first, about 411.7 for the last.
        const double x = 430.0 * double(i) / 12 + 0.5 + 17;
        // At night the blocks are at alpha 0.45 over nothing (premultiplied as the image keeps them).
        const QColor night = QColor::fromRgba(blocks[i]);
        // 0.45 of 255 is about 115, and each channel is scaled by the same share: 0xCF, or 207,
        // becomes 207 * 115 / 255, about 93. The tolerance of 1 covers rounding.
        wall.probes.push_back({"a block", x, 654, blocks[i],
            qRgba(qRound(night.red() * 115 / 255.0), qRound(night.green() * 115 / 255.0), qRound(night.blue() * 115 / 255.0), 115), 1});
    }
    Case temple{Terrain::temple,
        {{"the base", 115, 650, 0xFFF1E8CF, 0xFF6A6553}, {"the beam", 215, 595, 0xFFF1E8CF, 0xFF6A6553},
            {"inside the pediment", 215, 584, 0xFFD8CCA8, 0xFF4A4636}},
        {}};
    for (int i = 0; i < 6; ++i) {
        // Columns stand 37 units apart with left edges from 122 to 307. The offsets below pick the
        // lit face, the shaded side, the capital that juts out to the left, and the open space
        // beside the column.
        const double c = 122 + 37 * i;
        temple.probes.push_back({"a column", c + 3, 625, 0xFFF1E8CF, 0xFF6A6553});
        temple.probes.push_back({"a column's shaded side", c + 8.5, 625, 0xFFD8CCA8, 0xFF4A4636});
        temple.probes.push_back({"a capital", c - 1.5, 602, 0xFFF1E8CF, 0xFF6A6553});
        temple.empty.push_back({c + 20, 625});
    }
    Case ruins{Terrain::ruins, {}, {}};
    struct RuinWall
    {
        double x, w, h;
    };
    for (const RuinWall r :
        {RuinWall{20, 54, 46}, RuinWall{98, 30, 28}, RuinWall{176, 70, 58}, RuinWall{272, 40, 34}, RuinWall{340, 62, 50}}) {
        // The walls all stand on y 656, so the height gives the top: the first is 46 high and
        // starts at 610.
        const double top = 656 - r.h;
        ruins.probes.push_back({"a broken wall", r.x + 2, 650, 0xFFCDC1AE, 0xFF55504A});
        ruins.probes.push_back({"its shadowed end", r.x + r.w - 3, top + 20, 0xFFB0A38E, 0xFF3B3733});
        ruins.probes.push_back({"its fallen stone", r.x + r.w + 13, 652, 0xFFB0A38E, 0xFF3B3733});
        ruins.empty.push_back({r.x + r.w + 13, 646});
        // Just over halfway along, the top is broken away. For the first wall this is (49.7, 616),
        // inside its outline but empty.
        ruins.empty.push_back({r.x + 0.55 * r.w, top + 6});
    }
    for (const Case *c : {&wall, &temple, &ruins}) {
        for (const bool night : {false, true}) {
            // The shaders stay alive through the grab below, which calls the lambda before it
            // returns, so capturing them by reference is enough.
            const RecipeShaders shaders(landPaintersMood(night), terrainPalette(c->terrain));
            const QImage image = landPaintersDesign(
                [&shaders](QPainter &painter, const SceneFrame &frame) { paintTerrainStructure(painter, shaders, frame); });
            for (const Probe &probe : c->probes) {
                const QRgb expected = night ? probe.night : probe.day;
                const QRgb actual = landPaintersAt(image, probe.x, probe.y);
                EXPECT_TRUE(landPaintersNear(actual, expected, probe.tolerance))
                    << probe.what << " at " << probe.x << "," << probe.y << (night ? " night " : " day ") << std::hex << actual << " vs "
                    << expected;
            }
            for (const QPointF point : c->empty) {
                EXPECT_EQ(qAlpha(landPaintersAt(image, point.x(), point.y())), 0) << point.x() << "," << point.y();
            }
        }
    }
}

namespace {

// Two overlapping circles and a grass stroke before a circle, kept for the run (sprouts are
// constants: their unions are kept by address).
const std::vector<Sprout> &landPaintersSprouts()
{
    // The circles reach from x 80 to 120 and from 105 to 145, so they overlap between 105 and 120;
    // the probes at 112 rely on that.
    static const std::vector<Sprout> sprouts{
        Sprout{0, {std::make_shared<Circ>(Color::rgb(0xC04020), 100, 100, 20), std::make_shared<Circ>(Color::rgb(0xC04020), 125, 100, 20)}},
        Sprout{0,
            {std::make_shared<StrokePath>(Color::rgb(0x2040C0), QStringLiteral("M200,80 L200,120"), 4),
                std::make_shared<Circ>(Color::rgb(0x20C040), 230, 110, 10)}},
    };
    return sprouts;
}

} // namespace

TEST(LandPainters, SproutsGrowFromTheirFeetAndFadeAsOneGroup)
{
    const std::vector<Sprout> &sprouts = landPaintersSprouts();
    // The origin is the middle of the bottom edge of all shapes together: x 80 to 145 gives 112.5,
    // and the lowest point is 120.
    EXPECT_EQ(sprouts[0].origin(), QPointF(112.5, 120));
    const auto grab = [&](std::vector<double> growths, double opacity, std::size_t skip = 0, const FadedColors *faded = nullptr) {
        // The captured arguments are used only while this call runs, so references to them stay
        // valid.
        return landPaintersDesign(
            [&](QPainter &painter, const SceneFrame &) { paintSprouts(painter, sprouts, growths, faded, opacity, skip); });
    };

    // The counter runs on across tests, so it is compared with its value here and not with 0.
    const std::size_t layers = sproutLayersOpened();
    const QImage full = grab({1, 1}, 1);
    EXPECT_EQ(sproutLayersOpened(), layers) << "opacity 1 opens no layer";
    EXPECT_EQ(landPaintersAt(full, 112, 100), qRgb(0xC0, 0x40, 0x20));
    EXPECT_EQ(landPaintersAt(full, 200, 100), qRgb(0x20, 0x40, 0xC0)) << "the stroke";
    EXPECT_EQ(landPaintersAt(full, 230, 110), qRgb(0x20, 0xC0, 0x40)) << "a circle after a stroke is still filled";
    EXPECT_EQ(qAlpha(landPaintersAt(full, 236, 103)), 255);

    const QImage half = grab({0, 0.5}, 1);
    EXPECT_TRUE(landPaintersBlank(half, QRect(70, 70, 90, 60))) << "growth 0 is not drawn";
    // The second sprout's union is x 200..240, y 80..120: half size about (220, 120).
    EXPECT_EQ(landPaintersAt(half, 224.5, 115), qRgb(0x20, 0xC0, 0x40));
    // Halved about (220, 120), the circle moves to (225, 115) with radius 5, so its old centre now
    // lies outside it.
    EXPECT_EQ(qAlpha(landPaintersAt(half, 230, 110)), 0) << "shrunk towards its foot";
    // The stroke moves from x 200 to 210 and narrows from 4 to 2, which covers pixel columns 209
    // and 210.
    EXPECT_EQ(landPaintersAt(half, 209.5, 108), qRgb(0x20, 0x40, 0xC0));

    const QImage skipped = grab({1, 1}, 1, 1);
    // At x 100 only the first circle is present, since the second begins at 105. The skip applies
    // to every sprout, so the stroke goes too.
    EXPECT_EQ(qAlpha(landPaintersAt(skipped, 100, 100)), 0) << "the first circle is left out";
    EXPECT_EQ(landPaintersAt(skipped, 130, 100), qRgb(0xC0, 0x40, 0x20));
    EXPECT_EQ(qAlpha(landPaintersAt(skipped, 200, 100)), 0) << "the first shape, a stroke, is left out";
    EXPECT_EQ(landPaintersAt(skipped, 230, 110), qRgb(0x20, 0xC0, 0x40));

    const FadedColors faded(0.12);
    const QImage washed = grab({1, 1}, 1, 0, &faded);
    const Color fadedRed = faded.of(Color::rgb(0xC04020));
    // Expects exactly the colour that FadedColors gives, so the painter must apply it once and
    // change nothing else.
    EXPECT_EQ(landPaintersAt(washed, 112, 100), qRgb(fadedRed.r, fadedRed.g, fadedRed.b));

    // Half transparent, the overlap of the two circles is no darker than either alone.
    const QImage ghost = grab({1, 1}, 0.5);
    // Just one layer for both sprouts: the whole call fades as a group, not each sprout or shape
    // on its own.
    EXPECT_EQ(sproutLayersOpened(), layers + 1);
    const QRgb overlap = landPaintersAt(ghost, 112, 100);
    // Half of 255 is about 128. Circles faded one by one would add up to about 191 where they
    // overlap.
    EXPECT_NEAR(qAlpha(overlap), 128, 1);
    EXPECT_TRUE(landPaintersNear(overlap, landPaintersAt(ghost, 90, 100), 1));
    EXPECT_TRUE(landPaintersNear(overlap, landPaintersAt(ghost, 135, 100), 1));
    EXPECT_TRUE(landPaintersBlank(grab({1, 1}, 0), QRect(0, 0, 430, 932)));
}

TEST(LandPainters, AGroupLayerLandsOnTheSamePixelsAtAHigherPixelRatio)
{
    const std::vector<Sprout> &sprouts = landPaintersSprouts();
    const std::vector<double> growths{1, 1};
    QImage image(860, 400, QImage::Format_ARGB32_Premultiplied);
    // At a ratio of 2 the image measures 430 by 200 logical units, and each covers two device
    // pixels both ways.
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.translate(10, 0);
        paintSprouts(painter, sprouts, growths, nullptr, 0.5);
    }
    // Design (100, 100) moved by 10 logical pixels lies at device (220, 200).
    EXPECT_NEAR(qAlpha(image.pixel(220, 200)), 128, 1);
    // The circle's left edge at design x 80 lies at device x 180. This probe at 176 and the next
    // at 184 sit on either side, so a layer that is shifted or scaled wrongly is caught.
    EXPECT_EQ(qAlpha(image.pixel(2 * (10 + 78), 200)), 0) << "left of the first circle";
    EXPECT_NEAR(qAlpha(image.pixel(2 * (10 + 82), 200)), 128, 1) << "just inside it";
}
