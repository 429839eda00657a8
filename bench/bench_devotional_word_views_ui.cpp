// The devotional's word, commentary and hymn step views: laying out and painting the word
// row of a 60-word verse, the commentary pager's first frame with twelve commentators, and
// making the hymn step's bundle from the shipped sample (its score picture and map read and
// parsed).

#include "bench_first_frame.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/devotional/application/devotional_letter_hymn_rules.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_word_study_rules.h"
#include "features/devotional/presentation/widgets/devotional_commentary_view.h"
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/hymns/hymn_score_loader.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "utils/clock.h"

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

// Twelve commentators from the catalogue, answered at once, for a seasoned reader: the
// pager builds the page shown and the one next to it.
void BM_DevotionalCommentaryViewTwelveEntries(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    FakeClock clock{QDateTime(QDate(2026, 5, 2), QTime(9, 0), Qt::UTC)};
    BibleStudyStore study;
    TranslationStore translations(prefs);
    DevotionalTranslationIdProvider translation(translations);
    DevotionalProfileStore profiles{DevotionalStoreDeps{&prefs, &clock}};
    BenchSupport::runToEnd(profiles.update(
        [](const DevotionalProfile &profile) { return profile.copyWith({.familiarity = ScriptureFamiliarity::seasoned}); }));
    QList<CommentaryEntry> entries;
    for (int n = 1; n <= 12; ++n) {
        CommentaryEntry entry;
        entry.id = QStringLiteral("c%1").arg(n);
        entry.author = QStringLiteral("Commentator %1").arg(n);
        entry.work = QStringLiteral("Notes on the Psalms");
        entry.text = QStringLiteral("The Lord is my shepherd; I shall not want. ").repeated(20);
        entries.append(entry);
    }
    DevotionalCommentaryViewDeps deps;
    deps.study = &study;
    BibleJsonTextSource text(BenchSupport::generatedBibles());
    deps.text = &text;
    deps.translation = &translation;
    deps.profiles = &profiles;
    deps.catalog = [entries](QString, QString, int, int) -> Task<QList<CommentaryEntry>> { co_return entries; };
    BenchSupport::benchViewFirstFrame(
        state, [&](QWidget *parent) { return new DevotionalCommentaryView(QStringLiteral("psalms"), 23, 1, parent, deps); });
}
BENCHMARK(BM_DevotionalCommentaryViewTwelveEntries)->Unit(benchmark::kMillisecond);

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
