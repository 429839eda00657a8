// The workspace's concept map: the graph of a passage with 10 topics, 30 links and 20 notes
// built from the study store, and the concept tab's rebuild after a store change that
// leaves the graph's signature alone (a new topic), which must not lay the map out again.

#include "features/study/domain/concept_graph.h"
#include "features/study/presentation/widgets/concept_graph_tab.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "utils/ticker.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// Times two things on one in-memory study store: building the graph for a single passage, and
// rebuilding a tab that already shows it. Fixed data goes through a repository that only hands out
// copies, and the store is loaded to the end before timing starts. Both benchmarks create their
// own bench, so a change made by one never reaches the other. The second also counts whether the
// laid-out graph survived the rebuilds, since speed alone would not show that.
class ConceptBenchRepository final : public BibleStudyRepository
{
public:
    explicit ConceptBenchRepository(BibleStudySnapshot data)
        : m_data(std::move(data))
    { }
    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(m_data); }
    // Drops what it is given, so a topic added during a run lives only in the store and a later
    // load still yields the starting data.
    Task<> save(BibleStudySnapshot) override { co_return; }

private:
    BibleStudySnapshot m_data;
};

BiblePassage conceptBenchPassage(const QString &id, const QString &book, int chapter, int verse)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = BibleReference{book, chapter, verse, std::nullopt};
    passage.text = QStringLiteral("But God commendeth his love toward us, in that, while we were yet sinners, Christ died for us.");
    return passage;
}

// Romans 5:8 with 10 topics, 30 links (every third far passage sharing one of its topics,
// each far passage with two topics and a note) and 20 notes of its own.
BibleStudySnapshot conceptBenchData()
{
    BibleStudySnapshot data;
    data.passages.append(conceptBenchPassage(QStringLiteral("romans_5_8"), QStringLiteral("Romans"), 5, 8));
    QStringList own;
    for (int i = 0; i < 16; ++i) {
        Topic topic;
        topic.id = QStringLiteral("topic-%1").arg(i);
        topic.name = QStringLiteral("Topic %1").arg(i);
        topic.color = QStringLiteral("#34C46B");
        data.topics.append(topic);
        // Topics 0 to 9 belong to the Romans passage; 10 to 15 are left for far passages alone.
        if (i < 10) {
            own.append(topic.id);
        }
    }
    data.passageTopics.insert(QStringLiteral("romans_5_8"), own);
    for (int i = 0; i < 30; ++i) {
        const QString id = QStringLiteral("p-%1").arg(i);
        data.passages.append(conceptBenchPassage(id, QStringLiteral("Isaiah"), 1 + i, 1 + (i % 9)));
        // For multiples of 3, i % 10 runs 0, 3, 6, 9, 2, 5, 8, 1, 4, 7, so each of the ten own
        // topics is shared by exactly one far passage. Example: i = 3 gets topic-3 and topic-14,
        // while i = 4 gets topic-14 and topic-15. The two topics of a passage always differ.
        const QString first = i % 3 == 0 ? own.at(i % 10) : QStringLiteral("topic-%1").arg(10 + i % 6);
        data.passageTopics.insert(id, {first, QStringLiteral("topic-%1").arg(10 + (i + 1) % 6)});
        ReferenceLink link;
        link.id = QStringLiteral("ref-%1").arg(i);
        link.fromPassageId = QStringLiteral("romans_5_8");
        link.toPassageId = id;
        // Wraps after 22, so links 23 to 29 repeat the types of links 0 to 6.
        link.type = static_cast<ReferenceType>(i % 23);
        data.references.append(link);
        StudyNote note;
        note.id = QStringLiteral("far-note-%1").arg(i);
        note.passageId = id;
        note.title = QStringLiteral("On %1").arg(id);
        note.content = QStringLiteral("A thought");
        data.notes.append(note);
    }
    for (int i = 0; i < 20; ++i) {
        StudyNote note;
        note.id = QStringLiteral("note-%1").arg(i);
        note.passageId = QStringLiteral("romans_5_8");
        note.title = QStringLiteral("Note %1").arg(i);
        note.content = QStringLiteral("While we were yet sinners %1").arg(i);
        data.notes.append(note);
    }
    return data;
}

struct ConceptBench
{
    ConceptBench()
        : repository(conceptBenchData())
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        // Twenty notes of one passage stay twenty.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        // Comes after the flag is written, so anything initialize reads from the preferences
        // already sees it.
        BenchSupport::runToEnd(store.initialize());
    }

    // The store keeps pointers to the preferences and the repository, so both are declared before
    // it: members are built in this order and destroyed in reverse.
    MemoryPreferenceStore prefs;
    ConceptBenchRepository repository;
    BibleStudyStore store;
    ManualTickerProvider frames;
};

void BM_ConceptGraphBuild(benchmark::State &state)
{
    ConceptBench bench;
    BenchSupport::PassTimes passes;
    qsizetype nodes = 0;
    for (auto _ : state) {
        passes.start();
        const ConceptGraph graph = buildConceptGraph(bench.store, QStringLiteral("romans_5_8"));
        // Stops before the graph is destroyed at the end of the loop body, a cost the library's
        // own timing still includes.
        passes.stop();
        nodes = graph.nodes.size();
        benchmark::DoNotOptimize(graph.nodes.data());
    }
    state.counters["nodes"] = double(nodes);
    passes.report(state, "build");
}
BENCHMARK(BM_ConceptGraphBuild)->Unit(benchmark::kMicrosecond);

void BM_ConceptTabUnrelatedChange(benchmark::State &state)
{
    ConceptBench bench;
    StudyWorkspaceDeps deps;
    deps.store = &bench.store;
    deps.ticker = &bench.frames;
    ConceptGraphTab tab(QStringLiteral("romans_5_8"), deps);
    tab.resize(900, 900);
    tab.setAttribute(Qt::WA_DontShowOnScreen);
    tab.show();
    // Delivers the pending layout requests now, so the first layout falls outside the timed passes
    // and the graph taken next is the settled one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Holding a share keeps this graph alive, so a new one cannot reuse its address and the
    // pointer comparison at the end is reliable.
    const std::shared_ptr<const OrbitGraph> laidOut = tab.orbitView()->model().orbit();
    // Added once, before the loop, and attached to no passage.
    BenchSupport::runToEnd(bench.store.addTopic(QStringLiteral("Atonement"), QStringLiteral("#E91E63")));
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        tab.rebuild();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        passes.stop();
    }
    state.counters["same_graph"] = tab.orbitView()->model().orbit() == laidOut ? 1 : 0;
    passes.report(state, "rebuild");
}
BENCHMARK(BM_ConceptTabUnrelatedChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
