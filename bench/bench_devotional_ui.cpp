// The devotional's small progress and streak views: a phase tick of the progress bar (what
// it repaints), a breathing tick of a six-item journey strip, the weekly plan header with
// seven chips built, a month calendar and a week strip built and painted, and the first
// frames of the coverage sheet over the canon's 66 books, the streak celebration and the
// finish card with tomorrow's plan ready. The reports and settings: `devotionalKindStats`
// over the 120 days of step ids the streak store keeps (budget: 100 µs); the streak
// report's first frame over those days at 420 × 800 (budget: 20 ms); the settings sheet's
// first frame (budget: 15 ms); and the read card's first frame for each step kind with the
// session's step views as they stand (budget: 5 ms each). The walk's text and values:
// `devotionalPullQuote` over a 40-paragraph letter whose greeting and short lines come first
// (budget: 0.3 ms), and a walk provider's answer for a day key it has already worked out
// (budget: 5 µs). The home: its first frame with the day's plan and the stops' values
// ready, at 390 × 844 (budget: 60 ms) and at 1400 × 900 with the rail (budget: 80 ms), and
// a change of the streak that the header and calendars follow while the walk makes no stop
// view again (counted).

#include "bench_first_frame.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "bootstrap/feature_views.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/data/collect_library.h"
#include "features/devotional/domain/devotional_kind_stats.h"
#include "features/devotional/domain/devotional_walk_text.h"
#include "features/devotional/presentation/screens/devotional_screen.h"
#include "features/devotional/presentation/screens/devotional_screen_state.h"
#include "features/devotional/presentation/widgets/devotional_calendars.h"
#include "features/devotional/presentation/widgets/devotional_coverage_sheet.h"
#include "features/devotional/presentation/widgets/devotional_finish_card.h"
#include "features/devotional/presentation/widgets/devotional_journey_checkpoints.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_read_card.h"
#include "features/devotional/presentation/widgets/devotional_settings.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/devotional/presentation/widgets/streak_fire.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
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

#include <array>
#include <chrono>
#include <exception>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Counts the paint events one view gets.
class DevotionalBenchPaints : public QObject
{
public:
    // An event filter sees the view's events without a subclass of it. The counter has no parent,
    // so it lives on the benchmark's stack. It is declared after the window there and therefore
    // goes first, at which point Qt drops the filter.
    explicit DevotionalBenchPaints(QWidget *view) { view->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Every event is passed on with false, so the view still paints itself. Returning true for
        // a paint would swallow it and change the work being measured.
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Runs the event queue several times over, since handling one event, such as a layout request, can
// post another, such as a paint. Benchmarks call it before their counters or timing start, so that
// the opening work is not charged to the ticks.
void devotionalBenchSettle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// Gives the view the height it wants at this width and paints it into an image. `render` needs no
// shown window, so callers can build a view on the stack and measure it without a window system
// paint.
void devotionalBenchPaint(QWidget &view, int width)
{
    // A view whose height depends on its width answers through `heightForWidth`; for the others
    // that call would give -1, so the size hint is used instead.
    view.resize(width, view.hasHeightForWidth() ? view.heightForWidth(width) : view.sizeHint().height());
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// March 2026 with today on the 11th: days 1 to 10 are done except the 5th, which is missed, the
// 11th is pending, and the 12th to the 31st lie ahead. The week views take a slice of this list by
// index, so its order and its start on the 1st matter.
QList<DevotionalDayMark> devotionalBenchMonth()
{
    QList<DevotionalDayMark> marks;
    for (int day = 1; day <= 31; ++day) {
        DevotionalDayMark mark;
        mark.date = QDate(2026, 3, day);
        mark.state = day < 11 ? (day == 5 ? DevotionalDayState::missed : DevotionalDayState::done)
                              : (day == 11 ? DevotionalDayState::todayPending : DevotionalDayState::future);
        // Mirrors the state chosen above, so a mark never says done while counting nothing, or the
        // reverse.
        mark.done = mark.state == DevotionalDayState::done ? 1 : 0;
        marks.append(mark);
    }
    return marks;
}

// Measures one 16 ms step of the header's animation, including the events it causes. Time moves
// only when the manual ticker is advanced, so each iteration sees the same step whatever the speed
// of the machine.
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
    // The first 700 ms are run off and settled before the paint counters are attached. Attached
    // earlier, they would also count the window's first paints.
    frames.advanceInFrames(700ms);
    devotionalBenchSettle();
    DevotionalBenchPaints titlePaints(header->titleLabel());
    DevotionalBenchPaints barPaints(header->bar());
    for (auto _ : state) {
        frames.advance(16ms);
        QCoreApplication::processEvents();
    }
    // A total over the whole run, unlike the bar's figure below, so even a single title repaint
    // shows up and is not averaged away.
    state.counters["title_paints"] = titlePaints.paints;
    // Both sides are made double because whole-number division would turn 3 paints over 4 ticks
    // into 0 where 0.75 is meant.
    state.counters["bar_paints_per_tick"] = double(barPaints.paints) / double(state.iterations());
}
BENCHMARK(BM_ProgressPhaseTick)->Unit(benchmark::kMicrosecond);

// Measures one 16 ms step of the strip after its first 400 ms have been run off. As with the
// progress header, motion is switched on for the scope and the ticker is driven by hand.
void BM_CheckpointBreathTick(benchmark::State &state)
{
    ScopedMotionPolicy animating(true);
    ManualTickerProvider frames;
    QList<SessionItem> items;
    for (DevotionalStepKind kind : {DevotionalStepKind::scripture, DevotionalStepKind::catechism, DevotionalStepKind::wordStudy,
             DevotionalStepKind::hymn, DevotionalStepKind::synthesis, DevotionalStepKind::reflect}) {
        DevotionalStep step;
        // Only the kind is set; the rest of the step keeps its defaults, so the six items differ
        // in kind alone.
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
    // Read after the loop as a check on the measure itself: 0 would mean the strip had stopped
    // breathing by then, and the time per tick would say little about the animation.
    state.counters["breathing"] = strip->breathing() ? 1 : 0;
}
BENCHMARK(BM_CheckpointBreathTick)->Unit(benchmark::kMicrosecond);

// Each iteration builds, lays out and destroys a whole header; nothing is painted. The list of
// chapter names is made once, outside the timed loop.
void BM_WeeklyHeaderBuilt(benchmark::State &state)
{
    const QStringList week{QStringLiteral("Romans 1"), QStringLiteral("Romans 2"), QStringLiteral("Romans 3"), QStringLiteral("Romans 4"),
        QStringLiteral("Romans 5"), QStringLiteral("Romans 6"), QStringLiteral("Romans 7")};
    for (auto _ : state) {
        DevotionalWeeklyPlanHeader header(QStringLiteral("Genre plan"), 12, week, 2, QStringLiteral("Epistles"));
        // The header is never shown, so no layout pass would come by itself. The height is taken
        // from the layout at 390 wide, and `activate` then places the children at once, inside the
        // measured time.
        header.resize(390, header.layout()->totalHeightForWidth(390));
        header.layout()->activate();
        benchmark::DoNotOptimize(header.chips().size());
    }
}
BENCHMARK(BM_WeeklyHeaderBuilt)->Unit(benchmark::kMicrosecond);

// Times building, painting and destroying the month together. The pixmap cache is left alone
// between iterations, so after the first one the calendar can draw from pixmaps that an earlier
// iteration left there; compare it with the first-paint benchmark.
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
        // The cache is shared by the whole process, so it has to be emptied in every iteration;
        // clearing it once before the loop would make only the first month a cold one. The
        // clearing is part of the measured time.
        QPixmapCache::clear();
        DevotionalMonthCalendar month(marks);
        devotionalBenchPaint(month, 390);
    }
}
BENCHMARK(BM_MonthCalendarFirstPaint)->Unit(benchmark::kMicrosecond);

void BM_WeekStripBuiltAndPainted(benchmark::State &state)
{
    // Indices 8 to 14 are the 9th to the 15th of March: two days done, today pending on the 11th,
    // then four days ahead. The strip thus shows three different states.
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
    // A failed load leaves `books` empty, just as an index with no books does, so both cases end
    // in the one skip below and not in an exception that stops the other benchmarks.
    try {
        books = BenchSupport::runToEnd(canon.books());
    } catch (const std::exception &) { }
    if (books.isEmpty()) {
        state.SkipWithError("the canon index was not generated");
        return;
    }
    // The counts equal the full number of chapters of the three books, so the sheet has finished
    // books to draw beside those with no entry at all.
    const QHash<QString, int> completed{{QStringLiteral("genesis"), 50}, {QStringLiteral("ruth"), 4}, {QStringLiteral("jonah"), 4}};
    for (auto _ : state) {
        DevotionalCoverageContent content(books, completed);
        // The benchmark's argument is the sheet's width, 390 or 640; the height stays at 700 for
        // both, so the two results differ only by width.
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
    // Motion is off for the scope, so the frame painted is a still one. The player is made once,
    // outside the loop, and has to outlive each celebration, which receives only a pointer to it.
    ScopedMotionPolicy still(false);
    StreakFireNoRuntimePlayer player;
    const QList<DevotionalDayMark> week = devotionalBenchMonth().mid(8, 7);
    for (auto _ : state) {
        StreakCelebration celebration(7, week, nullptr, nullptr, &player);
        devotionalBenchPaint(celebration, 390);
    }
}
BENCHMARK(BM_CelebrationFirstFrame)->Unit(benchmark::kMillisecond);

// Builds the card, lays it out and paints it at a fixed 390 by 600, so the image has the same
// number of pixels whatever height the card would ask for.
void BM_FinishCardFirstFrame(benchmark::State &state)
{
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(20, 0)));
    DevotionalStep scripture;
    scripture.kind = DevotionalStepKind::scripture;
    scripture.title = QStringLiteral("Scripture");
    DevotionalPlanValue ready;
    ready.steps = QList<DevotionalStep>{scripture};
    DevotionalFinishCardPlans plans;
    // Answers at once with the same one-step plan for whichever day is asked, so no loading enters
    // the measure. The plan is captured by value, and the function therefore does not depend on
    // the local variable.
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

// A fixed moment shared by the report and settings benchmarks. The days below are counted back
// from it, so the data does not shift with the date on which the benchmarks are run.
const QDateTime kBenchDevotionalNow(QDate(2026, 4, 29), QTime(10, 0));

// Today and the 119 days before it, three or four steps a day, one day in seven missed.
QMap<QString, QSet<QString>> benchDevotionalStepIds()
{
    QMap<QString, QSet<QString>> ids;
    const QDate today = kBenchDevotionalNow.date();
    for (int back = 0; back < 120; ++back) {
        // Skips the days 3, 10, 17 and so on up to 115 back, which is 17 of the 120, so the map
        // holds 103 days. Today, at 0 back, is kept.
        if (back % 7 == 3) {
            continue;
        }
        QSet<QString> day{QStringLiteral("synthesis~L2"), QStringLiteral("reflect"), QStringLiteral("paths:trivia")};
        // Scripture is left out on the days whose distance from today divides by three. Today
        // therefore has three ids and no scripture, while yesterday, at 1 back, has four.
        if (back % 3 != 0) {
            day.insert(QStringLiteral("scripture~L2"));
        }
        ids.insert(devotionalDateKey(today.addDays(-back)), day);
    }
    return ids;
}

// The ids and the moment passed in come from the same constant, so the last day of data is the day
// the statistics take as today. The map is built before the loop and only the counting is timed.
void BM_DevotionalKindStats(benchmark::State &state)
{
    const QMap<QString, QSet<QString>> ids = benchDevotionalStepIds();
    for (auto _ : state) {
        const QList<DevotionalKindStat> stats = devotionalKindStats(ids, kBenchDevotionalNow);
        // `first` needs a list that is not empty, so the sample days must go on yielding at least
        // one kind.
        benchmark::DoNotOptimize(stats.first().daysDone);
    }
    state.counters["days"] = double(ids.size());
}
BENCHMARK(BM_DevotionalKindStats)->Unit(benchmark::kMicrosecond);

// Fills a real store through its own calls and then opens the sheet's content over it. The
// preferences and the clock are declared before the store, which keeps pointers to them, and so
// they are destroyed after it.
void BM_DevotionalStatsSheetFirstFrame(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    FakeClock clock(kBenchDevotionalNow);
    DevotionalStreakStore store(DevotionalStoreDeps{&prefs, &clock});
    BenchSupport::runToEnd(store.initialize());
    QSet<QString> banked;
    const QMap<QString, QSet<QString>> ids = benchDevotionalStepIds();
    // Only the day keys are handed to the store as banked days; the step ids of those days are
    // not. The one step marked done afterwards is the only one this benchmark records by id.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        banked.insert(it.key());
    }
    BenchSupport::runToEnd(store.mergeRemote(banked, {}, QString(), {}));
    BenchSupport::runToEnd(store.setStepDone(QStringLiteral("scripture")));
    // The factory works the sheet's data out on each call, so a view never reuses what an earlier
    // one was given. The new view is handed to the parent, which owns it as any Qt child.
    BenchSupport::benchViewFirstFrame(state, [&](QWidget *parent) {
        // Worked out as the sheet does when it opens.
        return new DevotionalStatsSheetContent(DevotionalStatsSheetData::of(store, 1, 3), parent);
    });
}
BENCHMARK(BM_DevotionalStatsSheetFirstFrame)->Unit(benchmark::kMillisecond);

// The profile and translation stores share one in-memory preference store, so no settings on the
// machine are read or changed. All of them outlive the views, which get pointers through `deps`.
void BM_DevotionalSettingsSheetFirstFrame(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    FakeClock clock(kBenchDevotionalNow);
    DevotionalProfileStore profiles(DevotionalStoreDeps{&prefs, &clock});
    BenchSupport::runToEnd(profiles.initialize());
    TranslationStore translations(prefs);
    translations.setTranslationId(QStringLiteral("kjv"));
    const DevotionalSettingsDeps deps{&profiles, &translations, &BibleTextSource::app(), &clock, nullptr};
    BenchSupport::benchViewFirstFrame(state, [&](QWidget *parent) {
        auto *content = new DevotionalSettingsSheetContent(deps);
        // The content is built without a parent, so it is attached here; from then on the parent
        // deletes it.
        content->setParent(parent);
        return content;
    });
}
BENCHMARK(BM_DevotionalSettingsSheetFirstFrame)->Unit(benchmark::kMillisecond);

// The order matters to the report: the benchmark's argument is an index into this array, from 0
// for scripture to 10 for practice. Adding a kind at the end keeps the earlier numbers comparable,
// and the range registered below grows with the array.
constexpr std::array kBenchReadCardKinds = {DevotionalStepKind::scripture, DevotionalStepKind::catechism, DevotionalStepKind::topicQuiz,
    DevotionalStepKind::confession, DevotionalStepKind::wordStudy, DevotionalStepKind::lexiconQuiz, DevotionalStepKind::letter,
    DevotionalStepKind::hymn, DevotionalStepKind::synthesis, DevotionalStepKind::reflect, DevotionalStepKind::practice};

// The text, icon and route are the same for each kind, and only the kind and the id made from it
// change. A difference between two rows of the report therefore comes from the kind and not from
// longer text.
void BM_DevotionalReadCardFirstFrame(benchmark::State &state)
{
    DevotionalStep step;
    step.kind = kBenchReadCardKinds.at(size_t(state.range(0)));
    step.id = devotionalStepKindKey(step.kind);
    step.title = QStringLiteral("Sit with the verse");
    step.subtitle = QStringLiteral("John 3:16");
    step.detail = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should "
                                 "not perish, but have everlasting life.");
    step.icon = QStringLiteral("self_improvement");
    step.route = QStringLiteral("/bible?book=john&chapter=3&verse=16");
    DevotionalReadCardActions actions;
    actions.onOpen = [] {};
    BenchSupport::benchViewFirstFrame(state, [&](QWidget *parent) { return new DevotionalReadCard(step, actions, parent); });
    // Puts the kind's key beside the result, since the benchmark's name carries only the index.
    state.SetLabel(devotionalStepKindKey(step.kind).toStdString());
}
BENCHMARK(BM_DevotionalReadCardFirstFrame)->DenseRange(0, int(kBenchReadCardKinds.size()) - 1)->Unit(benchmark::kMillisecond);

// ---- The walk ----

// A letter as the early-church collections hold one: a greeting, short headings and
// fragments that a quote skips, then long paragraphs with runs of whitespace.
QStringList benchLetterParagraphs(int count)
{
    // The three opening lines are added whatever `count` is, so a count below 3 still gives three
    // paragraphs. A count of 40 gives those three and 37 long ones.
    QStringList paragraphs;
    paragraphs.append(QStringLiteral("Ignatius, who is also called Theophorus, to the church which has obtained mercy:"));
    paragraphs.append(QStringLiteral("Grace and peace."));
    paragraphs.append(QStringLiteral("(Written from Smyrna)"));
    // The double and triple spaces and the tab are deliberate test data: tidying them would take
    // the whitespace handling out of the pull quote benchmark.
    const QString sentence = QStringLiteral("I write to all the churches,   and  impress on\tall, that I shall willingly die for God. ");
    while (paragraphs.size() < count) {
        paragraphs.append(sentence.repeated(6));
    }
    return paragraphs;
}

void BM_WalkPullQuoteOfALetter(benchmark::State &state)
{
    const QStringList paragraphs = benchLetterParagraphs(40);
    for (auto _ : state) {
        benchmark::DoNotOptimize(devotionalPullQuote(paragraphs));
    }
}
BENCHMARK(BM_WalkPullQuoteOfALetter)->Unit(benchmark::kMicrosecond);

// The worst line for a quote: no paragraph qualifies, so all 40 are looked at.
void BM_WalkPullQuoteWithNoneQualifying(benchmark::State &state)
{
    QStringList paragraphs;
    for (int i = 0; i < 40; ++i) {
        paragraphs.append(QStringLiteral("Dear brethren, remember the poor in all your prayers, as ye have done,"));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(devotionalPullQuote(paragraphs));
    }
}
BENCHMARK(BM_WalkPullQuoteWithNoneQualifying)->Unit(benchmark::kMicrosecond);

// Measures repeated questions for days the provider has already answered. The 600 hymns are there
// so that an answer which searched the library again would stand out in the time.
void BM_WalkProviderAnswerForAKeptKey(benchmark::State &state)
{
    HymnLibrary library;
    for (int i = 0; i < 600; ++i) {
        Hymn hymn;
        hymn.id = QStringLiteral("hymn-%1").arg(i, 4, 10, QLatin1Char('0'));
        hymn.title = QStringLiteral("Hymn %1").arg(i);
        library.hymns.append(hymn);
    }
    DevotionalDayHymnProviderDeps deps;
    // A coroutine lambda reads its captures from the closure and not from its own frame, so the
    // closure must live until the task is done. Here it is kept in `deps`, which outlives the run.
    deps.load = [library]() -> Task<HymnLibrary> { co_return library; };
    deps.loadCatalog = []() -> Task<HymnLibrary> { co_return HymnLibrary{}; };
    DevotionalDayHymnProvider provider(deps);
    // A month of day keys, each worked out once before the measure.
    QStringList keys;
    for (int day = 1; day <= 30; ++day) {
        keys.append(QStringLiteral("2026-06-%1").arg(day, 2, 10, QLatin1Char('0')));
        // The first question for a key sets its work going, and the answer may not be there yet.
        // The event pass after the loop lets that work finish, and the check that follows stops
        // the benchmark if the first key is still unanswered.
        provider.value(keys.last());
    }
    QCoreApplication::processEvents();
    if (!provider.value(keys.first()).answered) {
        state.SkipWithError("the provider did not answer");
        return;
    }
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(provider.value(keys.at(next)).value.has_value());
        // Walks through the 30 keys and wraps from 29 to 0, so the measure does not rest on one
        // key asked again and again.
        next = (next + 1) % keys.size();
    }
}
BENCHMARK(BM_WalkProviderAnswerForAKeptKey)->Unit(benchmark::kNanosecond);

// ---- The home ----

Task<HymnLibrary> homeBenchHymns()
{
    // One hymn is the whole library, so the stop has the same hymn to show on whatever day is
    // asked. The rig passes this function both as the library and as the catalogue.
    HymnLibrary library;
    Hymn hymn;
    hymn.id = QStringLiteral("hymn-0001");
    hymn.title = QStringLiteral("O God, Our Help in Ages Past");
    hymn.author = QStringLiteral("Isaac Watts");
    hymn.firstLine = QStringLiteral("O God, our help in ages past, our hope for years to come");
    library.hymns.append(hymn);
    co_return library;
}

Task<LetterLibrary> homeBenchLetters()
{
    LetterLibrary library;
    Letter letter;
    letter.id = QStringLiteral("ignatius-romans");
    letter.title = QStringLiteral("The Epistle of Ignatius to the Romans");
    letter.author = QStringLiteral("Ignatius of Antioch");
    letter.yearWritten = 107;
    letter.tradition = QStringLiteral("early_church");
    library.letters.append(letter);
    co_return library;
}

// The letter is taken by value because a coroutine copies its parameters into its frame; a
// reference could be left dangling if the task were suspended after the caller's object had gone.
Task<std::optional<LetterBody>> homeBenchLetterBody(Letter letter)
{
    LetterBody body;
    body.id = letter.id;
    body.title = letter.title;
    body.author = letter.author;
    LetterSection section;
    section.id = QStringLiteral("1");
    // The same 40 paragraphs as in the pull quote benchmark, so the rig's quote also has to be
    // found behind a greeting and short lines.
    section.paragraphs = benchLetterParagraphs(40);
    body.sections.append(section);
    co_return body;
}

Task<> homeBenchPullDone()
{
    // Finishes at once, so a pull started by the screen brings no new data and no waiting into the
    // frame.
    co_return;
}

// Awaits the three stops' values one after another, so when the task ends all of them have been
// worked out for this day key. The providers come as pointers and must outlive the task; the key
// is a copy held in the coroutine's frame.
Task<> homeBenchWarmStops(
    DevotionalQuoteProvider *quotes, DevotionalDayHymnProvider *hymns, DevotionalCollectProvider *collects, QString dayKey)
{
    const auto quote = quotes->quote(dayKey);
    co_await quote;
    const auto hymn = hymns->hymn(dayKey);
    co_await hymn;
    const auto collect = collects->collect(dayKey);
    co_await collect;
}

// The home over its own stores on one day, with the day's plan and every stop's value
// worked out before anything is measured.
struct HomeBenchRig
{
    // Runs each store's start-up to its end before a screen can ask for anything, then makes the
    // day's step and warms the stops. Without the warming, the first frame would be measured with
    // stops still being worked out.
    HomeBenchRig()
    {
        installFeatureViews();
        BenchSupport::runToEnd(streak.initialize());
        BenchSupport::runToEnd(profile.initialize());
        BenchSupport::runToEnd(plan.initialize());
        DevotionalStep step;
        step.id = QStringLiteral("scripture");
        step.kind = DevotionalStepKind::scripture;
        step.title = QStringLiteral("Scripture");
        step.subtitle = QStringLiteral("Psalm 90");
        step.detail
            = QStringLiteral("Lord, thou hast been our dwelling place in all generations. Before the mountains were brought forth, "
                             "or ever thou hadst formed the earth and the world, even from everlasting to everlasting, thou art God.");
        step.minutes = 4;
        step.icon = QStringLiteral("menu_book");
        step.route = QStringLiteral("/bible?book=psalms&chapter=90&translation=kjv");
        steps = {step};
        // The key comes from the same clock that the screen is given, here 10 June 2026. If the
        // clock were moved after this, the values would have to be warmed again for the new day.
        BenchSupport::runToEnd(homeBenchWarmStops(&quotes, &hymns, &collects, devotionalDateKey(clock.now())));
    }

    // Nearly everything handed out is a pointer into the rig, so the rig must outlive each screen
    // built from it. Both home benchmarks declare it before the window for that reason.
    DevotionalScreenDeps deps()
    {
        DevotionalScreenDeps d;
        d.streak = &streak;
        d.profile = &profile;
        d.readingPlan = &plan;
        d.language = &language;
        const QList<DevotionalStep> day = steps;
        // The first function gives the day's steps for any key, from a copy. The second, which
        // takes the listener for plan changes, returns an empty connection and never calls it, so
        // the plan stays as it is during a benchmark.
        d.plans = DevotionalFinishCardPlans{[day](const QString &, int) {
                                                return DevotionalPlanValue{day, std::nullopt, false};
                                            },
            [](QObject *, std::function<void(const QString &, int)>) { return QMetaObject::Connection(); }};
        d.canon = &canon;
        d.clock = &clock;
        d.bottomNav = &bottomNav;
        d.lifecycle = &lifecycle;
        d.pageOpened = [] {};
        d.pull = [] { return homeBenchPullDone(); };
        d.walk.quotes = &quotes;
        d.walk.hymns = &hymns;
        d.walk.collects = &collects;
        return d;
    }

    // Members are made in this order and destroyed in the reverse one. The clock, the preferences
    // and the canon stand first because the stores below take pointers to them; likewise `profile`
    // comes before `language` and `collectLibrary` before `collects`.
    FakeClock clock{QDateTime(QDate(2026, 6, 10), QTime(9, 0))};
    MemoryPreferenceStore prefs;
    BibleCanon canon{BibleCanon::Deps{&BenchSupport::generatedAssets()}};
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalProfileStore profile{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock, &canon}};
    DevotionalLanguageProvider language{profile};
    BottomNavVisibilityStore bottomNav;
    AppLifecycle lifecycle;
    DevotionalQuoteProvider quotes{DevotionalQuoteProviderDeps{nullptr, homeBenchLetters, homeBenchLetterBody}};
    DevotionalDayHymnProvider hymns{DevotionalDayHymnProviderDeps{homeBenchHymns, homeBenchHymns}};
    CollectLibrary collectLibrary{&BenchSupport::generatedAssets()};
    DevotionalCollectProvider collects{&collectLibrary};
    QList<DevotionalStep> steps;
};

void BM_DevotionalHomeFirstFrame(benchmark::State &state)
{
    HomeBenchRig rig;
    // The argument only chooses between two sizes: 390 falls below 920 and gives 390 × 844, 1400
    // gives 1400 × 900. Another wide value, such as 1000, would still be measured at 1400 × 900.
    const bool wide = state.range(0) >= 920;
    const QSize size = wide ? QSize(1400, 900) : QSize(390, 844);
    BenchSupport::benchViewFirstFrame(
        state, [&rig](QWidget *parent) { return new DevotionalScreen(rig.deps(), parent); }, size);
    // The same frame once more, to report what it held.
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // Default margins would take width from the screen, and it would then be laid out narrower
    // than the size named in the budget.
    column->setContentsMargins(0, 0, 0, 0);
    auto *screen = new DevotionalScreen(rig.deps(), &window);
    column->addWidget(screen);
    window.resize(size);
    window.show();
    QCoreApplication::sendPostedEvents();
    DevotionalWalk *walk = screen->state()->walk();
    // The walk may be null, which is reported as no stops. These counters come from a separate
    // screen built after the timing, so reading them costs the measure nothing.
    state.counters["walk_stops"] = walk ? int(walk->stops().size()) : 0;
    state.counters["rail"] = screen->state()->rail() != nullptr ? 1 : 0;
    state.counters["composes"] = screen->state()->composeCount();
}
BENCHMARK(BM_DevotionalHomeFirstFrame)->Arg(390)->Arg(1400)->Unit(benchmark::kMillisecond);

// Times one `build` of an open home after a streak change, and counts the stop views and walk
// layouts made meanwhile. The screen is shown and its events are run first, so its opening work
// stays out of both.
void BM_DevotionalHomeStreakChange(benchmark::State &state)
{
    HomeBenchRig rig;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *screen = new DevotionalScreen(rig.deps(), &window);
    column->addWidget(screen);
    window.resize(state.range(0) >= 920 ? QSize(1400, 900) : QSize(390, 844));
    window.show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    DevotionalScreenState *home = screen->state();
    DevotionalWalk *walk = home->walk();
    if (!walk) {
        state.SkipWithError("the walk is not shown");
        return;
    }
    // The walk's counts so far are kept as a baseline and subtracted at the end, because opening
    // the screen has already made stop views and layouts.
    const int stopViews = walk->stopViewCount();
    const int walkLayouts = walk->buildCount();
    int banked = 0;
    for (auto _ : state) {
        // Marking the step goes through the store, and that cost is kept out of the time. Each
        // pass uses a new id, `paths:bench-0`, `paths:bench-1` and so on, so that it adds a step
        // and does not repeat one already done.
        state.PauseTiming();
        // A step of another feature: the streak changes, the walk's values do not.
        BenchSupport::runToEnd(rig.streak.setStepDone(QStringLiteral("paths:bench-%1").arg(banked++)));
        state.ResumeTiming();
        home->build();
    }
    // Lets work posted during the loop run before the counters are read; otherwise a stop view
    // made late would go uncounted.
    QCoreApplication::processEvents();
    // A total for the whole run and not a figure per change: 0 means that none of the changes made
    // a stop view again.
    state.counters["walk_stop_views_made"] = walk->stopViewCount() - stopViews;
    state.counters["walk_layouts"] = walk->buildCount() - walkLayouts;
    state.counters["streak_shown"] = home->chips()->count();
}
BENCHMARK(BM_DevotionalHomeStreakChange)->Arg(390)->Arg(1400)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
