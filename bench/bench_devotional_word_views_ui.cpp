// The devotional's word and hymn step views: laying out and painting the word row of a
// 60-word verse, and making the hymn step's bundle from the shipped sample (its score
// picture and map read and parsed).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/devotional/application/devotional_letter_hymn_rules.h"
#include "features/devotional/application/devotional_word_study_rules.h"
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"
#include "services/assets/asset_source.h"
#include "services/hymns/hymn_score_loader.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// A verse of sixty words, every third one aligned to a number off the stop list.
struct SixtyWordVerse
{
    SixtyWordVerse()
    {
        QStringList words;
        for (int i = 0; i < 60; ++i) {
            const QString word = QStringLiteral("word%1%2").arg(i).arg(i % 7 == 0 ? QStringLiteral(",") : QString());
            words.append(word);
            if (i % 3 == 0) {
                alignment.insert(QStringLiteral("word%1|0").arg(i), QStringLiteral("G%1").arg(100 + i));
            }
        }
        text = words.join(QLatin1Char(' '));
    }

    QString text;
    VerseAlignmentMap alignment;
};

void BM_DevotionalWordRowLayout(benchmark::State &state)
{
    const SixtyWordVerse verse;
    DevotionalWordRow row;
    row.setTokens(devotionalWordTokens(verse.text, verse.alignment));
    int width = 600;
    for (auto _ : state) {
        // A new width each time, so the flow is laid out afresh.
        width = width == 600 ? 601 : 600;
        benchmark::DoNotOptimize(row.heightForWidth(width));
    }
}
BENCHMARK(BM_DevotionalWordRowLayout)->Unit(benchmark::kMicrosecond);

void BM_DevotionalWordRowTokensLayoutAndPaint(benchmark::State &state)
{
    const SixtyWordVerse verse;
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        DevotionalWordRow row;
        row.setTokens(devotionalWordTokens(verse.text, verse.alignment));
        row.setSelectedKey(QStringLiteral("word3|0"));
        row.resize(600, row.heightForWidth(600));
        QPainter painter(&image);
        row.render(&painter);
    }
}
BENCHMARK(BM_DevotionalWordRowTokensLayoutAndPaint)->Unit(benchmark::kMicrosecond);

void BM_DevotionalHymnSampleBundle(benchmark::State &state)
{
    const std::optional<QByteArray> svg = BenchSupport::generatedAssets().read(kSampleHymnSvgAsset);
    const std::optional<QByteArray> map = BenchSupport::generatedAssets().read(kSampleHymnMapAsset);
    if (!svg || !map) {
        state.SkipWithError("the sample hymn was not generated");
        return;
    }
    for (auto _ : state) {
        const DevotionalHymnScoreBundle bundle = devotionalHymnBundle(std::nullopt, QString::fromUtf8(*svg), QString::fromUtf8(*map));
        benchmark::DoNotOptimize(bundle.hasScore());
    }
}
BENCHMARK(BM_DevotionalHymnSampleBundle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
