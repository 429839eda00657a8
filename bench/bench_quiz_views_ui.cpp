// The shared quiz views: building the teaser card (full and compact), one frame of the
// blank opening, one colour step of the 8-segment strip, and the time from QuizSfx::play
// to the player's "playing" report for both sounds, cold (a new player) and warm, with
// the app's player and, beside it, Qt's QSoundEffect (needs a sound output; skipped
// without one).

#include "bench_widget_main.h"

#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_views.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "services/assets/asset_source.h"
#include "services/hymns/hymn_audio_source.h"
#include "services/preferences/preference_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/platform/motion_policy.h"
#include "shared/platform/qt_media_backend.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"
#include "utils/async.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The answer is one of the four options, and BM_FlightOneFrame taps that same word, so a change of
// the answer here has to be made there too.
QuizTeaser benchTeaser()
{
    SentenceExercise exercise;
    exercise.before = QStringLiteral("Therefore being justified by");
    exercise.after
        = QStringLiteral(", we have peace with God through our Lord Jesus Christ: by whom also we have access by faith into this grace.");
    exercise.answer = QStringLiteral("faith");
    exercise.options = {QStringLiteral("works"), QStringLiteral("faith"), QStringLiteral("law"), QStringLiteral("grace")};
    return QuizTeaser{QStringLiteral("topic:justification"), exercise, QStringLiteral("TODAY'S PROOF-TEXT")};
}

// Motion is off for the whole run, so no entrance or colour animation can leave the card half
// drawn. Everything in the loop is timed: filling the spec, building the card, its layout, the
// image, the paint and, at the end of each pass, the card's destruction.
void benchTeaserCard(benchmark::State &state, bool compact)
{
    ScopedMotionPolicy motion{false};
    for (auto _ : state) {
        QuizTeaserCardSpec spec;
        spec.title = QStringLiteral("Test your knowledge");
        spec.subtitle = QStringLiteral("Proof-texts of the Reformed confessions");
        spec.teaser = benchTeaser();
        spec.detail = QStringLiteral("45 doctrines");
        spec.dueCount = 3;
        spec.learnedCount = 12;
        spec.compact = compact;
        QuizTeaserCard card(spec);
        // QWidget::heightForWidth gives -1 when a widget has no height that depends on its width;
        // the card is then 360 high, since a negative height would leave nothing to paint.
        card.resize(compact ? 390 : 1000, card.heightForWidth(compact ? 390 : 1000) > 0 ? card.heightForWidth(compact ? 390 : 1000) : 360);
        card.ensurePolished();
        QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
        card.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_FullTeaserCardBuildAndFirstPaint(benchmark::State &state)
{
    benchTeaserCard(state, false);
}
BENCHMARK(BM_FullTeaserCardBuildAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_CompactTeaserCardBuildAndFirstPaint(benchmark::State &state)
{
    benchTeaserCard(state, true);
}
BENCHMARK(BM_CompactTeaserCardBuildAndFirstPaint)->Unit(benchmark::kMillisecond);

// Motion must be on here, or there would be no opening to draw. Time moves only through
// frames.advance, so each timed pass is one 16 ms step and one paint, whatever the speed of the
// machine.
void BM_BlankOpeningOneFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion{true};
    ManualTickerProvider frames;
    QuizTeaserSentence sentence(benchTeaser().exercise, false, &frames);
    sentence.resize(360, sentence.heightForWidth(360));
    QImage image(sentence.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Each opening is timed over 12 steps, 12 x 16 = 192 ms, then started again. Step 0 takes
        // this branch too, so the first timed frame already belongs to an opening.
        if (step % 12 == 0) {
            state.PauseTiming();
            sentence.setRevealed(false);
            // Lets the closing run on for 300 ms, untimed, so the next opening starts from a
            // closed blank and not from the middle of the last movement.
            frames.advance(300ms);
            sentence.setRevealed(true);
            state.ResumeTiming();
        }
        ++step;
        frames.advance(16ms);
        sentence.render(&image);
    }
    benchmark::DoNotOptimize(image.bits());
}
BENCHMARK(BM_BlankOpeningOneFrame)->Unit(benchmark::kMicrosecond);

void BM_EightSegmentStripOneColourStep(benchmark::State &state)
{
    ScopedMotionPolicy motion{true};
    ManualTickerProvider frames;
    QuizRoundProgress strip(&frames);
    strip.resize(390, QuizRoundProgress::kHeight);
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // A new round state comes every 14 steps, which gives its colour change 14 x 16 = 224 ms
        // of timed frames.
        if (step % 14 == 0) {
            state.PauseTiming();
            // Runs from 0 to 7 and round again: step 14 gives 1, step 98 gives 7, step 112 gives
            // 0. The strip therefore always has at least one segment still unanswered.
            const int answered = (step / 14) % 8;
            // The list is built from a count and a value, so 3 answered gives three true entries;
            // its length has to match the answered count passed beside it.
            strip.setRound(8, answered, QList<bool>(answered, true), QuizProgressTints::standard());
            state.ResumeTiming();
        }
        ++step;
        frames.advance(16ms);
        strip.render(&image);
    }
    benchmark::DoNotOptimize(image.bits());
}
BENCHMARK(BM_EightSegmentStripOneColourStep)->Unit(benchmark::kMicrosecond);

// A question on a navigator page, for the overlay its flights use.
struct BenchQuestionPage
{
    // Declared before the navigator because the navigator is built from it. Members are destroyed
    // in reverse order, so this clock and the scheduler, whose addresses each question is given,
    // outlast the navigator.
    ManualTickerProvider frames;
    FakeScheduler scheduler;
    Navigator navigator{frames};
    QWidget *page = nullptr;

    BenchQuestionPage()
    {
        // The builder captures this and fills in page, which stays null until the route is built.
        // question() uses page without a check, so the route has to be built by the end of this
        // constructor.
        navigator.push(new PageRoute([this](PageRoute &) {
            page = new QWidget;
            // Installs itself as the page's layout; question() finds it again through
            // page->layout().
            new QVBoxLayout(page);
            return page;
        }));
        navigator.resize(420, 844);
        navigator.show();
        QCoreApplication::processEvents();
    }

    // Adds one more question to the page at each call. The page is its parent and would delete it
    // in the end, but a caller may delete it sooner, as BM_QuestionFirstFrame does.
    CompleteTheSentenceQuiz *question()
    {
        CompleteTheSentenceQuizSpec spec;
        spec.card.id = QStringLiteral("topic:justification");
        spec.card.title = QStringLiteral("Justification");
        spec.exercise = benchTeaser().exercise;
        spec.ticker = &frames;
        spec.scheduler = &scheduler;
        auto *quiz = new CompleteTheSentenceQuiz(spec, page);
        page->layout()->addWidget(quiz);
        return quiz;
    }
};

void BM_QuestionFirstFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion{true};
    BenchQuestionPage host;
    for (auto _ : state) {
        CompleteTheSentenceQuiz *quiz = host.question();
        // Qt shows a widget that is added to the layout of a visible parent through a queued call,
        // so events have to run before the render or the question would be absent from the image.
        QCoreApplication::processEvents();
        QImage image(host.navigator.size(), QImage::Format_ARGB32_Premultiplied);
        host.navigator.render(&image);
        benchmark::DoNotOptimize(image.bits());
        state.PauseTiming();
        // Without this the questions would pile up in the page's layout and every pass would lay
        // out and paint all the earlier ones as well. It is kept out of the timing.
        delete quiz;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuestionFirstFrame)->Unit(benchmark::kMillisecond);

void BM_FlightOneFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion{true};
    BenchQuestionPage host;
    CompleteTheSentenceQuiz *quiz = host.question();
    QCoreApplication::processEvents();
    QImage image(host.navigator.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    int rebuildsPerFlight = 0;
    for (auto _ : state) {
        // Each flight is timed over 30 steps, 30 x 16 = 480 ms. The untimed part ends the last
        // flight, takes the word back out of the blank if one is there, and taps it again. At step
        // 0 nothing is selected, so the taking back is skipped.
        if (step % 30 == 0) {
            state.PauseTiming();
            host.frames.advanceInFrames(std::chrono::milliseconds(600));
            if (quiz->state().selected()) {
                quiz->tapBlank();
                host.scheduler.advance(std::chrono::milliseconds(150));
                host.frames.advanceInFrames(std::chrono::milliseconds(600));
            }
            // Read after the word has been taken back, so the difference holds just the rebuilds
            // caused by the tap and the scheduler time that follows it. The counter reports the
            // last flight started, not a sum.
            const int before = quiz->rebuilds();
            quiz->tapWord(QStringLiteral("faith"));
            host.scheduler.advance(std::chrono::milliseconds(150));
            rebuildsPerFlight = quiz->rebuilds() - before;
            state.ResumeTiming();
        }
        ++step;
        host.frames.advance(std::chrono::milliseconds(16));
        host.navigator.render(&image);
    }
    // Plays out a flight that the loop may have left halfway before the host is destroyed.
    host.frames.advanceInFrames(std::chrono::milliseconds(600));
    state.counters["rebuilds_at_start"] = rebuildsPerFlight;
    benchmark::DoNotOptimize(image.bits());
}
BENCHMARK(BM_FlightOneFrame)->Unit(benchmark::kMicrosecond);

// The built-in sounds, copied out as the app does (set VELLUMAR_ASSET_ROOT to
// <build>/generated-assets when the bench build has none of its own).
QUrl benchSoundUrl(QuizSound sound)
{
    return hymnPlayableUrl(QStringLiteral("assets/") + quizSoundAsset(sound), AssetSource::instance(),
        QDir::tempPath() + QStringLiteral("/vellumar-bench-quiz-sfx"));
}

// SkipWithError marks the run but does not leave the function, so callers must return when this
// gives false. An empty url is read as a sound that was not generated.
bool benchHasSoundOutput(benchmark::State &state)
{
    if (!QtMediaBackend::hasAudioOutput()) {
        state.SkipWithError("no sound output");
        return false;
    }
    if (benchSoundUrl(QuizSound::correct).isEmpty()) {
        state.SkipWithError("the quiz sounds were not generated");
        return false;
    }
    return true;
}

// play() to the player's first "playing" report; cold makes a new player each time.
void benchQuizSfxToPlaying(benchmark::State &state, QuizSound sound, bool cold)
{
    if (!benchHasSoundOutput(state)) {
        return;
    }
    MemoryPreferenceStore prefs;
    // Shared by reference with every player made below. The handler only ever turns it on, so a
    // "stopped" report cannot hide an earlier "playing" one; the loop clears it before each start.
    bool playing = false;
    auto makeSfx = [&] {
        QuizSfxDeps deps;
        deps.prefs = &prefs;
        deps.urlOf = benchSoundUrl;
        deps.makePlayer = [&] {
            auto player = std::make_unique<QtMediaBackend>();
            QObject::connect(player.get(), &MediaBackend::playingChanged, [&](bool on) { playing = playing || on; });
            return std::unique_ptr<MediaBackend>(std::move(player));
        };
        return std::make_unique<QuizSfx>(deps);
    };
    // Warm runs keep this one object for all passes, while cold runs replace it at the top of each
    // pass. It is declared after prefs and playing, which it uses by reference, so it is destroyed
    // before them.
    std::unique_ptr<QuizSfx> sfx = makeSfx();
    for (auto _ : state) {
        if (cold) {
            // Comes before the clock starts, so neither making the new object nor destroying the
            // old one counts in the reported time.
            sfx = makeSfx();
        }
        playing = false;
        QElapsedTimer clock;
        clock.start();
        fireAndForget(sfx->play(sound), QStringLiteral("bench sound"));
        // The report arrives through the Qt event loop, so the wait has to keep processing events;
        // a plain sleep would never see it. Each round handles events for about 1 ms at most,
        // which keeps the reading fine, and after 5 s the run is given up.
        while (!playing && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        // Google Benchmark expects seconds: 42,000,000 ns become 0.042 and are shown as 42 ms.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!playing) {
            state.SkipWithError("did not play");
            return;
        }
        // Let the sound end before the next start.
        QElapsedTimer rest;
        rest.start();
        // This second is not in the result, because with manual time only the value given to
        // SetIterationTime counts. Events go on being handled so that the player can finish and
        // report its end.
        while (rest.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
}

void BM_QuizSfxCorrectCold(benchmark::State &state)
{
    benchQuizSfxToPlaying(state, QuizSound::correct, true);
}
void BM_QuizSfxCorrectWarm(benchmark::State &state)
{
    benchQuizSfxToPlaying(state, QuizSound::correct, false);
}
void BM_QuizSfxWrongCold(benchmark::State &state)
{
    benchQuizSfxToPlaying(state, QuizSound::wrong, true);
}
void BM_QuizSfxWrongWarm(benchmark::State &state)
{
    benchQuizSfxToPlaying(state, QuizSound::wrong, false);
}
// The number of passes is fixed because each one also rests for a second. Left to itself, the
// library would repeat until the manual times, a small part of the real time, added up to its
// minimum.
BENCHMARK(BM_QuizSfxCorrectCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QuizSfxCorrectWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QuizSfxWrongCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QuizSfxWrongWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Qt's short-sound player, for comparison with the app's.
void BM_SoundEffectToPlayingCold(benchmark::State &state)
{
    if (!benchHasSoundOutput(state)) {
        return;
    }
    for (auto _ : state) {
        // A new effect for each pass, so nothing loaded by the last one is reused.
        QSoundEffect effect;
        QElapsedTimer clock;
        clock.start();
        // Looking up the url, setting the source and starting the sound all fall inside the clock.
        effect.setSource(benchSoundUrl(QuizSound::correct));
        effect.play();
        while (!effect.isPlaying() && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!effect.isPlaying()) {
            state.SkipWithError("did not play");
            return;
        }
        QElapsedTimer rest;
        rest.start();
        while (rest.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
}
BENCHMARK(BM_SoundEffectToPlayingCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Qt can add fonts only once the application object exists, so the loading is handed over as a
    // callback. Its result is ignored: where the font file is absent the bench still runs, but
    // with another font, and its text sizes and times may differ.
    return BenchSupport::runWidgetBenchmarks(argc, argv,
        [] { QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf")); });
}
