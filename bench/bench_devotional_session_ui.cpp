// "Today's Journey" at 1400 × 900 over the generated Bibles: the page's first frame once the
// day's session is built, with the Scripture step's chapter already in memory (budget:
// 50 ms); Continue to the next step's first frame (budget: 30 ms); a frame of the flourish
// slide while it counts up (budget: 2 ms); and a change of translation to the rebuilt step
// (budget: 80 ms). The stores are in memory; the session is the builder's answer for the
// day, ready at once, so what is measured is the page.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/presentation/screens/devotional_session_screen.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_read_card.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "utils/animation_controller.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

const QSize kSessionWindow(1400, 900);

DevotionalStep sessionBenchStep(const QString &id, DevotionalStepKind kind, const QString &title, const QString &route)
{
    DevotionalStep step;
    step.id = id;
    step.kind = kind;
    step.title = title;
    step.subtitle = QStringLiteral("John 3");
    step.detail = QStringLiteral("Nicodemus comes by night, and Jesus tells him that a man must be born again.");
    step.minutes = 6;
    step.icon = QStringLiteral("menu_book");
    step.route = route;
    return step;
}

DevotionalStep sessionBenchScripture()
{
    return sessionBenchStep(QStringLiteral("scripture"), DevotionalStepKind::scripture, QStringLiteral("Read John 3"),
        QStringLiteral("/bible?book=john&chapter=3"));
}

DevotionalStep sessionBenchReflect()
{
    return sessionBenchStep(QStringLiteral("reflect"), DevotionalStepKind::reflect, QStringLiteral("Sit with the chapter"), QString());
}

DevotionalStep sessionBenchPractice()
{
    return sessionBenchStep(
        QStringLiteral("practice"), DevotionalStepKind::practice, QStringLiteral("Carry one verse into the day"), QString());
}

Task<DevotionalSession> sessionBenchSession(QList<DevotionalStep> steps)
{
    DevotionalSession session;
    for (const DevotionalStep &step : steps) {
        session.items.append(SessionItem{SessionItemKind::read, step});
    }
    co_return session;
}

Task<> sessionBenchNoCelebration()
{
    co_return;
}

// The chapter in memory in a translation the passage reads; false (and the benchmark
// skipped) when the build generated no such text.
bool sessionBenchLoad(benchmark::State &state, const QString &translationId)
{
    BibleTextSource &text = BibleTextSource::app();
    try {
        BenchSupport::runToEnd(text.loadBibleData(translationId));
        if (!BenchSupport::runToEnd(text.getChapterVerses(QStringLiteral("john"), 3, translationId)).isEmpty()) {
            return true;
        }
    } catch (const std::exception &) {
        // Reported below.
    }
    const std::string why = ("no generated " + translationId + " text").toStdString();
    state.SkipWithError(why.c_str());
    return false;
}

// The stores one page writes, in memory, and the page over them in the app's devotional
// translation; the reader's main translation is `translationId`.
struct SessionBenchWorld
{
    explicit SessionBenchWorld(const QString &translationId)
    {
        AppStores::instance().translations().setTranslationId(translationId);
        BenchSupport::runToEnd(streak.initialize());
        BenchSupport::runToEnd(profile.initialize());
    }

    std::unique_ptr<DevotionalSessionScreen> open(QList<DevotionalStep> steps, TickerProvider *ticker = nullptr)
    {
        DevotionalSessionScreenDeps deps;
        deps.flow.streak = &streak;
        deps.flow.profile = &profile;
        deps.flow.readingPlan = &plan;
        deps.flow.review = &review;
        deps.flow.telemetry = DevotionalSessionTelemetry{
            [](int) {}, [] {}, [] {}, [](DevotionalStepKind) {}, [](DevotionalStepKind) {}, [] {}, [](DevotionalStepKind) {}};
        deps.flow.catechismSourceId = [] { return QStringLiteral("westminster-shorter-catechism"); };
        deps.flow.build = [steps](QString, int, DevotionalProfile, QString) { return sessionBenchSession(steps); };
        deps.language = StudyLanguage::en;
        deps.finish.plans = DevotionalFinishCardPlans{[](const QString &, int) { return DevotionalPlanValue{}; },
            [](QObject *, std::function<void(const QString &, int)>) { return QMetaObject::Connection(); }};
        deps.finish.clock = &clock;
        deps.celebration = [](QWidget *, QList<DevotionalDayMark>, int) { return sessionBenchNoCelebration(); };
        deps.close = [] {};
        deps.ticker = ticker;
        auto screen = std::make_unique<DevotionalSessionScreen>(DevotionalSessionArgs{std::nullopt, 1}, deps);
        screen->resize(kSessionWindow);
        screen->show();
        return screen;
    }

    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalProfileStore profile{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock}};
    AppReviewService review;
};

// Turns of the event loop until `done` holds (5 s at most); false when it never did.
template<typename Done>
bool sessionBenchSettle(Done done)
{
    const auto limit = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::sendPostedEvents();
    return true;
}

// A press and release at the centre of `view`, as a click of the mouse.
void sessionBenchTap(QWidget *view)
{
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, centre, view->mapToGlobal(centre), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
}

void sessionBenchPaint(QWidget &window, QImage &frame)
{
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    window.render(&painter);
}

// How many verse rows the Scripture step's list built in its first frame (0 without one).
int sessionBenchRows(const DevotionalSessionScreen &screen)
{
    auto *card = screen.body() ? screen.body()->findChild<DevotionalReadCard *>() : nullptr;
    auto *passage = card ? qobject_cast<DevotionalPassageView *>(card->kindView()) : nullptr;
    return passage && passage->verseList() ? int(passage->verseList()->builtRows().size()) : 0;
}

void BM_SessionFirstFrame(benchmark::State &state)
{
    if (!sessionBenchLoad(state, QStringLiteral("kjv"))) {
        return;
    }
    const ScopedMotionPolicy still(false);
    SessionBenchWorld world(QStringLiteral("kjv"));
    const QList<DevotionalStep> steps{sessionBenchScripture(), sessionBenchReflect(), sessionBenchPractice()};
    QImage frame(kSessionWindow, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    int rows = 0;
    for (auto _ : state) {
        passes.start();
        std::unique_ptr<DevotionalSessionScreen> screen = world.open(steps);
        if (!sessionBenchSettle([&] { return !screen->flow()->loading(); })) {
            state.SkipWithError("the session never loaded");
            return;
        }
        sessionBenchPaint(*screen, frame);
        passes.stop();
        state.PauseTiming();
        rows = sessionBenchRows(*screen);
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    passes.report(state, "first_frame");
    state.counters["verse_rows_built"] = rows;
}
BENCHMARK(BM_SessionFirstFrame)->Unit(benchmark::kMillisecond);

// Continue on a step of a day already banked (so no flourish) to the next step's first
// frame: the Scripture step (its chapter in memory) or a step shown as its preview.
void BM_SessionContinueToNextStep(benchmark::State &state)
{
    if (!sessionBenchLoad(state, QStringLiteral("kjv"))) {
        return;
    }
    const ScopedMotionPolicy still(false);
    const bool toScripture = state.range(0) == 1;
    const QList<DevotionalStep> steps = toScripture ? QList<DevotionalStep>{sessionBenchReflect(), sessionBenchScripture()}
                                                    : QList<DevotionalStep>{sessionBenchScripture(), sessionBenchReflect()};
    const QString nextKey = steps.at(1).id + QStringLiteral("#kjv");
    QImage frame(kSessionWindow, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<SessionBenchWorld>(QStringLiteral("kjv"));
        BenchSupport::runToEnd(world->streak.setStepDone(QStringLiteral("earlier-today")));
        std::unique_ptr<DevotionalSessionScreen> screen = world->open(steps);
        if (!sessionBenchSettle([&] { return !screen->flow()->loading(); })) {
            state.SkipWithError("the session never loaded");
            return;
        }
        sessionBenchPaint(*screen, frame);
        state.ResumeTiming();
        passes.start();
        sessionBenchTap(screen->pill());
        if (!sessionBenchSettle([&] { return screen->bodyKey() == nextKey; })) {
            state.SkipWithError("Continue never reached the next step");
            return;
        }
        sessionBenchPaint(*screen, frame);
        passes.stop();
        state.PauseTiming();
        screen.reset();
        world.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    passes.report(state, "continue");
    state.SetLabel(toScripture ? "to scripture" : "to preview");
}
BENCHMARK(BM_SessionContinueToNextStep)->Arg(0)->Arg(1)->ArgNames({"scripture"})->Unit(benchmark::kMillisecond);

// A frame of the flourish slide mid-count: the ticker moves on one frame and the page is
// painted; the count-up starts again whenever it ends.
void BM_SessionFlourishSlideFrame(benchmark::State &state)
{
    if (!sessionBenchLoad(state, QStringLiteral("kjv"))) {
        return;
    }
    const ScopedMotionPolicy animating(true);
    ManualTickerProvider ticker;
    SessionBenchWorld world(QStringLiteral("kjv"));
    std::unique_ptr<DevotionalSessionScreen> screen = world.open({sessionBenchReflect(), sessionBenchPractice()}, &ticker);
    if (!sessionBenchSettle([&] { return !screen->flow()->loading(); })) {
        state.SkipWithError("the session never loaded");
        return;
    }
    sessionBenchTap(screen->pill());
    if (!sessionBenchSettle([&] { return screen->bodyKey().startsWith(QLatin1String("flourish-")); })) {
        state.SkipWithError("the first Continue of the day showed no flourish");
        return;
    }
    auto *card = screen->body()->findChild<DevotionalStepFlourishCard *>();
    QImage frame(kSessionWindow, QImage::Format_ARGB32_Premultiplied);
    sessionBenchPaint(*screen, frame);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        ticker.advance(16ms);
        if (card->controller()->isCompleted()) {
            card->controller()->forward(0);
        }
        sessionBenchPaint(*screen, frame);
        passes.stop();
    }
    passes.report(state, "frame");
}
BENCHMARK(BM_SessionFlourishSlideFrame)->Unit(benchmark::kMillisecond);

// The reader's translation changes under the Scripture step: the session is built again
// after the frame and the step's view rebuilt in the new translation (both chapters in
// memory), to its painted frame.
void BM_SessionTranslationChange(benchmark::State &state)
{
    if (!sessionBenchLoad(state, QStringLiteral("kjv")) || !sessionBenchLoad(state, QStringLiteral("web"))) {
        return;
    }
    const ScopedMotionPolicy still(false);
    SessionBenchWorld world(QStringLiteral("kjv"));
    std::unique_ptr<DevotionalSessionScreen> screen = world.open({sessionBenchScripture(), sessionBenchReflect()});
    if (!sessionBenchSettle([&] { return !screen->flow()->loading(); })) {
        state.SkipWithError("the session never loaded");
        return;
    }
    QImage frame(kSessionWindow, QImage::Format_ARGB32_Premultiplied);
    sessionBenchPaint(*screen, frame);
    TranslationStore &translations = AppStores::instance().translations();
    BenchSupport::PassTimes passes;
    int n = 0;
    for (auto _ : state) {
        const QString next = n++ % 2 == 0 ? QStringLiteral("web") : QStringLiteral("kjv");
        const QString key = QStringLiteral("scripture#") + next;
        passes.start();
        translations.setTranslationId(next);
        if (!sessionBenchSettle([&] { return screen->bodyKey() == key && sessionBenchRows(*screen) > 0; })) {
            state.SkipWithError("the step was never rebuilt in the new translation");
            return;
        }
        sessionBenchPaint(*screen, frame);
        passes.stop();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    passes.report(state, "rebuilt");
    state.counters["verse_rows_built"] = sessionBenchRows(*screen);
}
BENCHMARK(BM_SessionTranslationChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
