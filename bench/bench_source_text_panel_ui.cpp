// The interlinear tab's first frame once the alignment is there: the panel built over an
// alignment already loaded, shown at 460 × 800 (a sheet's size), laid out and painted, for
// John 3:16 in the KJV with "loved" selected (Greek) and Genesis 1:1 with "God" (Hebrew);
// the lexicon read is left waiting, as it is in the first frame.

#include "bench_source_text_services.h"
#include "bench_widget_main.h"

#include "features/bible/presentation/widgets/word_study/original_text_panel.h"
#include "services/preferences/preference_store.h"
#include "shared/state/reading_preferences_store.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;

namespace {

struct PanelFrameVerse
{
    const char *book;
    int chapter;
    int verse;
    const char *word;
};

const PanelFrameVerse kPanelFrameVerses[] = {
    {"john", 3, 16, "loved"},
    {"genesis", 1, 1, "God"},
};

Task<std::optional<OriginalTextAlignment>> benchPanelAlignment(std::optional<OriginalTextAlignment> alignment)
{
    co_return alignment;
}

Task<std::optional<VerseStructure>> benchPanelNoStructure(QString, int, int)
{
    co_return std::nullopt;
}

Task<std::optional<QList<VerseClause>>> benchPanelNoClauses(QString, int, int)
{
    co_return std::nullopt;
}

Task<bool> benchPanelNotOnDevice()
{
    co_return false;
}

void BM_InterlinearFirstFrameAfterTheAlignment(benchmark::State &state)
{
    if (!generatedAssets().exists(QStringLiteral("assets/tagged_text/TAGNT_john.json"))) {
        state.SkipWithError("the tagged text was not generated");
        return;
    }
    const PanelFrameVerse &v = kPanelFrameVerses[state.range(0)];
    static BenchSupport::SourceTextServices services;
    const std::optional<OriginalTextAlignment> alignment = services.load(v.book, v.chapter, v.verse, QStringLiteral("kjv"));
    if (!alignment) {
        state.SkipWithError("no alignment");
        return;
    }
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading(prefs);
    // The reads stay open: the first frame shows the lexicon card waiting.
    QList<StreamSink<LexiconSources>> reads;

    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        OriginalTextPanelInputs inputs;
        inputs.bookId = QString::fromUtf8(v.book);
        inputs.bookName = inputs.bookId;
        inputs.chapter = v.chapter;
        inputs.verse = v.verse;
        inputs.translationId = QStringLiteral("kjv");
        inputs.focusWord = QString::fromUtf8(v.word);
        inputs.expanded = true;
        OriginalTextPanelDeps deps;
        deps.state.load = [&alignment](QString, int, int, QString) { return benchPanelAlignment(alignment); };
        deps.state.grammar.structureFor = benchPanelNoStructure;
        deps.state.grammar.structureOnDevice = benchPanelNotOnDevice;
        deps.state.grammar.clausesFor = benchPanelNoClauses;
        deps.state.grammar.clausesOnDevice = benchPanelNotOnDevice;
        deps.state.countAction = [](const QString &) {};
        deps.lexicon = [&reads](QString, QStringList) {
            reads.append(StreamSink<LexiconSources>());
            return reads.last().stream();
        };
        deps.preferredSourceIds = [] { return QStringList(); };
        deps.reading = &reading;
        OriginalTextPanel panel(std::move(inputs), std::move(deps));
        panel.resize(460, 800);
        panel.show();
        // Lays the panel out and paints its first frame, for the window's first expose.
        QCoreApplication::processEvents();
        passes.stop();
    }
    passes.report(state, "frame");
    state.SetLabel(QStringLiteral("%1 %2:%3").arg(v.book).arg(v.chapter).arg(v.verse).toStdString());
}
BENCHMARK(BM_InterlinearFirstFrameAfterTheAlignment)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
