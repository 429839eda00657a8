// Writing a commentary text's runs into a document, as a card or the prose view fills
// it: the Treasury of David on Psalm 23:1 (about 97,000 characters), plan included.

#include "bench_commentary_texts.h"
#include "bench_widget_main.h"

#include "features/commentaries/presentation/widgets/commentary_prose.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

void BM_ProseSpansTreasuryPsalm23(benchmark::State &state)
{
    const QString text = BenchSupport::generatedCommentaryText(QStringLiteral("tdavid"), QStringLiteral("Psalms"), 23, 1);
    if (BenchSupport::skipWithoutCommentary(state, text)) {
        return;
    }
    QTextCharFormat base;
    for (auto _ : state) {
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        QTextCursor cursor(&document);
        CommentaryGlossMarks marks;
        commentaryProseSpans(cursor, text, marks, base, 15.0);
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(BM_ProseSpansTreasuryPsalm23)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
