// The reader's view toolkit under load: laying out Psalm 119 (KJV) as one verse flow per
// twelve-verse block at 800 px, cold and with warm text caches; a jump 100,000 px into
// 5,000 rows; painting a full 1280 × 800 viewport of verse rows. Uses the generated KJV
// assets when the build has them, else synthetic verses of Psalm 119's size.

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hanging_indent_flow.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/async.h"

#include "bench_widget_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// Times text layout, jumping and painting of the reader's widgets, mostly over one chapter.
// psalm119() supplies the verses, makeStyles() the fonts and colours, and appendVerse() turns a
// verse into flow items, both for the twelve-verse blocks and for the one-verse rows of
// VerseSource. The verse list is a static built on the first call, which also settles g_label, so
// a benchmark sets its label after it has fetched the verses. The jump benchmark measures no text:
// its rows only report heights drawn at random.
const char *g_label = "synthetic verses";

// The lambda runs once per process and later callers get the same list by reference. main() calls
// this in its setup callback, which keeps reading and parsing the asset out of the first benchmark
// that needs verses.
QStringList psalm119()
{
    static const QStringList verses = [] {
        QStringList texts;
        FileAssetSource files(FileAssetSource::defaultRoots());
        if (files.exists(QStringLiteral("assets/bible/translations/kjv/books/psalms.json"))) {
            BibleJsonService::Deps deps;
            deps.assets = &files;
            BibleJsonService service(deps);
            auto future = share(service.getChapterVerses(QStringLiteral("psalms"), 119, QStringLiteral("kjv")));
            // The load is asynchronous, so this thread keeps handling events until the future is
            // ready. The 5 bounds one turn in milliseconds, after which readiness is tested again.
            while (!future.isReady()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            }
            // A failed load is not reported: texts stays empty, the synthetic verses below take
            // over and g_label keeps its first value.
            if (!future.hasError()) {
                for (const BibleVerseData &verse : *future.state()->value) {
                    texts << verse.text;
                }
                g_label = "KJV Psalm 119";
            }
        }
        if (texts.isEmpty()) {
            for (int v = 1; v <= 176; ++v) {
                texts << QStringLiteral("Blessed are the undefiled in the way, who walk in the law of the LORD, and keep his testimonies.");
            }
        }
        return texts;
    }();
    return verses;
}

// The two styles a verse needs. The text style also supplies the width of the space between words,
// so words and gaps come from the same font.
struct Styles
{
    FlowStyle text;
    FlowStyle number;
};

// Each call makes new style objects. BM_Psalm119FirstLayout calls it inside the timed part, so
// building the styles counts there; the other benchmarks call it once before their loop.
Styles makeStyles()
{
    return Styles{std::make_shared<FlowTextStyle>(fontPx(18, QFont(QStringLiteral("Cardo"))), QColor(0x22, 0x22, 0x22), 1.6),
        std::make_shared<FlowTextStyle>(fontPx(11, QFont(QStringLiteral("Cardo"))), QColor(0x88, 0x88, 0x88), 1.6)};
}

// One verse as the reader cuts it: its anchor, number, words and the spaces between.
void appendVerse(QList<FlowItem> &items, int number, const QString &text, const Styles &styles, double space)
{
    // A default key stands in for a verse's anchor, which keeps the item count true: a verse of n
    // words gives 2n + 3 items, so three words give an anchor, a number, three space-and-word
    // pairs and the closing space, nine in all.
    items.append(FlowItem::anchorItem(AnchorKey()));
    items.append(FlowItem::token(QString::number(number), styles.number));
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        // The space goes before each word, which also parts the first word from the verse number.
        items.append(FlowItem::space(space));
        items.append(FlowItem::token(word, styles.text));
    }
    // A fixed gap, not a measured one, ends each verse and sets it off from the next number in the
    // same block.
    items.append(FlowItem::space(6));
}

// Cuts the chapter into flows of twelve verses. With 176 verses, fourteen blocks are full and the
// fifteenth starts at index 168 and holds the last eight.
QList<QList<FlowItem>> psalmBlocks(const Styles &styles)
{
    const QStringList verses = psalm119();
    const double space = styles.text->runs().advance(QStringLiteral(" "));
    QList<QList<FlowItem>> blocks;
    for (int first = 0; first < verses.size(); first += 12) {
        QList<FlowItem> items;
        // The bound is clipped to the list, since the last block may be short. Indexes count from
        // 0 and the printed number is v + 1.
        for (int v = first; v < std::min<int>(first + 12, verses.size()); ++v) {
            appendVerse(items, v + 1, verses[v], styles, space);
        }
        blocks.append(items);
    }
    return blocks;
}

// Makes a new flow for each block, so no line breaks carry over from one call to the next;
// whatever makes a second call faster has to live outside the flows. The summed height gives the
// callers a result to keep alive.
double layoutBlocks(const QList<QList<FlowItem>> &blocks)
{
    double height = 0;
    for (const QList<FlowItem> &items : blocks) {
        HangingIndentFlow flow;
        flow.setItems(items);
        flow.setIndent(20);
        height += flow.layout(800);
    }
    return height;
}

void BM_Psalm119FirstLayout(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The cache is shared by the process, so it is emptied before each pass, with the clock
        // stopped. Without this only the first pass would be cold.
        TextRunCache::instance().clear();
        state.ResumeTiming();
        // Styles, items and flows are all built on the clock, so the figure covers everything from
        // the verse strings to the finished lines.
        const Styles styles = makeStyles();
        benchmark::DoNotOptimize(layoutBlocks(psalmBlocks(styles)));
    }
    state.SetLabel(g_label);
}
BENCHMARK(BM_Psalm119FirstLayout)->Unit(benchmark::kMillisecond);

void BM_Psalm119RelayoutWarm(benchmark::State &state)
{
    const Styles styles = makeStyles();
    const auto blocks = psalmBlocks(styles);
    // An untimed pass fills the caches, so the first timed pass is as warm as the rest.
    layoutBlocks(blocks);
    for (auto _ : state) {
        benchmark::DoNotOptimize(layoutBlocks(blocks));
    }
    state.SetLabel(g_label);
}
BENCHMARK(BM_Psalm119RelayoutWarm)->Unit(benchmark::kMillisecond);

// Unlike the two layouts above, this keeps the flows and their items and only asks for another
// width, as a window being resized does.
void BM_Psalm119NewWidth(benchmark::State &state)
{
    const Styles styles = makeStyles();
    QList<HangingIndentFlow> flows;
    for (const auto &items : psalmBlocks(styles)) {
        flows.append(HangingIndentFlow());
        flows.last().setItems(items);
        flows.last().layout(800);
    }
    double width = 800;
    for (auto _ : state) {
        // The width alternates, 640 on the first pass and 800 on the second, so no pass asks for
        // the width the flow already has.
        width = width == 800 ? 640 : 800;
        for (HangingIndentFlow &flow : flows) {
            benchmark::DoNotOptimize(flow.layout(width));
        }
    }
    state.SetLabel(g_label);
}
BENCHMARK(BM_Psalm119NewWidth)->Unit(benchmark::kMicrosecond);

// A row with a height fixed in advance, whatever width it is given, so the jump measures the
// view's own work and not text.
class BandRow : public ReaderRow
{
public:
    explicit BandRow(double height)
        : m_height(height)
    { }
    double layout(double) override { return m_height; }
    void paint(QPainter &painter, const QRectF &rect) override { painter.fillRect(rect, QColor(0xEE, 0xEE, 0xEE)); }

private:
    double m_height;
};

class BandSource : public ReaderRowSource
{
public:
    // The fixed seed repeats the same heights on each run. They average 100 px, so 5,000 rows come
    // to about 500,000 px and a jump to 100,000 lands near row 1,000.
    BandSource()
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> pick(40, 160);
        for (double &h : heights) {
            h = pick(random);
        }
    }
    int rowCount() const override { return int(heights.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override { return std::make_unique<BandRow>(heights[index]); }
    std::vector<double> heights = std::vector<double>(5000);
};

void BM_Jump100kInto5000Rows(benchmark::State &state)
{
    BandSource source;
    for (auto _ : state) {
        state.PauseTiming();
        // A new view each pass, so no row heights learned by the last jump can shorten this one.
        // Its first layout is finished before the clock restarts.
        auto view = std::make_unique<ReaderScrollView>();
        view->setSources(nullptr, &source);
        view->resize(1280, 800);
        view->ensureLayout();
        state.ResumeTiming();
        view->jumpTo(100000);
        benchmark::DoNotOptimize(view->pixels());
        state.PauseTiming();
        // Destroying the view happens off the clock. Timing then resumes because the library
        // expects each pause to be closed within its pass.
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Jump100kInto5000Rows)->Unit(benchmark::kMillisecond);

// One verse per row, set in a centred reading column as the reader does.
class VerseRow : public ReaderRow
{
public:
    explicit VerseRow(QList<FlowItem> items)
    {
        m_flow.setItems(std::move(items));
        m_flow.setIndent(20);
    }
    // The column is at most 720 px with 24 px kept on each side: a width of 1280 gives a column of
    // 720 starting at 280, a width of 600 gives 552 starting at 24. The 14 added is the 7 px above
    // and below the text. paint() uses the left edge found here, so layout has to come first.
    double layout(double width) override
    {
        m_column = std::min(720.0, width - 48);
        m_left = (width - m_column) / 2;
        return m_flow.layout(m_column) + 14;
    }
    void paint(QPainter &painter, const QRectF &) override { m_flow.paint(painter, QPointF(m_left, 7)); }

private:
    HangingIndentFlow m_flow;
    double m_column = 0;
    double m_left = 0;
};

// Cuts all verses into items up front, so buildRow() costs a list copy and a flow, not the
// splitting of text.
class VerseSource : public ReaderRowSource
{
public:
    explicit VerseSource(const Styles &styles)
    {
        const QStringList verses = psalm119();
        const double space = styles.text->runs().advance(QStringLiteral(" "));
        for (int v = 0; v < verses.size(); ++v) {
            QList<FlowItem> items;
            appendVerse(items, v + 1, verses[v], styles, space);
            m_verses.append(items);
        }
    }
    int rowCount() const override { return int(m_verses.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override { return std::make_unique<VerseRow>(m_verses[index]); }

private:
    QList<QList<FlowItem>> m_verses;
};

void BM_PaintFullViewport(benchmark::State &state, qreal ratio)
{
    const Styles styles = makeStyles();
    VerseSource source(styles);
    ReaderScrollView view;
    // Without a scroll bar the viewport keeps the full 1280 px, and the image matches it.
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setSources(nullptr, &source);
    view.resize(1280, 800);
    view.ensureLayout();
    view.jumpTo(2400);
    // The ratio scales the pixels but not the layout: at 2.0 the image is 2560 × 1600 while
    // painting still works in 1280 × 800 units, so both variants draw the same rows.
    QImage image(QSize(1280, 800) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    // One untimed render keeps first-paint costs out of the loop.
    view.viewport()->render(&image);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(QStringLiteral("%1, %2 rows").arg(QString::fromUtf8(g_label)).arg(view.rowsInViewport().size()).toStdString());
}
BENCHMARK_CAPTURE(BM_PaintFullViewport, scale1, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintFullViewport, scale2, 2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] {
        BenchSupport::loadReadingFont();
        psalm119();
    });
}
