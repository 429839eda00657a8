// The evening pasture of Psalm 23: its sky for any plain colour, pixel probes of the path,
// the flock and the house, and still and moving grabs (grabs/psalm-*.png).

#include "features/living_scene/presentation/scenes/story/psalm_scene.h"

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/presentation/scenes/story/psalm_data.h"
#include "features/living_scene/presentation/scenes/story/psalm_life.h"
#include "story_scene_fixture.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Finds a ray, a mote or the path mostly by painting the pasture twice with one thing changed and
// comparing the images. Values come from a settled beat as a copy, which tests edit field by field
// before passing it with a frame to StoryFixture::paint; sheep and reeds are also drawn directly
// onto blank images. The frame's plain colour becomes the top of the sky, and changing it makes
// the scene build that gradient anew. Still frames must ignore the time, which is what lets whole
// images be compared exactly.
PsalmValues psalmUiSettled(const PsalmScene &scene, int beat, QSet<int> missed = {})
{
    return static_cast<const PsalmValues &>(*scene.settled(StoryFixture::inputs(beat, std::move(missed))));
}

// With the default plain the sky keeps its designed stops; another page colour shifts its upper
// part. A time has an effect only together with `animate`.
SceneFrame psalmUiFrame(QSize size = QSize(430, 932), double time = 0, bool animate = false, Color plain = kDefaultScenePlain)
{
    return StoryFixture::frame(size, plain, time, animate);
}

// Maps a design point through the frame's scale and offset and cuts it to the pixel that holds it.
// Probes at 430x932 can read design coordinates directly; the wide view needs this.
QPoint psalmPixel(const SceneFrame &frame, double x, double y)
{
    const SceneTransform &t = frame.transform;
    return QPoint(int(t.dx + x * t.scale), int(t.dy + y * t.scale));
}

} // namespace

TEST(PsalmShaders, TheSkyTopIsThePlainAndItsHorizonStaysTheEveningGlow)
{
    const LinearSpec white = PsalmShaders::_buildSky(Color::argb(0xFFFFFFFF));
    ASSERT_EQ(white.colors().size(), 6u);
    // The first two stops carry the plain and the last two the evening glow, so the sky is flat at
    // both ends and turns from one to the other between 0.4 and 0.7.
    EXPECT_EQ(white.stops(), (std::vector<double>{0, 0.4, 0.56, 0.64, 0.7, 1}));
    EXPECT_EQ(white.colors()[0], Color::argb(0xFFFFFFFF));
    EXPECT_EQ(white.colors()[1], Color::argb(0xFFFFFFFF));
    struct Channels
    {
        double r, g, b;
    };
    // The targets are fractions from before rounding to whole channels, hence the tolerance of 1.
    // White lifts red from 245 to 251.75 at stop 2 but only from 242 to 244.75 at stop 3: the page
    // colour's pull fades towards the horizon.
    const Channels moved[] = {{251.75, 242.5, 239.25}, {244.75, 223.28, 211.25}};
    for (int i = 0; i < 2; ++i) {
        const Color c = white.colors()[std::size_t(2 + i)];
        EXPECT_NEAR(c.r, moved[i].r, 1.0) << "stop " << 2 + i;
        EXPECT_NEAR(c.g, moved[i].g, 1.0) << "stop " << 2 + i;
        EXPECT_NEAR(c.b, moved[i].b, 1.0) << "stop " << 2 + i;
    }
    EXPECT_EQ(white.colors()[4], Color::argb(0xFFEECFC0));
    EXPECT_EQ(white.colors()[5], Color::argb(0xFFEECFC0));
    const LinearSpec standard = PsalmShaders::_buildSky(kDefaultScenePlain);
    EXPECT_EQ(standard.colors()[2], Color::argb(0xFFF5E8DB)) << "the default plain moves nothing";
    EXPECT_EQ(standard.colors()[3], Color::argb(0xFFF2DBCB));

    // The scene rebuilds its sky for a new page colour only.
    PsalmScene scene;
    scene.apply(StoryFixture::inputs(0), kSceneSettledTime);
    const PsalmValues v = psalmUiSettled(scene, 0);
    StoryFixture::paint(scene, v, psalmUiFrame(), StoryFixture::back);
    EXPECT_EQ(scene.shaders().skyBuilds(), 1);
    const Color page = Color::argb(0xFFFFFFFF);
    const QImage once = StoryFixture::paint(scene, v, psalmUiFrame(QSize(430, 932), 0, false, page), StoryFixture::back);
    StoryFixture::paint(scene, v, psalmUiFrame(QSize(430, 932), 0, false, page), StoryFixture::back);
    // Two paints with the white page add a single build to the first one; building on each paint
    // would give 3.
    EXPECT_EQ(scene.shaders().skyBuilds(), 2);
    EXPECT_LE(StoryFixture::channelGap(once.pixel(5, 2), 0xFFFFFFFF), 1) << "the sky's top is the page";
}

TEST(PsalmScene, BeatZeroIsDryLandWithoutPondFlockPathHouseOrRays)
{
    PsalmScene scene;
    const SceneFrame frame = psalmUiFrame();
    const PsalmValues zero = psalmUiSettled(scene, 0);
    const PsalmValues seven = psalmUiSettled(scene, 7);
    EXPECT_TRUE(StoryFixture::isEmpty(StoryFixture::paint(scene, zero, frame, StoryFixture::glow)))
        << "no ripples, pond reeds or far sheep";
    const QImage bare = StoryFixture::paint(scene, zero, frame);
    const QImage full = StoryFixture::paint(scene, seven, frame);
    // The house and its window, the pond and a near sheep.
    for (const QPointF p : {QPointF(78, 630), QPointF(200, 728), QPointF(304, 806)}) {
        // Asks for a visible difference between beats 0 and 7 rather than for set colours, so a
        // retuned colour does not break it.
        EXPECT_GE(StoryFixture::channelGap(bare.pixel(p.toPoint()), full.pixel(p.toPoint())), 4) << p.x() << "," << p.y();
    }
    // The rays fan out above the sun only with the house.
    PsalmValues rayless = seven;
    // Only `house` is changed from beat 7, so what differs in the back layer is what the house
    // brings with it.
    rayless.house = 0;
    const QImage rays = StoryFixture::paint(scene, seven, frame, StoryFixture::back);
    const QImage sky = StoryFixture::paint(scene, rayless, frame, StoryFixture::back);
    // Keeps the largest gap over every fourth pixel, 65 rows by 108 columns, so the test need not
    // know where a ray falls; one clearly lit sample is enough.
    int widest = 0;
    for (int y = 320; y < 580; y += 4) {
        for (int x = 0; x < 430; x += 4) {
            widest = std::max(widest, StoryFixture::channelGap(rays.pixel(x, y), sky.pixel(x, y)));
        }
    }
    EXPECT_GE(widest, 4);
    // The dry ridge is the green washed out: greyer than the same spot at beat 7.
    const QRgb dry = bare.pixel(40, 860);
    const QRgb wet = full.pixel(40, 860);
    // Largest minus smallest channel measures how colourful a pixel is: grey (90, 90, 90) gives 0
    // and green (90, 120, 70) gives 50. Comparing brightness would not tell dry from green.
    const auto spread = [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}); };
    EXPECT_LT(spread(dry), spread(wet));
}

TEST(PsalmScene, HalfThePathIsUncoveredFromTheBottomEdgeUp)
{
    PsalmScene scene;
    const SceneFrame frame = psalmUiFrame();
    PsalmValues v = psalmUiSettled(scene, 4);
    v.green = 0;
    // Copied after `green` is set to 0, so both images share the same ridge and differ by the path
    // alone.
    PsalmValues none = v;
    none.pathReveal = 0;
    v.pathReveal = 0.5;
    const QImage path = StoryFixture::paint(scene, v, frame, StoryFixture::landB);
    const QImage ridge = StoryFixture::paint(scene, none, frame, StoryFixture::landB);
    // Below y 857.85 the path's colour lies over the ridge; above it only the ridge shows.
    const QRgb under = ridge.pixel(254, 870);
    // 217 / 255 is about 0.851. The ridge is read from the image without the path, so its shading
    // needs no model here: over a red of 100 the path's 227 gives 193.2 + 14.9, about 208.
    const double a = 0xD9 / 255.0;
    const QRgb expected = qRgb(int(0xE3 * a + qRed(under) * (1 - a) + 0.5), int(0xD6 * a + qGreen(under) * (1 - a) + 0.5),
        int(0xB6 * a + qBlue(under) * (1 - a) + 0.5));
    EXPECT_LE(StoryFixture::channelGap(path.pixel(254, 870), expected), 2);
    // Row 850 lies above the reveal's edge, so the pixels must be equal with no tolerance: not
    // even a faint trace of the path may show.
    EXPECT_EQ(path.pixel(253, 850), ridge.pixel(253, 850)) << "still covered above the reveal";
}

TEST(PsalmScene, ASheepAtScaleZeroIsAbsentAndAtHalfToneHalfwayFromTheGround)
{
    const SceneFrame frame = psalmUiFrame();
    // Draws the far pass onto a blank image, so alpha 0 means that no sheep touched the pixel.
    // `scales` holds one size per sheep in the order of kPsalmFlock, the near ones included.
    const auto flockImage = [&](std::vector<double> scales, double tone) {
        QImage image(430, 932, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintFlock(painter, frame, scales, nullptr, true, tone);
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    // Of the three far sheep only the second is grown. The near ones stand at 1 although this pass
    // must skip them, as the empty image further down confirms.
    const QImage one = flockImage({0, 1, 0, 1, 1, 1, 1}, 0.5);
    const Sheep &first = kPsalmFlock[0];
    const Sheep &second = kPsalmFlock[1];
    // A grid of 9 by 11 points around the first sheep's place, since scale 0 must not leave even a
    // dot or an outline behind.
    for (int dy = -8; dy <= 8; dy += 2) {
        for (int dx = -10; dx <= 10; dx += 2) {
            EXPECT_EQ(qAlpha(one.pixel(int(first.x) + dx, int(first.y) + dy)), 0) << "nothing of the first sheep";
        }
    }
    // The middle of the second sheep's fleece: halfway from the far ground to the fleece.
    const QRgb fleece = one.pixel(int(second.x), int(second.y));
    // The average is (219, 222, 195), midway between the ground (188, 198, 154) and the fleece
    // (250, 246, 236). At tone 1 the last check expects the fleece colour itself.
    EXPECT_LE(StoryFixture::channelGap(fleece, qRgb((0xBC + 0xFA) / 2, (0xC6 + 0xF6) / 2, (0x9A + 0xEC) / 2)), 1);
    EXPECT_TRUE(StoryFixture::isEmpty(flockImage({0, 0, 0, 1, 1, 1, 1}, 1))) << "the far flock leaves the near sheep to the front";
    const QImage full = flockImage({1, 1, 1, 1, 1, 1, 1}, 1);
    EXPECT_LE(StoryFixture::channelGap(full.pixel(int(second.x), int(second.y)), 0xFFFAF6EC), 1);
}

TEST(PsalmLife, TheFlockIsThreeFarAndFourNearWithOneLyingDownAndTheReedsStandStill)
{
    const auto far = std::count_if(kPsalmFlock.begin(), kPsalmFlock.end(), [](const Sheep &s) { return s.far; });
    EXPECT_EQ(far, 3);
    for (std::size_t i = 0; i < kPsalmFlock.size(); ++i) {
        // The order is part of the contract: far sheep take places 0 to 2, and delays are paired
        // by the same index, so reordering the flock alone would break the pairing.
        EXPECT_EQ(kPsalmFlock[i].far, i < 3) << i;
        EXPECT_EQ(kPsalmFlock[i].lying, i == 4) << i;
        EXPECT_EQ(kPsalmFlock[i].delay, kPsalmSheepDelays[i]) << i;
    }
    // Other tests in this file probe for a near sheep at x 304, so moving this one means moving
    // those probes too.
    EXPECT_EQ(kPsalmFlock[5].x, 304);
    EXPECT_EQ(kPsalmFlock[5].scale, 1.15);
    // Still reeds are upright: a still frame at any time draws the same tufts.
    const auto reeds = [](double time, bool animate) {
        QImage image(430, 932, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintReeds(painter, StoryFixture::frame(QSize(430, 932), kDefaultScenePlain, time, animate), psalmFrontReeds(), nullptr, 1);
        painter.end();
        return image;
    };
    EXPECT_EQ(reeds(0, false), reeds(3.1, false));
    // Animated, the same two times must differ, which shows that the equality above is due to
    // stillness and not to the choice of times.
    EXPECT_NE(reeds(0, true), reeds(3.1, true));
}

TEST(PsalmScene, StillFramesRestTheFlockReedsAndRipplesAndDropTheMotes)
{
    PsalmScene scene;
    const PsalmValues v = psalmUiSettled(scene, 7);
    const QImage still = StoryFixture::paint(scene, v, psalmUiFrame());
    // Compares the complete picture, so a single element that still read the clock would fail
    // here.
    EXPECT_EQ(still, StoryFixture::paint(scene, v, psalmUiFrame(QSize(430, 932), 7.7))) << "a still frame ignores the time";
    const QImage front0 = StoryFixture::paint(scene, v, psalmUiFrame(QSize(430, 932), 0, true), StoryFixture::front);
    const QImage front2 = StoryFixture::paint(scene, v, psalmUiFrame(QSize(430, 932), 2, true), StoryFixture::front);
    EXPECT_NE(front0, front2) << "grazing, swaying and rising motes";
    PsalmValues noMotes = v;
    noMotes.motes = 0;
    // Time and animation are the same on both sides, so only the motes can differ. In the still
    // pair below the same change of `motes` must make no difference.
    EXPECT_NE(front2, StoryFixture::paint(scene, noMotes, psalmUiFrame(QSize(430, 932), 2, true), StoryFixture::front));
    EXPECT_EQ(StoryFixture::paint(scene, v, psalmUiFrame(), StoryFixture::front),
        StoryFixture::paint(scene, noMotes, psalmUiFrame(), StoryFixture::front))
        << "no motes while still";
}

TEST(PsalmScene, AWideViewRunsTheSkyAndRidgesOnWhileTheFlockKeepsItsPlace)
{
    PsalmScene scene;
    const PsalmValues v = psalmUiSettled(scene, 7);
    const SceneFrame frame = psalmUiFrame(QSize(1400, 900));
    const QImage image = StoryFixture::paint(scene, v, frame);
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 255) << "the sky fills the corner";
    EXPECT_EQ(qAlpha(image.pixel(1398, 898)), 255) << "the near ridge reaches the far corner";
    const QImage flock = StoryFixture::paint(scene, v, frame, StoryFixture::front);
    // The probe goes through the transform: a sheep shifted or stretched along with the wider sky
    // would miss this pixel.
    EXPECT_LE(StoryFixture::channelGap(flock.pixel(psalmPixel(frame, 304, 810)), 0xFFFAF6EC), 2) << "a near sheep at its place";
}

TEST(PsalmSceneGrabs, EveryBeatStillEveryBeatMissedAndTheEveningMoving)
{
    PsalmScene scene;
    for (const QSize size : {QSize(430, 932), QSize(1400, 900)}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        const SceneFrame frame = psalmUiFrame(size);
        for (int beat = 0; beat <= 7; ++beat) {
            TestSupport::saveGrab(
                StoryFixture::paint(scene, psalmUiSettled(scene, beat), frame), QStringLiteral("psalm-beat-%1").arg(beat) + suffix);
        }
        // Beat 7 with beats 1 to 7 missed, saved under its own name so that it does not replace
        // the plain beat 7 picture.
        TestSupport::saveGrab(StoryFixture::paint(scene, psalmUiSettled(scene, 7, {1, 2, 3, 4, 5, 6, 7}), frame),
            QStringLiteral("psalm-beat-7-missed") + suffix);
    }
    const PsalmValues evening = psalmUiSettled(scene, 7);
    QImage previous;
    for (const int t : {0, 2, 4}) {
        const QImage moving = StoryFixture::paint(scene, evening, psalmUiFrame(QSize(430, 932), t, true));
        TestSupport::saveGrab(moving, QStringLiteral("psalm-moving-t%1").arg(t));
        // A null image differs from a painted one, so the first round proves nothing; the real
        // comparisons are 2 against 0 and 4 against 2.
        EXPECT_NE(moving, previous);
        previous = moving;
    }
}
