// The river of life of Revelation 22: its sky for any plain colour, the foundation stones,
// pixel probes of the river, its glints, the trees and the wide view, and still and moving
// grabs (grabs/revelation-*.png).

#include "features/living_scene/presentation/scenes/story/revelation_scene.h"

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/presentation/scenes/story/revelation_paint_city.h"
#include "features/living_scene/presentation/scenes/story/revelation_paint_life.h"
#include "story_scene_fixture.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The downcast is unchecked, so the scene passed in has to settle into RevelationValues. Returning
// a copy lets a test overwrite one field, such as riverReach or fruit, and keep the rest of the
// beat as it was.
RevelationValues revelationUiSettled(const RevelationScene &scene, int beat, QSet<int> missed = {})
{
    return static_cast<const RevelationValues &>(*scene.settled(StoryFixture::inputs(beat, std::move(missed))));
}

// At the default 430 × 932 the probes below use design coordinates directly as pixels. For another
// size a point has to go through revelationPixel first.
SceneFrame revelationUiFrame(QSize size = QSize(430, 932), double time = 0, bool animate = false, Color plain = kDefaultScenePlain)
{
    return StoryFixture::frame(size, plain, time, animate);
}

// Scales, then shifts, then truncates to a whole pixel. The result is not clamped, so the caller
// must pick a point that lands inside the image before reading it.
QPoint revelationPixel(const SceneFrame &frame, double x, double y)
{
    const SceneTransform &t = frame.transform;
    return QPoint(int(t.dx + x * t.scale), int(t.dy + y * t.scale));
}

// A measure of how colourful a pixel is: 0 for any grey, more the further its channels lie apart.
// 0xFFF8EFDA gives 248 − 218 = 30. Alpha plays no part.
int revelationSpread(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}

} // namespace

TEST(RevelationShaders, TheSkyTopIsAnyPlainAndItsMiddleStopsMoveByTheirShare)
{
    const LinearSpec standard = RevelationShaders::_buildSky(kDefaultScenePlain);
    EXPECT_EQ(standard.stops(), (std::vector<double>{0, 0.4, 0.56, 0.64, 0.69, 1.0}));
    EXPECT_EQ(standard.colors()[2], Color::argb(0xFFF8EFDA));
    EXPECT_EQ(standard.colors()[3], Color::argb(0xFFFBEFD1));
    // Between the default plain and the horizon colour red climbs 9 levels, 0xF6 to 0xFF. 0xF8
    // lies 2 levels up and 0xFB lies 5, hence 2/9 and 5/9.
    EXPECT_NEAR(plainFraction(Color::argb(0xFFF8EFDA), Color::argb(0xFFFFF7E4)), 2.0 / 9, 1e-12);
    EXPECT_NEAR(plainFraction(Color::argb(0xFFFBEFD1), Color::argb(0xFFFFF7E4)), 5.0 / 9, 1e-12);
    // For white the red of stop 2 is 248 + 9 × 7/9 = 255; for 0xFFF0F4FA it is 248 − 6 × 7/9 =
    // 243.33. The tolerance of half a level allows for rounding to a whole channel value.
    for (const Color plain : {Color::argb(0xFFFFFFFF), Color::argb(0xFFF0F4FA), Color::argb(0xFFE8E0D0)}) {
        const LinearSpec sky = RevelationShaders::_buildSky(plain);
        EXPECT_EQ(sky.colors()[0], plain);
        EXPECT_EQ(sky.colors()[1], plain);
        EXPECT_EQ(sky.colors()[4], Color::argb(0xFFFFF7E4));
        EXPECT_EQ(sky.colors()[5], Color::argb(0xFFFFF7E4));
        // Red moves by (plain − default) × (1 − 2/9).
        EXPECT_NEAR(sky.colors()[2].r, 0xF8 + (plain.r - 0xF6) * 7.0 / 9, 0.5 + 1e-9);
    }
    // The build count belongs to one scene's shaders, so the three paints must share that scene.
    // The first plain builds a sky, white builds a second, and painting white again reuses it.
    RevelationScene scene;
    const RevelationValues v = revelationUiSettled(scene, 0);
    StoryFixture::paint(scene, v, revelationUiFrame(), StoryFixture::back);
    EXPECT_EQ(scene.shaders().skyBuilds(), 1);
    StoryFixture::paint(scene, v, revelationUiFrame(QSize(430, 932), 0, false, Color::argb(0xFFFFFFFF)), StoryFixture::back);
    StoryFixture::paint(scene, v, revelationUiFrame(QSize(430, 932), 0, false, Color::argb(0xFFFFFFFF)), StoryFixture::back);
    EXPECT_EQ(scene.shaders().skyBuilds(), 2);
}

TEST(RevelationCity, TwelveStonesSpanTheDesignWidth)
{
    for (int i = 0; i < 12; ++i) {
        EXPECT_DOUBLE_EQ(revelationStoneLeft(i), 0.5 + i * 430.0 / 12) << i;
    }
    // Stones repeat every 430 / 12 = 35.83 units. The last starts at 394.67 and ends near 429.47,
    // which leaves about half a unit free at either side of the frame.
    EXPECT_NEAR(revelationStoneLeft(11) + kRevelationStoneWidth, 429.47, 0.01);
    EXPECT_NEAR(revelationStoneLeft(1), 36.333, 0.001);
}

TEST(RevelationScene, BeatZeroShowsTheCityWithoutRiverOrShafts)
{
    RevelationScene scene;
    const SceneFrame frame = revelationUiFrame();
    const RevelationValues zero = revelationUiSettled(scene, 0);
    // One layer is painted alone, so a difference at a probe cannot come from the sky behind or
    // the trees in front. The second probe, on the gate, shows that beat 1 leaves the wall there
    // untouched.
    const QImage land = StoryFixture::paint(scene, zero, frame, StoryFixture::landA);
    const QImage river = StoryFixture::paint(scene, revelationUiSettled(scene, 1), frame, StoryFixture::landA);
    EXPECT_GE(StoryFixture::channelGap(land.pixel(215, 760), river.pixel(215, 760)), 6) << "the river only from beat 1";
    EXPECT_EQ(land.pixel(215, 640), river.pixel(215, 640)) << "the gate is the same";
    // Raising shafts alone on the beat 0 values ties the change in the back layer to the shafts
    // and not to another part of a later beat.
    RevelationValues shafts = zero;
    shafts.shafts = 1;
    const QImage back = StoryFixture::paint(scene, zero, frame, StoryFixture::back);
    EXPECT_GE(
        StoryFixture::channelGap(back.pixel(215, 500), StoryFixture::paint(scene, shafts, frame, StoryFixture::back).pixel(215, 500)), 4);
    EXPECT_TRUE(
        StoryFixture::isEmpty(StoryFixture::paint(scene, zero, frame, StoryFixture::glow | StoryFixture::landB | StoryFixture::front)))
        << "no trees, glints, stars or leaves";
}

TEST(RevelationScene, TheRiverUnrollsFromTheGateAndItsGlintsStayWhite)
{
    RevelationScene scene;
    const SceneFrame frame = revelationUiFrame();
    RevelationValues half = revelationUiSettled(scene, 1);
    // Half and dry differ in riverReach alone, so where their images differ there is water. The
    // outline spans y 653.9 to 946.7, its middle at 800.3, and the probes at 795 and 830 sit on
    // either side of that. Both lie between the banks, so x 214 would show water at 830 too if the
    // river came that far.
    half.riverReach = 0.5;
    RevelationValues dry = half;
    dry.riverReach = 0;
    const QImage unrolled = StoryFixture::paint(scene, half, frame, StoryFixture::landA);
    const QImage ground = StoryFixture::paint(scene, dry, frame, StoryFixture::landA);
    EXPECT_GE(StoryFixture::channelGap(unrolled.pixel(214, 795), ground.pixel(214, 795)), 4) << "reaches about y 800";
    EXPECT_EQ(unrolled.pixel(214, 830), ground.pixel(214, 830)) << "and not y 830";

    // A missed first beat: the river at 0.7 in washed-out colours, its glints white at 0.7 × 0.85.
    const RevelationValues full = revelationUiSettled(scene, 1);
    const RevelationValues missed = revelationUiSettled(scene, 1, {1});
    EXPECT_EQ(missed.river, 0.7);
    const QRgb clear = StoryFixture::paint(scene, full, frame, StoryFixture::landA).pixel(215, 900);
    const QRgb washed = StoryFixture::paint(scene, missed, frame, StoryFixture::landA).pixel(215, 900);
    // Washing out pulls the channels together, so the spread falls whatever the exact colours are.
    EXPECT_LT(revelationSpread(washed), revelationSpread(clear));
    const QImage glints = StoryFixture::paint(scene, missed, frame, StoryFixture::glow);
    // Below y 800 the three glints run apart, so no two overlap.
    int brightest = 0;
    for (int y = 800; y < 932; ++y) {
        for (int x = 195; x < 235; ++x) {
            const QRgb p = glints.pixel(x, y);
            // A fully transparent pixel carries no colour and would read as black, so it is
            // skipped. The floor of 250 leaves five levels of margin below pure white.
            if (qAlpha(p) > 0) {
                EXPECT_GE(std::min({qRed(p), qGreen(p), qBlue(p)}), 250) << x << "," << y;
            }
            brightest = std::max(brightest, qAlpha(p));
        }
    }
    // One glint peaks at 0.595 × 255 = 151.7. Two overlapping would reach (1 − 0.405²) × 255 =
    // 213, which is why the scan keeps to where they run apart. The maximum is taken because edge
    // pixels are only partly covered.
    EXPECT_NEAR(brightest, 0.7 * 0.85 * 255, 4);
}

TEST(RevelationScene, UngrownTreesPaintNeitherTreeNorGlowAndGrownOnesStandInFront)
{
    RevelationScene scene;
    const SceneFrame frame = revelationUiFrame();
    const RevelationValues bare = revelationUiSettled(scene, 1);
    const RevelationValues grown = revelationUiSettled(scene, 4);
    // Tree and glow are painted in different layers; both are needed here, or a glow left behind
    // by an ungrown tree would go unnoticed.
    const unsigned life = StoryFixture::glow | StoryFixture::landB;
    const QImage none = StoryFixture::paint(scene, bare, frame, life);
    const QImage trees = StoryFixture::paint(scene, grown, frame, life);
    for (const LifeTree &tree : kLifeTrees) {
        const QPoint canopy(int(tree.x), int(tree.y - 66 * tree.scale));
        EXPECT_EQ(qAlpha(none.pixel(canopy)), 0) << tree.x;
        EXPECT_EQ(qAlpha(trees.pixel(canopy)), 255) << tree.x;
    }
    // A fruit of the first near tree in its jewel colour, on every grown tree at once.
    const LifeTree &near = kLifeTrees[2];
    const QPoint fruit(int(near.x + -12 * near.scale), int(near.y - 60 * near.scale));
    // Without the glow layer nothing tints the fruit, so its colour can be held to 3 levels.
    EXPECT_LE(StoryFixture::channelGap(StoryFixture::paint(scene, grown, frame, StoryFixture::landB).pixel(fruit), 0xFFCFE3D4), 3);
    RevelationValues fruitless = grown;
    // The same tree without fruit has to be at least 20 levels away at this pixel; otherwise the
    // match above could come from the canopy itself.
    fruitless.fruit = 0;
    EXPECT_GE(StoryFixture::channelGap(StoryFixture::paint(scene, fruitless, frame, StoryFixture::landB).pixel(fruit), 0xFFCFE3D4), 20);
}

TEST(RevelationScene, AWideViewRunsTheWallAndGroundPastBothEdgesButNotTheStones)
{
    RevelationScene scene;
    const SceneFrame frame = revelationUiFrame(QSize(1400, 900));
    const QImage land = StoryFixture::paint(scene, revelationUiSettled(scene, 0), frame, StoryFixture::landA);
    // Wall and stones are given in design units and must be converted here, while the edge probes
    // are plain pixels: 1398 is 1400 − 2 and 898 is 900 − 2.
    const int wallY = revelationPixel(frame, 0, 640).y();
    EXPECT_EQ(qAlpha(land.pixel(1, wallY)), 255) << "the wall one pixel inside the left edge";
    EXPECT_EQ(qAlpha(land.pixel(1398, wallY)), 255) << "and the right";
    EXPECT_EQ(qAlpha(land.pixel(1, 898)), 255) << "the ground to the bottom corner";
    const int stoneY = revelationPixel(frame, 0, 654).y();
    // The first stone covers x 0.5 to about 35.3, so 17 is near its middle. A stone before it
    // would cover about −35.3 to −0.5, so −17 would hit that one if the row ran on.
    const QPoint inside = revelationPixel(frame, 17, 654);
    const QPoint outside = revelationPixel(frame, -17, 654);
    EXPECT_LE(StoryFixture::channelGap(land.pixel(inside), 0xFFCFE3D4), 2) << "the first stone";
    EXPECT_GE(StoryFixture::channelGap(land.pixel(outside), 0xFFCFE3D4), 6) << "no stone beyond the frame";
    EXPECT_EQ(outside.y(), stoneY);
}

TEST(RevelationScene, StillFramesDropTheLeavesAndRestTheStarsGlowsAndGlints)
{
    RevelationScene scene;
    const RevelationValues v = revelationUiSettled(scene, 7);
    // Time 0 and time 5.5 must give identical images over all five layers, so a still frame may
    // not read the clock anywhere.
    EXPECT_EQ(StoryFixture::paint(scene, v, revelationUiFrame()), StoryFixture::paint(scene, v, revelationUiFrame(QSize(430, 932), 5.5)));
    RevelationValues leafless = v;
    leafless.leaves = 0;
    EXPECT_EQ(StoryFixture::paint(scene, v, revelationUiFrame(), StoryFixture::front),
        StoryFixture::paint(scene, leafless, revelationUiFrame(), StoryFixture::front))
        << "no leaves while still";
    // Both images use the same time, so whatever else moves in the front layer is equal in both
    // and the difference is the leaves.
    EXPECT_NE(StoryFixture::paint(scene, v, revelationUiFrame(QSize(430, 932), 2, true), StoryFixture::front),
        StoryFixture::paint(scene, leafless, revelationUiFrame(QSize(430, 932), 2, true), StoryFixture::front))
        << "leaves fall while moving";
    // Faded stars stay white.
    const RevelationValues faded = revelationUiSettled(scene, 7, {7});
    const QImage stars = StoryFixture::paint(scene, faded, revelationUiFrame(), StoryFixture::front);
    const QRgb star = stars.pixel(60, 566);
    EXPECT_GT(qAlpha(star), 0);
    EXPECT_GE(std::min({qRed(star), qGreen(star), qBlue(star)}), 250);
}

TEST(RevelationSceneGrabs, EveryBeatStillEveryBeatMissedAndTheRiverMoving)
{
    // One scene serves both sizes and all beats, so its shaders are also used across a change of
    // size. A grab is named by beat and size, as in revelation-beat-3-430x932.
    RevelationScene scene;
    for (const QSize size : {QSize(430, 932), QSize(1400, 900)}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        const SceneFrame frame = revelationUiFrame(size);
        for (int beat = 0; beat <= 7; ++beat) {
            TestSupport::saveGrab(StoryFixture::paint(scene, revelationUiSettled(scene, beat), frame),
                QStringLiteral("revelation-beat-%1").arg(beat) + suffix);
        }
        TestSupport::saveGrab(StoryFixture::paint(scene, revelationUiSettled(scene, 7, {1, 2, 3, 4, 5, 6, 7}), frame),
            QStringLiteral("revelation-beat-7-missed") + suffix);
    }
    const RevelationValues whole = revelationUiSettled(scene, 7);
    // Starts as a null image, which equals no painted one; the comparisons that show movement are
    // 2 s against 0 s and 4 s against 2 s.
    QImage previous;
    for (const int t : {0, 2, 4}) {
        const QImage moving = StoryFixture::paint(scene, whole, revelationUiFrame(QSize(430, 932), t, true));
        TestSupport::saveGrab(moving, QStringLiteral("revelation-moving-t%1").arg(t));
        EXPECT_NE(moving, previous);
        previous = moving;
    }
}
