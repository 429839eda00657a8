// The library history: each generated shelf parsed as its worker does, the day's
// featured entry, one entry's contemporaries over every person, an era's entries, an
// entry's initials and route (over the generated history and a synthetic one of 400
// people, 120 creeds and 300 hymns), the history page's first frame and an era switch of
// the timeline at 1400 × 900.

#include "bench_library_history_data.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/library/application/library_history_service.h"
#include "features/library/domain/library_history.h"
#include "features/library/domain/library_history_queries.h"
#include "features/library/presentation/screens/library_history_screen.h"
#include "features/library/presentation/screens/library_timeline_screen.h"

#include <QApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

namespace {

// A file that cannot be read gives an empty string, which benchParseShelf takes as the sign that
// the history was not generated.
QString benchHistoryText(const QString &path)
{
    const std::optional<QByteArray> bytes = BenchSupport::generatedAssets().read(path);
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

// Parsed once, at the first call, and kept to the end of the process, so entries may be held by
// reference. Benchmarks that need a person check that people is not empty before they pick one.
const LibraryHistory &benchHistory()
{
    static const LibraryHistory history{parseHistory(HistoryKind::person, benchHistoryText(LibraryHistoryService::kPeoplePath)),
        parseHistory(HistoryKind::creed, benchHistoryText(LibraryHistoryService::kCreedsPath)),
        parseHistory(HistoryKind::hymn, benchHistoryText(LibraryHistoryService::kHymnsPath))};
    return history;
}

// The load completes through the event loop, so the first call pumps events until the value is
// there; later calls fall straight through. The service is declared before the provider, so it is
// destroyed after it.
LibraryHistoryProvider &benchProvider()
{
    static LibraryHistoryService service(&BenchSupport::generatedAssets());
    static LibraryHistoryProvider provider(service);
    while (!provider.hasValue()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return provider;
}

// The text is read and decoded before the loop, so the passes time the parse alone, along with
// freeing the parsed list, which dies at the end of each pass.
void benchParseShelf(benchmark::State &state, HistoryKind kind, const QString &path)
{
    const QString text = benchHistoryText(path);
    if (text.isEmpty()) {
        state.SkipWithError("the history was not generated");
        return;
    }
    qsizetype entries = 0;
    for (auto _ : state) {
        const QList<HistoryEntry> parsed = parseHistory(kind, text);
        entries = parsed.size();
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["entries"] = double(entries);
    // Converted back to UTF-8 because a QString counts UTF-16 units; 512,000 bytes are reported as
    // 500.
    state.counters["kB"] = double(text.toUtf8().size()) / 1024.0;
}

void BM_ParsePeople(benchmark::State &state)
{
    benchParseShelf(state, HistoryKind::person, LibraryHistoryService::kPeoplePath);
}
BENCHMARK(BM_ParsePeople)->Unit(benchmark::kMillisecond);

void BM_ParseCreeds(benchmark::State &state)
{
    benchParseShelf(state, HistoryKind::creed, LibraryHistoryService::kCreedsPath);
}
BENCHMARK(BM_ParseCreeds)->Unit(benchmark::kMillisecond);

void BM_ParseHymns(benchmark::State &state)
{
    benchParseShelf(state, HistoryKind::hymn, LibraryHistoryService::kHymnsPath);
}
BENCHMARK(BM_ParseHymns)->Unit(benchmark::kMillisecond);

void BM_FeaturedHistory(benchmark::State &state)
{
    const LibraryHistory &history = benchHistory();
    // Fixed before the loop, so each pass asks about the same moment even if midnight passes
    // during the run.
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(featuredHistory(history, now));
    }
    state.counters["pool"] = double(featuredPool(history).size());
}
BENCHMARK(BM_FeaturedHistory)->Unit(benchmark::kMicrosecond);

void BM_ContemporariesOverEveryPerson(benchmark::State &state)
{
    const LibraryHistory &history = benchHistory();
    if (history.people.isEmpty()) {
        state.SkipWithError("the history was not generated");
        return;
    }
    const HistoryEntry &luther = *history.find(HistoryKind::person, QStringLiteral("martin-luther"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.contemporaries(luther, 12));
    }
    state.counters["people"] = double(history.people.size());
}
BENCHMARK(BM_ContemporariesOverEveryPerson)->Unit(benchmark::kMicrosecond);

// Built in memory from constants, so the synthetic runs do not depend on the generated assets.
const LibraryHistory &benchSyntheticHistory()
{
    static const LibraryHistory history = BenchSupport::syntheticLibraryHistory();
    return history;
}

// Argument 0 picks the generated history and any other value the synthetic one; benchHistoryLabel
// applies the same test, and the two must stay in step.
const LibraryHistory &benchHistoryOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? benchHistory() : benchSyntheticHistory();
}

void benchHistoryLabel(benchmark::State &state)
{
    state.SetLabel(state.range(0) == 0 ? "generated" : "synthetic");
}

void BM_Contemporaries(benchmark::State &state)
{
    const LibraryHistory &history = benchHistoryOf(state);
    if (history.people.isEmpty()) {
        state.SkipWithError("the history was not generated");
        return;
    }
    // The middle of the list. For the synthetic 400 people this is index 200, whose year is 400 +
    // (200 × 37) % 1500 = 1800, with a period of 1770–1830.
    const HistoryEntry &entry = history.people.at(history.people.size() / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.contemporaries(entry, 12));
    }
    benchHistoryLabel(state);
    state.counters["people"] = double(history.people.size());
}
BENCHMARK(BM_Contemporaries)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_InEra(benchmark::State &state)
{
    const LibraryHistory &history = benchHistoryOf(state);
    // Looked up once, so the passes time the filtering of people and not the search for the era.
    const HistoryEra &era = eraById(QStringLiteral("c17"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.inEra(HistoryKind::person, era));
    }
    benchHistoryLabel(state);
}
BENCHMARK(BM_InEra)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The label is a template parameter, so the compiler can inline the lambda; a std::function would
// add a call of its own to a result measured in nanoseconds.
template<typename Label>
void benchEntryLabel(benchmark::State &state, Label label)
{
    const LibraryHistory &history = benchHistoryOf(state);
    if (history.people.isEmpty()) {
        state.SkipWithError("the history was not generated");
        return;
    }
    // Walks the people in a circle, so one entry's name or id does not decide the result: with 400
    // people, pass 399 takes the last and pass 400 the first again. The emptiness check above also
    // keeps the remainder from dividing by zero.
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(label(history.people.at(i++ % history.people.size())));
    }
    benchHistoryLabel(state);
}

void BM_Initials(benchmark::State &state)
{
    benchEntryLabel(state, [](const HistoryEntry &entry) { return entry.initials(); });
}
BENCHMARK(BM_Initials)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_Route(benchmark::State &state)
{
    benchEntryLabel(state, [](const HistoryEntry &entry) { return entry.route(); });
}
BENCHMARK(BM_Route)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_HistoryPageFirstFrame(benchmark::State &state)
{
    LibraryHistoryProvider &provider = benchProvider();
    // Keeps its own start and stop beside the library's clock. The screen is destroyed at the end
    // of the loop body, after stop(), so first_frame leaves that out while the benchmark's own
    // time includes it.
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        LibraryHistoryScreen screen(HistoryKind::creed, QStringLiteral("westminster-confession"), &provider);
        screen.resize(1400, 900);
        screen.show();
        const QPixmap frame = screen.grab();
        times.stop();
        benchmark::DoNotOptimize(frame);
    }
    times.report(state, "first_frame");
}
BENCHMARK(BM_HistoryPageFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TimelineEraSwitch(benchmark::State &state)
{
    LibraryHistoryProvider &provider = benchProvider();
    LibraryTimelineScreen screen(QStringLiteral("c17"), &provider);
    screen.resize(1400, 900);
    screen.show();
    // The first frame is drawn here, untimed, so the loop measures switches on a page already laid
    // out.
    screen.grab();
    // The screen opens on c17, so the list starts with c19: turn 0 goes to c19, turn 1 back to
    // c17, and each pass is a real change of era.
    const QStringList eras = {QStringLiteral("c19"), QStringLiteral("c17")};
    BenchSupport::PassTimes times;
    int turn = 0;
    for (auto _ : state) {
        times.start();
        screen.select(eraById(eras.at(turn++ % 2)));
        const QPixmap frame = screen.grab();
        times.stop();
        benchmark::DoNotOptimize(frame);
        // Work that a switch leaves in the event queue runs with the clock stopped, so it does not
        // fall into the next pass.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    times.report(state, "era_switch");
}
BENCHMARK(BM_TimelineEraSwitch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
