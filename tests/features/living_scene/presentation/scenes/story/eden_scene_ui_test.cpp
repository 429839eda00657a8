// The Eden scene of Genesis 2: its land and river geometry, its plant and tree tables,
// pixel probes of its layers and still and moving grabs (grabs/eden-*.png).

#include "features/living_scene/presentation/scenes/story/eden_scene.h"

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/application/story/eden_growth_starts.h"
#include "features/living_scene/presentation/scenes/story/eden_data_plants.h"
#include "features/living_scene/presentation/scenes/story/eden_data_trees.h"
#include "features/living_scene/presentation/scenes/story/eden_paint_river.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

SceneInputs edenUiInputs(int beat, QSet<int> missed = {})
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.missed = std::move(missed);
    return inputs;
}

// A frame fitted without lift, still unless asked otherwise. The time is passed on as given, even
// when the frame does not animate.
SceneFrame edenFrame(QSize size, double time = 0, bool animate = false, Color plain = kDefaultScenePlain)
{
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(size), 0);
    frame.background = plain;
    frame.time = time;
    frame.animate = animate;
    return frame;
}

// Bits to be combined with |, one for each paint method of the scene; all is their sum, 1 + 2 + 4
// + 8 + 16 = 31.
enum EdenLayers : unsigned { back = 1, landA = 2, glow = 4, landB = 8, front = 16, all = 31 };

// Paints the chosen layers on a transparent image of the view's size, back to front whatever the
// mask. The painter gets no transform here: the scene's methods receive it in the frame.
QImage edenPaint(const EdenScene &scene, const EdenValues &values, const SceneFrame &frame, unsigned layers = all)
{
    const QSize size = frame.transform.size.toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (layers & back) {
        scene.paintBack(painter, values, frame);
    }
    if (layers & landA) {
        scene.paintLandA(painter, values, frame);
    }
    if (layers & glow) {
        scene.paintGlow(painter, values, frame);
    }
    if (layers & landB) {
        scene.paintLandB(painter, values, frame);
    }
    if (layers & front) {
        scene.paintFront(painter, values, frame);
    }
    return image;
}

// The values of a beat at rest. They are returned as a copy, so a test can change one field, such
// as sun or riverReach, without touching the scene. The cast is unchecked and relies on EdenScene
// settling to EdenValues.
EdenValues edenSettledValues(const EdenScene &scene, int beat, QSet<int> missed = {})
{
    return static_cast<const EdenValues &>(*scene.settled(edenUiInputs(beat, std::move(missed))));
}

// The corners of an outline in path order, without a repeated closing point. Each path element
// becomes a point, so this suits outlines of straight segments: a curve would add its control
// points too.
std::vector<QPointF> edenPolygon(const QString &data)
{
    const QPainterPath &path = SceneGeometry::path(data);
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        points.push_back(path.elementAt(i));
    }
    // A closing element repeats the first point.
    if (points.size() > 1 && points.back() == points.front()) {
        points.pop_back();
    }
    return points;
}

// The highest (least y) point of the ridge's top between two x, or the lowest when asked.
double edenRidgeExtreme(const Ridge &ridge, double x0, double x1, bool lowest)
{
    // Flattening gives points on the curve itself, where the raw elements would include control
    // points lying off it.
    const QPolygonF polygon = SceneGeometry::path(ridge.path).toFillPolygon();
    // With no point in the range this start value is returned, and it fails a comparison with any
    // real height.
    double best = lowest ? -1e9 : 1e9;
    for (const QPointF &p : polygon) {
        // The limit on y keeps out the outline's lower edge, which would otherwise win when the
        // lowest point is asked for.
        if (p.x() >= x0 && p.x() <= x1 && p.y() < 900) {
            best = lowest ? std::max(best, p.y()) : std::min(best, p.y());
        }
    }
    return best;
}

} // namespace

// y grows downwards, so a crest is a least y and the valley between two crests a greatest one: the
// far ridge goes from 614 down to 626 and up again to 600.
TEST(EdenGeometry, RidgesMeetTheSidesAndRiseToTheirCrests)
{
    struct Row
    {
        const Ridge *ridge;
        double leftY, rightY, crest1, crest2, valley;
    };
    const std::array<Row, 3> rows{{
        {&edenFarRidge(), 636, 618, 614, 600, 626},
        {&edenMiddleRidge(), 700, 686, 682, 672, 693},
        {&edenNearRidge(), 782, 774, 765, 761.5, 774},
    }};
    for (const Row &row : rows) {
        const QPainterPath &path = SceneGeometry::path(row.ridge->path);
        // QPainterPath starts out with the odd-even rule, so the winding rule has to be set where
        // the path is made.
        EXPECT_EQ(path.fillRule(), Qt::WindingFill);
        EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, row.leftY)) << row.ridge->path.toStdString();
        EXPECT_EQ(row.ridge->leftY, row.leftY);
        EXPECT_EQ(row.ridge->rightY, row.rightY);
        // Probes half a unit either side of the top, just inside the right edge: for the far ridge
        // y 618.5 is land and y 617.5 is not.
        EXPECT_TRUE(path.contains(QPointF(429.9, row.rightY + 0.5)) && !path.contains(QPointF(429.9, row.rightY - 0.5)));
        // The extremes are taken from points of the flattened curve, which can miss the true crest
        // slightly; the tolerance of 1 allows for that.
        EXPECT_NEAR(edenRidgeExtreme(*row.ridge, 80, 150, false), row.crest1, 1.0);
        EXPECT_NEAR(edenRidgeExtreme(*row.ridge, 300, 380, false), row.crest2, 1.0);
        EXPECT_NEAR(edenRidgeExtreme(*row.ridge, 195, 230, true), row.valley, 1.0);
    }
}

// Each body runs down one bank and back up the other. Its first and last points therefore face
// each other across the start, and the two middle points across the end.
TEST(EdenGeometry, RiverNarrowAtItsSourceAndWideAtItsEnds)
{
    struct Row
    {
        std::size_t points;
        double startWidth, endWidth;
        QPointF endA, endB;
    };
    const std::array<Row, 5> rows{{
        {50, 3, 20, {202.1, 782.4}, {221.9, 779.6}},
        {74, 8, 24, {-48.2, 874.8}, {-39.8, 897.2}},
        {74, 8, 32, {100.5, 943.4}, {127.5, 960.6}},
        {74, 8, 32, {307.0, 961.3}, {333.0, 942.7}},
        {74, 8, 24, {477.9, 870.6}, {470.1, 893.4}},
    }};
    const auto distance = [](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<QPointF> polygon = edenPolygon(edenRiverBody()[i]);
        // Asserted rather than expected, because the indexing below needs a polygon of the right
        // size.
        ASSERT_EQ(polygon.size(), rows[i].points) << "body " << i;
        const std::size_t half = polygon.size() / 2;
        EXPECT_NEAR(distance(polygon.front(), polygon.back()), rows[i].startWidth, 0.2) << "body " << i;
        // For the first body these are points 24 and 25 of 50, 19.8 apart in x and 2.8 in y, so
        // about 20 wide.
        EXPECT_NEAR(distance(polygon[half - 1], polygon[half]), rows[i].endWidth, 0.2) << "body " << i;
        EXPECT_EQ(polygon[half - 1], rows[i].endA);
        EXPECT_EQ(polygon[half], rows[i].endB);
    }
    const std::vector<QPointF> stem = edenPolygon(edenRiverBody()[0]);
    EXPECT_EQ(stem.front(), QPointF(213.5, 683.6));
    EXPECT_EQ(stem.back(), QPointF(216.5, 684.4));

    // The bounds span all the bodies: the left comes from the end of the second, the top from the
    // stem's source, the right from the end of the fifth and the bottom from the end of the
    // fourth. The centre is (-48.2 + 477.9) / 2 = 214.85.
    const QRectF bounds = edenRiverBounds();
    EXPECT_NEAR(bounds.left(), -48.2, 1e-9);
    EXPECT_NEAR(bounds.top(), 683.6, 1e-9);
    EXPECT_NEAR(bounds.right(), 477.9, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 961.3, 1e-9);
    EXPECT_NEAR(bounds.center().x(), 214.85, 1e-9);
    EXPECT_EQ(edenGlintMetrics().size(), 5u);
    for (const auto &contours : edenGlintMetrics()) {
        EXPECT_EQ(contours.size(), 1u);
    }
    // A dash pattern's travel is stored apart from the glint's length, so the two must be kept
    // equal when a glint is reshaped.
    EXPECT_EQ(edenGlints()[0].length(), edenGlints()[0].dashes.travel);
    EXPECT_EQ(edenGlints()[1].length(), edenGlints()[1].dashes.travel);
}

TEST(EdenGeometry, TreesGrowFromTheirFeetAndTablesShareTheCoreStarts)
{
    EXPECT_EQ(edenTreeOfLife().shapes.size(), 20u);
    EXPECT_EQ(edenTreeOfKnowledge().shapes.size(), 18u);
    // The shapes span x 116 to 220, whose middle, 168, is the x of the origin expected below.
    const QRectF life = SceneGeometry::unionOf(edenTreeOfLife().shapes);
    EXPECT_DOUBLE_EQ(life.left(), 116);
    EXPECT_DOUBLE_EQ(life.right(), 220);
    EXPECT_EQ(edenTreeOfLife().origin(), QPointF(168, 694));
    EXPECT_EQ(edenTreeOfKnowledge().origin(), QPointF(262.5, 692));
    EXPECT_EQ(edenTreeOfLife().start, kEdenTreeOfLifeStart);
    EXPECT_EQ(edenTreeOfKnowledge().start, kEdenTreeOfKnowledgeStart);

    // The plant tables and the start tables are matched by index, so an entry added, removed or
    // moved in one needs the same change in the other. Equal sizes are asserted first to keep the
    // loops within both.
    ASSERT_EQ(edenFarPlants().size(), kEdenFarPlantStarts.size());
    ASSERT_EQ(edenNearPlants().size(), kEdenNearPlantStarts.size());
    ASSERT_EQ(edenFlowers().size(), kEdenFlowerStarts.size());
    for (std::size_t i = 0; i < kEdenFarPlantStarts.size(); ++i) {
        EXPECT_EQ(edenFarPlants()[i].start, kEdenFarPlantStarts[i]) << i;
    }
    for (std::size_t i = 0; i < kEdenNearPlantStarts.size(); ++i) {
        EXPECT_EQ(edenNearPlants()[i].start, kEdenNearPlantStarts[i]) << i;
    }
    for (std::size_t i = 0; i < kEdenFlowerStarts.size(); ++i) {
        EXPECT_EQ(edenFlowers()[i].start, kEdenFlowerStarts[i]) << i;
    }
    // The first far shrub, as its builder writes it.
    const auto *first = dynamic_cast<const Circ *>(edenFarPlants()[0].shapes[1].get());
    // The cast gives null if the shape is not a Circ, so this must stop the test before the
    // pointer is used.
    ASSERT_NE(first, nullptr);
    // A circle of radius 9 around (33, 693), given as its box.
    EXPECT_EQ(first->bounds(), QRectF(33 - 9, 693 - 9, 18, 18));
    EXPECT_EQ(edenFarPlants()[0].shapes[0]->color(), Color::argb(0xFF97AB77));
    EXPECT_EQ(edenFarPlants()[0].shapes[3]->color(), Color::argb(0xFFB0C392));
}

TEST(EdenScenePixels, AtFirstLightOnlyTheSunsHaloShowsAboveTheRidge)
{
    EdenScene scene;
    const SceneFrame frame = edenFrame(QSize(430, 932));
    EdenValues shown = edenSettledValues(scene, 0);
    // A copy that differs only in the sun, so any pixel that changes between the two images is the
    // sun's doing.
    EdenValues dark = shown;
    dark.sun = 0;
    const QImage withSun = edenPaint(scene, shown, frame, back | landA);
    const QImage without = edenPaint(scene, dark, frame, back | landA);
    // Between x 195 and 230 the far ridge's top goes no lower than about y 626, so y 660 is behind
    // land and y 600 is open sky.
    EXPECT_EQ(withSun.pixel(215, 660), without.pixel(215, 660)) << "the disc is behind the far ridge and the haze";
    EXPECT_NE(withSun.pixel(215, 600), without.pixel(215, 600)) << "the halo shows above it";
}

TEST(EdenScenePixels, RiverWaterAndItsUnroll)
{
    EdenScene scene;
    const SceneFrame frame = edenFrame(QSize(430, 932));
    const QImage land = edenPaint(scene, edenSettledValues(scene, 4), frame, landB);
    const QColor pool = QColor::fromRgba(land.pixel(212, 783));
    // The water's colour runs straight down from y 684 to y 950. At y 783 t is 99 / 266, about
    // 0.37, so red is 221 - 55 * 0.37, about 200.
    const double t = (783.0 - 684.0) / (950.0 - 684.0);
    const QColor top = toQColor(Color::argb(0xFFDDEEEC));
    const QColor bottom = toQColor(Color::argb(0xFFA6CCD3));
    EXPECT_NEAR(pool.red(), top.red() + (bottom.red() - top.red()) * t, 2);
    EXPECT_NEAR(pool.green(), top.green() + (bottom.green() - top.green()) * t, 2);
    EXPECT_NEAR(pool.blue(), top.blue() + (bottom.blue() - top.blue()) * t, 2);

    EdenValues half = edenSettledValues(scene, 4);
    half.riverReach = 0.5;
    QImage river(430, 932, QImage::Format_ARGB32_Premultiplied);
    river.fill(Qt::transparent);
    {
        QPainter painter(&river);
        // The river body is painted alone, on an image with one pixel per design unit, so rows can
        // be compared with design heights directly.
        paintEdenRiverBody(painter, scene, half);
    }
    // Half of the river's height: 683.6 + 138.85 = 822.45, rounded up to 823. Row 822 may be
    // partly covered, so it still counts as above.
    const int limit = int(std::ceil(683.6 + 0.5 * (961.3 - 683.6)));
    int below = 0;
    int above = 0;
    for (int y = 684; y < 932; ++y) {
        for (int x = 0; x < 430; ++x) {
            if (qAlpha(river.pixel(x, y)) > 0) {
                // The conditional picks which counter is incremented.
                ++(y >= limit ? below : above);
            }
        }
    }
    EXPECT_EQ(below, 0) << "nothing below y " << limit;
    // Without this an empty image would pass the check before it.
    EXPECT_GT(above, 500);
}

TEST(EdenScenePixels, MissedTreesKeepATenthOfTheirColourAtHalfOpacity)
{
    EdenScene scene;
    const SceneFrame frame = edenFrame(QSize(430, 932));
    const EdenValues missed = edenSettledValues(scene, 5, {5});
    // The probes below mean something only if the missed beat really fades the trees and halves
    // their opacity.
    ASSERT_TRUE(missed.treesFaded);
    ASSERT_EQ(missed.trees, 0.5);
    // Only the trees: no near ridge, plants, river or flowers over them.
    EdenValues trees = missed;
    trees.green = 0;
    QImage image(430, 932, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        scene.paintLandB(painter, trees, frame);
    }
    struct Probe
    {
        QPoint at;
        Color colour;
    };
    const std::array<Probe, 3> probes{
        {{{168, 628}, Color::argb(0xFF86A26A)}, {{262, 627}, Color::argb(0xFF7E9961)}, {{168, 604}, Color::argb(0xFF8DA971)}}};
    for (const Probe &probe : probes) {
        const QColor shown = QColor::fromRgba(image.pixel(probe.at));
        // Half opacity of 255 is 127.5.
        EXPECT_NEAR(shown.alpha(), 128, 3);
        // Saturation is compared because pixel() undoes the premultiplying, so half opacity leaves
        // it the same up to rounding. The first probe's full colour has (162 - 106) / 162, about
        // 0.35, and should show about 0.04.
        const double ratio = shown.hsvSaturationF() / toQColor(probe.colour).hsvSaturationF();
        EXPECT_NEAR(ratio, 0.12, 0.05) << probe.at.x() << "," << probe.at.y();
    }
}

TEST(EdenScenePixels, AWhitePlainMovesOnlyTheSkyAndTheWarmGlow)
{
    EdenScene scene;
    // Both frames use the same values, so the plain is the only difference between their images.
    const EdenValues values = edenSettledValues(scene, 4);
    const SceneFrame day = edenFrame(QSize(430, 932));
    const SceneFrame white = edenFrame(QSize(430, 932), 0, false, Color::argb(0xFFFFFFFF));
    const QImage backDay = edenPaint(scene, values, day, back);
    const QImage landDay = edenPaint(scene, values, day, landA | glow | landB);
    // The build counts depend on the order of the paints: back and land with the day plain share
    // one build, and the first white frame adds the second.
    EXPECT_EQ(scene.shaders().skyBuilds(), 1);
    const QImage backWhite = edenPaint(scene, values, white, back);
    const QImage landWhite = edenPaint(scene, values, white, landA | glow | landB);
    EXPECT_EQ(scene.shaders().skyBuilds(), 2);
    edenPaint(scene, values, white, back);
    EXPECT_EQ(scene.shaders().skyBuilds(), 2) << "the same plain builds nothing";

    EXPECT_EQ(backWhite.pixel(215, 4), qRgb(255, 255, 255));
    EXPECT_NE(backDay.pixel(215, 4), backWhite.pixel(215, 4));
    // The glow's outermost colour is the plain itself at opacity 0, so it has to be rebuilt along
    // with the sky when the plain changes.
    EXPECT_EQ(scene.shaders().warm().colors().back(), Color::argb(0xFFFFFFFF).withOpacity(0));
    EXPECT_EQ(landDay, landWhite) << "ridges, trees and river keep their colours";
    EXPECT_EQ(backDay.pixel(215, 612), backWhite.pixel(215, 612)) << "the sun's disc";
}

TEST(EdenScenePixels, AppliedAtBeatFiveShowsBeatFiveAtOnce)
{
    EdenScene scene;
    // The scene has no earlier beat here, and the values read at time 0 must already be at rest,
    // with no growth left to play.
    scene.apply(edenUiInputs(5), kSceneSettledTime);
    const SceneFrame frame = edenFrame(QSize(430, 932));
    // Held in a variable so that the values outlive the reference passed to the painting.
    const auto values = scene.valuesAt(0);
    const QImage first = edenPaint(scene, static_cast<const EdenValues &>(*values), frame);
    const QImage settled = edenPaint(scene, edenSettledValues(scene, 5), frame);
    EXPECT_EQ(first, settled);
}

TEST(EdenSceneGrabs, StillBeatsMissedAndMoving)
{
    EdenScene scene;
    // The still grabs are only saved, not compared: for each size the eight beats and the last
    // beat with everything missed.
    for (const QSize size : {QSize(430, 932), QSize(1400, 900), QSize(390, 844)}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        const SceneFrame frame = edenFrame(size);
        for (int beat = 0; beat <= 7; ++beat) {
            TestSupport::saveGrab(
                edenPaint(scene, edenSettledValues(scene, beat), frame), QStringLiteral("eden-beat-%1").arg(beat) + suffix);
        }
        TestSupport::saveGrab(
            edenPaint(scene, edenSettledValues(scene, 7, {1, 2, 3, 4, 5, 6, 7}), frame), QStringLiteral("eden-beat-7-missed") + suffix);
    }
    const EdenValues complete = edenSettledValues(scene, 7);
    // Starts as a null image, which differs from any painted one, so the first round passes by
    // itself and the comparison counts from the second on.
    QImage previous;
    for (int t = 0; t <= 2; ++t) {
        // The values stay settled while the time goes through 30, 31 and 32, so a difference can
        // come only from what follows the clock.
        const QImage moving = edenPaint(scene, complete, edenFrame(QSize(430, 932), 30 + t, true));
        TestSupport::saveGrab(moving, QStringLiteral("eden-moving-t%1").arg(t));
        EXPECT_NE(moving, previous) << "birds, motes and glints move";
        previous = moving;
    }
}
