// The interpretive panel and tab on their hot paths: a canned 300-delta interpretive stream
// from the emulator into the panel's Highlights sub-tab (each event-loop turn that rebuilt
// the section timed, median and slowest, and how many partials each rebuild took in), the
// tab's first frame at 1400 px with a result in memory, and a switch between sub-tabs.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "backend_emulator.h"
#include "data/bible_study_repository.h"
#include "features/bible/application/translation_store.h"
#include "features/study/application/analysis/interpretive_weight_service.h"
#include "features/study/application/bible_study_store.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_panel.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_section.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_tab.h"
#include "services/ai/ai_generation_client.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

class PanelBenchRepository final : public BibleStudyRepository
{
public:
    explicit PanelBenchRepository(BibleStudySnapshot data)
        : m_data(std::move(data))
    { }
    QCoro::Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(m_data); }
    QCoro::Task<> save(BibleStudySnapshot) override { co_return; }

private:
    BibleStudySnapshot m_data;
};

const QString kPanelBenchLabel = QStringLiteral("John 3:16");
const QString kPanelBenchText = QStringLiteral(
    "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have "
    "everlasting life.");

Json panelBenchOutput()
{
    Json senses = Json::array();
    const QList<std::pair<const char *, int>> keys{
        {"literal", 40}, {"typological", 25}, {"symbolic", 15}, {"allegorical", 10}, {"prophetic", 6}, {"poetic", 4}};
    for (const auto &[key, percent] : keys) {
        senses.push_back(
            Json{{"key", key}, {"label", key}, {"percent", percent}, {"note", "How the verse reads this way, in a sentence."}});
    }
    return Json{{"primary_reading", "Literal"}, {"explanation", "God's love is given in the Son, and whoever believes lives."},
        {"senses", senses},
        {"highlights",
            Json::array({{{"text", "so loved the world"}, {"sense", "literal"}}, {{"text", "only begotten Son"}, {"sense", "typological"}},
                {{"text", "everlasting life"}, {"sense", "symbolic"}}})},
        {"evidence", {{"genre", "Gospel discourse."}, {"cross_references", "Numbers 21:9; 1 John 4:9."}}},
        {"traditions", {{"reformation", {{"literal", 60}, {"typological", 40}}}}}};
}

// A signed-in AI client over the emulator, whose "ai-generate" streams the output in 300
// deltas.
struct PanelBenchRig
{
    PanelBenchRig()
    {
        setLogEcho(false);
        emulator.start();
        SupabaseClient::Deps clientDeps;
        clientDeps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
        clientDeps.secrets = &secrets;
        client = std::make_unique<SupabaseClient>(clientDeps);
        emulator.createUser(QStringLiteral("bench@example.com"), QStringLiteral("correct horse battery"));
        BenchSupport::runToEnd(client->signInWithPassword(QStringLiteral("bench@example.com"), QStringLiteral("correct horse battery")));
        ai = std::make_unique<AiGenerationClient>(client.get());
        const QString text = QString::fromStdString(panelBenchOutput().dump());
        Json events = Json::array();
        const qsizetype step = std::max<qsizetype>(1, text.size() / 300 + 1);
        for (qsizetype at = 0; at < text.size(); at += step) {
            events.push_back(Json{{"type", "delta"}, {"text", text.mid(at, step).toStdString()}});
        }
        deltas = int(events.size());
        events.push_back(Json{{"type", "done"}, {"output", panelBenchOutput()}});
        emulator.scriptFunction(QStringLiteral("ai-generate"), Json{{"times", 0}, {"reply", {{"mode", "sse"}, {"events", events}}}});
    }

    InterpretiveViewDeps deps()
    {
        InterpretiveViewDeps view;
        view.section.service = InterpretiveWeightDeps{&prefs, ai.get()};
        view.section.afterFrame = [](QObject *owner, std::function<void()> fn) { QTimer::singleShot(0, owner, std::move(fn)); };
        view.section.reviewMoment = [] {};
        view.ticker = &frames;
        return view;
    }

    BackendEmulator emulator;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    ManualTickerProvider frames;
    int deltas = 0;
};

void BM_InterpretivePanelStream300Deltas(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    PanelBenchRig rig;
    std::vector<double> turns;
    int rebuilds = 0;
    for (auto _ : state) {
        InterpretiveWeightService::forgetMemoryForTesting();
        rig.prefs.clear();
        InterpretiveWeightInputs inputs{kPanelBenchLabel, kPanelBenchText, QStringLiteral("kjv"), QStringLiteral("kjv"), true, {}, true,
            ConsensusPassage{kPanelBenchLabel, QStringLiteral("john"), 3, 16, 16}};
        InterpretiveWeightPanel panel(inputs, rig.deps());
        panel.resize(460, 900);
        panel.show();
        InterpretiveWeightSection *section = panel.section();
        QCoreApplication::processEvents();
        int before = section->rebuilds();
        QElapsedTimer limit;
        limit.start();
        while (!section->state()->result() && limit.elapsed() < 20000) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const double ms = double(turn.nsecsElapsed()) / 1e6;
            if (section->rebuilds() != before) {
                turns.push_back(ms);
                before = section->rebuilds();
            }
        }
        rebuilds += section->rebuilds();
    }
    std::sort(turns.begin(), turns.end());
    state.counters["deltas"] = rig.deltas;
    state.counters["rebuilds_per_stream"] = double(rebuilds) / double(state.iterations());
    state.counters["turn_median_ms"] = turns.empty() ? 0 : turns[turns.size() / 2];
    state.counters["turn_slowest_ms"] = turns.empty() ? 0 : turns.back();
}
BENCHMARK(BM_InterpretivePanelStream300Deltas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InterpretiveTabFirstFrame1400WithCachedResult(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    PanelBenchRig rig;
    MemoryPreferenceStore prefs;
    BiblePassage passage;
    passage.id = QStringLiteral("john_3_16");
    passage.reference = BibleReference{QStringLiteral("John"), 3, 16, std::nullopt};
    passage.text = kPanelBenchText;
    BibleStudySnapshot snapshot;
    snapshot.passages = {passage};
    PanelBenchRepository repository(snapshot);
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs}};
    BenchSupport::runToEnd(store.initialize());
    TranslationStore translations(prefs);
    translations.setTranslationId(QStringLiteral("kjv"));
    InterpretiveWeightService::seed(kPanelBenchLabel, InterpretiveWeight::fromJson(panelBenchOutput()), QStringLiteral("kjv"));
    for (auto _ : state) {
        InterpretiveTabDeps deps;
        deps.view = rig.deps();
        deps.study = &store;
        deps.translations = &translations;
        deps.sources = InterpretiveSourcesDeps{};
        InterpretiveWeightTab tab(passage.id, std::move(deps));
        tab.resize(1400, 900);
        tab.show();
        QCoreApplication::processEvents();
        QImage frame = tab.grab().toImage();
        benchmark::DoNotOptimize(frame);
    }
    InterpretiveWeightService::forgetMemoryForTesting();
}
BENCHMARK(BM_InterpretiveTabFirstFrame1400WithCachedResult)->Unit(benchmark::kMillisecond);

void BM_InterpretivePanelSubTabSwitch(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    PanelBenchRig rig;
    InterpretiveWeightService::seed(kPanelBenchLabel, InterpretiveWeight::fromJson(panelBenchOutput()), QStringLiteral("kjv"));
    InterpretiveWeightInputs inputs{kPanelBenchLabel, kPanelBenchText, QStringLiteral("kjv"), QStringLiteral("kjv"), true, {}, false,
        ConsensusPassage{kPanelBenchLabel, QStringLiteral("john"), 3, 16, 16}};
    InterpretiveWeightPanel panel(inputs, rig.deps());
    panel.resize(460, 900);
    panel.show();
    QCoreApplication::processEvents();
    int tab = 0;
    for (auto _ : state) {
        tab = (tab + 1) % 3;
        panel.selectTab(tab);
        QCoreApplication::processEvents();
        QImage frame = panel.grab().toImage();
        benchmark::DoNotOptimize(frame);
    }
    InterpretiveWeightService::forgetMemoryForTesting();
}
BENCHMARK(BM_InterpretivePanelSubTabSwitch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
