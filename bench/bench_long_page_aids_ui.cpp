// The navigation aids of a long reading page over 300 anchors: measuring them, a scroll
// step that keeps the current anchor (the rail's rebuilds counted), a rail rebuild, how many
// frames the after-frame measuring takes to settle after a layout, a drag step of the quick
// scroller, and the back-to-top button's rebuilds over a scroll (counted).

#include "bench_widget_main.h"

#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

class BenchAidsRow final : public ReaderRow
{
public:
    explicit BenchAidsRow(AnchorKey key)
        : m_key(std::move(key))
    { }
    double layout(double) override { return 80.0; }
    void paint(QPainter &painter, const QRectF &rect) override { painter.fillRect(rect.adjusted(0, 0, 0, -4), Qt::lightGray); }
    QList<RowAnchor> anchors() const override { return {RowAnchor{m_key, 0.0}}; }

private:
    AnchorKey m_key;
};

class BenchAidsSource final : public ReaderRowSource
{
public:
    int rowCount() const override { return int(keys.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override { return std::make_unique<BenchAidsRow>(keys[std::size_t(index)]); }
    std::vector<AnchorKey> keys;
};

// A page of 300 anchored rows, all built, with the rail (or another aid) over it.
struct BenchAidsPage
{
    explicit BenchAidsPage(QSize size, int anchorsCount = 300)
    {
        host.resize(size);
        page = new ReaderScrollView(&host);
        page->setTickerProvider(&frames);
        page->setCacheExtent(1.0e9);
        for (int i = 0; i < anchorsCount; ++i) {
            source.keys.emplace_back();
            LetterAnchorRef anchor;
            anchor.key = source.keys.back();
            anchor.label = QStringLiteral("Paragraph %1 of %2").arg(i + 1).arg(anchorsCount);
            anchors.push_back(anchor);
        }
        page->setSources(nullptr, &source);
        page->setGeometry(host.rect());
        host.show();
        page->ensureLayout();
        QCoreApplication::processEvents();
    }
    ~BenchAidsPage() { page->setSources(nullptr, nullptr); }

    ManualTickerProvider frames;
    BenchAidsSource source;
    QWidget host;
    ReaderScrollView *page = nullptr;
    std::vector<LetterAnchorRef> anchors;
};

void BM_MeasureAnchors300(benchmark::State &state)
{
    BenchAidsPage page(QSize(1400, 900));
    for (auto _ : state) {
        benchmark::DoNotOptimize(measureAnchorOffsets(page.page, page.anchors));
    }
}
BENCHMARK(BM_MeasureAnchors300)->Unit(benchmark::kMicrosecond);

void BM_RailScrollStepSameAnchor(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchAidsPage page(QSize(1400, 900));
    LetterIndexRail rail(page.page, page.anchors, nullptr, &page.host, &page.frames);
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
    page.page->jumpTo(8000.0);
    QCoreApplication::processEvents();
    const int before = rail.rebuildCount();
    double offset = 8000.0;
    for (auto _ : state) {
        // Steps of a pixel back and forth within one anchor.
        offset = offset == 8000.0 ? 8001.0 : 8000.0;
        page.page->jumpTo(offset);
    }
    state.counters["rail_rebuilds"] = rail.rebuildCount() - before;
}
BENCHMARK(BM_RailScrollStepSameAnchor)->Unit(benchmark::kMicrosecond);

void BM_RailRebuild(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchAidsPage page(QSize(1400, 900));
    LetterIndexRail rail(page.page, page.anchors, nullptr, &page.host, &page.frames);
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    int anchor = 0;
    for (auto _ : state) {
        // Each step reaches the next anchor: the rail rebuilds and paints.
        anchor = (anchor + 1) % 280;
        page.page->jumpTo(anchor * 80.0);
        QPainter painter(&frame);
        rail.render(&painter);
    }
    state.counters["rebuilds"] = rail.rebuildCount();
}
BENCHMARK(BM_RailRebuild)->Unit(benchmark::kMicrosecond);

void BM_RailRemeasureSettles(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchAidsPage page(QSize(1400, 900));
    LetterIndexRail rail(page.page, page.anchors, nullptr, &page.host, &page.frames);
    int framesToSettle = 0;
    const std::vector<LetterAnchorRef> fewer(page.anchors.begin(), page.anchors.end() - 1);
    bool all = true;
    for (auto _ : state) {
        // A new anchor count drops the stored offsets; frames run until the measuring stops.
        all = !all;
        rail.setAnchors(all ? page.anchors : fewer);
        framesToSettle = 0;
        int measured = rail.remeasureCount();
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
            if (rail.remeasureCount() == measured) {
                break;
            }
            measured = rail.remeasureCount();
            ++framesToSettle;
        }
    }
    state.counters["frames_to_settle"] = framesToSettle;
}
BENCHMARK(BM_RailRemeasureSettles)->Unit(benchmark::kMicrosecond);

void BM_QuickScrollerDragStep(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchAidsPage page(QSize(420, 860));
    LetterQuickScroller scroller(page.page, page.anchors, &page.host, &page.frames);
    QCoreApplication::processEvents();
    scroller.dragStart(scroller.thumbRect().center().y());
    double y = 100.0;
    for (auto _ : state) {
        y = y > 800.0 ? 100.0 : y + 7.0;
        scroller.dragUpdate(y);
    }
    scroller.dragEnd();
}
BENCHMARK(BM_QuickScrollerDragStep)->Unit(benchmark::kMicrosecond);

void BM_BackToTopScroll(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchAidsPage page(QSize(420, 860));
    LetterBackToTopFab button(page.page, 44, 16, &page.host, &page.frames);
    int crossings = 0;
    int before = button.rebuildCount();
    for (auto _ : state) {
        // A scroll from 0 to 1000 px in 10 px steps and back: two crossings of 500.
        for (int px = 0; px <= 1000; px += 10) {
            page.page->jumpTo(px);
        }
        for (int px = 1000; px >= 0; px -= 10) {
            page.page->jumpTo(px);
        }
        crossings += 2;
    }
    state.counters["rebuilds_per_crossing"] = double(button.rebuildCount() - before) / std::max(1, crossings);
}
BENCHMARK(BM_BackToTopScroll)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
