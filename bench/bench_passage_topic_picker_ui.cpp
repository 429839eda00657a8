// The study workspace's topic picker over the 531 built-in topics: opening it (built, laid
// out and first painted, three topics checked) against a frame of 40 ms, and one letter
// typed into its search (the list filtered, laid out and painted again) against 8 ms.

#include "data/default_topics.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/reader_scroll_view.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Feeds the topic picker from a study store held in memory and times it with two clocks: the
// benchmark's own and a pass timer around the measured steps. The repository hands out a fixed
// snapshot, the store is initialised from it once, and all the benchmarks then share that store.
// Opening builds a new picker each pass, while the typing benchmarks keep one picker and change
// its search field. Those must empty the field again, untimed, so that a word starts from the
// whole list.
class TopicPickerBenchRepository final : public BibleStudyRepository
{
public:
    explicit TopicPickerBenchRepository(BibleStudySnapshot data)
        : m_data(std::move(data))
    { }
    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(m_data); }
    // Drops what it is given, so a later load still answers the snapshot passed to the
    // constructor.
    Task<> save(BibleStudySnapshot) override { co_return; }

private:
    BibleStudySnapshot m_data;
};

// The built-in topics, forty stored passages each tagged with three of them.
struct TopicPickerBenchStore
{
    // Members are built in the order prefs, repository, store, so both addresses given to the
    // store point at finished objects. Initialisation is run to its end here, so callers find the
    // snapshot filled.
    TopicPickerBenchStore()
        : repository(data())
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        BenchSupport::runToEnd(store.initialize());
    }

    // Static because the initialiser list calls it before any member is built.
    static BibleStudySnapshot data()
    {
        BibleStudySnapshot data;
        data.topics = defaultTopics();
        for (int i = 0; i < 40; ++i) {
            BiblePassage passage;
            passage.id = QStringLiteral("john_3_%1").arg(i + 1);
            passage.reference = BibleReference{QStringLiteral("john"), 3, i + 1, std::nullopt};
            data.passages.append(passage);
            // For i = 39 the indexes are 39, 273 and 139; for i = 0 they are 0, 0 and 100. With i
            // below 40 neither remainder wraps, and the list must hold at least 274 topics for
            // at() to stay in range.
            data.passageTopics.insert(passage.id, {data.topics.at(i % 45).id, data.topics.at((i * 7) % 531).id, data.topics.at(i + 100).id});
        }
        return data;
    }

    MemoryPreferenceStore prefs;
    TopicPickerBenchRepository repository;
    BibleStudyStore store;
};

TopicPickerBenchStore &topicPickerBenchStore()
{
    static TopicPickerBenchStore store;
    return store;
}

QSet<QString> topicPickerBenchSelection()
{
    return {QStringLiteral("love"), QStringLiteral("faith"), QStringLiteral("grace")};
}

// Finishes at once and changes nothing, so the selection stays the same three topics.
Task<> topicPickerBenchToggle(Topic, bool)
{
    co_return;
}

void topicPickerBenchPaint(QWidget &view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.render(&painter);
}

void BM_TopicPickerFirstFrame(benchmark::State &state)
{
    BibleStudyStore &store = topicPickerBenchStore().store;
    // The time depends on the length of the list, so another count would give figures that cannot
    // be compared.
    if (store.currentSnapshot().topics.size() != 531) {
        state.SkipWithError("the built-in topics are not 531");
        return;
    }
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        PassageTopicPicker picker(store, topicPickerBenchSelection, topicPickerBenchToggle, true);
        picker.resize(420, 900);
        picker.layout()->activate();
        topicPickerBenchPaint(picker);
        // Stopped before the checks below. The picker's destruction comes after the timer resumes,
        // so it counts in the benchmark's time but not in these pass times.
        times.stop();
        state.PauseTiming();
        // A picker without rows would paint quickly and report a time that means nothing.
        if (picker.list()->builtRows().isEmpty()) {
            state.SkipWithError("the picker built no rows");
            return;
        }
        state.counters["rows_built"] = double(picker.list()->builtRows().size());
        state.ResumeTiming();
    }
    times.report(state, "first_frame");
}
BENCHMARK(BM_TopicPickerFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TopicPickerTypeOneLetter(benchmark::State &state)
{
    BibleStudyStore &store = topicPickerBenchStore().store;
    PassageTopicPicker picker(store, topicPickerBenchSelection, topicPickerBenchToggle, false);
    picker.resize(640, 760);
    picker.layout()->activate();
    topicPickerBenchPaint(picker);
    // Each letter of a word typed one after the other, then the field emptied (untimed).
    const QString word = QStringLiteral("grace");
    BenchSupport::PassTimes times;
    qsizetype typed = 0;
    for (auto _ : state) {
        // With typed going 0, 1, 2, 3, 4 the text is "g", "gr", "gra", "grac", "grace"; then the
        // remainder returns to 0.
        const QString text = word.left(typed + 1);
        times.start();
        picker.field()->setText(text);
        // QLineEdit sends textEdited for a user's typing but not for setText, so the signal is
        // emitted by hand.
        Q_EMIT picker.field()->textEdited(text);
        topicPickerBenchPaint(picker);
        times.stop();
        typed = (typed + 1) % word.size();
        if (typed == 0) {
            state.PauseTiming();
            picker.field()->setText(QString());
            Q_EMIT picker.field()->textEdited(QString());
            // Painted here so that the cost of restoring the full list does not fall on the next
            // timed letter.
            topicPickerBenchPaint(picker);
            state.ResumeTiming();
        }
    }
    times.report(state, "letter");
}
BENCHMARK(BM_TopicPickerTypeOneLetter)->Unit(benchmark::kMillisecond);

// The first letter alone, from the whole list: the widest filter.
void BM_TopicPickerFirstLetter(benchmark::State &state)
{
    BibleStudyStore &store = topicPickerBenchStore().store;
    PassageTopicPicker picker(store, topicPickerBenchSelection, topicPickerBenchToggle, false);
    picker.resize(640, 760);
    picker.layout()->activate();
    topicPickerBenchPaint(picker);
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        picker.field()->setText(QStringLiteral("a"));
        Q_EMIT picker.field()->textEdited(QStringLiteral("a"));
        topicPickerBenchPaint(picker);
        times.stop();
        state.PauseTiming();
        // Emptied after each pass; otherwise the next "a" would meet a list already filtered by
        // it.
        picker.field()->setText(QString());
        Q_EMIT picker.field()->textEdited(QString());
        topicPickerBenchPaint(picker);
        state.ResumeTiming();
    }
    times.report(state, "letter");
}
BENCHMARK(BM_TopicPickerFirstLetter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
