/*
 * Checks plant shapes, rain, motes and stars by calling their functions directly, without a scene.
 * Plants and raindrops are compared as data: bounds, path text, colours and timings. The weather,
 * motes and stars are painted into a transparent image through a small grab helper, and the alpha
 * left there tells whether and how strongly they were drawn.
 */
#include "features/living_scene/presentation/scenes/story/eden_plants.h"
#include "features/living_scene/presentation/scenes/story/pasture_motes.h"
#include "features/living_scene/presentation/scenes/story/storm_weather.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

namespace {

// Sets the size, the clock and the motion flag and leaves the rest of the transform at its
// defaults; the probes below take design units as pixels.
SceneFrame storyAheadFrame(bool animate, double time)
{
    SceneFrame frame;
    frame.transform.size = QSizeF(430, 932);
    frame.animate = animate;
    frame.time = time;
    return frame;
}

// The painter has to end before the image is converted. The conversion undoes the premultiplied
// alpha, so colours and alpha can be read separately.
QImage storyAheadGrab(const std::function<void(QPainter &)> &paint)
{
    QImage image(430, 932, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// 0 means that nothing at all was drawn, which makes this a test for emptiness as well as for
// strength.
int storyAheadMaxAlpha(const QImage &image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            most = std::max(most, qAlpha(image.pixel(x, y)));
        }
    }
    return most;
}

} // namespace

TEST(StoryAhead, EdenPlantsFollowTheirPatterns)
{
    // The first far shrub of the Eden tables: 24, 696, 7, 33, 693, 9, 41, 697, 6, 31, 689, 4.
    const Sprout shrub = edenShrub(Color::argb(0xFF97AB77), Color::argb(0xFFB0C392), 24, 696, 1.0, 0);
    ASSERT_EQ(shrub.shapes.size(), 4u);
    // The table holds centre and radius: 24, 696, 7 gives a box from (17, 689) that is 14 wide,
    // and 33, 693, 9 one from (24, 684) that is 18 wide.
    EXPECT_EQ(shrub.shapes[0]->bounds(), QRectF(17, 689, 14, 14));
    EXPECT_EQ(shrub.shapes[1]->bounds(), QRectF(24, 684, 18, 18));
    EXPECT_EQ(shrub.shapes[2]->bounds(), QRectF(35, 691, 12, 12));
    EXPECT_EQ(shrub.shapes[3]->bounds(), QRectF(27, 685, 8, 8));
    EXPECT_EQ(shrub.shapes[3]->color(), Color::argb(0xFFB0C392));
    // Numbers to one decimal: 9 × 0.9 = 8.1 from 82.6 is 90.7.
    const Sprout small = edenShrub(Color::argb(0xFF97AB77), Color::argb(0xFFB0C392), 82.6, 684.6, 0.9, 0.08);
    EXPECT_NEAR(small.shapes[1]->bounds().center().x(), 90.7, 1e-9);
    // The offset from the shrub's origin is scaled, not the position: 693 − 696 = −3, times 0.9 is
    // −2.7, and 684.6 − 2.7 = 681.9.
    EXPECT_NEAR(small.shapes[1]->bounds().center().y(), 681.9, 1e-9);

    const Sprout tuft = edenGrassTuft(96, 790, 1.0, 0.35);
    // The pointer is borrowed from the tuft, which must stay alive while the path is read.
    const auto *blades = dynamic_cast<const StrokePath *>(tuft.shapes.front().get());
    ASSERT_NE(blades, nullptr);
    EXPECT_EQ(
        blades->d(), QStringLiteral("M96.0,790.0 q-2.0,-7.0 -6.0,-10.0 M96.0,790.0 q0.5,-8.0 1.0,-13.0 M96.0,790.0 q2.5,-6.0 6.0,-9.0"));
    EXPECT_DOUBLE_EQ(blades->width(), 1.4);
    const Sprout wideTuft = edenGrassTuft(24, 826, 1.1, 0);
    const auto *wide = dynamic_cast<const StrokePath *>(wideTuft.shapes.front().get());
    // At scale 1.1 the first blade's −2, −7, −6, −10 become −2.2, −7.7, −6.6, −11.0, while its
    // root stays at 24, 826.
    EXPECT_TRUE(wide->d().startsWith(QStringLiteral("M24.0,826.0 q-2.2,-7.7 -6.6,-11.0 ")));

    const std::vector<Sprout> &near = edenNearPlants();
    ASSERT_EQ(near.size(), 17u);
    EXPECT_DOUBLE_EQ(near.front().start, 0.3);
    // Index 7 still has a shrub's four shapes and index 8 a single one, so the order of the list
    // is pinned along with its length.
    EXPECT_EQ(near[7].shapes.size(), 4u);
    EXPECT_EQ(near[8].shapes.size(), 1u);
    EXPECT_DOUBLE_EQ(near.back().start, 0.75);

    const std::vector<Sprout> &flowers = edenFlowers();
    ASSERT_EQ(flowers.size(), 24u);
    EXPECT_DOUBLE_EQ(flowers[23].start, 1.15);
    EXPECT_EQ(flowers[0].shapes.front()->bounds(), QRectF(58 - 2.8, 800 - 2.8, 5.6, 5.6));
    EXPECT_EQ(flowers[4].shapes.front()->color(), Color::argb(0xFFFBE9BD));
    EXPECT_EQ(flowers[23].shapes.front()->bounds(), QRectF(396 - 2.4, 700 - 2.4, 4.8, 4.8));
    EXPECT_EQ(flowers[23].shapes.front()->color(), Color::argb(0xFFFFFDF6));
}

TEST(StoryAhead, RainDropsAreMadeFromTheirIndex)
{
    struct Row
    {
        int index;
        double length;
        double period;
        double delay;
        double startX;
    };
    // Start positions go up by 97 an index and wrap: 41 × 97 = 3977, yet 627 is expected. Delays
    // go down by 0.37 and wrap at 1.1: 3 × 0.37 = 1.11 leaves 0.01. Index 41 is there to cover
    // several wraps.
    for (const Row &row :
        {Row{0, 14, 0.7, 0, 0}, Row{1, 21, 0.97, -0.37, 97}, Row{3, 21, 1.06, -0.01, 291}, Row{41, 21, 0.97, -0.87, 97 * 6 + 45}}) {
        const RainDrop drop = rainDrop(row.index);
        EXPECT_DOUBLE_EQ(drop.length, row.length) << row.index;
        EXPECT_DOUBLE_EQ(drop.period, row.period) << row.index;
        EXPECT_NEAR(drop.delay, row.delay, 1e-9) << row.index;
        EXPECT_DOUBLE_EQ(drop.startX, row.startX) << row.index;
    }
}

TEST(StoryAhead, WeatherAndMotesOnlyMoveWhileAnimating)
{
    struct Row
    {
        const char *name;
        std::function<void(QPainter &, const SceneFrame &, double)> paint;
    };
    const std::array<Row, 2> rows{{{"rain", paintRainAndSpray}, {"motes", paintWarmMotes}}};
    for (const Row &row : rows) {
        EXPECT_EQ(storyAheadMaxAlpha(storyAheadGrab([&](QPainter &p) { row.paint(p, storyAheadFrame(false, 4), 1); })), 0) << row.name;
        EXPECT_EQ(storyAheadMaxAlpha(storyAheadGrab([&](QPainter &p) { row.paint(p, storyAheadFrame(true, 4), 0); })), 0) << row.name;
        // Without this case a painter that draws nothing would pass the two above.
        EXPECT_GT(storyAheadMaxAlpha(storyAheadGrab([&](QPainter &p) { row.paint(p, storyAheadFrame(true, 4), 1); })), 0) << row.name;
    }
    // No rain above 0.36 of the frame's height.
    const QImage rain = storyAheadGrab([](QPainter &p) { paintRainAndSpray(p, storyAheadFrame(true, 2.2), 1); });
    // 0.36 × 932 is 335.5, so checking the top 330 rows leaves about five rows of margin.
    EXPECT_EQ(storyAheadMaxAlpha(rain.copy(0, 0, 430, 330)), 0);
}

TEST(StoryAhead, StarsTwinkleAroundTheirStillAlpha)
{
    // Star 4, 1.6 across at (206, 46): alpha 0.45 × strength when still.
    const auto starAlpha = [](bool animate, double time, double strength) {
        const QImage stars = storyAheadGrab([&](QPainter &p) {
            // Antialiasing would spread so small a star over partly covered pixels, and the probe
            // would read less than its real alpha.
            p.setRenderHint(QPainter::Antialiasing, false);
            paintStoryStars(p, storyAheadFrame(animate, time), strength);
        });
        return qAlpha(stars.pixel(206, 46));
    };
    EXPECT_NEAR(starAlpha(false, 3, 1), 0.45 * 255, 1);
    EXPECT_NEAR(starAlpha(false, 3, 0.5), 0.225 * 255, 1);
    EXPECT_EQ(starAlpha(false, 3, 0), 0);
    // At its delay (−3.9 s) the ping-pong starts at 0: 0.15.
    EXPECT_NEAR(starAlpha(true, -3.9, 1), 0.15 * 255, 1);
    // 5.2 s after the start the swing is at its far end, 0.75. The still alpha of 0.45 is the
    // middle between 0.15 and 0.75.
    EXPECT_NEAR(starAlpha(true, -3.9 + 5.2, 1), 0.75 * 255, 1);
}
