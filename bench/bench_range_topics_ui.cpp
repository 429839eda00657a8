// The topics of the reader's sheets over a study store of 2,000 passages and 300 topics:
// the range sheet's Topics tab built for a 30-verse range (its counting alone, then the
// whole tab with its chips laid out), and the verse sheet's Topics tab grouping of one
// verse of that range.

#include "features/bible/application/verse_sheet/verse_topics_model.h"
#include "features/bible/presentation/widgets/verse_sheet/range_topics_lists.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "utils/seeded_random.h"
#include "utils/ticker.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

class RangeTopicsBenchRepository final : public BibleStudyRepository
{
public:
    explicit RangeTopicsBenchRepository(BibleStudySnapshot data)
        : m_data(std::move(data))
    { }
    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(m_data); }
    Task<> save(BibleStudySnapshot) override { co_return; }

private:
    BibleStudySnapshot m_data;
};

// 2,000 passages of one to eight verses: a tenth in Romans 8, the rest over other books and
// chapters; each with one to four of 300 topics.
BibleStudySnapshot rangeTopicsBenchData()
{
    const QStringList books{"genesis", "psalms", "isaiah", "matthew", "john", "acts", "romans", "ephesians", "hebrews", "revelation"};
    SeededRandom random(828);
    BibleStudySnapshot data;
    for (int i = 0; i < 300; ++i) {
        Topic topic;
        topic.id = QStringLiteral("topic-%1").arg(i);
        topic.name = QStringLiteral("Topic %1").arg(i);
        topic.color = QStringLiteral("#34C46B");
        data.topics.append(topic);
    }
    for (int i = 0; i < 2000; ++i) {
        const bool inRange = i % 10 == 0;
        const QString book = inRange ? QStringLiteral("romans") : books.at(int(random.nextBelow(books.size())));
        const int chapter = inRange ? 8 : 1 + int(random.nextBelow(20));
        const int first = 1 + int(random.nextBelow(30));
        const int last = first + int(random.nextBelow(8));
        BiblePassage passage;
        passage.id = QStringLiteral("%1_%2_%3-%4_%5").arg(book).arg(chapter).arg(first).arg(last).arg(i);
        passage.reference = BibleReference{book, chapter, first, last == first ? std::nullopt : std::optional<int>(last)};
        passage.text = QStringLiteral("And we know that all things work together for good to them that love God.");
        data.passages.append(passage);
        QStringList topics;
        const int count = 1 + int(random.nextBelow(4));
        for (int t = 0; t < count; ++t) {
            topics.append(QStringLiteral("topic-%1").arg(random.nextBelow(300)));
        }
        data.passageTopics.insert(passage.id, topics);
    }
    return data;
}

struct RangeTopicsBench
{
    RangeTopicsBench()
        : repository(rangeTopicsBenchData())
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        BenchSupport::runToEnd(store.initialize());
    }

    MemoryPreferenceStore prefs;
    RangeTopicsBenchRepository repository;
    BibleStudyStore store;
    ManualTickerProvider frames;
    StackRouter router{QStringLiteral("/bible")};
    const StudyRange range{QStringLiteral("kjv"), QStringLiteral("romans"), 8, 1, 30};
};

void BM_RangeTopicCounts(benchmark::State &state)
{
    RangeTopicsBench bench;
    BenchSupport::PassTimes passes;
    qsizetype topics = 0;
    for (auto _ : state) {
        passes.start();
        const QList<RangeTopicCount> counts = rangeTopicCounts(bench.store, bench.range);
        passes.stop();
        topics = counts.size();
        benchmark::DoNotOptimize(counts.data());
    }
    state.counters["topics"] = double(topics);
    passes.report(state, "count");
}
BENCHMARK(BM_RangeTopicCounts)->Unit(benchmark::kMillisecond);

// The tab as the range sheet opens it: counted, its chips made and laid out at the sheet's
// width. The AI suggestions are left out: they wait for the network.
void BM_RangeTopicsTabBuild(benchmark::State &state)
{
    RangeTopicsBench bench;
    BenchSupport::PassTimes passes;
    qsizetype chips = 0;
    for (auto _ : state) {
        passes.start();
        RangeListsInputs inputs;
        inputs.range = bench.range;
        inputs.bookName = QStringLiteral("Romans");
        inputs.onToggleExpanded = [] {};
        inputs.store = &bench.store;
        inputs.router = &bench.router;
        inputs.ticker = &bench.frames;
        inputs.withSuggestions = false;
        RangeTopicsList tab(inputs);
        tab.resize(412, 700);
        tab.setAttribute(Qt::WA_DontShowOnScreen);
        tab.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        passes.stop();
        chips = tab.chips().size();
    }
    state.counters["chips"] = double(chips);
    passes.report(state, "build");
}
BENCHMARK(BM_RangeTopicsTabBuild)->Unit(benchmark::kMillisecond);

void BM_VerseTopicsGrouping(benchmark::State &state)
{
    RangeTopicsBench bench;
    // A backbone of a few topics the confessions cite, and some ticked for weighing.
    const QSet<QString> backbone{QStringLiteral("topic-3"), QStringLiteral("topic-40"), QStringLiteral("topic-299")};
    const QSet<QString> selected{QStringLiteral("topic-3"), QStringLiteral("topic-7"), QStringLiteral("topic-12")};
    BenchSupport::PassTimes passes;
    qsizetype studies = 0;
    for (auto _ : state) {
        passes.start();
        const VerseTopicsModel model = buildVerseTopicsModel(bench.store, QStringLiteral("romans"), 8, 28, backbone, selected, true);
        passes.stop();
        studies = model.studies.size();
        benchmark::DoNotOptimize(model.allTopics.data());
    }
    state.counters["studies"] = double(studies);
    passes.report(state, "group");
}
BENCHMARK(BM_VerseTopicsGrouping)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
