// The confession reader's painted section views over the generated documents: laying out
// and painting the section card of the longest WLC answer at 700 px (budget: 2 ms), the
// whole WCF (172 sections) as full text at 1,100 px (budget: 60 ms) and as cards (budget:
// 70 ms), the body layouts a change of the narrated section costs (budget: none), and a
// now-playing sheet rebuilt on a position tick (budget: 1 ms).

#include "bench_confession_document.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/confessions/presentation/widgets/confession_full_text_view.h"
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/preferences/preference_store.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// The three card benchmarks in this file build their cards from this spec, so their times differ
// by section, width and work done, not by styling. The tap handler is a real but empty callable,
// because nothing is clicked here.
ConfessionSectionCardSpec sectionsBenchCard(const ConfessionSection &section)
{
    ConfessionSectionCardSpec spec;
    spec.section = section;
    spec.fontSize = 17;
    spec.onTap = [] {};
    return spec;
}

// The document is loaded and the section chosen before the loop. Each pass then makes a new card,
// so the time covers construction, a layout with nothing to reuse, and the paint.
void BM_CardOfTheLongestWlcAnswerAt700(benchmark::State &state)
{
    BenchSupport::target(state, "time", 2);
    const ConfessionDocument wlc = BenchSupport::generatedConfessionDocument(QStringLiteral("westminster-larger-catechism"));
    if (wlc.chapters.isEmpty()) {
        state.SkipWithError("no generated Westminster Larger Catechism");
        return;
    }
    const QList<ConfessionSection> sections = wlc.sections();
    // The list is kept in a named variable because begin() and end() must come from the same
    // living list. Length is counted in UTF-16 units of the text, and the first section wins a
    // tie.
    const ConfessionSection longest = *std::max_element(sections.begin(), sections.end(),
        [](const ConfessionSection &a, const ConfessionSection &b) { return a.text.size() < b.text.size(); });
    QImage image(700, 1600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ConfessionSectionCard card(sectionsBenchCard(longest));
        // Layout has to come before paint, because the height it returns sizes the rectangle that
        // is painted.
        const double height = card.layout(700);
        // The painter is made inside the loop so that it ends with the pass. Qt allows one active
        // painter on an image at a time, so the next pass can open its own.
        QPainter painter(&image);
        card.paint(painter, QRectF(0, 0, 700, height));
        benchmark::DoNotOptimize(height);
    }
    state.counters["chars"] = double(longest.text.size());
}
BENCHMARK(BM_CardOfTheLongestWlcAnswerAt700)->Unit(benchmark::kMillisecond);

// The same card's paint alone, laid out once: what a repaint costs.
void BM_PaintOfTheLongestWlcAnswerCard(benchmark::State &state)
{
    const ConfessionDocument wlc = BenchSupport::generatedConfessionDocument(QStringLiteral("westminster-larger-catechism"));
    if (wlc.chapters.isEmpty()) {
        state.SkipWithError("no generated Westminster Larger Catechism");
        return;
    }
    const QList<ConfessionSection> sections = wlc.sections();
    const ConfessionSection longest = *std::max_element(sections.begin(), sections.end(),
        [](const ConfessionSection &a, const ConfessionSection &b) { return a.text.size() < b.text.size(); });
    ConfessionSectionCard card(sectionsBenchCard(longest));
    const double height = card.layout(700);
    // The int cast drops the fraction and the added row makes up for it: a height of 812.4 gives
    // 813 rows, so the last partial row of the card still lands in the image.
    QImage image(700, int(height) + 1, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        card.paint(painter, QRectF(0, 0, 700, height));
    }
}
BENCHMARK(BM_PaintOfTheLongestWlcAnswerCard)->Unit(benchmark::kMillisecond);

// A new view is made in each pass, so building the rows is timed together with laying them out.
// Nothing is painted here.
void BM_WholeWcfAsFullTextAt1100(benchmark::State &state)
{
    const ConfessionDocument wcf = BenchSupport::generatedConfessionDocument(QStringLiteral("westminster-confession"));
    if (wcf.chapters.isEmpty()) {
        state.SkipWithError("no generated Westminster Confession");
        return;
    }
    ConfessionFullTextInputs inputs;
    inputs.document = wcf;
    inputs.sections = wcf.sections();
    double height = 0;
    for (auto _ : state) {
        ConfessionFullTextView full(inputs);
        // Reset in each pass, so the "height" counter reports one full layout of the document and
        // not a sum over passes.
        height = 0;
        for (auto &row : full.buildRows())
            height += row->layout(1100);
        benchmark::DoNotOptimize(height);
    }
    state.counters["sections"] = double(inputs.sections.size());
    state.counters["height"] = height;
}
BENCHMARK(BM_WholeWcfAsFullTextAt1100)->Unit(benchmark::kMillisecond);

// The card counterpart of the full text at the same width: one card is made, laid out and dropped
// per section. Only layout is timed, without paint.
void BM_WholeWcfAsCardsAt1100(benchmark::State &state)
{
    const ConfessionDocument wcf = BenchSupport::generatedConfessionDocument(QStringLiteral("westminster-confession"));
    if (wcf.chapters.isEmpty()) {
        state.SkipWithError("no generated Westminster Confession");
        return;
    }
    const QList<ConfessionSection> sections = wcf.sections();
    double height = 0;
    for (auto _ : state) {
        height = 0;
        for (const ConfessionSection &section : sections) {
            ConfessionSectionCard card(sectionsBenchCard(section));
            height += card.layout(1100);
        }
        benchmark::DoNotOptimize(height);
    }
    state.counters["sections"] = double(sections.size());
}
BENCHMARK(BM_WholeWcfAsCardsAt1100)->Unit(benchmark::kMillisecond);

// One view and its rows live through the whole loop, unlike in the full-text benchmark above. The
// layout before the loop matters: without it the first pass would also count the initial layout of
// the whole document.
void BM_NarratedSectionChangeInTheWcfFullText(benchmark::State &state)
{
    const ConfessionDocument wcf = BenchSupport::generatedConfessionDocument(QStringLiteral("westminster-confession"));
    if (wcf.chapters.isEmpty()) {
        state.SkipWithError("no generated Westminster Confession");
        return;
    }
    ConfessionFullTextInputs inputs;
    inputs.document = wcf;
    inputs.sections = wcf.sections();
    ConfessionFullTextView full(inputs);
    auto rows = full.buildRows();
    for (auto &row : rows)
        row->layout(1100);
    int step = 0;
    int relaid = 0;
    for (auto _ : state) {
        // The pass counter is static and also holds the layouts of earlier work, so only the
        // difference taken around the change belongs to this pass.
        const int before = ConfessionSectionBody::layoutPasses();
        // Steps to the next section and wraps at the end: with 172 sections, step 171 picks the
        // last and step 172 the first again. The modulo needs a list that is not empty.
        full.setActiveAudioSectionId(inputs.sections.at(step++ % inputs.sections.size()).id);
        for (auto &row : rows)
            row->layout(1100);
        relaid += ConfessionSectionBody::layoutPasses() - before;
    }
    // A total over all passes of the loop, since relaid is not reset between them.
    state.counters["body_layouts"] = double(relaid);
}
BENCHMARK(BM_NarratedSectionChangeInTheWcfFullText)->Unit(benchmark::kMicrosecond);

// The sheet is never shown and the loop processes no events, so the time holds what setPosition()
// triggers directly plus the read of the scrubber, not a paint.
void BM_NowPlayingSheetOnAPositionTick(benchmark::State &state)
{
    const ConfessionDocument wlc = BenchSupport::generatedConfessionDocument(QStringLiteral("westminster-larger-catechism"));
    if (wlc.chapters.isEmpty()) {
        state.SkipWithError("no generated Westminster Larger Catechism");
        return;
    }
    // Declared before the sheet that is built on it, so it is destroyed after the sheet.
    HymnAudioPlaybackStore audio;
    QStringList queue;
    // One queue entry per section, with a file address made up from the section id.
    for (const ConfessionSection &section : wlc.sections())
        queue << QStringLiteral("file:///%1.mp3").arg(section.id);
    audio.setCurrentTrack(HymnTrack::confession(
        QStringLiteral("confession:westminster-larger-catechism"), wlc.meta.title, QStringLiteral("Reformed"), std::nullopt, queue));
    audio.setDuration(std::chrono::minutes(3));
    ConfessionNowPlayingSheet sheet(wlc, audio);
    sheet.setOnClose([] {});
    sheet.resize(420, 360);
    qint64 ms = 0;
    for (auto _ : state) {
        // Ticks are 250 ms apart and wrap at the three minutes set above: tick 719 gives 179,750
        // ms and tick 720 gives 0, so the position never reaches the duration.
        ms += 250;
        audio.setPosition(std::chrono::milliseconds(ms % 180000));
        benchmark::DoNotOptimize(sheet.scrubber());
    }
}
BENCHMARK(BM_NowPlayingSheetOnAPositionTick)->Unit(benchmark::kMicrosecond);

} // namespace

// The widget runner is used because the now-playing sheet is a widget, and Qt needs a QApplication
// before one is made.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
