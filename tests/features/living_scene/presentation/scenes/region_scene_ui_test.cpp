/*
 * Paints whole region scenes into images and checks their colours, their timeline and their
 * motion. A scene is built from the resolver's spec for a region and is given inputs at a time;
 * its values then come either from the timeline, for a given moment, or from the settled state of
 * some inputs, and one grab helper paints all layers from them. Still pictures are compared with
 * gradient colours worked out here, moving ones with each other. Grabs are also written to disk
 * when an environment variable names a folder.
 */
#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/region_scene.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr std::array<Region, 8> kRegionSceneRegions{Region::law, Region::history, Region::wisdom, Region::prophets, Region::minorProphets,
    Region::gospelsAndActs, Region::epistles, Region::revelation};

SceneInputs regionSceneInputs(int beat, QSet<int> missed = {})
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.missed = std::move(missed);
    inputs.state.answered = beat;
    return inputs;
}

// All five layers of the scene at `values`, as the living scene view paints them.
QImage regionSceneGrab(const RegionScene &scene, const SceneValues &values, QSize view, bool animate, double time)
{
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(view), 0);
    frame.background = kDefaultScenePlain;
    frame.animate = animate;
    // A still frame has its time pinned to 0, so the time passed in matters only when animating.
    frame.time = animate ? time : 0;
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(kDefaultScenePlain.toArgb()));
    QPainter painter(&image);
    // Later layers cover earlier ones, so these calls have to stay in this order for the picture
    // to match the view's.
    scene.paintBack(painter, values, frame);
    scene.paintLandA(painter, values, frame);
    scene.paintGlow(painter, values, frame);
    scene.paintLandB(painter, values, frame);
    scene.paintFront(painter, values, frame);
    return image;
}

QImage regionSceneStill(Region region, int beat, QSize view)
{
    RegionScene scene(SceneResolver::regionSpec(region));
    const SceneInputs inputs = regionSceneInputs(beat);
    scene.apply(inputs, kSceneSettledTime);
    // The shared pointer returned by settled is a temporary that lives until the grab returns,
    // which keeps the referenced values alive while they are painted.
    return regionSceneGrab(scene, *scene.settled(inputs), view, false, 0);
}

// The colour of a two-stop vertical gradient from y0 to y1 at y.
Color regionSceneGradientAt(const std::vector<Color> &colours, double y0, double y1, double y)
{
    // Clamped, so a y above y0 gives the first colour and a y below y1 the second. For y 840.5
    // between 758 and 932, t is 82.5 / 174, about 0.474, and a channel going from 100 to 200
    // becomes 147.
    const double t = std::clamp((y - y0) / (y1 - y0), 0.0, 1.0);
    const auto channel = [t](std::uint8_t a, std::uint8_t b) { return std::uint8_t(std::lround(a + (b - a) * t)); };
    return Color{channel(colours[0].r, colours[1].r), channel(colours[0].g, colours[1].g), channel(colours[0].b, colours[1].b), 255};
}

// Where the grabs go when someone wants to look at them.
QString regionSceneGrabFolder()
{
    return qEnvironmentVariable("VELLUMAR_SCENE_GRABS");
}

void regionSceneKeep(const QImage &image, const QString &name)
{
    const QString folder = regionSceneGrabFolder();
    // An unset variable reads as an empty string, so an ordinary run writes nothing.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

} // namespace

TEST(RegionScene, TheNearRidgeGreensAtBeatFour)
{
    const RegionPalette &law = regionPalette(Region::law);
    // Before beat four the ridge shows its wet colours at saturation 0.45; from the settled beat
    // four it shows them as the palette has them.
    const FadedColors dry(0.45);
    const std::vector<Color> wet{law.near[0], law.near[1]};
    // At 430 × 932 the frame is drawn one pixel per unit.
    for (const auto &[beat, colours] : {std::pair{0, dry.all(wet)}, std::pair{4, wet}}) {
        const QImage image = regionSceneStill(Region::law, beat, QSize(430, 932));
        // Pixel row 840 covers 840 to 841, so the gradient is read at the row's middle. The
        // tolerance of 2 per channel leaves room for rounding in the painter.
        const Color expected = regionSceneGradientAt(colours, 758, 932, 840.5);
        const QColor actual = QColor::fromRgb(image.pixel(215, 840));
        EXPECT_NEAR(actual.red(), expected.r, 2) << "beat " << beat;
        EXPECT_NEAR(actual.green(), expected.g, 2) << "beat " << beat;
        EXPECT_NEAR(actual.blue(), expected.b, 2) << "beat " << beat;
    }
}

TEST(RegionScene, AnswersItsTimelineAndPaintsEveryRegion)
{
    RegionScene scene(SceneResolver::regionSpec(Region::gospelsAndActs));
    EXPECT_EQ(scene.palette().region, Region::gospelsAndActs);
    const SceneInputs farMissed = regionSceneInputs(3, {2});
    scene.apply(farMissed, 4);
    EXPECT_DOUBLE_EQ(scene.landSettledAt(), 4 + 2.6);
    // At 10 the changes applied at 4 are over, the land having settled at 6.6. The cast gives null
    // for values of another type, and the assertion then ends the test before they are used.
    const auto values = std::dynamic_pointer_cast<const RegionValues>(scene.valuesAt(10));
    ASSERT_TRUE(values);
    // Beat 2 is among the missed ones, so the far land stops at a partial green and is marked as
    // faded.
    EXPECT_EQ(values->farGreen, 0.38);
    EXPECT_TRUE(values->farFaded);
    EXPECT_EQ(scene.valuesAt(10), scene.valuesAt(10));
    EXPECT_EQ(values->wordProgress(), 0) << "no chapter word";
    const auto settled = std::dynamic_pointer_cast<const RegionValues>(scene.settled(regionSceneInputs(7)));
    ASSERT_TRUE(settled);
    // Both sides are narrowed to their shared base, so only the region fields are compared.
    EXPECT_EQ(
        static_cast<const RegionFields &>(*settled), static_cast<const RegionFields &>(RegionTargets::of(regionSceneInputs(7).state)));
    EXPECT_EQ(scene.valuesAt(10)->wordProgress(), 0) << "settled leaves the timeline alone";
    // The timeline still stands at beat 3; had settled moved it to beat 7, this would show it.
    EXPECT_EQ(std::dynamic_pointer_cast<const RegionValues>(scene.valuesAt(10))->rays, 0);

    // Every region, still, at its first, middle and last beat, narrow and wide.
    for (const Region region : kRegionSceneRegions) {
        for (const int beat : {0, 4, 7}) {
            for (const QSize view : {QSize(430, 932), QSize(1400, 900)}) {
                const QImage image = regionSceneStill(region, beat, view);
                // Opaque everywhere: skies and land reach every edge.
                for (const QPoint probe : {QPoint(0, 0), QPoint(view.width() - 1, 0), QPoint(0, view.height() - 1),
                         QPoint(view.width() - 1, view.height() - 1), QPoint(view.width() / 2, view.height() / 2)}) {
                    EXPECT_EQ(qAlpha(image.pixel(probe)), 255);
                }
                // Region, beat and view size all go into the name, so none of the 48 pictures
                // overwrites another.
                regionSceneKeep(
                    image, QStringLiteral("region-%1-beat%2-%3x%4").arg(int(region)).arg(beat).arg(view.width()).arg(view.height()));
            }
        }
    }
    EXPECT_FALSE(regionPalette(Region::revelation).sunDisc);
    EXPECT_EQ(regionPalette(Region::revelation).haloRadius, 150);
}

TEST(RegionScene, MovingFramesFlyBirdsAndRaiseMotes)
{
    RegionScene scene(SceneResolver::regionSpec(Region::wisdom));
    const SceneInputs inputs = regionSceneInputs(7);
    scene.apply(inputs, kSceneSettledTime);
    // Uses the same values as the first moving frame, so at time 0 only the animate flag can make
    // the two differ.
    const QImage still = regionSceneGrab(scene, *scene.valuesAt(0), QSize(430, 932), false, 0);
    QImage previous;
    for (const double time : {0.0, 2.0, 4.0}) {
        const QImage frame = regionSceneGrab(scene, *scene.valuesAt(time), QSize(430, 932), true, time);
        EXPECT_NE(frame, still) << time;
        // Null on the first pass, when there is no earlier frame to compare with.
        if (!previous.isNull()) {
            EXPECT_NE(frame, previous) << time;
        }
        previous = frame;
        regionSceneKeep(frame, QStringLiteral("region-moving-t%1").arg(int(time)));
    }
}
