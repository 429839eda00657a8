// Jonah's storm: its wave crests and band shapes, pixel probes of its layers and still and
// moving grabs (grabs/jonah-*.png).

#include "features/living_scene/presentation/scenes/story/jonah_scene.h"

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/presentation/scenes/story/jonah_data.h"
#include "features/living_scene/presentation/scenes/story/jonah_paint_sea.h"
#include "features/living_scene/presentation/scenes/story/jonah_paint_sky.h"
#include "story_scene_fixture.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Checks the sea's geometry as numbers and the painted storm as pixels. The geometry tests parse
// the wave strings and ask the band cache for shapes, whose identity and number are part of the
// contract. The scene tests mostly skip beats and hand a storm strength between 0 and 1 straight
// to StoryFixture::paint with a frame, because moon, bolt, flash and front depend on that
// strength, the time and the animate flag. The settling test and the still grabs are the ones that
// derive their values from beats.
constexpr Color kJonahTestBackground = Color::argb(0xFF11181F);

// Sets the storm strength and leaves any other value at its default, so a test can stand just
// beside a threshold that no beat needs to land on.
JonahValues jonahAt(double storm)
{
    JonahValues values;
    values.storm = storm;
    return values;
}

// Still by default, and the front layer stays empty in such a frame; tests of rain or flash must
// pass `animate` as true.
SceneFrame jonahUiFrame(QSize size = QSize(430, 932), double time = 0, bool animate = false)
{
    return StoryFixture::frame(size, kJonahTestBackground, time, animate);
}

} // namespace

TEST(JonahData, TheCrestsRepeatEvery430UnitsWithTheirPeaks)
{
    // `low` and `high` are y values, which grow downwards: `low` is the crest's highest point on
    // screen and `high` its deepest trough.
    struct Band
    {
        const char *start;
        double low, high;
        int peaks;
        std::vector<double> peakX;
    };
    const std::array<Band, 3> bands{{
        {"M0,626.0 L5,628.0 L10,628.6 L15,628.3 L20,627.5 L25,626.8 ", 618.5, 632.9, 4, {95, 205, 310, 420}},
        {"M0,708.5 L5,709.3 L10,708.7 ", 677.7, 709.3, 3, {100, 240, 385}},
        {"M0,799.2 L5,801.4 L10,802.6 ", 759.5, 806.1, 2, {175, 390}},
    }};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(i);
        const QString data = QString::fromLatin1(kJonahWaveBands[i].crest);
        // Compared as text, so the written form counts: 626 instead of 626.0 would fail although
        // it parses to the same number.
        EXPECT_TRUE(data.startsWith(QLatin1String(bands[i].start)));
        EXPECT_EQ(data.count(QLatin1Char('M')), 1);
        EXPECT_EQ(data.count(QLatin1Char('L')), 172);
        const std::vector<QPointF> points = parseCrest(data);
        // The points stand 5 units apart from x 0 to 860, which is two repeats of 430. The loops
        // below rely on that length.
        ASSERT_EQ(points.size(), 173u);
        for (std::size_t k = 0; k < points.size(); ++k) {
            EXPECT_EQ(points[k].x(), 5.0 * double(k));
            // Ten times a value with one decimal is whole: 628.5 gives 6285, while 628.54 would
            // give 6285.4 and fail.
            EXPECT_EQ(std::round(points[k].y() * 10), points[k].y() * 10) << "one decimal";
        }
        // 86 steps of 5 make one repeat. The pairs run from 0 and 86 up to 86 and 172, so start,
        // middle and end share one height and copies can meet without a step. Adding to k instead
        // of subtracting from the size keeps the unsigned arithmetic from wrapping.
        for (std::size_t k = 0; k + 86 < points.size(); ++k) {
            EXPECT_EQ(points[k].y(), points[k + 86].y()) << "repeats at x + 430";
        }
        const auto [low, high] = std::minmax_element(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
        EXPECT_DOUBLE_EQ(low->y(), bands[i].low);
        EXPECT_DOUBLE_EQ(high->y(), bands[i].high);
        // The sharp peaks: the points of one repeat within a unit of the highest crest.
        std::vector<double> peaks;
        // Stops before point 86, which is point 0 again. In the first band only points with y up
        // to 619.5 count; a blunt peak would add its neighbours to the list and fail.
        for (std::size_t k = 0; k < 86; ++k) {
            if (points[k].y() <= bands[i].low + 1) {
                peaks.push_back(points[k].x());
            }
        }
        EXPECT_EQ(peaks, bands[i].peakX);
    }
}

TEST(JonahSea, ParsesCrestsAndKeepsOneShapePerBandAndLevel)
{
    // Covers a fraction and a negative y; the empty string below must give no points.
    EXPECT_EQ(parseCrest(QStringLiteral("M0,626.0 L5,628.5 L10,-2")), (std::vector<QPointF>{{0, 626}, {5, 628.5}, {10, -2}}));
    EXPECT_TRUE(parseCrest(QString()).empty());

    const BandGeometry &calm = bandGeometry(2, crestAmplitude(0));
    // Addresses are compared, not contents: strengths 0 and 0.004 must share one cached shape.
    // Callers hold references, so an entry must stay where it is while they use it.
    EXPECT_EQ(&calm, &bandGeometry(2, crestAmplitude(0.004))) << "the same level";
    // Level 2 flattens the near crest to 1/12 of its height about its midline 782.8.
    const QRectF foam = calm.foam.boundingRect();
    // 23.3 / 12 is about 1.94, so the calm crest stays between 780.86 and 784.74.
    EXPECT_NEAR(foam.top(), 782.8 - (782.8 - 759.5) / 12, 1e-9);
    EXPECT_NEAR(foam.bottom(), 782.8 + (806.1 - 782.8) / 12, 1e-9);
    EXPECT_EQ(calm.fill.boundingRect().bottom(), 1500);
    // Painted in two overlapping pieces that cover the same water.
    EXPECT_LT(calm.below.top(), calm.crest.boundingRect().bottom());
    EXPECT_EQ(calm.below.bottom(), 1500);
    EXPECT_EQ(calm.crest.boundingRect().united(calm.below), calm.fill.boundingRect());
    EXPECT_FALSE(calm.foamMetrics.empty());
    const QRectF full = bandGeometry(2, crestAmplitude(1)).foam.boundingRect();
    // At full storm the shape gets back the exact limits of the crest data.
    EXPECT_DOUBLE_EQ(full.top(), 759.5);
    EXPECT_DOUBLE_EQ(full.bottom(), 806.1);

    // 3003 requests may leave at most 75 shapes built, 25 per band, because nearby strengths share
    // a level. It is an upper limit, not an exact count.
    for (int i = 0; i <= 1000; ++i) {
        for (std::size_t band = 0; band < 3; ++band) {
            bandGeometry(band, crestAmplitude(i / 1000.0));
        }
    }
    EXPECT_LE(bandGeometriesBuilt(), 75);
}

TEST(JonahScene, HasNoLandAndSettlesAtOnce)
{
    JonahScene scene;
    for (const int beat : {0, 3, 7}) {
        scene.apply(StoryFixture::inputs(beat, {1, 2}), 40.0 + beat);
        // The scene is applied at 40, 43 and 47, yet the land's settling time stays far before all
        // three, so there is no land change to wait for.
        EXPECT_EQ(scene.landSettledAt(), -1e9);
    }
    JonahScene calm;
    calm.apply(StoryFixture::inputs(7), kSceneSettledTime);
    const auto values = calm.valuesAt(0);
    EXPECT_EQ(static_cast<const JonahValues &>(*values).storm, 0);
    // Animated, so the empty land layers below are not merely the effect of a still picture.
    const SceneFrame frame = jonahUiFrame(QSize(430, 932), 3.0, true);
    EXPECT_TRUE(StoryFixture::isEmpty(StoryFixture::paint(calm, *values, frame, StoryFixture::landA | StoryFixture::landB)));
}

TEST(JonahScene, TheMoonShowsOnlyAsTheStormFalls)
{
    JonahScene scene;
    const SceneFrame still = jonahUiFrame();
    const QImage storm = StoryFixture::paint(scene, jonahAt(1), still, StoryFixture::back);
    const QImage calm = StoryFixture::paint(scene, jonahAt(0), still, StoryFixture::back);
    const QRgb moon = qRgb(0xE6, 0xED, 0xF3);
    // One pixel is held against the moon's colour in both states, so a half-hidden moon would fail
    // in either of them.
    EXPECT_GT(StoryFixture::channelGap(storm.pixel(318, 446), moon), 100) << "no moon in full storm";
    EXPECT_LE(StoryFixture::channelGap(calm.pixel(318, 446), moon), 4) << "the disc under the second bank's faint edge";
}

TEST(JonahScene, JustBelowThreeTenthsNoBoltOrFlashAtTheStrike)
{
    JonahScene scene;
    // 9 × 0.87 is 7.83, the time at which the front test and the first moving grab paint as well.
    const double strike = 9 * 0.87;
    const SceneFrame frame = jonahUiFrame(QSize(430, 932), strike, true);
    // On the bolt's second leg, where no cloud bank lies over it.
    const QPoint onBolt(108, 534);
    const QImage below = StoryFixture::paint(scene, jonahAt(0.2999), frame, StoryFixture::back);
    // Two strengths 0.0001 apart below the limit show the sky's ordinary change, at most 1 step.
    // An equally small step up to 0.3 must jump by 6 or more, so the bolt switches on sharply and
    // 0.3 itself belongs to the lit side.
    const QImage belowToo = StoryFixture::paint(scene, jonahAt(0.2998), frame, StoryFixture::back);
    const QImage at = StoryFixture::paint(scene, jonahAt(0.3), frame, StoryFixture::back);
    EXPECT_LE(StoryFixture::channelGap(below.pixel(onBolt), belowToo.pixel(onBolt)), 1);
    EXPECT_GE(StoryFixture::channelGap(at.pixel(onBolt), below.pixel(onBolt)), 6) << "the bolt at 0.3";

    // Above y 336 the rain never shows, so only the flash could paint there.
    const QImage frontBelow = StoryFixture::paint(scene, jonahAt(0.2999), frame, StoryFixture::front);
    const QImage frontAt = StoryFixture::paint(scene, jonahAt(0.3), frame, StoryFixture::front);
    // Alpha shows whether the front painted here at all, which puts the flash under the same limit
    // as the bolt.
    EXPECT_EQ(qAlpha(frontBelow.pixel(50, 100)), 0);
    EXPECT_GT(qAlpha(frontAt.pixel(50, 100)), 0);
}

TEST(JonahScene, TheFrontDrawsNothingWhileStill)
{
    JonahScene scene;
    // The animated frame below has the same time and strength and does paint, so the empty image
    // here comes from the animate flag alone.
    EXPECT_TRUE(StoryFixture::isEmpty(StoryFixture::paint(scene, jonahAt(1), jonahUiFrame(QSize(430, 932), 7.83), StoryFixture::front)));
    EXPECT_FALSE(
        StoryFixture::isEmpty(StoryFixture::paint(scene, jonahAt(1), jonahUiFrame(QSize(430, 932), 7.83, true), StoryFixture::front)));
}

TEST(JonahScene, AWideViewTilesTheBandsSoNoGapShows)
{
    JonahScene scene;
    for (const bool animate : {false, true}) {
        const SceneFrame frame = jonahUiFrame(QSize(1400, 900), 5.5, animate);
        // The calm matters: at storm 0 the near crest's shape dips only to about y 784.7, so y 800
        // is water. In full storm its troughs reach 806.1 and the probe could fall into one.
        const QImage sea = StoryFixture::paint(scene, jonahAt(0), frame, StoryFixture::glow);
        const SceneTransform &t = frame.transform;
        const int y = int(t.dy + 800 * t.scale);
        // The near band's gradient from 760 to 932 at design y 800.
        const double f = (800 - 760) / 172.0;
        const QRgb near = qRgb(int(std::lround(0x28 + (0x0F - 0x28) * f)), int(std::lround(0x39 + (0x19 - 0x39) * f)),
            int(std::lround(0x45 + (0x20 - 0x45) * f)));
        // Probes close to both edges, where a missing tile would show as transparency or as
        // another colour.
        for (const int x : {5, 1400 - 6}) {
            EXPECT_EQ(qAlpha(sea.pixel(x, y)), 255) << x;
            EXPECT_LE(StoryFixture::channelGap(sea.pixel(x, y), near), 3) << x;
        }
    }
    // A view the frame fills edge to edge draws each band once and still shows no gap.
    const QImage narrow = StoryFixture::paint(scene, jonahAt(0), jonahUiFrame(QSize(430, 932)), StoryFixture::glow);
    EXPECT_EQ(qAlpha(narrow.pixel(2, 800)), 255);
    EXPECT_EQ(qAlpha(narrow.pixel(427, 800)), 255);
}

TEST(JonahSceneGrabs, EveryBeatStillAndTheDoubleStrikeMoving)
{
    JonahScene scene;
    for (const QSize size : {QSize(430, 932), QSize(1400, 900)}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        const SceneFrame frame = jonahUiFrame(size);
        for (int beat = 0; beat <= 7; ++beat) {
            // The settled values go straight into the call: the temporary lives until the whole
            // expression ends, so no copy is needed.
            TestSupport::saveGrab(StoryFixture::paint(scene, *scene.settled(StoryFixture::inputs(beat)), frame),
                QStringLiteral("jonah-beat-%1").arg(beat) + suffix);
        }
        TestSupport::saveGrab(StoryFixture::paint(scene, *scene.settled(StoryFixture::inputs(7, {1, 2, 3, 4, 5, 6, 7})), frame),
            QStringLiteral("jonah-beat-7-missed") + suffix);
    }
    QImage previous;
    for (const double t : {7.83, 8.0, 8.19}) {
        const QImage moving = StoryFixture::paint(scene, jonahAt(1), jonahUiFrame(QSize(430, 932), t, true));
        // The number is written in its short form, so 8.0 gives the name jonah-moving-t8.
        TestSupport::saveGrab(moving, QStringLiteral("jonah-moving-t%1").arg(t));
        // The first comparison is with a null image and passes trivially; 8.0 and 8.19 are each
        // compared with the frame before.
        EXPECT_NE(moving, previous);
        previous = moving;
    }
    TestSupport::saveGrab(
        StoryFixture::paint(scene, jonahAt(1), jonahUiFrame(QSize(1400, 900), 7.83, true)), QStringLiteral("jonah-moving-t7.83-1400x900"));
}
