// A topic's letters through history: 1,000 dated letters grouped by century over 20
// centuries, the historical chart over them built and laid out, and one frame each of the
// history strip and the connection diagram as the sections show them (sprites made before
// the timing).

#include "features/topics/domain/century_buckets.h"
#include "features/topics/presentation/widgets/topic_illustrations.h"
#include "features/topics/presentation/widgets/topics_history_views.h"
#include "shared/platform/motion_policy.h"
#include "utils/animation_controller.h"

#include "bench_widget_main.h"

#include <QImage>
#include <QLayout>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The letters are the same on every run. Authors repeat every 97 letters, and the five traditions
// get 200 letters each.
QList<TopicLetterSummary> historyBenchLetters()
{
    const QStringList traditions{QStringLiteral("Reformed"), QStringLiteral("Lutheran"), QStringLiteral("Catholic"),
        QStringLiteral("Orthodox"), QStringLiteral("Anglican")};
    QList<TopicLetterSummary> letters;
    for (int i = 0; i < 1000; ++i) {
        TopicLetterSummary letter;
        letter.id = QString::number(i);
        letter.title = QStringLiteral("Letter %1").arg(i);
        letter.author = QStringLiteral("Author %1").arg(i % 97);
        // 7919 shares no factor with 2000, so the 1,000 letters get 1,000 different years between
        // 1 and 2000, in scattered order: letter 0 is year 1, letter 1 is 1920 and letter 2 is
        // 1839. The input is thus not already sorted by date.
        letter.yearWritten = 1 + (i * 7919) % 2000;
        letter.tradition = traditions[i % traditions.size()];
        // The remaining third keeps the default attestationKind, so letters with neither kind are
        // present too.
        if (i % 3 == 0) {
            letter.attestationKind = QStringLiteral("word");
        } else if (i % 3 == 1) {
            letter.attestationKind = QStringLiteral("definition");
        }
        letters.append(letter);
    }
    return letters;
}

// One reference for each letter, tied by letterId to the ids 0 to 999 that historyBenchLetters
// gives; change both counts together. Chapters stay within 1 to 16, which both John and Romans
// have.
QList<LetterScriptureRef> historyBenchRefs()
{
    QList<LetterScriptureRef> refs;
    for (int i = 0; i < 1000; ++i) {
        LetterScriptureRef ref;
        ref.letterId = QString::number(i);
        ref.bookId = i % 2 ? QStringLiteral("john") : QStringLiteral("romans");
        ref.chapterStart = 1 + i % 16;
        ref.verseStart = 1 + i % 30;
        refs.append(ref);
    }
    return refs;
}

void BM_BucketLettersByCentury(benchmark::State &state)
{
    const QList<TopicLetterSummary> letters = historyBenchLetters();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bucketLettersByCentury(letters));
    }
}
BENCHMARK(BM_BucketLettersByCentury)->Unit(benchmark::kMicrosecond);

// A new chart is constructed, laid out and destroyed in each pass, while the letters and
// references are shared by all passes.
void BM_TopicHistoricalChartBuild(benchmark::State &state)
{
    const QList<TopicLetterSummary> letters = historyBenchLetters();
    const QList<LetterScriptureRef> refs = historyBenchRefs();
    for (auto _ : state) {
        TopicHistoricalChart chart(QStringLiteral("Trinity"), letters, refs);
        chart.resize(1180, 1200);
        // The chart is never shown, so its layout is activated by hand. This relies on the
        // constructor having set one.
        chart.layout()->activate();
        benchmark::DoNotOptimize(chart.tiles().size());
    }
}
BENCHMARK(BM_TopicHistoricalChartBuild)->Unit(benchmark::kMillisecond);

// Times repaints of one view at a fixed 460 px width. View needs a default constructor and a
// controller() whose value picks the moment of the animation.
template<typename View>
void frameOf(benchmark::State &state, int height)
{
    // Animations are off for the whole function, before the view exists, so that the timed loop
    // sets the position itself through setValue.
    ScopedMotionPolicy still(false);
    View view;
    view.resize(460, height);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image); // the sprites
    double t = 0;
    for (auto _ : state) {
        // The position moves by 0.013 and wraps below 1: after 0.988 comes 0.001, so a lap takes
        // about 77 frames and neighbouring frames differ.
        t = std::fmod(t + 0.013, 1.0);
        view.controller()->setValue(t);
        // The image is reused, so the previous frame has to be cleared or the new one would blend
        // over it.
        image.fill(Qt::transparent);
        // Naming only DrawWindowBackground leaves out DrawChildren, which the default flags of the
        // first render include. Child widgets are therefore not painted in the timed frames.
        view.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_TopicsHistoryScanFrame(benchmark::State &state)
{
    frameOf<TopicsHistoryScan>(state, 184);
}
BENCHMARK(BM_TopicsHistoryScanFrame)->Unit(benchmark::kMicrosecond);

void BM_TopicsConnectionGraphFrame(benchmark::State &state)
{
    // The chips are children painted once per layout; a frame repaints the layer under them.
    frameOf<TopicsConnectionGraph>(state, 330);
}
BENCHMARK(BM_TopicsConnectionGraphFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
