// The devotional's day arithmetic and profile record, which run on every build of the home
// screen and every streak change. Over three years of banked days (1,096 keys): the longest
// streak against 2 ms, the current streak of a 365-day run against 50 µs, a month's marks
// against 50 µs, reading the stored list back against 1 ms; a profile decoded and encoded
// against 20 µs.

#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/domain/devotional_profile.h"
#include "utils/json.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace {

const QDate kBenchToday(2026, 3, 29);

// 1,096 days up to today with one day missed a year ago: the current run is 365 days, the
// longest the 731 before the gap.
QSet<QString> threeYearsBanked()
{
    QSet<QString> banked;
    for (int back = 0; back <= 1096; ++back) {
        if (back != 365) {
            banked.insert(devotionalDateKey(kBenchToday.addDays(-back)));
        }
    }
    return banked;
}

QMap<QString, int> stepCountsOf(const QSet<QString> &banked)
{
    QMap<QString, int> counts;
    int n = 0;
    for (const QString &key : banked) {
        counts.insert(key, 1 + n++ % 4);
    }
    return counts;
}

const QDateTime &benchNow()
{
    static const QDateTime now(kBenchToday, QTime(20, 0));
    return now;
}

void BM_DevotionalLongestStreak(benchmark::State &state)
{
    const QSet<QString> banked = threeYearsBanked();
    int longest = 0;
    for (auto _ : state) {
        longest = devotionalLongestStreak(banked);
        benchmark::DoNotOptimize(longest);
    }
    state.counters["keys"] = double(banked.size());
    state.counters["longest"] = longest;
}
BENCHMARK(BM_DevotionalLongestStreak)->Unit(benchmark::kMicrosecond);

void BM_DevotionalCurrentStreak(benchmark::State &state)
{
    const QSet<QString> banked = threeYearsBanked();
    int streak = 0;
    for (auto _ : state) {
        streak = devotionalCurrentStreak(banked, benchNow());
        benchmark::DoNotOptimize(streak);
    }
    state.counters["streak"] = streak;
}
BENCHMARK(BM_DevotionalCurrentStreak)->Unit(benchmark::kMicrosecond);

void BM_DevotionalMonthMarks(benchmark::State &state)
{
    const QSet<QString> banked = threeYearsBanked();
    const QMap<QString, int> counts = stepCountsOf(banked);
    const QSet<QString> today = {QStringLiteral("scripture"), QStringLiteral("prayer")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(devotionalMonthMarks(banked, counts, benchNow(), today));
    }
}
BENCHMARK(BM_DevotionalMonthMarks)->Unit(benchmark::kMicrosecond);

void BM_DevotionalDecodeBankedDays(benchmark::State &state)
{
    const QSet<QString> banked = threeYearsBanked();
    QStringList keys(banked.begin(), banked.end());
    keys.sort();
    const QString stored = toJsonString(jsonStringList(keys));
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeBankedDays(stored));
    }
    state.counters["characters"] = double(stored.size());
}
BENCHMARK(BM_DevotionalDecodeBankedDays)->Unit(benchmark::kMicrosecond);

void BM_DevotionalProfileRoundTrip(benchmark::State &state)
{
    const Json stored = parseJson(QByteArray(R"({"depth":"passage","cadence":"daily","faithStage":"seeker","familiarity":"beginner",)"
                                             R"("readingMode":"ntYear","translationId":"web","shuffleSalt":123456789,)"
                                             R"("weeklyPlanStart":"2026-01-05","rovoderPlanStart":"2025-09-01","freeOrder":true,)"
                                             R"("skipped":false,"language":"es","reminderStyle":"gentle","streakGoal":[7,30]})"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DevotionalProfile::fromJson(stored).toJson());
    }
}
BENCHMARK(BM_DevotionalProfileRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
