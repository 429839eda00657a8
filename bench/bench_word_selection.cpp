// The reader's word handling off the screen: the word nearest a point over every word of a
// chapter that is on screen (KJV Psalm 119, the longest), and the word-study prefetch's
// bookkeeping when a build hands it the window it already holds.

#include "bench_selection_host.h"
#include "bench_support.h"

#include "features/bible/application/word_study/word_selection_model.h"
#include "features/bible/application/word_study/word_study_prefetch.h"

#include <QHash>

#include <benchmark/benchmark.h>

namespace {

// Times two pieces of word handling on real psalm text without any widgets. The chapter text comes
// from the generated KJV; when that is absent the result is empty, and the benchmarks report an
// error and return before their loops. For the nearest-word search, a computed grid stands in for
// the laid-out page, and the model is given one scope per verse. For the prefetch, one untimed
// call hands over the window and the timed calls repeat it unchanged.
std::optional<QList<BibleVerseData>> chapter(const QString &bookId, int number)
{
    if (!BenchSupport::hasGeneratedKjv()) {
        return std::nullopt;
    }
    return BenchSupport::kjvChapter(bookId, number);
}

// Each verse a row of words 60 wide, as a laid-out reader would answer them.
class GridViewport : public WordTokenViewport
{
public:
    std::optional<QRectF> wordTokenGlobalRect(const QString &verseId, int tokenIndex) const override
    {
        const auto it = rows.constFind(verseId);
        if (it == rows.constEnd()) {
            return std::nullopt;
        }
        // Tokens start 8 apart but are 50 wide, so neighbours overlap; rows are 28 apart and 22
        // high, leaving a gap of 6. Token 3 of verse 2 lies at (24, 56). The batch method below
        // must use the same numbers.
        return QRectF(8.0 * tokenIndex, 28.0 * it.value(), 50.0, 22.0);
    }
    // One look-up per verse, as the reader's registry answers.
    QList<std::optional<QRectF>> wordTokenGlobalRects(const QString &verseId, int count) const override
    {
        // An unknown verse gets a list of the full count with empty entries, so a caller can still
        // index it by token.
        QList<std::optional<QRectF>> rects(count);
        const auto it = rows.constFind(verseId);
        if (it == rows.constEnd()) {
            return rects;
        }
        for (int i = 0; i < count; ++i) {
            rects[i] = QRectF(8.0 * i, 28.0 * it.value(), 50.0, 22.0);
        }
        return rects;
    }
    std::optional<QRectF> selectionHandleGlobalRect(bool) const override { return std::nullopt; }

    QHash<QString, int> rows;
};

void BM_NearestWordOverAChapter(benchmark::State &state)
{
    const auto verses = chapter(QStringLiteral("psalms"), 119);
    if (!verses) {
        state.SkipWithError("the generated KJV text is missing");
        return;
    }
    BenchSupport::NullSelectionHost host;
    GridViewport viewport;
    WordSelectionModel model(host, viewport);
    int words = 0;
    for (const BibleVerseData &verse : *verses) {
        VisibleVerseSelectionScope scope{buildVerseInteractionId(QStringLiteral("psalms"), 119, verse.number), QStringLiteral("kjv"),
            QStringLiteral("psalms"), 119, verse.number, tokenizeVerseText(verse.text)};
        for (const VerseInteractiveToken &token : scope.tokens) {
            words += token.interactive ? 1 : 0;
        }
        // Must come before the move below, which gives the scope's verseId away. The grid finds a
        // row only by the id that the model's scope carries.
        viewport.rows.insert(scope.verseId, verse.number);
        model.setVerseScope(std::move(scope));
    }
    double y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.findNearestWordSelectionFromGlobalPosition(300, y));
        // Steps from 0 to 4033, then starts over: 110 heights in turn. As 37 is no multiple of the
        // row distance, points fall both on rows (37 is in verse 1) and in gaps (111 lies between
        // verses 3 and 4).
        y = y > 4000 ? 0 : y + 37;
    }
    state.SetLabel(QStringLiteral("%1 words").arg(words).toStdString());
}
BENCHMARK(BM_NearestWordOverAChapter)->Unit(benchmark::kMicrosecond);

// Holds one pair despite its name, and gives the same map for each verse.
Task<VerseAlignmentMap> emptyAlignment()
{
    co_return VerseAlignmentMap{{QStringLiteral("lord|0"), QStringLiteral("H3068")}};
}

void BM_PrefetchUnchangedWindow(benchmark::State &state)
{
    QList<PrefetchChapter> window;
    for (int number : {118, 119, 120}) {
        const auto verses = chapter(QStringLiteral("psalms"), number);
        if (!verses) {
            state.SkipWithError("the generated KJV text is missing");
            return;
        }
        window.append(PrefetchChapter{QStringLiteral("psalms"), number, *verses});
    }
    WordStudyPrefetchDeps deps;
    deps.alignVerseTokens = [](QString, int, QString, int) { return emptyAlignment(); };
    // Applies the change on the spot, so no state update is left waiting for an event loop.
    deps.updateState = [](std::function<void()> change) { change(); };
    WordStudyPrefetch prefetch(deps);
    prefetch.prefetchWindow(QStringLiteral("kjv"), window);
    for (auto _ : state) {
        prefetch.prefetchWindow(QStringLiteral("kjv"), window);
    }
    state.SetLabel(QStringLiteral("%1 verse maps").arg(prefetch.verseAlignments().size()).toStdString());
}
BENCHMARK(BM_PrefetchUnchangedWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
