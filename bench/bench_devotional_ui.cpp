// The devotional's small progress and streak views: a phase tick of the progress bar (what
// it repaints), a breathing tick of a six-item journey strip, the weekly plan header with
// seven chips built, a month calendar and a week strip built and painted, and the first
// frames of the coverage sheet over the canon's 66 books, the streak celebration and the
// finish card with tomorrow's plan ready.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/devotional/presentation/widgets/devotional_calendars.h"
#include "features/devotional/presentation/widgets/devotional_coverage_sheet.h"
#include "features/devotional/presentation/widgets/devotional_finish_card.h"
#include "features/devotional/presentation/widgets/devotional_journey_checkpoints.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/devotional/presentation/widgets/streak_fire.h"
#include "services/bible_canon.h"
#include "shared/platform/motion_policy.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmapCache>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>

using namespace std::chrono_literals;

namespace {

// Counts the paint events one view gets.
class DevotionalBenchPaints : public QObject
{
public:
    explicit DevotionalBenchPaints(QWidget *view) { view->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

void devotionalBenchSettle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

void devotionalBenchPaint(QWidget &view, int width)
{
    view.resize(width, view.hasHeightForWidth() ? view.heightForWidth(width) : view.sizeHint().height());
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

QList<DevotionalDayMark> devotionalBenchMonth()
{
    QList<DevotionalDayMark> marks;
    for (int day = 1; day <= 31; ++day) {
        DevotionalDayMark mark;
        mark.date = QDate(2026, 3, day);
        mark.state = day < 11 ? (day == 5 ? DevotionalDayState::missed : DevotionalDayState::done)
                              : (day == 11 ? DevotionalDayState::todayPending : DevotionalDayState::future);
        mark.done = mark.state == DevotionalDayState::done ? 1 : 0;
        marks.append(mark);
    }
    return marks;
}

void BM_ProgressPhaseTick(benchmark::State &state)
{
    ScopedMotionPolicy animating(true);
    ManualTickerProvider frames;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *header = new DevotionalProgressHeader(2, 5, &window, &frames);
    column->addWidget(header);
    window.resize(390, 80);
    window.show();
    frames.advanceInFrames(700ms);
    devotionalBenchSettle();
    DevotionalBenchPaints titlePaints(header->titleLabel());
    DevotionalBenchPaints barPaints(header->bar());
    for (auto _ : state) {
        frames.advance(16ms);
        QCoreApplication::processEvents();
    }
    state.counters["title_paints"] = titlePaints.paints;
    state.counters["bar_paints_per_tick"] = double(barPaints.paints) / double(state.iterations());
}
BENCHMARK(BM_ProgressPhaseTick)->Unit(benchmark::kMicrosecond);

void BM_CheckpointBreathTick(benchmark::State &state)
{
    ScopedMotionPolicy animating(true);
    ManualTickerProvider frames;
    QList<SessionItem> items;
    for (DevotionalStepKind kind : {DevotionalStepKind::scripture, DevotionalStepKind::catechism, DevotionalStepKind::wordStudy,
             DevotionalStepKind::hymn, DevotionalStepKind::synthesis, DevotionalStepKind::reflect}) {
        DevotionalStep step;
        step.kind = kind;
        items.append(SessionItem{SessionItemKind::read, step});
    }
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *strip = new DevotionalJourneyCheckpoints(items, 2, &window, &frames);
    column->addWidget(strip);
    window.resize(760, 80);
    window.show();
    frames.advanceInFrames(400ms);
    devotionalBenchSettle();
    for (auto _ : state) {
        frames.advance(16ms);
        QCoreApplication::processEvents();
    }
    state.counters["breathing"] = strip->breathing() ? 1 : 0;
}
BENCHMARK(BM_CheckpointBreathTick)->Unit(benchmark::kMicrosecond);

void BM_WeeklyHeaderBuilt(benchmark::State &state)
{
    const QStringList week{QStringLiteral("Romans 1"), QStringLiteral("Romans 2"), QStringLiteral("Romans 3"), QStringLiteral("Romans 4"),
        QStringLiteral("Romans 5"), QStringLiteral("Romans 6"), QStringLiteral("Romans 7")};
    for (auto _ : state) {
        DevotionalWeeklyPlanHeader header(QStringLiteral("Genre plan"), 12, week, 2, QStringLiteral("Epistles"));
        header.resize(390, header.layout()->totalHeightForWidth(390));
        header.layout()->activate();
        benchmark::DoNotOptimize(header.chips().size());
    }
}
BENCHMARK(BM_WeeklyHeaderBuilt)->Unit(benchmark::kMicrosecond);

void BM_MonthCalendarBuiltAndPainted(benchmark::State &state)
{
    const QList<DevotionalDayMark> marks = devotionalBenchMonth();
    for (auto _ : state) {
        DevotionalMonthCalendar month(marks);
        devotionalBenchPaint(month, 390);
    }
}
BENCHMARK(BM_MonthCalendarBuiltAndPainted)->Unit(benchmark::kMicrosecond);

// The same with no coin drawn before: the first month a run shows.
void BM_MonthCalendarFirstPaint(benchmark::State &state)
{
    const QList<DevotionalDayMark> marks = devotionalBenchMonth();
    for (auto _ : state) {
        QPixmapCache::clear();
        DevotionalMonthCalendar month(marks);
        devotionalBenchPaint(month, 390);
    }
}
BENCHMARK(BM_MonthCalendarFirstPaint)->Unit(benchmark::kMicrosecond);

void BM_WeekStripBuiltAndPainted(benchmark::State &state)
{
    const QList<DevotionalDayMark> marks = devotionalBenchMonth().mid(8, 7);
    for (auto _ : state) {
        DevotionalWeekStrip week(marks);
        devotionalBenchPaint(week, 390);
    }
}
BENCHMARK(BM_WeekStripBuiltAndPainted)->Unit(benchmark::kMicrosecond);

void BM_CoverageSheetFirstFrame(benchmark::State &state)
{
    BibleCanon canon(BibleCanon::Deps{&BenchSupport::generatedAssets()});
    QList<CanonBook> books;
    try {
        books = BenchSupport::runToEnd(canon.books());
    } catch (const std::exception &) { }
    if (books.isEmpty()) {
        state.SkipWithError("the canon index was not generated");
        return;
    }
    const QHash<QString, int> completed{{QStringLiteral("genesis"), 50}, {QStringLiteral("ruth"), 4}, {QStringLiteral("jonah"), 4}};
    for (auto _ : state) {
        DevotionalCoverageContent content(books, completed);
        content.resize(state.range(0), 700);
        content.layout()->activate();
        QImage image(content.size(), QImage::Format_ARGB32_Premultiplied);
        content.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["books"] = double(books.size());
}
BENCHMARK(BM_CoverageSheetFirstFrame)->Arg(390)->Arg(640)->Unit(benchmark::kMillisecond);

void BM_CelebrationFirstFrame(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    StreakFireNoRuntimePlayer player;
    const QList<DevotionalDayMark> week = devotionalBenchMonth().mid(8, 7);
    for (auto _ : state) {
        StreakCelebration celebration(7, week, nullptr, nullptr, &player);
        devotionalBenchPaint(celebration, 390);
    }
}
BENCHMARK(BM_CelebrationFirstFrame)->Unit(benchmark::kMillisecond);

void BM_FinishCardFirstFrame(benchmark::State &state)
{
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(20, 0)));
    DevotionalStep scripture;
    scripture.kind = DevotionalStepKind::scripture;
    scripture.title = QStringLiteral("Scripture");
    DevotionalPlanValue ready;
    ready.steps = QList<DevotionalStep>{scripture};
    DevotionalFinishCardPlans plans;
    plans.value = [ready](const QString &, int) { return ready; };
    for (auto _ : state) {
        DevotionalFinishCard card([] {}, DevotionalFinishCard::Deps{plans, &clock});
        card.resize(390, 600);
        card.layout()->activate();
        QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
        card.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FinishCardFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
