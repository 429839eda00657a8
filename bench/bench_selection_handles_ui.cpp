// The word-selection handles on a verse list: one resolution of their rectangles (the two
// end tokens looked up through the token registry and mapped into the handles layer, the
// signature, the write check), and a scroll with the handles shown, counted in
// resolutions per frame.

#include "features/bible/application/word_study/selection_handle_rects.h"
#include "features/bible/application/word_study/word_selection_model.h"
#include "features/bible/presentation/widgets/word_study/word_token_registry.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_scroll_view.h"

#include "bench_selection_host.h"
#include "bench_widget_main.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kVerses = 60;
constexpr int kWords = 24;
constexpr double kRowHeight = 96.0;

QString verseId(int verse)
{
    return buildVerseInteractionId(QStringLiteral("john"), 3, verse);
}

// A verse row: its words laid out in four lines of six, each registered with the registry.
class VerseRow : public ReaderRow
{
public:
    VerseRow(int verse, WordTokenRegistry &registry)
        : m_handle(
            this, [](int item) -> std::optional<QRectF> { return QRectF(12.0 + 60.0 * (item % 6), 4.0 + 22.0 * (item / 6), 54.0, 20.0); })
    {
        QList<int> items;
        for (int i = 0; i < kWords; ++i) {
            items.append(i);
        }
        registry.registerVerse(verseId(verse), &m_handle, items);
    }
    double layout(double) override { return kRowHeight; }
    void paint(QPainter &, const QRectF &) override { }

private:
    WordFlowHandle m_handle;
};

class RowSource : public ReaderRowSource
{
public:
    explicit RowSource(WordTokenRegistry &registry)
        : m_registry(registry)
    { }
    int rowCount() const override { return kVerses; }
    std::unique_ptr<ReaderRow> buildRow(int index) override { return std::make_unique<VerseRow>(index + 1, m_registry); }

private:
    WordTokenRegistry &m_registry;
};

// The handles layer over the list's viewport, resolving through the real registry.
class LayerHost : public SelectionHandleRectsHost
{
public:
    LayerHost(ReaderScrollView &list, QWidget &layer, const WordTokenRegistry &registry)
        : m_list(list)
        , m_layer(layer)
        , m_registry(registry)
    { }
    bool mounted() const override { return true; }
    bool layerLaidOut() const override { return true; }
    std::optional<QRectF> viewportRect() const override
    {
        return QRectF(m_layer.mapFromGlobal(m_list.viewport()->mapToGlobal(QPoint(0, 0))), QSizeF(m_list.viewport()->size()));
    }
    std::optional<QRectF> tokenRect(const QString &wordId) const override
    {
        const qsizetype bar = wordId.lastIndexOf(QLatin1Char('|'));
        const std::optional<QRectF> global = m_registry.wordTokenGlobalRect(wordId.left(bar), wordId.mid(bar + 1).toInt());
        if (!global) {
            return std::nullopt;
        }
        return global->translated(-QPointF(m_layer.mapToGlobal(QPoint(0, 0))));
    }
    void afterFrame(std::function<void()> callback) override { FrameScheduler::instance().postFrame(&m_layer, std::move(callback)); }
    void onNextFrame(std::function<void()> callback) override { m_waiting.append(std::move(callback)); }
    void rebuildLayer() override { }

private:
    ReaderScrollView &m_list;
    QWidget &m_layer;
    const WordTokenRegistry &m_registry;
    QList<std::function<void()>> m_waiting;
};

struct Reader
{
    Reader()
        : source(registry)
        , selection(host, registry)
        , layerHost(list, layer, registry)
        , rects(layerHost, selection)
    {
        window.resize(420, 800);
        list.setParent(&window);
        list.setGeometry(window.rect());
        layer.setParent(&window);
        layer.setGeometry(window.rect());
        list.setSources(nullptr, &source);
        registry.setView(&list);
        window.show();
        list.ensureLayout();
        // Verses 4 and 5 built as scopes; "words 3 … 20" selected across them.
        for (const int verse : {4, 5}) {
            VisibleVerseSelectionScope scope{verseId(verse), QStringLiteral("kjv"), QStringLiteral("john"), 3, verse, {}};
            for (int i = 0; i < kWords; ++i) {
                scope.tokens.append(VerseInteractiveToken{QStringLiteral("word"), true, i});
            }
            selection.setVerseScope(std::move(scope));
        }
        QList<WordStudySelection> words;
        for (const WordStudySelection &word : selection.visibleWordSelectionsInOrder()) {
            if ((word.verse == 4 && word.tokenIndex >= 3) || (word.verse == 5 && word.tokenIndex <= 20)) {
                words.append(word);
            }
        }
        selection.replaceAllWordSelections(words);
    }

    QWidget window;
    ReaderScrollView list;
    QWidget layer;
    WordTokenRegistry registry;
    RowSource source;
    BenchSupport::NullSelectionHost host;
    WordSelectionModel selection;
    LayerHost layerHost;
    SelectionHandleRects rects;
};

void BM_ResolveHandleRects(benchmark::State &state)
{
    Reader reader;
    // Every other resolution finds the list moved, so half write and half stop at the check.
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reader.list.jumpTo((step++ % 2) * 3.0);
        state.ResumeTiming();
        reader.rects.resolveAndCache();
    }
    benchmark::DoNotOptimize(reader.rects.signature());
}
BENCHMARK(BM_ResolveHandleRects)->Unit(benchmark::kMicrosecond);

// Ten scroll steps land in each frame; every frame resolves once (and once more after a
// write, on the next frame, where the signature stands).
void BM_ScrollWithHandlesShown(benchmark::State &state)
{
    Reader reader;
    double pixels = 0;
    quint64 frames = 0;
    const int resolutionsBefore = reader.rects.resolutions();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            pixels = pixels >= 600 ? 0 : pixels + 1.0;
            reader.list.jumpTo(pixels);
            reader.rects.onScrollUpdate();
        }
        FrameScheduler::instance().runFrame();
        ++frames;
    }
    state.counters["resolutions_per_frame"] = double(reader.rects.resolutions() - resolutionsBefore) / double(frames);
}
BENCHMARK(BM_ScrollWithHandlesShown)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
