#pragma once

// The figures a benchmark holds to a target, printed one a line beside the library's table
// so that `make bench-check` (scripts/bench-check.py) can compare them without reading the
// console's columns:
//
//   figure<TAB><benchmark>/<figure><TAB><value><TAB><unit><TAB><target or -><TAB><pass>
//
// <figure> is a counter of the benchmark, or `time` for the library's mean time of one
// iteration; <unit> is ms (MB for resident memory); <pass> says which pass the target is
// about: median, slowest, fastest or mean (the library's time), and `-` for a figure kept
// without a target (the memory a screen added).

#include <QFile>
#include <QList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace BenchSupport {

// The suffix of the counter that carries a figure's target; it is read off and left out of
// the console's table.
inline constexpr const char *kTargetSuffix = "@target_ms";
// The counter of the memory a screen added, printed as a figure without a target.
inline constexpr const char *kAddedMemory = "added_MB";

// Holds `figure` (a counter the benchmark sets, or "time") to `ms`.
inline void target(benchmark::State &state, const std::string &figure, double ms)
{
    state.counters[figure + kTargetSuffix] = ms;
}

// The process's resident memory in MB (0 where /proc is missing).
inline double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The resident memory a screen added: taken before it is built and again while it is shown
// (the first pass only, outside the timing), reported as the counter added_MB. The library
// runs a benchmark more than once (a pass to find the iteration count, then the measured
// run), and what the first run made stays resident (caches, fonts, the data read), so the
// figure of a benchmark's first run is the one kept and reported by every later run.
// Its runs are reported together once they are all done (FigureReporter), which forgets
// the figure kept for the next benchmark.
inline std::optional<double> &firstRunAddedMemory()
{
    static std::optional<double> added;
    return added;
}

class AddedMemory
{
public:
    AddedMemory() : m_before(residentMb()) { }

    // Called with the screen shown; only the first call measures.
    void shown(benchmark::State &state)
    {
        if (m_taken) {
            return;
        }
        state.PauseTiming();
        m_added = residentMb() - m_before;
        m_taken = true;
        state.ResumeTiming();
    }

    // Memory the benchmark itself holds among what was added (the image it paints into).
    void exclude(qint64 bytes) { m_excluded += double(bytes) / (1024.0 * 1024.0); }

    void report(benchmark::State &state) const
    {
        if (!m_taken) {
            return;
        }
        std::optional<double> &first = firstRunAddedMemory();
        if (!first) {
            first = std::max(0.0, m_added - m_excluded);
        }
        state.counters[kAddedMemory] = *first;
    }

private:
    double m_before = 0;
    double m_added = 0;
    double m_excluded = 0;
    bool m_taken = false;
};

// The console's table, and after each benchmark's row the figure lines of what it holds to
// a target or of the memory it added.
class FigureReporter : public benchmark::ConsoleReporter
{
public:
    // The columns as the library's own console has them: coloured on a terminal only.
    FigureReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) { }

    void ReportRuns(const std::vector<Run> &reports) override
    {
        // The next benchmark's memory is its own.
        firstRunAddedMemory().reset();
        std::vector<Run> shown = reports;
        std::vector<std::string> lines;
        for (Run &run : shown) {
            std::map<std::string, double> targets;
            for (auto it = run.counters.begin(); it != run.counters.end();) {
                const std::string &key = it->first;
                const std::string suffix = kTargetSuffix;
                if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    targets[key.substr(0, key.size() - suffix.size())] = it->second.value;
                    it = run.counters.erase(it);
                } else {
                    ++it;
                }
            }
            // Aggregates of repetitions and failed runs carry no figure of their own.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const std::string name = run.benchmark_name();
            for (const auto &[figure, ms] : targets) {
                double value = 0;
                if (figure == "time") {
                    value = run.iterations > 0 ? run.real_accumulated_time * 1000.0 / double(run.iterations) : 0;
                } else if (auto counter = run.counters.find(figure); counter != run.counters.end()) {
                    value = counter->second.value;
                    if (endsWith(figure, "_us")) {
                        value /= 1000.0;
                    }
                } else {
                    continue;
                }
                lines.push_back(line(name + "/" + figure, value, "ms", format(ms), passOf(figure)));
            }
            if (auto memory = run.counters.find(kAddedMemory); memory != run.counters.end()) {
                lines.push_back(line(name + "/" + kAddedMemory, memory->second.value, "MB", "-", "-"));
            }
        }
        ConsoleReporter::ReportRuns(shown);
        for (const std::string &text : lines) {
            GetOutputStream() << text << '\n';
        }
        GetOutputStream().flush();
    }

private:
    static bool endsWith(const std::string &text, const std::string &end)
    {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    static std::string passOf(const std::string &figure)
    {
        if (figure == "time") {
            return "mean";
        }
        if (figure.find("median") != std::string::npos) {
            return "median";
        }
        if (figure.find("max") != std::string::npos || figure.find("slowest") != std::string::npos) {
            return "slowest";
        }
        if (figure.find("min") != std::string::npos || figure.find("fastest") != std::string::npos) {
            return "fastest";
        }
        return "mean";
    }

    static std::string format(double value)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.6g", value);
        return text;
    }

    static std::string line(const std::string &name, double value, const char *unit, const std::string &target, const std::string &pass)
    {
        return "figure\t" + name + "\t" + format(value) + "\t" + unit + "\t" + target + "\t" + pass;
    }
};

// Runs the program's benchmarks with the figure lines after the table.
inline void runSpecifiedWithFigures()
{
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

// The main function of a program that needs no application object.
inline int runPlainBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    runSpecifiedWithFigures();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
