// The study passage picker on the generated KJV: the verse step of Psalm 119 (176 number
// cells, the preview of 119:1-8) built and painted once its chapter is in memory, against
// a frame of 16 ms.

#include "features/study/presentation/screens/passage_picker_sheet.h"
#include "features/study/presentation/screens/passage_picker_steps.h"
#include "services/bible/bible_text_source.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

BibleJsonTextSource &studyPickerText()
{
    static BibleJsonTextSource text(BenchSupport::generatedBibles());
    static const bool loaded = [] {
        BenchSupport::runToEnd(text.loadBibleData(QStringLiteral("kjv")));
        // The chapter is in memory, as it is once the picker has read it.
        BenchSupport::runToEnd(text.getChapterVerses(QStringLiteral("psalms"), 119, QStringLiteral("kjv")));
        return true;
    }();
    (void)loaded;
    return text;
}

void studyPickerPaint(QWidget &view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.render(&painter);
}

void BM_StudyPickerPsalm119VerseStep(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    BibleJsonTextSource &text = studyPickerText();
    const std::optional<BibleBookMeta> psalms = text.getBookMeta(QStringLiteral("psalms"), QStringLiteral("kjv"));
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        PassagePickerSheetConfig config;
        config.deps.text = &text;
        PassagePickerSheet sheet(config);
        sheet.resize(640, 860);
        sheet.layout()->activate();
        sheet.pickBook(*psalms);
        studyPickerPaint(sheet);
        state.ResumeTiming();
        times.start();
        sheet.pickChapter(119);
        for (int i = 0; i < 1000 && !sheet.versesReady(); ++i) {
            QCoreApplication::processEvents();
        }
        sheet.tapVerse(1);
        sheet.tapVerse(8);
        sheet.layout()->activate();
        studyPickerPaint(sheet);
        times.stop();
        if (!sheet.verseGrid() || sheet.verseGrid()->grid()->labels().size() != 176) {
            state.SkipWithError("the verse step did not show Psalm 119");
            return;
        }
    }
    times.report(state, "verse_step");
}
BENCHMARK(BM_StudyPickerPsalm119VerseStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
