// The interactive topic cloud on the generated asset (every default topic that Nave's
// names kept) at 1400 × 900: one overview frame (bands, spheres, labels) and one focused
// frame with particles, each planned and painted; the focus framing; and the label cache
// after a minute of turning at 60 frames a second, against its bound of
// (sizes × weights × 5) entries per topic; on the desktop stage, the hover card following
// the pointer and "How the map is drawn" opening, and the narrow card's rebuild.

#include "data/default_topics.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/domain/topic_cloud_camera.h"
#include "features/topic_orbit/domain/topic_cloud_frame_plan.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"
#include "features/topics/application/topics_map_desktop_state.h"
#include "features/topics/presentation/widgets/topics_cloud_card.h"
#include "features/topics/presentation/widgets/topics_map_stage.h"
#include "shared/state/app_colors.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QSize kCloudBenchSize(1400, 900);

std::shared_ptr<const TopicCloud> cloudBenchCloud()
{
    static const std::shared_ptr<const TopicCloud> cloud = []() -> std::shared_ptr<const TopicCloud> {
        auto &assets = BenchSupport::generatedAssets();
        if (!assets.exists(kTopicCloudAsset)) {
            return nullptr;
        }
        return TopicCloud::fromJson(parseJsonObject(assets.loadBytesSync(kTopicCloudAsset)), TopicNames::of(defaultTopics()).names);
    }();
    return cloud;
}

TopicCloudPalette cloudBenchPalette()
{
    const Color muted = AppColors::textMuted();
    return {AppColors::background(), AppColors::text(), muted, lerpColor(muted, AppColors::background(), 0.45), Color::rgb(0x34C46B),
        AppColors::primary()};
}

void keepLayer(TopicCloudFramePlan &plan, int layer)
{
    if (layer != 0) {
        for (auto &band : plan.bands) {
            band.clear();
        }
        plan.neighbourArcs.clear();
    }
    if (layer != 1) {
        plan.selectedLinks.clear();
    }
    if (layer != 2) {
        plan.spheres.clear();
        plan.rings.clear();
    }
    if (layer != 3) {
        plan.labels.clear();
    }
}

struct CloudBenchFrame
{
    std::shared_ptr<const TopicCloud> cloud = cloudBenchCloud();
    OrbitCamera camera;
    TopicCloudLabels labels;
    TopicCloudPainter painter;
    QImage image{kCloudBenchSize, QImage::Format_ARGB32_Premultiplied};
    const TopicCloudNode *selected = nullptr;
    double sphereArea = 0;
    std::size_t bowCount = 0;

    explicit CloudBenchFrame(const char *focus)
    {
        labels.setMaxLabels(std::max(10, int(std::lround(kCloudBenchSize.width() / 22.0))));
        if (!cloud) {
            return;
        }
        selected = focus ? cloud->byId(QString::fromLatin1(focus)) : nullptr;
        camera.flyTo(selected ? topicCloudFocus(*cloud, *selected, QSizeF(kCloudBenchSize))
                              : topicCloudOverview(*cloud, QSizeF(kCloudBenchSize), topicCloudHomeDir()),
            1.4, true);
    }
    // `planOnly` stops before painting; `labelsOnly` paints the labels alone; `layer`
    // (0 faint bows, 1 selected connections and particles, 2 spheres and rings, 3 labels)
    // keeps only that part of the plan.
    void frame(double clock, bool labelsOnly = false, bool planOnly = false, int layer = -1)
    {
        TopicCloudFrameInput input;
        input.cloud = cloud.get();
        input.size = QSizeF(kCloudBenchSize);
        input.selected = selected;
        input.clock = clock;
        input.palette = cloudBenchPalette();
        input.maxLabels = labels.maxLabels();
        input.measure = [this](const TopicCloudNode &node, double size, int weight) { return labels.measure(node, size, weight); };
        TopicCloudFramePlan plan = planTopicCloudFrame(input, camera);
        if (layer >= 0) {
            keepLayer(plan, layer);
        }
        if (planOnly) {
            benchmark::DoNotOptimize(plan.spheres.data());
            sphereArea = 0;
            bowCount = plan.bands[0].size() + plan.bands[1].size() + plan.bands[2].size() + plan.neighbourArcs.size();
            for (const TopicCloudSphere &sphere : plan.spheres) {
                sphereArea += 3.14159 * sphere.radius * sphere.radius;
            }
            return;
        }
        QPainter p(&image);
        if (labelsOnly) {
            labels.paint(p, plan.labels);
            return;
        }
        p.fillRect(image.rect(), Qt::black);
        painter.paint(p, QSizeF(kCloudBenchSize), plan, labels);
    }
};

// `turn` turns the camera a little before each frame, as a drag does, so the spheres'
// sizes and shades move and their images are made again where they change.
void cloudBenchFrames(benchmark::State &state, const char *focus, bool turn = false)
{
    CloudBenchFrame bench(focus);
    if (!bench.cloud || (focus && !bench.selected)) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    double clock = 0;
    bench.frame(clock); // the labels shaped once, as after the first frame
    for (auto _ : state) {
        clock += 1.0 / 60;
        if (turn) {
            bench.camera.orbit(0.01, 0.002);
        }
        bench.frame(clock);
    }
    state.counters["nodes"] = double(bench.cloud->nodes().size());
    state.counters["sphere_images"] = double(bench.painter.sphereCacheSize());
}

void BM_TopicCloudOverviewFrame(benchmark::State &state)
{
    cloudBenchFrames(state, nullptr);
}
BENCHMARK(BM_TopicCloudOverviewFrame)->Unit(benchmark::kMillisecond);

void BM_TopicCloudFocusedFrame(benchmark::State &state)
{
    cloudBenchFrames(state, "faith");
}
BENCHMARK(BM_TopicCloudFocusedFrame)->Unit(benchmark::kMillisecond);

void BM_TopicCloudTurningOverviewFrame(benchmark::State &state)
{
    cloudBenchFrames(state, nullptr, true);
}
BENCHMARK(BM_TopicCloudTurningOverviewFrame)->Unit(benchmark::kMillisecond);

void BM_TopicCloudTurningFocusedFrame(benchmark::State &state)
{
    cloudBenchFrames(state, "faith", true);
}
BENCHMARK(BM_TopicCloudTurningFocusedFrame)->Unit(benchmark::kMillisecond);

// Where a frame's time goes: each part of the plan painted alone (0 faint bows, 1 the
// selection's connections and particles, 2 spheres and rings, 3 labels), overview and
// focused.
void cloudBenchLayer(benchmark::State &state, const char *focus)
{
    CloudBenchFrame bench(focus);
    if (!bench.cloud || (focus && !bench.selected)) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    const int layer = int(state.range(0));
    double clock = 0;
    bench.frame(clock, false, false, layer);
    for (auto _ : state) {
        clock += 1.0 / 60;
        bench.frame(clock, false, false, layer);
    }
}

void BM_TopicCloudOverviewLayer(benchmark::State &state)
{
    cloudBenchLayer(state, nullptr);
}
BENCHMARK(BM_TopicCloudOverviewLayer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_TopicCloudFocusedLayer(benchmark::State &state)
{
    cloudBenchLayer(state, "faith");
}
BENCHMARK(BM_TopicCloudFocusedLayer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The focused frame's plan alone, without the canvas.
void BM_TopicCloudFocusedPlan(benchmark::State &state)
{
    CloudBenchFrame bench("faith");
    if (!bench.selected) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    double clock = 0;
    bench.frame(clock);
    for (auto _ : state) {
        clock += 1.0 / 60;
        bench.frame(clock, false, true);
    }
    state.counters["sphere_px"] = bench.sphereArea;
    state.counters["bows"] = double(bench.bowCount);
}
BENCHMARK(BM_TopicCloudFocusedPlan)->Unit(benchmark::kMillisecond);

void BM_TopicCloudFocus(benchmark::State &state)
{
    const auto cloud = cloudBenchCloud();
    const TopicCloudNode *faith = cloud ? cloud->byId(QStringLiteral("faith")) : nullptr;
    if (!faith) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(topicCloudFocus(*cloud, *faith, QSizeF(kCloudBenchSize)));
    }
}
BENCHMARK(BM_TopicCloudFocus)->Unit(benchmark::kMillisecond);

// A minute of turning at 60 frames a second, overview and focused, planning each frame
// and drawing its labels: the cache per topic against sizes (3) × weights (3) × 5 fifths
// = 45.
void BM_TopicCloudLabelCache(benchmark::State &state)
{
    for (auto _ : state) {
        int entries = 0;
        int most = 0;
        std::size_t topics = 0;
        for (const char *focus : {static_cast<const char *>(nullptr), "faith"}) {
            CloudBenchFrame bench(focus);
            if (!bench.cloud) {
                state.SkipWithError("the topic cloud was not generated");
                return;
            }
            for (int frame = 0; frame < 60 * 30; ++frame) {
                bench.camera.orbit(0.01, frame % 600 < 300 ? 0.002 : -0.002);
                bench.frame(frame / 60.0, true);
            }
            entries += bench.labels.cacheSize();
            most = std::max(most, bench.labels.mostEntriesOfATopic());
            topics = bench.cloud->nodes().size();
        }
        state.counters["entries"] = double(entries);
        state.counters["most_per_topic"] = double(most);
        state.counters["mean_per_topic"] = double(entries) / double(topics);
        state.counters["bound_per_topic"] = 45;
    }
}
BENCHMARK(BM_TopicCloudLabelCache)->Unit(benchmark::kMillisecond)->Iterations(1);

// The desktop stage at 1000 × 700 on the generated cloud, focused on "faith": the hover
// card following the pointer over one sphere (placing and repainting the card only),
// and "How the map is drawn" opened and painted (made on the first opening, shown after).
struct StageBench
{
    TopicsMapDesktopState desktop{cloudBenchCloud()};
    std::unique_ptr<TopicsMapStage> stage;

    StageBench()
    {
        TopicsMapStage::Inputs in;
        in.cloud = desktop.cloud();
        in.controller = &desktop.controller();
        in.hover = &desktop.hover();
        in.selectedId = QStringLiteral("faith");
        in.toggleInfo = [this] {
            desktop.infoOpen = !desktop.infoOpen;
            stage->setInfoOpen(desktop.infoOpen);
        };
        stage = std::make_unique<TopicsMapStage>(std::move(in));
        stage->resize(1000, 700);
        stage->show();
        QCoreApplication::processEvents();
    }
};

void BM_TopicsMapTooltipMove(benchmark::State &state)
{
    if (!cloudBenchCloud()) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    StageBench bench;
    const TopicCloudNode &node = *cloudBenchCloud()->byId(QStringLiteral("grace"));
    int step = 0;
    for (auto _ : state) {
        bench.desktop.hover().set(TopicsMapHover{node, QPointF(300 + step % 200, 300 + step % 50)});
        ++step;
    }
}
BENCHMARK(BM_TopicsMapTooltipMove)->Unit(benchmark::kMicrosecond);

void BM_TopicsMapInfoCardOpen(benchmark::State &state)
{
    if (!cloudBenchCloud()) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    StageBench bench;
    for (auto _ : state) {
        bench.stage->setInfoOpen(true);
        bench.stage->infoCard()->grab();
        state.PauseTiming();
        bench.stage->setInfoOpen(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TopicsMapInfoCardOpen)->Unit(benchmark::kMillisecond);

// The narrow cloud's card rebuilt for a new selection reached from a linked topic (the
// relation box with its verse chips), laid out at a phone width.
void BM_TopicsCloudCardRebuild(benchmark::State &state)
{
    const auto cloud = cloudBenchCloud();
    if (!cloud) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    const TopicCloudNode &from = *cloud->byId(QStringLiteral("faith"));
    TopicsCloudCard::Inputs in;
    in.cloud = cloud;
    TopicsCloudCard card(in);
    card.resize(390, 700);
    card.show();
    QCoreApplication::processEvents();
    std::size_t index = 0;
    for (auto _ : state) {
        in.previousId = from.id;
        in.selectedId = from.links[index++ % from.links.size()].targetId;
        card.setInputs(in);
        card.grab();
    }
}
BENCHMARK(BM_TopicsCloudCardRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
