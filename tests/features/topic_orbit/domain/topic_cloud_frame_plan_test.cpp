// One planned frame of the topic cloud: what is drawn and hittable, the selected
// connections' look and particles, spotlight and bands, taps on the hits, and the
// label rules (forced, budgets, margins, fade, fifths).

#include "features/topic_orbit/domain/topic_cloud_frame_plan.h"

#include "features/topic_orbit/domain/topic_cloud_labels_plan.h"
#include "topic_cloud_fixture.h"

#include <gtest/gtest.h>

namespace {

const QSizeF kPlanSize(800, 600);

TopicCloudPalette planPalette()
{
    return {Color::rgb(0x101010), Color::rgb(0xFFFFFF), Color::rgb(0x808080), Color::rgb(0x505050), Color::rgb(0x34C46B), Color::rgb(0x00D4AA)};
}

OrbitCamera planCamera(Vec3 dir = Vec3(0, 0, 1), double distance = 600)
{
    OrbitCamera camera;
    camera.flyTo({Vec3(), dir, distance}, 1.4, true);
    return camera;
}

TopicCloudFramePlan plan(const TopicCloud &cloud, OrbitCamera &camera, const TopicCloudNode *selected = nullptr,
    std::optional<QString> spotlight = std::nullopt, QSizeF size = kPlanSize)
{
    TopicCloudFrameInput input;
    input.cloud = &cloud;
    input.size = size;
    input.selected = selected;
    input.spotlight = spotlight;
    input.palette = planPalette();
    input.clock = 0.3;
    return planTopicCloudFrame(input, camera);
}

TEST(TopicCloudFramePlanTest, NothingToDrawLeavesNoHits)
{
    const auto empty = TopicCloudFixture::make({});
    const auto one = TopicCloudFixture::make({{"a", {}}});
    OrbitCamera camera = planCamera();
    EXPECT_TRUE(plan(*empty, camera).hits.empty());
    EXPECT_TRUE(plan(*one, camera, nullptr, std::nullopt, QSizeF(0, 600)).spheres.empty());
    EXPECT_TRUE(plan(*one, camera, nullptr, std::nullopt, QSizeF(0, 600)).hits.empty());

    // c is behind the eye: no sphere, no hit, no edge; d is so far its sphere is below
    // 0.35 px. The rest stand fully opaque with no halo.
    const auto cloud = TopicCloudFixture::make({{"a", {0, 0, 0}, 10, 10, {{"c", 5, 5}, {"b", 5, 5}}}, {"b", {50, 0, 0}},
        {"c", {0, 0, 900}}, {"d", {0, 0, -400000}, 0, 0}});
    const TopicCloudFramePlan frame = plan(*cloud, camera);
    std::vector<QString> hit;
    for (const TopicCloudHit &h : frame.hits) {
        hit.push_back(h.node->id);
    }
    EXPECT_EQ(hit, (std::vector<QString>{"a", "b"}));
    for (const TopicCloudSphere &sphere : frame.spheres) {
        EXPECT_FALSE(sphere.halo);
        EXPECT_EQ(sphere.color.a, 255);
    }
    EXPECT_EQ(frame.bands[0].size() + frame.bands[1].size() + frame.bands[2].size(), 1u);
    EXPECT_DOUBLE_EQ(frame.bandOpacity[0], 0.1);
    EXPECT_DOUBLE_EQ(frame.bandOpacity[2], 0.04);
}

TEST(TopicCloudFramePlanTest, SelectedLinksByShareOfCitationsAndSharedVerses)
{
    struct Case
    {
        int shared;
        int cited;
        bool dashed;
        double width;
        size_t particles;
    };
    const std::vector<Case> cases = {
        {8, 2, false, 1.2, 2},
        {8, 1, true, 1.2, 2},
        {0, 0, false, 1.1, 2},
        {150, 150, false, 150 / 80.0 + 1.1, 5},
        {176, 176, false, 3.3, 5},
        {500, 500, false, 3.3, 5},
        {90, 90, false, 90 / 80.0 + 1.1, 4},
    };
    for (const Case &c : cases) {
        const auto cloud = TopicCloudFixture::make({{"a", {0, 0, 0}, 10, 10, {{"b", c.shared, c.cited}}}, {"b", {80, 30, 0}}});
        OrbitCamera camera = planCamera();
        const TopicCloudFramePlan frame = plan(*cloud, camera, cloud->byId("a"));
        ASSERT_EQ(frame.selectedLinks.size(), 1u) << c.shared;
        const TopicCloudSelectedLink &link = frame.selectedLinks[0];
        EXPECT_EQ(link.dashed, c.dashed) << c.shared << "/" << c.cited;
        EXPECT_EQ(link.color.withAlpha(255), c.dashed ? planPalette().muted : planPalette().cited) << c.shared;
        EXPECT_NEAR(link.width, c.width, 1e-12) << c.shared;
        EXPECT_EQ(link.particles.size(), c.particles) << c.shared;
        EXPECT_EQ(link.segments.size(), c.dashed ? 8u : 16u) << c.shared;
        // The selected pair is no faint bow.
        EXPECT_TRUE(frame.bands[0].empty() && frame.bands[1].empty() && frame.bands[2].empty());
    }
    EXPECT_EQ(topicCloudParticleCount(30), 3); // 0.5 rounds away from zero
    EXPECT_EQ(topicCloudParticleCount(29), 2);
}

TEST(TopicCloudFramePlanTest, ASpotlightDimsTheOtherSelectedLinksOnly)
{
    const auto cloud = TopicCloudFixture::make(
        {{"a", {0, 0, 0}, 10, 10, {{"b", 40, 40}, {"c", 40, 40}}}, {"b", {80, 30, 0}}, {"c", {-80, 30, 0}}, {"d", {0, -90, 0}}});
    OrbitCamera camera = planCamera();
    const TopicCloudFramePlan all = plan(*cloud, camera, cloud->byId("a"));
    const TopicCloudFramePlan lit = plan(*cloud, camera, cloud->byId("a"), QStringLiteral("b"));
    ASSERT_EQ(lit.selectedLinks.size(), 2u);
    EXPECT_EQ(lit.selectedLinks[0].color, all.selectedLinks[0].color);
    EXPECT_NEAR(lit.selectedLinks[1].color.a, all.selectedLinks[1].color.a * 0.25, 1.0);
    ASSERT_EQ(lit.spheres.size(), all.spheres.size());
    for (size_t i = 0; i < lit.spheres.size(); ++i) {
        EXPECT_EQ(lit.spheres[i].color, all.spheres[i].color);
        // The selection and its neighbours carry a halo; d is dimmed to 0.13.
        EXPECT_EQ(lit.spheres[i].halo, lit.spheres[i].node->id != "d");
        if (lit.spheres[i].node->id == "d") {
            EXPECT_EQ(lit.spheres[i].color.a, 33);
        }
    }
    EXPECT_DOUBLE_EQ(all.bandOpacity[0], 0.045);
    EXPECT_DOUBLE_EQ(all.neighbourOpacity, 0.12);
}

TEST(TopicCloudFramePlanTest, AnUnprojectableControlPointGivesAStraightBow)
{
    // The eye at z = 600 on the axis; the bow of a–b leans out through the eye's plane.
    const auto cloud = TopicCloudFixture::make({{"a", {-300, 0, 540}, 10, 10, {{"b", 5, 5}}}, {"b", {300, 0, 540}}});
    OrbitCamera camera = planCamera(Vec3(0, 0, 1), 600);
    const TopicCloudFramePlan frame = plan(*cloud, camera);
    size_t arcs = 0;
    for (const auto &band : frame.bands) {
        for (const TopicCloudArc &arc : band) {
            EXPECT_FALSE(arc.control);
            ++arcs;
        }
    }
    EXPECT_EQ(arcs, 1u);
}

TEST(TopicCloudFramePlanTest, TapsTakeTheNearestCentreThenTheNearerToTheEye)
{
    TopicCloudNode tiny, a, b;
    const std::vector<TopicCloudHit> hits = {{&tiny, {100, 100}, 1.0, 500}, {&a, {300, 300}, 20, 600}, {&b, {300.3, 300}, 20, 550}};
    EXPECT_EQ(topicCloudHitAt(hits, {107.4, 100})->node, &tiny);
    EXPECT_EQ(topicCloudHitAt(hits, {107.6, 100}), nullptr);
    // a and b about the same distance from the tap: b is nearer to the eye.
    EXPECT_EQ(topicCloudHitAt(hits, {300.1, 310})->node, &b);
    EXPECT_EQ(topicCloudHitAt(hits, {290, 300})->node, &b);
    EXPECT_EQ(topicCloudHitAt(hits, {315, 300})->node, &b);
    const std::vector<TopicCloudHit> apart = {{&a, {300, 300}, 20, 600}, {&b, {304, 300}, 20, 550}};
    EXPECT_EQ(topicCloudHitAt(apart, {298, 300})->node, &a);
}

// Labels: a fixed text size per font size, so placements are exact.
struct LabelBench
{
    std::shared_ptr<const TopicCloud> cloud;
    QHash<QString, OrbitProjection> projections;

    std::vector<TopicCloudLabelPlan> run(const TopicCloudNode *selected, QSet<QString> neighbours, QSizeF size = {800, 600},
        const TopicCloudNode *hovered = nullptr, int maxLabels = 24, std::function<double(double)> fade = [](double) { return 0.0; })
    {
        TopicCloudLabelInput input;
        input.cloud = cloud.get();
        input.size = size;
        input.fade = std::move(fade);
        input.hovered = hovered;
        input.selected = selected;
        input.plate = Color::rgb(0x101010);
        input.strong = Color::rgb(0xFFFFFF);
        input.muted = Color::rgb(0x808080);
        input.projections = &projections;
        input.neighbourIds = std::move(neighbours);
        input.maxLabels = maxLabels;
        input.measure = [](const TopicCloudNode &, double fontSize, int) { return QSizeF(fontSize * 4, fontSize * 1.1); };
        return planTopicCloudLabels(input);
    }
};

LabelBench labelGrid(int count)
{
    std::vector<TopicCloudFixture::Topic> topics;
    static std::vector<std::string> ids;
    ids.clear();
    for (int i = 0; i < count; ++i) {
        ids.push_back("t" + std::to_string(i));
    }
    for (int i = 0; i < count; ++i) {
        topics.push_back({ids[size_t(i)].c_str(), {}});
    }
    LabelBench bench{TopicCloudFixture::make(topics), {}};
    // A grid far enough apart that no two plates overlap; scale 1, radius 11.6 → r 11.6.
    for (int i = 0; i < count; ++i) {
        bench.projections.insert(QString::fromStdString(ids[size_t(i)]), {60.0 + (i % 10) * 60, 30.0 + (i / 10) * 60, 100.0 + i, 1.0});
    }
    return bench;
}

TEST(TopicCloudLabelsPlanTest, BudgetsFollowTheSelectionAndTheWidth)
{
    LabelBench bench = labelGrid(40);
    EXPECT_EQ(bench.run(nullptr, {}, {800, 600}, nullptr, 30).size(), 30u);
    EXPECT_EQ(bench.run(nullptr, {}, {800, 600}, nullptr, 10).size(), 10u);
    // With a selection: the selected label and at most 12 background labels.
    const auto withSelection = bench.run(bench.cloud->byId("t0"), {}, {800, 600}, nullptr, 30);
    EXPECT_EQ(withSelection.size(), 13u);
    EXPECT_EQ(withSelection[0].node->id, "t0");
    EXPECT_EQ(withSelection[0].fontSize, 13);
    EXPECT_EQ(withSelection[0].weight, 700);
    EXPECT_EQ(withSelection[1].fontSize, 10);
    // Background labels at 0.4 with a selection: text in fifths (2/5), plate 0.4 × 0.72.
    EXPECT_EQ(withSelection[1].textColor.a, 102);
    EXPECT_EQ(withSelection[1].plateColor.a, 73);
}

TEST(TopicCloudLabelsPlanTest, ForcedLabelsAndPlacementRules)
{
    LabelBench bench = labelGrid(3);
    // The selected label goes below its sphere even off the view.
    bench.projections["t0"] = {100, 590, 100, 1.0};
    bench.projections["t2"] = {400, 300, 102, 1.0};
    auto labels = bench.run(bench.cloud->byId("t0"), {});
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].node->id, "t0");
    EXPECT_DOUBLE_EQ(labels[0].textTopLeft.y(), 590 + 11.6 + 5);
    // t1 under the selected label: below covers it and above leaves the view, so it is
    // not drawn.
    bench.projections["t0"] = {100, 10, 100, 1.0};
    bench.projections["t1"] = {100, 12, 101, 1.0};
    labels = bench.run(bench.cloud->byId("t0"), {});
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1].node->id, "t2");

    bench.projections["t0"] = {100, 580, 100, 1.0};
    bench.projections["t1"] = {100, 560, 101, 1.0};
    // A hovered neighbour: once, forced, full opacity; neighbours fade by 0.4 × fade.
    labels = bench.run(bench.cloud->byId("t2"), {"t0", "t1"}, {800, 600}, bench.cloud->byId("t1"), 24, [](double) { return 1.0; });
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1].node->id, "t1");
    EXPECT_EQ(labels[1].textColor.a, 255);
    EXPECT_EQ(labels[1].weight, 600);
    // t0 at fade 1 as a neighbour: 0.6, text 3/5; below leaves the view, above fits.
    EXPECT_EQ(labels[2].node->id, "t0");
    EXPECT_EQ(labels[2].textColor.a, 153);
    EXPECT_LT(labels[2].textTopLeft.y(), 580);

    // Background labels at fade 1 vanish.
    EXPECT_TRUE(bench.run(nullptr, {}, {800, 600}, nullptr, 24, [](double) { return 1.0; }).empty());
    EXPECT_DOUBLE_EQ(topicCloudLabelTextOpacity(0.41), 0.6);
    EXPECT_DOUBLE_EQ(topicCloudLabelTextOpacity(0.01), 0.2);
}

} // namespace
