// The reader's interactive verse text: the flow items of KJV Psalm 119, the longest
// chapter, built as a build of the reader builds them (tokens, selection band, quotation
// and small-caps typography, and the facets each item carries), with a selection running
// through its middle.

#include "bench_selection_host.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/bible/application/reading_surface/interactive_verse_plan.h"
#include "features/bible/application/word_study/word_selection_model.h"
#include "features/bible/presentation/widgets/word_study/verse_word_items.h"

#include <benchmark/benchmark.h>

namespace {

class NoViewport : public WordTokenViewport
{
public:
    std::optional<QRectF> wordTokenGlobalRect(const QString &, int) const override { return std::nullopt; }
    std::optional<QRectF> selectionHandleGlobalRect(bool) const override { return std::nullopt; }
};

void BM_BuildPsalm119FlowItems(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const QList<BibleVerseData> verses = BenchSupport::kjvChapter(QStringLiteral("psalms"), 119);
    BenchSupport::NullSelectionHost host;
    NoViewport viewport;
    WordSelectionModel selection(host, viewport);
    const auto contextOf = [](int verse) {
        InteractiveVerseContext context;
        context.translationId = QStringLiteral("kjv");
        context.bookId = QStringLiteral("psalms");
        context.chapter = 119;
        context.verse = verse;
        context.inlineNumber = verse;
        context.quotedWords = {QuotationSpan{2, 6}};
        context.hasLexicalData = [](int index, const VerseInteractiveToken &) { return index % 3 != 0; };
        context.underlineMode = true;
        return context;
    };
    for (const BibleVerseData &verse : verses) {
        planInteractiveVerse(verse.text, contextOf(verse.number), selection);
    }
    // A selection from verse 80 into verse 90.
    QList<WordStudySelection> words;
    for (const WordStudySelection &word : selection.visibleWordSelectionsInOrder()) {
        if (word.verse >= 80 && word.verse <= 90) {
            words.append(word);
        }
    }
    selection.replaceAllWordSelections(words);

    QFont font(QStringLiteral("Cardo"));
    font.setPixelSize(18);
    const FlowStyle text = std::make_shared<FlowTextStyle>(font, QColor(Qt::black), 1.62);
    int itemCount = 0;
    for (auto _ : state) {
        // One flow per verse, as the verse tiles build them.
        itemCount = 0;
        VerseWordStyler styler(text);
        for (const BibleVerseData &verse : verses) {
            QList<FlowItem> items;
            const InteractiveVersePlan plan = planInteractiveVerse(verse.text, contextOf(verse.number), selection);
            items.reserve(plan.tokens.size());
            benchmark::DoNotOptimize(appendVerseWordItems(plan, styler, 4.5, true, items));
            itemCount += int(items.size());
            benchmark::DoNotOptimize(items);
        }
    }
    state.SetLabel(QStringLiteral("%1 items").arg(itemCount).toStdString());
}
BENCHMARK(BM_BuildPsalm119FlowItems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
