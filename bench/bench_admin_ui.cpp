// The admin dashboard's views: the first frame of the usage tab over a full snapshot, a
// switch of tab, and one paint of a 90-day sparkline and bar chart. The sparkline both as
// a frame repaints it (its picture kept for its size, pixel ratio and colours: budget
// 0.3 ms) and as it is drawn anew when one of those changes.

#include "bench_widget_main.h"

#include "bench_admin_devotional_paths.h"
#include "bench_admin_evals.h"
#include "bench_admin_onboarding.h"
#include "bench_admin_usage_records.h"
#include "bench_admin_vendors.h"

#include "features/admin/application/admin_eval_provider.h"
#include "features/admin/application/admin_format.h"
#include "features/admin/application/admin_onboarding_provider.h"
#include "features/admin/presentation/screens/admin_billing_screen.h"
#include "features/admin/presentation/widgets/admin_ai_quality_tab.h"
#include "features/admin/presentation/widgets/admin_bible_card.h"
#include "features/admin/presentation/widgets/admin_billing_sparkline.h"
#include "features/admin/presentation/widgets/admin_devotional_card.h"
#include "features/admin/presentation/widgets/admin_features_card.h"
#include "features/admin/presentation/widgets/admin_insights_card.h"
#include "features/admin/presentation/widgets/admin_onboarding_card.h"
#include "features/admin/presentation/widgets/admin_paths_card.h"
#include "features/admin/presentation/widgets/admin_quizzes_card.h"
#include "features/admin/presentation/widgets/admin_spend_tab.h"
#include "features/admin/presentation/widgets/admin_themes_card.h"
#include "features/admin/presentation/widgets/admin_usage_bar_chart.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

// A usage reply with metrics alone: it carries neither spend totals nor vendors. Requests per kind
// fall from 4000 to 490 and per user from 900 to 104, so both lists arrive sorted by requests.
Json benchAdminUsageReply()
{
    Json kinds = Json::array();
    for (int i = 0; i < 40; ++i) {
        kinds.push_back({{"kind", ss(QStringLiteral("request_kind_%1").arg(i))}, {"requests", 4000 - i * 90}, {"accounts", 20 + i},
            {"devices", 12 + i}, {"usd", 12.5 / (i + 1)}, {"tokens", 900000 - i * 20000}});
    }
    Json topUsers = Json::array();
    for (int i = 0; i < 200; ++i) {
        topUsers.push_back({{"ref", ss(QStringLiteral("u%1").arg(100000 + i * 37))}, {"requests", 900 - i * 4},
            {"owner", i % 3 == 0 ? "device" : "account"}});
    }
    const char *names[] = {"ios", "android", "macos", "windows", "linux", "web", "", "freebsd"};
    Json platforms = Json::array();
    for (int i = 0; i < 8; ++i) {
        platforms.push_back({{"platform", names[i]}, {"users", 40 - i}, {"devices", 50 - i}});
    }
    // The same platform rows stand for accounts and for devices, so both breakdowns show equal
    // figures.
    return Json{{"hours", 720},
        {"metrics",
            {{"users", {{"total", 1200}, {"new", 40}, {"active", 380}, {"withDevice", 900}}},
                {"devices", {{"total", 1800}, {"new", 70}, {"active", 600}, {"guests", 300}, {"newGuests", 20}, {"activeGuests", 90}}},
                {"kinds", kinds}, {"platforms", platforms}, {"topUsers", topUsers}, {"devicePlatforms", platforms}}}};
}

// Wraps a ready snapshot as a load that has nothing to wait for. The parameter is taken by value
// so that the coroutine frame owns its copy, whenever the body runs and whatever became of the
// caller's object.
Task<AdminBillingSnapshot> benchAdminSnapshotNow(AdminBillingSnapshot snapshot)
{
    co_return snapshot;
}

// Decodes the reply once, up front, and hands out copies of the result, so that a family's load
// costs no Json work inside a timed loop. The window asked for is ignored: each key gets the same
// 720-hour snapshot.
AdminBillingFamily::Load benchAdminLoad()
{
    const FakeClock clock;
    const AdminBillingSnapshot snapshot = AdminBillingSnapshot::fromJson(benchAdminUsageReply(), clock);
    return [snapshot](int) { return benchAdminSnapshotNow(snapshot); };
}

// Paints the whole view into a frame that the caller reuses between iterations.
void benchAdminRender(QWidget &view, QImage &frame)
{
    // Without the clearing, pixels of the previous frame would show through wherever the view
    // paints nothing or only partly covers.
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    view.render(&painter);
}

// A tab laid out at the content width of a 1400 px window, shown, and what the window
// shows of it (the top 1400 × 900) painted.
void benchAdminFirstScreenful(QWidget &window, QWidget &tab, QImage &frame)
{
    // The tab takes its full preferred height, as the content of a scroll area would, and may be
    // far taller than the window.
    tab.resize(1360, tab.sizeHint().height());
    window.show();
    // Delivers the layout requests queued by the resize and show now, since no event loop is
    // running to do it before the paint.
    QCoreApplication::sendPostedEvents();
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    // The region limits the painting to the top of the tab, so widgets further down are laid out
    // but cost no drawing.
    tab.render(&painter, QPoint(), QRegion(0, 0, 1400, 900));
}

// Measures building the screen, delivering its queued events and painting it, over a snapshot that
// is already decoded.
void BM_AdminDashboardFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    // The screens hold a pointer to the family, so it is declared outside the loop and outlives
    // each of them.
    AdminBillingFamily family(benchAdminLoad());
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        AdminBillingScreen screen(AdminBillingScreenDeps{&family});
        screen.resize(1400, 900);
        QCoreApplication::sendPostedEvents();
        benchAdminRender(screen, frame);
        // Objects given to deleteLater() are not freed by a plain sendPostedEvents() when no event
        // loop runs. Asking for DeferredDelete by name frees them here, and so keeps them from
        // piling up over the iterations.
        state.PauseTiming();
        // Let the old content go outside the measured span.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdminDashboardFirstFrame)->Unit(benchmark::kMillisecond);

// The five usage telemetry cards of a busy month built from their decoded records and laid
// out in a column of the wide usage tab (600 wide), as the metrics section makes them.
void BM_AdminUsageCardsBuild(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    // The sample must contain the features, bible, insights and themes records, because the loop
    // dereferences them unchecked.
    const std::optional<AdminMetrics> metrics = AdminMetrics::fromJson(benchAdminUsageRecords());
    const QString window = formatWindowLabel(720);
    for (auto _ : state) {
        // The host is the parent of all five cards and so owns them. It sits in a unique_ptr so
        // that it can be destroyed while the timer is paused, not at the end of the loop body.
        auto host = std::make_unique<QWidget>();
        // The quizzes card is built from the features record too, as the quiz figures are worked
        // out of the screens' usage.
        const QList<QWidget *> cards{new AdminFeaturesCard(*metrics->features, window, host.get()),
            new AdminQuizzesCard(*metrics->features, window, host.get()), new AdminBibleCard(*metrics->bible, window, host.get()),
            new AdminInsightsCard(*metrics->insights, window, host.get()), new AdminThemesCard(*metrics->themes, window, host.get())};
        for (QWidget *card : cards) {
            // heightForWidth() gives -1 for a widget whose height does not depend on its width;
            // the preferred height is used then.
            card->resize(600, card->heightForWidth(600) > 0 ? card->heightForWidth(600) : card->sizeHint().height());
        }
        benchmark::DoNotOptimize(cards);
        state.PauseTiming();
        // Deletes the cards along with the host, so the pointers in the list must not be used
        // after this. The flush comes second to catch whatever the destructors themselves post for
        // deletion.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdminUsageCardsBuild)->Unit(benchmark::kMillisecond);

// The onboarding card of a busy week built, laid out in a column of the wide usage tab
// (600 wide) and painted once.
void BM_AdminOnboardingCardFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    const OnboardingFunnel funnel = *OnboardingFunnel::fromJson(benchAdminOnboardingFunnel());
    // The card gets pointers to the clock and to includeMyRuns, so both are declared before the
    // loop and outlive each card.
    const FakeClock clock;
    AdminIncludeMyRuns includeMyRuns;
    // The image has a fixed height; whatever a taller card draws below 1400 px is clipped.
    QImage frame(600, 1400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto card = std::make_unique<AdminOnboardingCard>(funnel, QStringLiteral("7d"), AdminOnboardingViewDeps{&includeMyRuns, &clock});
        card->resize(600, card->heightForWidth(600) > 0 ? card->heightForWidth(600) : card->sizeHint().height());
        // Settles the layout after the resize, so that the paint shows the rows in their final
        // places.
        QCoreApplication::sendPostedEvents();
        benchAdminRender(*card, frame);
        state.PauseTiming();
        card.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdminOnboardingCardFirstFrame)->Unit(benchmark::kMillisecond);

// Opening the carousel row of that card onto its slides, laid out and painted again.
void BM_AdminOnboardingCarouselExpand(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    const OnboardingFunnel funnel = *OnboardingFunnel::fromJson(benchAdminOnboardingFunnel());
    const FakeClock clock;
    AdminIncludeMyRuns includeMyRuns;
    QImage frame(600, 1400, QImage::Format_ARGB32_Premultiplied);
    AdminOnboardingCard card(funnel, QStringLiteral("7d"), AdminOnboardingViewDeps{&includeMyRuns, &clock});
    card.resize(600, 1400);
    // One paint before the loop takes the first-time costs of the card, such as styling and
    // layout, out of the measurement.
    benchAdminRender(card, frame);
    for (auto _ : state) {
        card.carouselRow()->setExpanded(true);
        QCoreApplication::sendPostedEvents();
        benchAdminRender(card, frame);
        // Closes the row again off the clock, so each iteration starts from a closed one. The
        // events are delivered here as well, otherwise the layout work of closing would be counted
        // in the next opening.
        state.PauseTiming();
        card.carouselRow()->setExpanded(false);
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdminOnboardingCarouselExpand)->Unit(benchmark::kMillisecond);

// A usage card of a busy quarter built, laid out in a column of the wide usage tab (600
// wide) and painted once.
template<typename Card, typename Record>
void benchAdminUsageCardFirstFrame(benchmark::State &state, const Record &record)
{
    // Shared by the devotional and Paths benchmarks. A Card must be constructible from its record,
    // the window in hours, the window's label and the view deps.
    const ScopedMotionPolicy still(false);
    const FakeClock clock;
    AdminIncludeMyRuns includeMyActivity;
    QImage frame(600, 2400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The hours and the label must name the same window: 2160 / 24 = 90 days.
        auto card = std::make_unique<Card>(record, 2160, QStringLiteral("90d"), AdminUsageViewDeps{&includeMyActivity, &clock});
        card->resize(600, card->heightForWidth(600) > 0 ? card->heightForWidth(600) : card->sizeHint().height());
        QCoreApplication::sendPostedEvents();
        benchAdminRender(*card, frame);
        state.PauseTiming();
        card.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// The clock here dates the sample's days, while the card reads the helper's own FakeClock. Both
// are default-constructed and must tell the same day for the 90 points to end on the card's today.
void BM_AdminDevotionalCardFirstFrame(benchmark::State &state)
{
    const FakeClock clock;
    // The decoded record is a temporary that lives until the call returns, so the reference the
    // helper holds stays valid for the whole loop.
    benchAdminUsageCardFirstFrame<AdminDevotionalCard>(state, *DevotionalUsage::fromJson(benchAdminDevotionalUsage(clock)));
}
BENCHMARK(BM_AdminDevotionalCardFirstFrame)->Unit(benchmark::kMillisecond);

// Works as the devotional benchmark does, with the Paths record and card; the same rule about the
// two clocks applies.
void BM_AdminPathsCardFirstFrame(benchmark::State &state)
{
    const FakeClock clock;
    benchAdminUsageCardFirstFrame<AdminPathsCard>(state, *PathsUsage::fromJson(benchAdminPathsUsage(clock)));
}
BENCHMARK(BM_AdminPathsCardFirstFrame)->Unit(benchmark::kMillisecond);

// Opening the devotional card's steps-finished rows onto their seven sub-rows, laid out and
// painted again.
void BM_AdminDevotionalProgressExpand(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    const FakeClock clock;
    AdminIncludeMyRuns includeMyActivity;
    QImage frame(600, 2400, QImage::Format_ARGB32_Premultiplied);
    AdminDevotionalCard card(*DevotionalUsage::fromJson(benchAdminDevotionalUsage(clock)), 2160, QStringLiteral("90d"),
        AdminUsageViewDeps{&includeMyActivity, &clock});
    card.resize(600, 2400);
    benchAdminRender(card, frame);
    // Looked up once before the loop, so that only the opening, the layout and the paint are
    // timed. The card owns the row and outlives the loop.
    AdminExpandableFunnelRow *head = card.historySections()->progressRows()->head();
    for (auto _ : state) {
        // Expanding only changes the row's state and queues layout work; the event delivery that
        // follows applies it before the paint.
        head->setExpanded(true);
        QCoreApplication::sendPostedEvents();
        benchAdminRender(card, frame);
        state.PauseTiming();
        head->setExpanded(false);
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdminDevotionalProgressExpand)->Unit(benchmark::kMillisecond);

// The spend tab built for ten busy vendors, laid out and its first screenful painted.
void BM_AdminSpendTabFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    // One fixed moment serves both the decoding and the tab, so anything reckoned from the current
    // time comes out the same on each run.
    const FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    const AdminBillingSnapshot snapshot = AdminBillingSnapshot::fromJson(benchAdminVendors(), clock);
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        // The window owns the tab through the parent link, so resetting the window frees both and
        // the raw pointer needs no delete.
        auto *tab = new AdminSpendTab(snapshot, AdminSpendTabDeps{{}, &clock}, window.get());
        benchAdminFirstScreenful(*window, *tab, frame);
        state.PauseTiming();
        // Tearing the cards down is not part of the first frame.
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdminSpendTabFirstFrame)->Unit(benchmark::kMillisecond);

// Like benchAdminSnapshotNow, it takes the report by value so that the coroutine frame keeps its
// own copy.
Task<AdminEvalsReport> benchAdminEvalsNow(AdminEvalsReport report)
{
    co_return report;
}

// The AI quality tab's first frame with 12 pipelines, a gaps run and 30 latency rows,
// both reports already held: built, laid out and its first screenful painted.
void BM_AdminAiQualityTabFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    // Thirteen pipelines give twelve ordinary ones and the gap one, which gets runs 12, 25 and 38
    // of the 40.
    const AdminEvalsReport report = AdminEvalsReport::fromJson(benchAdminEvalsReply(40, 13, 30));
    AdminBillingFamily snapshots(benchAdminLoad());
    AdminEvalsFamily evals([report](int) { return benchAdminEvalsNow(report); });
    // Holding both members through the loop keeps the loaded reports alive between iterations, so
    // no tab has to start from a fresh load. The variable held is needed for that alone.
    const std::shared_ptr<AdminBillingFamily::Member> snapshot = snapshots.member(720);
    const std::shared_ptr<AdminEvalsFamily::Member> held = evals.member(720);
    // Delivers events posted while the members were made, so they are not counted in the first
    // iteration.
    QCoreApplication::sendPostedEvents();
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        auto *tab = new AdminAiQualityTab(snapshot, 720, AdminAiQualityTabDeps{&evals}, window.get());
        benchAdminFirstScreenful(*window, *tab, frame);
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdminAiQualityTabFirstFrame)->Unit(benchmark::kMillisecond);

// Measures switches on one living screen. The reported time is a mean over both directions, as the
// iterations alternate between the spend and usage tabs.
void BM_AdminTabSwitch(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    AdminBillingFamily family(benchAdminLoad());
    AdminBillingScreen screen(AdminBillingScreenDeps{&family});
    screen.resize(1400, 900);
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    benchAdminRender(screen, frame);
    bool spend = false;
    for (auto _ : state) {
        // Flipping before the call makes the first iteration go to spend and each later one to the
        // other tab. Selecting the tab already shown would measure no switch.
        spend = !spend;
        screen.selectTab(spend ? AdminTab::spend : AdminTab::usage);
        benchAdminRender(screen, frame);
        // Frees content that the switch gave to deleteLater() off the clock.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdminTabSwitch)->Unit(benchmark::kMillisecond);

// Ninety made-up daily values between 0 and 26, the same on each run. Every seventh day lacks the
// extra 4, which gives a weekly dip: day 1 is 14 + 4 = 18, day 7 is 6 + 0 = 6. The header's
// function of the same name takes a clock and returns Json.
QList<double> benchAdminDays()
{
    QList<double> values;
    for (int i = 0; i < 90; ++i) {
        values.append(double((i * 37) % 23) + (i % 7 == 0 ? 0 : 4));
    }
    return values;
}

// Times the widget's own repaint, where the picture it keeps can be reused because size, pixel
// ratio and colours stay the same throughout.
void BM_AdminSparklineFrame(benchmark::State &state)
{
    // Registers the 0.3 ms budget for this benchmark's time.
    BenchSupport::target(state, "time", 0.3);
    AdminBillingSparkline sparkline(benchAdminDays(), AppColors::primary());
    sparkline.resize(560, AdminBillingSparkline::kHeight);
    // Showing the widget and delivering its events first leaves the resize and show handling out
    // of the timed loop.
    sparkline.show();
    QCoreApplication::sendPostedEvents();
    QImage frame(sparkline.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    for (auto _ : state) {
        sparkline.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_AdminSparklineFrame)->Unit(benchmark::kMicrosecond);

// Calls the static paint directly, without a widget and so without its kept picture: each
// iteration draws the whole sparkline.
void BM_AdminSparklinePaint(benchmark::State &state)
{
    const QList<double> values = benchAdminDays();
    const QSizeF size(560, AdminBillingSparkline::kHeight);
    QImage frame(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    // One painter stays open for the whole loop, so opening it is not timed. Any state that paint
    // left set on it would carry over into the next iteration.
    QPainter painter(&frame);
    for (auto _ : state) {
        AdminBillingSparkline::paint(painter, size, values, AppColors::primary());
    }
}
BENCHMARK(BM_AdminSparklinePaint)->Unit(benchmark::kMicrosecond);

// Uses the sparkline's values and width, so the two paint times can be compared; only the height
// comes from the chart's own constant.
void BM_AdminBarChartPaint(benchmark::State &state)
{
    const QList<double> values = benchAdminDays();
    const QSizeF size(560, AdminBarChartArea::kHeight);
    QImage frame(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    for (auto _ : state) {
        AdminBarChartArea::paint(painter, size, values);
    }
}
BENCHMARK(BM_AdminBarChartPaint)->Unit(benchmark::kMicrosecond);

} // namespace

// The shared widget runner takes the arguments, and its result becomes the exit code of the
// process.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
