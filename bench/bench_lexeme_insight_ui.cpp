// The lexeme page's AI panels offscreen, no network: one streamed preview of a four-era
// word history applied to the shown timeline, laid out and painted; a stream of twenty
// such previews, each a little longer, their work on the UI thread summed; and the first
// frame of a history panel whose reading the service already holds in memory.

#include "features/lexicon/application/lexeme_insight_service.h"
#include "features/lexicon/presentation/widgets/lexeme_history_panel.h"
#include "services/preferences/preference_store.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Used in two forms: parsed into an insight for the preview benchmarks, and stored as raw text for
// the panel to get through the service. A change here has to stay valid for both.
const char *const kHistoryJson = R"({"eras": [
    {"era": "classical", "text": "Rare before the Septuagint; the verb meant to be content with or to welcome.", "refs": []},
    {"era": "septuagint", "text": "The translators chose it for the love of Song of Songs and God's love of Israel.", "refs": ["Song of Solomon 2:4", "Jeremiah 31:3"]},
    {"era": "nt", "text": "The New Testament's word for God's love and the love it asks of believers.", "refs": ["John 3:16", "1 Corinthians 13:4"]},
    {"era": "reception", "text": "Early Christian writers used it for the common meal of the church, the love feast.", "refs": ["Jude 1:12"]}],
    "summary": "A rare word that the Greek Bible made the name of self-giving love."})";

LexemeHistoryInsight benchHistory()
{
    return LexemeHistoryInsight::fromJson(Json::parse(kHistoryJson));
}

// The history as a preview `step` of `steps`: every era's text cut to its share.
LexemeHistoryInsight preview(const LexemeHistoryInsight &full, int step, int steps)
{
    // Only the era texts are shortened; the references and the summary are whole from the first
    // preview on.
    LexemeHistoryInsight cut = full;
    for (LexemeHistoryEra &era : cut.eras) {
        // Multiplying before dividing keeps the share from rounding to nothing: 76 characters at
        // step 1 of 20 give 76 / 20 = 3, where 1 / 20 alone would be 0. The lower bound of 1 keeps
        // a very short text from being cut to an empty one, and at `step` == `steps` the text is
        // complete.
        era.text = era.text.left(std::max<qsizetype>(1, era.text.size() * step / steps));
    }
    return cut;
}

void showAt(QWidget &view, int width)
{
    view.setAttribute(Qt::WA_DontShowOnScreen);
    // A widget whose height does not depend on its width answers -1 to heightForWidth; its size
    // hint then gives the height.
    view.resize(width, view.heightForWidth(width) > 0 ? view.heightForWidth(width) : view.sizeHint().height());
    view.show();
    // Delivers the waiting layout requests at once, to every widget, without running the rest of
    // the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void paintFrame(QWidget &view, QImage &frame)
{
    // A longer text can need more height than the view had, so the view takes its new hint before
    // the layouts run. Painting first would show the rows squeezed into the old height.
    view.resize(view.width(), view.sizeHint().height());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPainter painter(&frame);
    // Painting is limited to the image's size: of a view 900 px high, a frame 700 px high shows
    // the upper 700.
    view.render(&painter, QPoint(), QRegion(0, 0, frame.width(), frame.height()));
}

// One view lives through all passes and is switched between the half and the full text. It starts
// on the half, so the first pass already brings a change, and no pass sets the text that is
// already shown.
void BM_HistoryPreviewUpdate(benchmark::State &state)
{
    const LexemeHistoryInsight full = benchHistory();
    LexemeHistoryResultView view(preview(full, 1, 2), false, true);
    showAt(view, 560);
    QImage frame(QSize(560, 700), QImage::Format_ARGB32_Premultiplied);
    bool longer = true;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        view.setInsight(preview(full, longer ? 2 : 1, 2), true);
        paintFrame(view, frame);
        passes.stop();
        longer = !longer;
    }
    passes.report(state, "update");
}
BENCHMARK(BM_HistoryPreviewUpdate)->Unit(benchmark::kMillisecond);

void BM_HistoryTwentyPreviews(benchmark::State &state)
{
    const LexemeHistoryInsight full = benchHistory();
    QImage frame(QSize(560, 700), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // The first preview comes with the constructor and the loop adds steps 2 to 20, which
        // makes twenty in all. The view belongs to the pass, so building it is counted and its
        // destruction, after the clock stops, is not.
        LexemeHistoryResultView view(preview(full, 1, 20), false, true);
        showAt(view, 560);
        for (int step = 2; step <= 20; ++step) {
            view.setInsight(preview(full, step, 20), true);
            paintFrame(view, frame);
        }
        // Step 20 of 20 already held the whole text, so this last update brings no new words; it
        // only ends the preview state.
        view.setInsight(full, false);
        paintFrame(view, frame);
        passes.stop();
    }
    passes.report(state, "stream");
}
BENCHMARK(BM_HistoryTwentyPreviews)->Unit(benchmark::kMillisecond);

void BM_HistoryPanelFromMemory(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    // The key is built by the service's own helpers, so the lookup below searches under the same
    // one. `prefs` is declared before the services because their dependencies hold a plain pointer
    // to it.
    prefs.setString(LexemeInsightCommon::storeKey(LexemeHistoryInsightService::historyKey("G0026")), QString::fromUtf8(kHistoryJson));
    LexemeInsightDeps deps;
    deps.prefs = &prefs;
    const LexemeHistoryInsightService service(deps);
    // The stored reading into the service's memory once, as a first showing leaves it.
    BenchSupport::runToEnd(LexemeHistoryInsightService(deps).persisted("G0026"));
    // `cached` is asked of the class, not of an object, so what the temporary service read is
    // there for `service` as well. Without the reading in memory the loop would time some other
    // path, so the benchmark stops here instead.
    if (!LexemeHistoryInsightService::cached("G0026")) {
        state.SkipWithError("the reading did not reach the memory cache");
        return;
    }
    QImage frame(QSize(560, 700), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexemeHistoryPanel panel("G0026", QStringLiteral("ἀγάπη"), false, {}, service);
        showAt(panel, 560);
        paintFrame(panel, frame);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_HistoryPanelFromMemory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
