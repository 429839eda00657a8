#pragma once

// What the benchmark programs share: running a task to its end on the event loop, the
// generated assets with one text service over them, and the main function.

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "utils/async.h"

#include "bench_figures.h"
#include "utils/task.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include <unistd.h>

namespace BenchSupport {

template<typename T>
Task<> quitWhenReady(SharedFuture<T> future, QEventLoop *loop)
{
    try {
        co_await future;
    } catch (...) {
        // The caller reads the error from the future.
    }
    loop->quit();
}

// Runs `task` to its end and answers its value (rethrowing its error). The wait sleeps in
// the event loop until the task's worker or reply wakes it, so the CPU time a benchmark
// reports is the work's own, not a spinning wait.
template<typename T>
T runToEnd(Task<T> task)
{
    auto future = share(std::move(task));
    if (!future.isReady()) {
        QEventLoop loop;
        auto waiter = quitWhenReady(future, &loop);
        loop.exec();
    }
    auto state = future.state();
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return *state->value;
    }
}

// The assets the build generated (VELLUMAR_ASSET_ROOT points a bench build at another
// build's when it has none of its own).
inline FileAssetSource &generatedAssets()
{
    static FileAssetSource files(FileAssetSource::defaultRoots());
    return files;
}

// Whether the generated assets hold the KJV, which the reader benchmarks read; without it
// they skip with an error.
inline bool hasGeneratedKjv()
{
    return generatedAssets().exists(QStringLiteral("assets/bible/translations/kjv/index.json"));
}

// Marks the benchmark skipped when there is no generated KJV; the caller then returns.
inline bool skipWithoutKjv(benchmark::State &state)
{
    if (hasGeneratedKjv()) {
        return false;
    }
    state.SkipWithError("the KJV was not generated");
    return true;
}

// One text service for the whole program: what one benchmark loads stays in memory for the next.
inline BibleJsonService &generatedBibles()
{
    static BibleJsonService json([] {
        BibleJsonService::Deps deps;
        deps.assets = &generatedAssets();
        return deps;
    }());
    return json;
}

inline QList<BibleVerseData> kjvChapter(const QString &bookId, int number)
{
    return runToEnd(generatedBibles().getChapterVerses(bookId, number, QStringLiteral("kjv")));
}

// The time of each pass of a benchmark's loop, reported beside the library's mean as its
// fastest, median and slowest pass (counters <name>_min_ms, <name>_median_ms, <name>_max_ms):
// a frame budget is about the slow passes, which a mean hides.
class PassTimes
{
public:
    void start() { m_start = std::chrono::steady_clock::now(); }
    void stop() { m_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count()); }

    void report(benchmark::State &state, const std::string &name = "step")
    {
        if (m_ms.empty()) {
            return;
        }
        std::sort(m_ms.begin(), m_ms.end());
        state.counters[name + "_min_ms"] = m_ms.front();
        state.counters[name + "_median_ms"] = m_ms[m_ms.size() / 2];
        state.counters[name + "_max_ms"] = m_ms.back();
    }

private:
    std::chrono::steady_clock::time_point m_start;
    std::vector<double> m_ms;
};

// The event-loop turns of a streamed reply that moved a view on: each turn is run and timed
// until `finished()` answers true (20 s at most), and kept when `progress()` (a rebuild
// count, the partials taken in) changed in it, but for the turn that finished. Reported as
// <name>_median_ms and <name>_slowest_ms over every run.
class TurnTimes
{
public:
    template<typename Finished, typename Progress>
    void run(Finished finished, Progress progress)
    {
        auto before = progress();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!finished() && std::chrono::steady_clock::now() < limit) {
            const auto start = std::chrono::steady_clock::now();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            auto now = progress();
            // The turn that ends the stream builds the result, which is measured apart.
            if (now != before && !finished()) {
                m_ms.push_back(ms);
            }
            before = now;
        }
    }

    void report(benchmark::State &state, const std::string &name = "turn")
    {
        std::sort(m_ms.begin(), m_ms.end());
        state.counters[name + "_median_ms"] = m_ms.empty() ? 0 : m_ms[m_ms.size() / 2];
        state.counters[name + "_slowest_ms"] = m_ms.empty() ? 0 : m_ms.back();
    }

private:
    std::vector<double> m_ms;
};

// The main function of a program that measures no widgets.
inline int runBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    runSpecifiedWithFigures();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
