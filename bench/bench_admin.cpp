// The admin dashboard's GUI-free work: decoding a large usage snapshot, handing a held
// report to a second view, and the card kit's formatters.

#include "bench_figures.h"
#include "bench_admin_devotional_paths.h"
#include "bench_admin_evals.h"
#include "bench_admin_onboarding.h"
#include "bench_admin_usage_records.h"
#include "bench_admin_vendors.h"

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_eval_models.h"
#include "features/admin/application/admin_format.h"
#include "features/admin/application/admin_onboarding_models.h"
#include "features/admin/application/admin_paths_models.h"
#include "features/admin/application/admin_quiz_models.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/number_text.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// A snapshot as a busy month reports it: 40 request kinds, 200 heaviest users, eight
// operating systems per account and per device.
Json benchAdminSnapshot()
{
    Json kinds = Json::array();
    for (int i = 0; i < 40; ++i) {
        kinds.push_back({{"kind", ss(QStringLiteral("request_kind_%1").arg(i))}, {"requests", 4000 - i * 90}, {"users", 30 + i},
            {"accounts", 20 + i}, {"devices", 12 + i}, {"usd", 12.5 / (i + 1)}, {"tokens", 900000 - i * 20000}});
    }
    Json topUsers = Json::array();
    for (int i = 0; i < 200; ++i) {
        topUsers.push_back({{"ref", ss(QStringLiteral("u%1").arg(100000 + i * 37))}, {"requests", 900 - i * 4},
            {"owner", i % 3 == 0 ? "device" : "account"}});
    }
    const char *names[] = {"ios", "android", "macos", "windows", "linux", "web", "", "freebsd"};
    Json platforms = Json::array();
    Json devicePlatforms = Json::array();
    for (int i = 0; i < 8; ++i) {
        platforms.push_back({{"platform", names[i]}, {"users", 40 - i}, {"devices", 50 - i}});
        devicePlatforms.push_back({{"platform", names[i]}, {"users", 30 - i}, {"devices", 60 - i}});
    }
    return Json{{"hours", 720}, {"generatedAt", "2026-03-01T08:00:00.123Z"}, {"totalSpendUsd", 412.75},
        {"metrics",
            {{"users", {{"total", 1200}, {"new", 40}, {"active", 380}, {"withDevice", 900}}},
                {"devices", {{"total", 1800}, {"new", 70}, {"active", 600}, {"guests", 300}, {"newGuests", 20}, {"activeGuests", 90}}},
                {"kinds", kinds}, {"platforms", platforms}, {"topUsers", topUsers}, {"devicePlatforms", devicePlatforms}}}};
}

void BM_AdminSnapshotDecode(benchmark::State &state)
{
    const Json reply = benchAdminSnapshot();
    const FakeClock clock;
    for (auto _ : state) {
        AdminBillingSnapshot snapshot = AdminBillingSnapshot::fromJson(reply, clock);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_AdminSnapshotDecode)->Unit(benchmark::kMicrosecond);

// The usage telemetry's records alone (screens with the quizzes worked out of them, the
// Bible page, Insights, colour themes), as the metrics decoder hands them on.
void BM_AdminUsageRecordsDecode(benchmark::State &state)
{
    const Json records = benchAdminUsageRecords();
    for (auto _ : state) {
        std::optional<FeatureUsage> features = FeatureUsage::fromJson(records["features"]);
        QList<QuizUsage> quizzes = quizUsageFrom(*features);
        std::optional<BibleUsage> bible = BibleUsage::fromJson(records["bible"]);
        std::optional<InsightsUsage> insights = InsightsUsage::fromJson(records["insights"]);
        std::optional<ThemeUsage> themes = ThemeUsage::fromJson(records["themes"]);
        benchmark::DoNotOptimize(features);
        benchmark::DoNotOptimize(quizzes);
        benchmark::DoNotOptimize(bible);
        benchmark::DoNotOptimize(insights);
        benchmark::DoNotOptimize(themes);
    }
}
BENCHMARK(BM_AdminUsageRecordsDecode)->Unit(benchmark::kMicrosecond);

// The busy snapshot with every usage record beside its kinds, users and platforms.
void BM_AdminSnapshotWithUsageRecordsDecode(benchmark::State &state)
{
    Json reply = benchAdminSnapshot();
    const Json records = benchAdminUsageRecords();
    for (const auto &[key, record] : records.items()) {
        reply["metrics"][key] = record;
    }
    const FakeClock clock;
    for (auto _ : state) {
        AdminBillingSnapshot snapshot = AdminBillingSnapshot::fromJson(reply, clock);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_AdminSnapshotWithUsageRecordsDecode)->Unit(benchmark::kMicrosecond);

void BM_AdminVendorsDecode(benchmark::State &state)
{
    const Json reply = benchAdminVendors();
    const FakeClock clock;
    for (auto _ : state) {
        AdminBillingSnapshot snapshot = AdminBillingSnapshot::fromJson(reply, clock);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_AdminVendorsDecode)->Unit(benchmark::kMicrosecond);

// One onboarding funnel of 10 steps, 14 slides, 20 dwell keys and 50 finishers.
void BM_AdminOnboardingFunnelDecode(benchmark::State &state)
{
    const Json funnel = benchAdminOnboardingFunnel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(OnboardingFunnel::fromJson(funnel));
    }
}
BENCHMARK(BM_AdminOnboardingFunnelDecode)->Unit(benchmark::kMicrosecond);

// One devotional record: 11 step kinds, 90 day points, 8 reading plans and 3 depths.
void BM_AdminDevotionalUsageDecode(benchmark::State &state)
{
    const FakeClock clock;
    const Json usage = benchAdminDevotionalUsage(clock);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DevotionalUsage::fromJson(usage));
    }
}
BENCHMARK(BM_AdminDevotionalUsageDecode)->Unit(benchmark::kMicrosecond);

// The 90 days of people per day that the card draws for a 90-day window.
void BM_AdminDevotionalUsersSeries(benchmark::State &state)
{
    const FakeClock clock;
    const DevotionalUsage usage = *DevotionalUsage::fromJson(benchAdminDevotionalUsage(clock));
    for (auto _ : state) {
        benchmark::DoNotOptimize(usage.usersSeries(90, clock));
    }
}
BENCHMARK(BM_AdminDevotionalUsersSeries)->Unit(benchmark::kMicrosecond);

// One Paths record: 2 modes, 8 kinds and 3 levels, 6 scopes, 5 Quick play rows, 90 days.
void BM_AdminPathsUsageDecode(benchmark::State &state)
{
    const FakeClock clock;
    const Json usage = benchAdminPathsUsage(clock);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PathsUsage::fromJson(usage));
    }
}
BENCHMARK(BM_AdminPathsUsageDecode)->Unit(benchmark::kMicrosecond);

// A report that is still loading: its answer never comes.
Task<int> benchAdminPending(SharedFuture<int> answer)
{
    co_return co_await answer;
}

void BM_AdminFamilySecondHolder(benchmark::State &state)
{
    AdminAsyncFamily<int, int> family([](int) { return benchAdminPending(Promise<int>().future()); });
    const auto first = family.member(24);
    for (auto _ : state) {
        auto second = family.member(24);
        benchmark::DoNotOptimize(second);
    }
}
BENCHMARK(BM_AdminFamilySecondHolder)->Unit(benchmark::kNanosecond);

// An "evals" reply of 40 runs with 10 figures each and 30 latency rows decoded.
void BM_AdminEvalsDecode(benchmark::State &state)
{
    const Json reply = benchAdminEvalsReply(40, 8, 30);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AdminEvalsReport::fromJson(reply));
    }
}
BENCHMARK(BM_AdminEvalsDecode)->Unit(benchmark::kMicrosecond);

// Those 40 runs grouped into their pipelines and the gaps run.
void BM_AdminGroupEvalRuns(benchmark::State &state)
{
    const AdminEvalsReport report = AdminEvalsReport::fromJson(benchAdminEvalsReply(40, 8, 30));
    for (auto _ : state) {
        benchmark::DoNotOptimize(groupEvalRuns(report.runs));
    }
}
BENCHMARK(BM_AdminGroupEvalRuns)->Unit(benchmark::kMicrosecond);

void BM_AdminFormatters(benchmark::State &state)
{
    const FakeClock clock(QDateTime(QDate(2026, 4, 3), QTime(12, 0), Qt::UTC));
    const QDateTime reset(QDate(2026, 4, 15), QTime(9, 0), Qt::UTC);
    int which = 0;
    for (auto _ : state) {
        QString text;
        switch (state.range(0)) {
        case 0:
            text = formatUsd(which % 2 ? 12.345 : 0.0312);
            break;
        case 1:
            text = formatUnits(which % 2 ? 999999 : 2500000);
            break;
        case 2:
            text = formatWindowLabel(which % 2 ? 168 : 24);
            break;
        case 3:
            text = formatCycleDay(reset);
            break;
        case 4:
            text = formatCycleReset(reset, clock);
            break;
        case 5:
            text = fixedAway(which % 2 ? 1.25 : 2.675, 2);
            break;
        }
        ++which;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_AdminFormatters)->ArgName("usd_units_window_day_reset_fixed")->DenseRange(0, 5)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchSupport::runSpecifiedWithFigures();
    benchmark::Shutdown();
    return 0;
}
