// The topic map's side panel over the generated cloud, topic details and KJV: one cold
// summary of a backbone topic (its sources, three verse texts and the tag counts), the
// panel built again for a new selection whose summary is kept, and a hover over a chip.

#include "data/default_topics.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topics/application/topic_map_panel_data.h"
#include "features/topics/presentation/widgets/topics_map_panel.h"
#include "services/topics/topic_associations_service.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QEnterEvent>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Parsed on the first call and kept for the run. A missing asset is remembered as null as well, so
// each benchmark tests the result before building on it.
std::shared_ptr<const TopicCloud> panelBenchCloud()
{
    // The lambda spells out its return type because it returns both nullptr and a cloud, which
    // could not be deduced to one type.
    static const std::shared_ptr<const TopicCloud> cloud = []() -> std::shared_ptr<const TopicCloud> {
        auto &assets = BenchSupport::generatedAssets();
        if (!assets.exists(kTopicCloudAsset)) {
            return nullptr;
        }
        return TopicCloud::fromJson(parseJsonObject(assets.loadBytesSync(kTopicCloudAsset)), TopicNames::of(defaultTopics()).names);
    }();
    return cloud;
}

// Runs the event loop until the future is ready, for at most 20 seconds. It returns nothing about
// which of the two happened, so a caller that needs the value has to look at the future
// afterwards.
template<typename T>
void panelBenchSettle(const SharedFuture<T> &future)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!future.isReady() && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// When there is no settled value, the caller gets an empty TopicMapPanelData, which shows up as 0
// in the key_verses counter.
TopicMapPanelData panelBenchAwait(const SharedFuture<TopicMapPanelData> &future)
{
    panelBenchSettle(future);
    return settledValue(future).value_or(TopicMapPanelData());
}

void BM_TopicMapPanelDataCold(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state) || !panelBenchCloud()) {
        return;
    }
    // The tag counts are read once per run; warm them and the KJV's book first.
    panelBenchSettle(share(TopicAssociationsService::instance().ensureLoaded()));
    // This cache is used only for warming. The loop makes a new one in each pass, so the summary
    // itself is worked out again while the tag counts and the book stay loaded.
    TopicMapPanelDataCache warm;
    panelBenchAwait(warm.forTopic(QStringLiteral("justification")));
    int keyVerses = 0;
    for (auto _ : state) {
        TopicMapPanelDataCache cache;
        keyVerses = int(panelBenchAwait(cache.forTopic(QStringLiteral("justification"))).keyVerses.size());
    }
    state.counters["key_verses"] = keyVerses;
}
BENCHMARK(BM_TopicMapPanelDataCold)->Unit(benchmark::kMillisecond);

// The panel is given the address of the cache, so the cache must outlive it; callers declare it
// first. The spotlight callback does nothing here.
TopicsMapPanel::Inputs panelBenchInputs(TopicMapPanelDataCache &cache, const QString &id)
{
    TopicsMapPanel::Inputs in;
    in.cloud = panelBenchCloud();
    in.selectedId = id;
    in.summaries = &cache;
    in.spotlight = [](const std::optional<QString> &) {};
    return in;
}

void BM_TopicsMapPanelNewSelection(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state) || !panelBenchCloud()) {
        return;
    }
    TopicMapPanelDataCache cache;
    const QString ids[] = {QStringLiteral("justification"), QStringLiteral("faith")};
    // Both summaries are awaited before the panel exists, so no pass waits for a summary to be
    // gathered.
    for (const QString &id : ids) {
        panelBenchAwait(cache.forTopic(id));
    }
    TopicsMapPanel panel(panelBenchInputs(cache, ids[0]));
    panel.resize(TopicsMapPanel::kWidth, 800);
    panel.show();
    QCoreApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        // The panel starts on ids[0] and the first pass has turn 1, so it selects "faith", the
        // next "justification", and so on. Each pass is a real change of selection.
        panel.setInputs(panelBenchInputs(cache, ids[++turn % 2]));
        // Delivers what setInputs may have posted, so that work is counted in this pass and not
        // left for a later one.
        QCoreApplication::sendPostedEvents();
        // A one-pixel grab makes Qt finish the pending layout while painting next to nothing.
        panel.grab(QRect(0, 0, 1, 1));
    }
}
BENCHMARK(BM_TopicsMapPanelNewSelection)->Unit(benchmark::kMillisecond);

// The events go straight to the chip and the event loop does not run between passes, so the time
// is that of the enter and leave handling.
void BM_TopicsMapPanelChipHover(benchmark::State &state)
{
    if (!panelBenchCloud()) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    TopicMapPanelDataCache cache;
    TopicsMapPanel panel(panelBenchInputs(cache, QStringLiteral("justification")));
    panel.resize(TopicsMapPanel::kWidth, 800);
    panel.show();
    QCoreApplication::processEvents();
    const auto chips = panel.chips();
    if (chips.isEmpty()) {
        state.SkipWithError("justification has no chips");
        return;
    }
    TopicCloudLinkChip *chip = chips.front();
    for (auto _ : state) {
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QCoreApplication::sendEvent(chip, &enter);
        // The leave undoes the hover, so the next pass enters a chip that is not hovered yet.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(chip, &leave);
    }
}
BENCHMARK(BM_TopicsMapPanelChipHover)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
