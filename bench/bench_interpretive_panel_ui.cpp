// The interpretive panel and tab on their hot paths: a canned interpretive stream of 300
// deltas 2 ms apart from the emulator into the panel's Highlights sub-tab (each event-loop
// turn that rebuilt the section timed, median and slowest, and how many rebuilds a stream
// took), the tab's first frame at 1400 px with a result in memory, and a switch between
// sub-tabs.

#include "bench_ai_backend.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "data/bible_study_repository.h"
#include "features/study/application/analysis/interpretive_weight_service.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_panel.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_section.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_tab.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Serves one snapshot from memory: each load gives a fresh copy and a save is dropped, so nothing
// the store writes changes what a later load returns.
class PanelBenchRepository final : public BibleStudyRepository
{
public:
    explicit PanelBenchRepository(BibleStudySnapshot data)
        : m_data(std::move(data))
    { }
    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(m_data); }
    Task<> save(BibleStudySnapshot) override { co_return; }

private:
    BibleStudySnapshot m_data;
};

const QString kPanelBenchLabel = QStringLiteral("John 3:16");
const QString kPanelBenchText = QStringLiteral(
    "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have "
    "everlasting life.");

// The same output is streamed by the emulator in one benchmark and parsed straight into the
// service's memory in the others, so all of them show the same content. The six percentages add up
// to 100.
Json panelBenchOutput()
{
    Json senses = Json::array();
    const QList<std::pair<const char *, int>> keys{
        {"literal", 40}, {"typological", 25}, {"symbolic", 15}, {"allegorical", 10}, {"prophetic", 6}, {"poetic", 4}};
    for (const auto &[key, percent] : keys) {
        senses.push_back(
            Json{{"key", key}, {"label", key}, {"percent", percent}, {"note", "How the verse reads this way, in a sentence."}});
    }
    // The highlighted phrases occur word for word in kPanelBenchText. A change to the verse text
    // has to keep them there, or the highlights would no longer match it.
    return Json{{"primary_reading", "Literal"}, {"explanation", "God's love is given in the Son, and whoever believes lives."},
        {"senses", senses},
        {"highlights",
            Json::array({{{"text", "so loved the world"}, {"sense", "literal"}}, {{"text", "only begotten Son"}, {"sense", "typological"}},
                {{"text", "everlasting life"}, {"sense", "symbolic"}}})},
        {"evidence", {{"genre", "Gospel discourse."}, {"cross_references", "Numbers 21:9; 1 John 4:9."}}},
        {"traditions", {{"reformation", {{"literal", 60}, {"typological", 40}}}}}};
}

// The reader's AI client over the emulator, whose "ai-generate" streams the output in 300
// deltas, each in a turn of its own.
struct PanelBenchRig
{
    // Asks for 300 deltas 2 ms apart and keeps the count the backend returns, which is the figure
    // the stream benchmark reports.
    PanelBenchRig() { deltas = backend.streamEveryGeneration(panelBenchOutput(), 300, 2); }

    // The deps point into this rig, so it must outlive each panel or tab made from them. The
    // benchmarks declare the rig first, which destroys it last.
    InterpretiveViewDeps deps()
    {
        InterpretiveViewDeps view;
        view.section.service = InterpretiveWeightDeps{&prefs, backend.ai.get()};
        // Runs the work in a later turn of the event loop instead of inside the call. With the
        // owner as the timer's context, Qt drops the work if the owner is destroyed first.
        view.section.afterFrame = [](QObject *owner, std::function<void()> fn) { QTimer::singleShot(0, owner, std::move(fn)); };
        view.section.reviewMoment = [] {};
        view.ticker = &frames;
        return view;
    }

    BenchAiBackend backend;
    MemoryPreferenceStore prefs;
    // Time moves here only when it is advanced by hand, and no benchmark in this file does so.
    // Animations driven by it add no frames to the figures.
    ManualTickerProvider frames;
    int deltas = 0;
};

void BM_InterpretivePanelStream300Deltas(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    PanelBenchRig rig;
    BenchSupport::TurnTimes turns;
    int rebuilds = 0;
    for (auto _ : state) {
        // A result kept from an earlier iteration would be shown at once with nothing streamed.
        // Both the service's memory and the preferences are emptied, so each pass streams the
        // whole output.
        InterpretiveWeightService::forgetMemoryForTesting();
        rig.prefs.clear();
        InterpretiveWeightInputs inputs{kPanelBenchLabel, kPanelBenchText, QStringLiteral("kjv"), QStringLiteral("kjv"), true, {}, true,
            ConsensusPassage{kPanelBenchLabel, QStringLiteral("john"), 3, 16, 16}};
        InterpretiveWeightPanel panel(inputs, rig.deps());
        panel.resize(460, 900);
        panel.show();
        InterpretiveWeightSection *section = panel.section();
        // The panel's first layout and paint happen in this turn, before the turns are timed.
        QCoreApplication::processEvents();
        // The first function ends the run once the section has its result. The second gives the
        // running count of rebuilds, by which a turn that rebuilt the section is told from one
        // that did not.
        turns.run([section] { return section->state()->result().has_value(); }, [section] { return section->rebuilds(); });
        // The count starts with the section itself, so it also takes in rebuilds made before the
        // timed turns.
        rebuilds += section->rebuilds();
    }
    state.counters["deltas"] = rig.deltas;
    // An average over the iterations: 60 rebuilds in three streams would give 20.
    state.counters["rebuilds_per_stream"] = double(rebuilds) / double(state.iterations());
    turns.report(state);
}
// One stream lasts about 600 ms, 300 deltas at 2 ms, so the number of passes is fixed at three
// instead of left to the library.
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
    // The passage has to be in the store before a tab is built with its id, so loading is run to
    // its end here, outside the loop.
    BenchSupport::runToEnd(store.initialize());
    TranslationStore translations(prefs);
    translations.setTranslationId(QStringLiteral("kjv"));
    // The label and the translation are the same as the passage's reference and the translation
    // chosen above. If either drifted apart, the result in memory would belong to another passage
    // or translation.
    InterpretiveWeightService::seed(kPanelBenchLabel, InterpretiveWeight::fromJson(panelBenchOutput()), QStringLiteral("kjv"));
    // Each pass builds a new tab, so its time takes in construction, layout, one turn of the event
    // loop, the grabbed picture and the tab's destruction.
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
    // The service's memory is shared by the whole process, so the seeded result is removed before
    // another benchmark runs.
    InterpretiveWeightService::forgetMemoryForTesting();
}
BENCHMARK(BM_InterpretiveTabFirstFrame1400WithCachedResult)->Unit(benchmark::kMillisecond);

// One panel is built and shown before the loop, which leaves its construction out of the figure.
// Each pass covers selecting a sub-tab, the event turn that follows and a full picture of the
// panel.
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
        // Goes 1, 2, 0 and round again. The first pass already leaves sub-tab 0, and no pass
        // selects the one it is on.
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
