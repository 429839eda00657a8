// The trivia session at 1400 × 900 over the generated bank, without a scene and with the
// bank's Genesis already read: from the screen's creation to its first question painted
// (budget: 40 ms), and a check to the painted result bar (budget: 8 ms; the store's write
// follows the frame).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/living_scene/application/keyword_fallback.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_settings.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/preferences/preference_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/platform/motion_policy.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

namespace {

// Builds real trivia screens over an in-memory preference store and paints them into an offscreen
// image. The constructor finishes all loading first, then open() makes a screen from deps() and
// turns the event loop until a question is ready. Both benchmarks keep one rig for their whole run
// and make a new screen in each iteration, so preferences and loaded books carry over while the
// widgets do not. Tearing down a screen happens with the clock paused.
struct BenchTriviaSession
{
    BenchTriviaSession()
        : library(&BenchSupport::generatedAssets())
        , canon(BibleCanon::Deps{&BenchSupport::generatedAssets()})
        , streak(DevotionalStoreDeps{&prefs})
        , progress(TriviaProgressStoreDeps{&prefs, nullptr, &streak})
        , settings(&prefs)
        , translations(prefs)
        , paths(&prefs)
        , language(paths)
        , keywords(KeywordFallback::Deps{[](QString, QString) -> Task<LexemeBookVerses> { co_return LexemeBookVerses(); },
              []() -> Task<std::shared_ptr<const LexiconFinderIndex>> { co_return std::shared_ptr<const LexiconFinderIndex>(); }})
    {
        // Each task is driven to completion here, before a benchmark's loop starts, so reading the
        // bank and the stored settings stays out of the measured time.
        BenchSupport::runToEnd(library.book(QStringLiteral("genesis")));
        BenchSupport::runToEnd(library.index());
        BenchSupport::runToEnd(canon.books());
        BenchSupport::runToEnd(progress.initialize());
        BenchSupport::runToEnd(settings.load());
    }

    // The screen receives plain pointers to this rig's members, so the rig must outlive every
    // screen opened from it. The scene callback returns an empty optional, which keeps scene work
    // out of the frames.
    TriviaSessionDeps deps()
    {
        TriviaSessionDeps d;
        d.library = &library;
        d.progress = &progress;
        d.settings = &settings;
        d.telemetry = &telemetry;
        d.streak = &streak;
        d.translations = &translations;
        d.language = &language;
        d.canon = &canon;
        d.keywords = &keywords;
        d.sfx = &sfx;
        d.sceneFor = [](const QString &, int, bool) { return std::optional<SceneSpec>(); };
        d.close = [] {};
        d.replaceLocation = [](const QString &) {};
        return d;
    }

    // A session of Genesis 1, dealt and laid out.
    std::unique_ptr<TriviaSessionScreen> open()
    {
        TriviaPlayRequest request;
        request.scope = TriviaScopeKind::chapter;
        request.book = QStringLiteral("genesis");
        request.chapter = 1;
        request.count = 0;
        auto screen = std::make_unique<TriviaSessionScreen>(request, deps());
        screen->resize(1400, 900);
        screen->show();
        // Loading advances through the event loop, so it is turned in slices of at most 5 ms until
        // the screen's state says it is done.
        while (screen->state().loading) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // Layout requests and other events posted by the last slice are delivered now, so the
        // caller's first paint finds them handled.
        QCoreApplication::sendPostedEvents();
        return screen;
    }

    // Members are built in this order: prefs comes first because the stores below take its
    // address, streak comes before progress, and paths before language. Destruction runs the other
    // way.
    MemoryPreferenceStore prefs;
    TriviaLibrary library;
    BibleCanon canon;
    DevotionalStreakStore streak;
    TriviaProgressStore progress;
    TriviaSettings settings;
    PathsTelemetry telemetry;
    TranslationStore translations;
    PathsSettings paths;
    PathsLanguageProvider language;
    KeywordFallback keywords;
    QuizSfx sfx;
};

void benchTriviaSessionPaint(QWidget &screen, QImage &frame)
{
    // The painter ends when the function returns, which leaves the image free for the next paint.
    QPainter painter(&frame);
    screen.render(&painter);
}

void BM_TriviaSessionFirstQuestion(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchTriviaSession rig;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = rig.open();
        benchTriviaSessionPaint(*screen, frame);
        state.PauseTiming();
        screen.reset();
        // Objects released with deleteLater wait for this event; sending it by hand keeps them
        // from piling up across iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TriviaSessionFirstQuestion)->Unit(benchmark::kMillisecond);

void BM_TriviaSessionCheckFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchTriviaSession rig;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = rig.open();
        // Picking from the wrong answers sends the check down the wrong-answer path. The paint
        // that follows is untimed, so the timed one is not the screen's first.
        screen->pick(screen->state().current()->wrong.value(0));
        benchTriviaSessionPaint(*screen, frame);
        state.ResumeTiming();
        // The check is started without being awaited; the posted events that follow bring its
        // changes to the widgets before the paint.
        fireAndForget(screen->check());
        QCoreApplication::sendPostedEvents();
        benchTriviaSessionPaint(*screen, frame);
        state.PauseTiming();
        screen.reset();
        // Work still queued by the check runs here, off the clock, so it cannot leak into the next
        // iteration.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TriviaSessionCheckFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
