// Continuous reading at 1280 × 800 with the reader's default look (prose, drop cap): one
// scroll frame painted, a chapter joining the window (planned, built and measured), the
// display and top-verse update of one scroll tick, a change of the words' state after a
// long read, and the prose plan of Psalm 119. Uses the generated assets (set
// VELLUMAR_ASSET_ROOT to <build>/generated-assets when the bench build has none of its own).

#include "features/bible/domain/reading_surface/prose_plan.h"
#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_text_source.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/text_run_cache.h"
#include "theme/color_conversion.h"

#include "bench_reader_fixture.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using BenchSupport::BenchReader;
using BenchSupport::kjvChapter;

// A KJV verse as the screen plans it without artwork: its title split off its text.
ProsePlanVerse planVerse(const QString &bookId, int chapter, const BibleVerseData &verse)
{
    const auto split = BibleHeadingService::instance().splitTitle(bookId, chapter, verse.text, QStringLiteral("kjv"), verse.number);
    ProsePlanVerse entry;
    entry.number = verse.number;
    entry.text = split.text;
    entry.title = split.heading;
    return entry;
}

// One frame of a scroll through prose: the view moves a few pixels and paints the whole
// 1280 × 800 viewport.
void BM_ScrollFramePaintProse(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    BibleJsonTextSource text(BenchSupport::generatedBibles());
    BenchReader reader(text);
    reader.openSettled();
    ReaderScrollView &list = *reader.state().list();
    list.jumpTo(400);
    QImage image(list.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    double step = 3;
    for (auto _ : state) {
        list.jumpTo(list.pixels() + step);
        step = -step;
        QPainter painter(&image);
        list.viewport()->render(&painter);
    }
    state.counters["rows_in_view"] = double(list.rowsInViewport().size());
}
BENCHMARK(BM_ScrollFramePaintProse)->Unit(benchmark::kMillisecond);

// A chapter joining the window: John 4 planned into blocks, its rows built and measured at
// the reading column's width, as the window does when the chapter arrives.
void BM_AppendChapterPlanBuildMeasure(benchmark::State &state)
{
    const bool coldTextRuns = state.range(0) != 0;
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const QList<BibleVerseData> verses = kjvChapter(QStringLiteral("john"), 4);
    auto style = std::make_shared<ProseRowStyle>();
    const QFont verseFont = applyReadingFont(QStringLiteral("Cardo"), fontPx(17), 400);
    style->text = std::make_shared<FlowTextStyle>(verseFont, toQColor(AppColors::text()), 1.62);
    QFont italic = verseFont;
    italic.setItalic(true);
    style->omitted = std::make_shared<FlowTextStyle>(italic, toQColor(AppColors::textMuted()), 1.62);
    QFont number = fontPx(17 * 0.7, verseFont);
    number.setWeight(QFont::Bold);
    style->number = std::make_shared<FlowTextStyle>(number, toQColor(AppColors::primary()), 1.62 / 0.7);
    style->titleFont = fontPx(17 * 0.82, verseFont);
    style->numeralFont = verseFont;
    for (auto _ : state) {
        if (coldTextRuns) {
            state.PauseTiming();
            TextRunCache::instance().clear();
            style->text = std::make_shared<FlowTextStyle>(verseFont, toQColor(AppColors::text()), 1.62);
            style->number = std::make_shared<FlowTextStyle>(number, toQColor(AppColors::primary()), 1.62 / 0.7);
            state.ResumeTiming();
        }
        ProsePlanInput input;
        input.bookId = QStringLiteral("john");
        input.chapter = 4;
        input.dropCap = true;
        input.hold = dropCapOpeningHoldChars(4, 1280, false);
        QList<QString> texts;
        for (const BibleVerseData &verse : verses) {
            ProsePlanVerse entry = planVerse(input.bookId, 4, verse);
            texts.append(WordStudyService::cleanUsfmVerseText(entry.text));
            entry.blank = texts.last().trimmed().isEmpty();
            input.verses.append(entry);
        }
        const QList<ProseBlock> blocks = planProseBlocks(input);
        double height = 0;
        for (int b = 0; b < blocks.size(); ++b) {
            ProseRowContent content;
            content.chapter = 4;
            content.first = b == 0;
            content.last = b == blocks.size() - 1;
            content.dropCap = b == 0;
            for (int i = blocks[b].start; i < blocks[b].end; ++i) {
                ProseRowVerse verse;
                verse.number = verses[i].number;
                verse.text = texts[i];
                content.verses.append(verse);
            }
            ProseBlockRow row(ReaderColumnRow::Frame{20, 20, 0, 0, false}, style, std::move(content), {});
            height += row.layout(1280);
        }
        benchmark::DoNotOptimize(height);
    }
}
BENCHMARK(BM_AppendChapterPlanBuildMeasure)->Arg(0)->Arg(1)->ArgName("cold_text_runs")->Unit(benchmark::kMillisecond);

// One scroll tick over a settled window: the offset moves, the list lays out, the display
// chapter and the top verse are worked out again.
void BM_ScrollTickDisplayAndTopVerse(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    BibleJsonTextSource text(BenchSupport::generatedBibles());
    BenchReader reader(text);
    reader.openSettled();
    ReaderScrollView &list = *reader.state().list();
    list.jumpTo(600);
    double step = 2;
    for (auto _ : state) {
        list.jumpTo(list.pixels() + step);
        step = -step;
    }
}
BENCHMARK(BM_ScrollTickDisplayAndTopVerse)->Unit(benchmark::kMicrosecond);

// A change of the words' state alone (a verse's word numbers arriving, a selection) after
// reading on twelve chapters from John 3: the rows on screen and kept aside are built
// again, not every row from John 3 down, so the cost stays that of a few chapters.
void BM_WordStateChangeAfterALongRead(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    BibleJsonTextSource text(BenchSupport::generatedBibles());
    BenchReader reader(text);
    reader.openSettled();
    BibleScreenState &screen = reader.state();
    ReaderScrollView &list = *screen.list();
    for (int step = 0; step < 4000 && screen.continuousBelow().size() < 12; ++step) {
        list.jumpTo(list.pixels() + 400);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    if (screen.continuousBelow().size() < 12) {
        state.SkipWithError("the window did not grow to twelve chapters");
        return;
    }
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    const quint64 before = list.rowsBuiltCount();
    for (auto _ : state) {
        screen.wordStudy().updateState({});
        screen.buildNow();
        list.ensureLayout();
    }
    state.counters["rows_built_per_change"] = double(list.rowsBuiltCount() - before) / double(state.iterations());
    state.counters["window_chapters"] = double(screen.continuousBelow().size() + 1);
}
BENCHMARK(BM_WordStateChangeAfterALongRead)->Unit(benchmark::kMillisecond);

// The prose plan of the longest chapter, from the verses as loaded (titles split per verse,
// as the screen does without artwork) and from prepared input alone.
void BM_PlanProseBlocksPsalm119(benchmark::State &state)
{
    const bool prepared = state.range(0) != 0;
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const QList<BibleVerseData> verses = kjvChapter(QStringLiteral("psalms"), 119);
    auto build = [&] {
        ProsePlanInput input;
        input.bookId = QStringLiteral("psalms");
        input.chapter = 119;
        input.dropCap = true;
        input.hold = dropCapOpeningHoldChars(119, 1280, true);
        input.isParagraphStart = [](int) { return false; };
        for (const BibleVerseData &verse : verses) {
            input.verses.append(planVerse(input.bookId, 119, verse));
        }
        return input;
    };
    const ProsePlanInput ready = build();
    for (auto _ : state) {
        if (prepared) {
            benchmark::DoNotOptimize(planProseBlocks(ready));
        } else {
            benchmark::DoNotOptimize(planProseBlocks(build()));
        }
    }
    state.counters["verses"] = double(verses.size());
    state.counters["blocks"] = double(planProseBlocks(ready).size());
}
BENCHMARK(BM_PlanProseBlocksPsalm119)->Arg(0)->Arg(1)->ArgName("prepared")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
