// The parted sea of Exodus 14: its constant shapes, pixel probes of its layers and still
// and moving grabs (grabs/exodus-*.png).

#include "features/living_scene/presentation/scenes/story/exodus_scene.h"

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/story/exodus_data.h"
#include "features/living_scene/presentation/scenes/story/exodus_paint.h"
#include "features/living_scene/presentation/scenes/story/storm_weather.h"
#include "story_scene_fixture.h"
#include "ui_test_support.h"
#include "utils/curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Paints chosen layers of the parted sea into images and reads single pixels back. Beats and
// missed beats pass through the scene to become ExodusValues, or a test fills the values by hand;
// values and a SceneFrame then go to StoryFixture::paint, so no running clock is needed. At
// 430x932 design units and pixels coincide, so most probes use design coordinates directly, while
// the wide frame needs its transform. Expected colours are worked out from gradient stops and
// compared within small gaps that absorb rounding.
constexpr Color kExodusTestBackground = Color::argb(0xFF0A121E);

// Returns a copy, so the values outlive the temporary that settled() hands back and can be edited
// freely. The cast is unchecked and relies on an ExodusScene settling into ExodusValues.
ExodusValues exodusUiSettled(const ExodusScene &scene, int beat, QSet<int> missed = {})
{
    return static_cast<const ExodusValues &>(*scene.settled(StoryFixture::inputs(beat, std::move(missed))));
}

// Without arguments this is a still frame at time 0, so probes do not depend on wind, spray or
// twinkling. Tests of motion must pass `animate` as well as a time.
SceneFrame exodusUiFrame(QSize size = QSize(430, 932), double time = 0, bool animate = false)
{
    return StoryFixture::frame(size, kExodusTestBackground, time, animate);
}

// A channel of a vertical gradient between two stops, at a share `f` of the way.
double exodusLerp(int from, int to, double f)
{
    return from + (to - from) * f;
}

} // namespace

TEST(ExodusData, TheWallCrestRunsInSixtyStepsDownToTheHorizon)
{
    const QPainterPath &crest = SceneGeometry::path(exodusWallCrest());
    // One move and sixty lines make 61 elements. The count is asserted because the indexed reads
    // below would run past a shorter path.
    ASSERT_EQ(crest.elementCount(), 61);
    EXPECT_EQ(QPointF(crest.elementAt(0)), QPointF(-10, 391.5));
    EXPECT_EQ(QPointF(crest.elementAt(60)), QPointF(204, 598.5));
    // y grows downwards, so a crest that falls on screen has a y that never shrinks; level
    // neighbours pass.
    for (int i = 1; i < 61; ++i) {
        EXPECT_GE(crest.elementAt(i).y, crest.elementAt(i - 1).y) << "the crest only falls towards the horizon";
    }
    // The crest ends at 598.5, 13.5 units above the horizon, yet the wall body must close on the
    // horizon exactly.
    EXPECT_EQ(SceneGeometry::bounds(exodusWallBody()).bottom(), kExodusHorizonY);
    EXPECT_EQ(exodusStreakLine(3), QStringLiteral("M213,610 L-10,680"));
}

TEST(ExodusScene, BeatZeroPaintsNothingInTheWallsAndFront)
{
    ExodusScene scene;
    scene.apply(StoryFixture::inputs(0), kSceneSettledTime);
    // Both modes are tried because something that paints only in motion would slip past a still
    // frame.
    for (const bool animate : {false, true}) {
        const SceneFrame frame = exodusUiFrame(QSize(430, 932), 12.3, animate);
        const auto values = scene.valuesAt(frame.time);
        EXPECT_TRUE(StoryFixture::isEmpty(StoryFixture::paint(scene, *values, frame, StoryFixture::landB)));
        EXPECT_TRUE(StoryFixture::isEmpty(StoryFixture::paint(scene, *values, frame, StoryFixture::front)));
        EXPECT_TRUE(StoryFixture::isEmpty(StoryFixture::paint(scene, *values, frame, StoryFixture::glow)));
        const QImage land = StoryFixture::paint(scene, *values, frame, StoryFixture::landA);
        EXPECT_EQ(qAlpha(land.pixel(215, 800)), 255) << "the sea";
        EXPECT_EQ(qAlpha(land.pixel(215, 500)), 0) << "nothing above the horizon but the shore";
    }
}

TEST(ExodusScene, WallsAtTheThresholdPaintNoWallStreakCrestOrSpray)
{
    ExodusScene scene;
    ExodusValues values;
    // The limit itself counts as closed. The crest is at 1 and the frame is animated, so neither
    // of those can be what keeps the images empty.
    values.walls = kExodusWallsShown;
    values.crest = 1;
    const SceneFrame frame = exodusUiFrame(QSize(430, 932), 3.7, true);
    EXPECT_TRUE(StoryFixture::isEmpty(StoryFixture::paint(scene, values, frame, StoryFixture::landB)));
    EXPECT_TRUE(StoryFixture::isEmpty(StoryFixture::paint(scene, values, frame, StoryFixture::front)));
    // The same values with the walls at 0.4 must paint, which ties the empty images above to the
    // threshold.
    values.walls = 0.4;
    EXPECT_FALSE(StoryFixture::isEmpty(StoryFixture::paint(scene, values, frame, StoryFixture::landB)));
    const QImage front = StoryFixture::paint(scene, values, frame, StoryFixture::front);
    EXPECT_FALSE(StoryFixture::isEmpty(front));
    // Squashed towards the horizon by 0.4: the crest starts at 612 − 0.4 × (612 − 391.5),
    // the highest spray 34 units above the crest's top.
    const double top = kExodusHorizonY - 0.4 * (kExodusHorizonY - (391.5 - 34));
    // Here top is 612 − 0.4 × 254.5 = 510.2, so rows 0 to 506 are scanned; the rows left out allow
    // for soft edges. ASSERT stops at the first stray pixel instead of reporting thousands.
    for (int y = 0; y < int(top) - 3; ++y) {
        for (int x = 0; x < 430; ++x) {
            ASSERT_EQ(qAlpha(front.pixel(x, y)), 0) << x << "," << y;
        }
    }
}

TEST(ExodusScene, AMissedSixthBeatHalfLightsThePath)
{
    ExodusScene scene;
    const SceneFrame frame = exodusUiFrame();
    const ExodusValues missed = exodusUiSettled(scene, 6, {6});
    // Asserted first because the colours below are computed for 0.5; with another value the pixel
    // checks would fail without saying why.
    ASSERT_EQ(missed.pathLight, 0.5);
    const ExodusValues full = exodusUiSettled(scene, 6);
    const QImage missedLand = StoryFixture::paint(scene, missed, frame, StoryFixture::landA);
    const QImage fullLand = StoryFixture::paint(scene, full, frame, StoryFixture::landA);

    // At (215, 900): the sea, the dry ground at `ground` and the strip's light at
    // (0.35 + 0.65 × 0.5) × ground, each read off its gradient at y 900.5.
    const auto expected = [&](double pathLight, double y) {
        // The sea's ramp starts at 0.3 of its 540 units, so this share is meaningful only from y
        // 554 down. At 900.5 it is (0.9417 − 0.3) / 0.7, about 0.917.
        const double seaF = ((y - 392) / 540 - 0.3) / 0.7;
        // Share of the 320 units below the horizon: 900.5 gives 0.902 and 640.5 gives 0.089, so
        // the two probe heights cover both segments of the dry ground.
        const double groundT = (y - 612) / 320;
        // The dry ground's two segments: 0..0.5 and 0.5..1.
        const bool lower = groundT >= 0.5;
        const double groundF = lower ? (groundT - 0.5) / 0.5 : groundT / 0.5;
        // The strip fades from 0.18 at the horizon to 0.04 at the bottom. At 640.5 that is 0.168,
        // times 0.675 for the half light, about 0.113. `ground` comes from the missed values for
        // both images, so the check of the full image relies on beat 6 leaving `ground` alone.
        const double stripAlpha = (0.18 + (0.04 - 0.18) * groundT) * (0.35 + 0.65 * pathLight) * missed.ground;
        const int sea[3] = {0x22, 0x59, 0x6F};
        const int seaEnd[3] = {0x0D, 0x2A, 0x3B};
        const int dryTop[3] = {0x39, 0x42, 0x50};
        const int dryMid[3] = {0x4B, 0x48, 0x40};
        const int dryEnd[3] = {0x6A, 0x62, 0x4F};
        const int strip[3] = {0xBE, 0xD2, 0xE6};
        std::array<double, 3> c{};
        for (int i = 0; i < 3; ++i) {
            const double under = exodusLerp(sea[i], seaEnd[i], seaF);
            const double ground = lower ? exodusLerp(dryMid[i], dryEnd[i], groundF) : exodusLerp(dryTop[i], dryMid[i], groundF);
            // Blends by hand in paint order, ground over sea and then strip over the result;
            // swapping the two steps would give another colour.
            c[i] = under + (ground - under) * missed.ground;
            c[i] = c[i] + (strip[i] - c[i]) * stripAlpha;
        }
        return qRgb(int(std::lround(c[0])), int(std::lround(c[1])), int(std::lround(c[2])));
    };
    // At this height half and full light differ by less than 3 steps in a channel, too close to
    // the tolerance of 2, so this probe checks the blend of the layers rather than the light.
    EXPECT_LE(StoryFixture::channelGap(missedLand.pixel(215, 900), expected(0.5, 900.5)), 2);
    // Nearer the horizon the strip is bright enough to tell the half light from the full.
    EXPECT_LE(StoryFixture::channelGap(missedLand.pixel(215, 640), expected(0.5, 640.5)), 2);
    EXPECT_LE(StoryFixture::channelGap(fullLand.pixel(215, 640), expected(1.0, 640.5)), 2);
    // The half light takes about 0.054 off the strip's opacity here. With `ground` at 1 that is
    // about 7 steps in red and 8 in blue, so a limit of 4 leaves room for rounding.
    EXPECT_GE(StoryFixture::channelGap(missedLand.pixel(215, 640), fullLand.pixel(215, 640)), 4);
}

TEST(ExodusScene, StarsTwinkleByTheSkysOwnPingPongThroughTheSharedField)
{
    // The star of row 4 (206, 46, size 1.6, period 5.2, phase −3.9), alone, at its centre.
    const auto starAlpha = [](bool animate, double t) {
        QImage image(430, 932, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Only the transform, the animate flag and the time are set, and the image starts
        // transparent, so the alpha read back comes from the star field alone.
        SceneFrame frame;
        frame.transform = SceneTransform::fit(QSizeF(430, 932), 0);
        frame.animate = animate;
        frame.time = t;
        paintStoryStars(painter, frame, 1.0);
        painter.end();
        return qAlpha(image.pixel(206, 46));
    };
    // u = (t − phase) / period; eased rise on even legs, fall on odd ones.
    const auto pingPong = [](double t) {
        // Example: t 2.6 gives u 1.25, a quarter into an odd leg, so the result is 1 − e(0.25); t
        // −2.6 gives 0.25 on the even leg, so e(0.25). The times −3.9 and 1.3 fall on the turning
        // points 0 and 1.
        const double u = (t + 3.9) / 5.2;
        const double n = std::floor(u);
        const double e = Curves::easeInOut().transform(std::clamp(u - n, 0.0, 1.0));
        return std::fmod(std::abs(n), 2.0) == 0 ? e : 1 - e;
    };
    // A still star rests at 0.45, the middle of the animated range from 0.15 to 0.75.
    EXPECT_NEAR(starAlpha(false, 0), 0.45 * 255, 1);
    for (const double t : {-2.6, 2.6, 1.3, -3.9, 10.0}) {
        EXPECT_NEAR(starAlpha(true, t), (0.15 + 0.6 * pingPong(t)) * 255, 1) << t;
    }
}

TEST(ExodusScene, AWideViewFillsTheSkySeaAndDawnAcrossButKeepsTheWallsInPlace)
{
    ExodusScene scene;
    const SceneFrame frame = exodusUiFrame(QSize(1400, 900));
    const ExodusValues v = exodusUiSettled(scene, 7);
    const QImage image = StoryFixture::paint(scene, v, frame);
    const SceneTransform &t = frame.transform;
    const auto pixelOf = [&](double x, double y) { return QPoint(int(t.dx + x * t.scale), int(t.dy + y * t.scale)); };
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 255) << "the sky fills the corner";
    EXPECT_EQ(qAlpha(image.pixel(1397, 897)), 255) << "the sea fills the far corner";
    const QImage back = StoryFixture::paint(scene, v, frame, StoryFixture::back);
    const QImage noDawn = StoryFixture::paint(scene, exodusUiSettled(scene, 6), frame, StoryFixture::back);
    // Beats 6 and 7 are compared in the back layer alone. The dawn must show at y 608, just above
    // the horizon, while at 540 the pixels must match exactly, which bounds the band from above.
    EXPECT_GE(StoryFixture::channelGap(back.pixel(pixelOf(215, 608)), noDawn.pixel(pixelOf(215, 608))), 8) << "the dawn";
    EXPECT_EQ(back.pixel(pixelOf(215, 540)), noDawn.pixel(pixelOf(215, 540))) << "above its band";
    // The left wall's foot stands left of the path at its design place.
    const QImage walls = StoryFixture::paint(scene, v, frame, StoryFixture::landB);
    EXPECT_GT(qAlpha(walls.pixel(pixelOf(40, 700))), 0);
    EXPECT_EQ(qAlpha(walls.pixel(pixelOf(215, 700))), 0) << "the path between the walls";
    // x −60 lies left of the crest's start at −10 but still inside the wide image, so it tells a
    // wall kept in place from one stretched to the view's edge.
    EXPECT_EQ(qAlpha(walls.pixel(pixelOf(-60, 700))), 0) << "no wall beyond the frame";
}

TEST(ExodusSceneGrabs, EveryBeatStillAndTheMorningWatchMoving)
{
    ExodusScene scene;
    // The stills are saved without being checked: eight beats and one ending with missed beats per
    // size. The size in the suffix keeps the two sets from overwriting each other.
    for (const QSize size : {QSize(430, 932), QSize(1400, 900)}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        const SceneFrame frame = exodusUiFrame(size);
        for (int beat = 0; beat <= 7; ++beat) {
            TestSupport::saveGrab(
                StoryFixture::paint(scene, exodusUiSettled(scene, beat), frame), QStringLiteral("exodus-beat-%1").arg(beat) + suffix);
        }
        TestSupport::saveGrab(StoryFixture::paint(scene, exodusUiSettled(scene, 7, {1, 2, 3, 4, 5, 6, 7}), frame),
            QStringLiteral("exodus-beat-7-missed") + suffix);
    }
    const ExodusValues dawn = exodusUiSettled(scene, 7);
    QImage previous;
    for (int t = 0; t <= 2; ++t) {
        const QImage moving = StoryFixture::paint(scene, dawn, exodusUiFrame(QSize(430, 932), t, true));
        TestSupport::saveGrab(moving, QStringLiteral("exodus-moving-t%1").arg(t));
        // In the first round `previous` is a null image and the check passes trivially; the frames
        // at 1 and 2 are the ones that prove motion.
        EXPECT_NE(moving, previous) << "wind, stars, dashes and spray move";
        previous = moving;
    }
}
