/*
 * Renders the back layer of recipe scenes into 430 by 932 images and checks it, along with the
 * values behind it, at chosen beats. The helpers build a spec, the inputs and a still frame, paint
 * the settled values, and reduce two pictures to the range of design rows where they differ.
 * Settled values are asked for without an earlier apply call, while the timeline test has to apply
 * its inputs at a time before it can ask for values in between.
 */
#include "features/living_scene/presentation/scenes/recipe_scene.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {

SceneSpec recipeSceneSpec(SkyMood mood, std::vector<Motif> motifs = {})
{
    SceneSpec spec;
    spec.id = QStringLiteral("test.1");
    spec.kind = SceneKind::recipe;
    spec.recipe = std::make_shared<const SceneRecipe>(r("test.1", mood, Terrain::hills, "Test", "Here", std::move(motifs)));
    return spec;
}

SceneInputs recipeSceneInputs(int beat, QSet<int> missed = {})
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.missed = std::move(missed);
    return inputs;
}

SceneFrame recipeSceneFrame()
{
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(430, 932), 0);
    frame.background = Color::argb(0xFF0A121E);
    frame.animate = false;
    return frame;
}

// The back layer of the settled picture of `inputs`.
QImage recipeSceneBack(const Scene &scene, const SceneInputs &inputs)
{
    QImage image(430, 932, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.paintBack(painter, *scene.settled(inputs), recipeSceneFrame());
    painter.end();
    return image;
}

// The design rows whose pixels differ between the two pictures.
std::pair<double, double> recipeSceneChangedRows(const QImage &a, const QImage &b)
{
    const SceneTransform t = recipeSceneFrame().transform;
    // Identical pictures leave both at their starting values, so the result is {1e9, -1e9}, with
    // first above last. Such a result passes any lower bound on first and upper bound on last, so
    // a caller must also check that first is below last.
    double first = 1e9;
    double last = -1e9;
    for (int y = 0; y < a.height(); ++y) {
        // Every third column is sampled, so a change only one or two pixels wide can go unnoticed.
        // One differing sample settles the row.
        for (int x = 0; x < a.width(); x += 3) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                const double design = (y - t.dy) / t.scale;
                first = std::min(first, design);
                last = std::max(last, design);
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(RecipeScene, NightSkyTakesAHorizonBandInsteadOfRays)
{
    const RecipeScene night(recipeSceneSpec(SkyMood::night));
    const auto [first, last]
        = recipeSceneChangedRows(recipeSceneBack(night, recipeSceneInputs(6)), recipeSceneBack(night, recipeSceneInputs(7)));
    EXPECT_GE(first, 559);
    EXPECT_LE(last, 661);
    EXPECT_LT(first, last) << "beat 7 paints the warm band";
}

TEST(RecipeScene, AMissedFirstBeatWashesTheSunOut)
{
    const RecipeScene day(recipeSceneSpec(SkyMood::day));
    const QImage reached = recipeSceneBack(day, recipeSceneInputs(1));
    const QImage missed = recipeSceneBack(day, recipeSceneInputs(1, {1}));
    const QImage dark = recipeSceneBack(day, recipeSceneInputs(0));
    EXPECT_NE(reached, missed);
    EXPECT_NE(reached, dark);
    const auto values = std::static_pointer_cast<const RecipeValues>(day.settled(recipeSceneInputs(1, {1})));
    EXPECT_TRUE(values->lightFaded);
    EXPECT_EQ(values->light, 0.5);
}

TEST(RecipeScene, ValuesAtAnswersTheTimelineAndItsLandEnd)
{
    RecipeScene scene(recipeSceneSpec(SkyMood::dawn, {m(MotifKind::tree, 2, 100, 700)}));
    scene.apply(recipeSceneInputs(2), 3.0);
    EXPECT_DOUBLE_EQ(scene.landSettledAt(), 5.6);
    const auto mid = std::static_pointer_cast<const RecipeValues>(scene.valuesAt(4.0));
    // One second after the apply at 3.0 the light is still on its way; the land settles 2.6 after
    // the apply, at 5.6.
    EXPECT_GT(mid->light, 0);
    EXPECT_LT(mid->light, 1);
    // Compares shared pointers rather than values: asking twice for the same time must hand out
    // the same object.
    EXPECT_EQ(scene.valuesAt(4.0), scene.valuesAt(4.0));
}
