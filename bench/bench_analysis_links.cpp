// Finding the links of an analysis's evidence text: a 2,000-character text naming three
// confessions and four passages, its confession and passage links, its author links over
// an index of 400 names, its laid-out spans, and the author index over the full letter
// catalogue.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/study/application/analysis/analysis_links.h"
#include "features/study/presentation/widgets/analysis/analysis_linked_text.h"
#include "models/letters/letter_library.h"
#include "services/letters/letter_data_service.h"
#include "utils/log.h"

#include <QElapsedTimer>

namespace {

// All the names stand in the opening sentence, far inside the first 2,000 characters, so the final
// cut removes filler only. Filler is added until the text is long enough, then trimmed to the
// exact length.
QString benchLinksText()
{
    QString text = QStringLiteral("The Westminster Confession 1.1 and the Heidelberg Catechism Q&A 21 read Romans 8:28 with John 3:16; "
                                  "the Canons of Dort follow Ephesians 2:8 and Genesis 50:20, as Calvin and Theodore Beza wrote. ");
    while (text.size() < 2000) {
        text += QStringLiteral("The passage weighs the sense of the whole counsel of God in its setting and its history. ");
    }
    return text.left(2000);
}

// The surnames repeat after 26 letters, but the number keeps each full name unique: entry 27 is
// "Author27 Surnameb". John Calvin is added as an author whose surname the text contains, so the
// search has a name to find.
LetterLibrary benchLinksLibrary()
{
    LetterLibrary library;
    for (int i = 0; i < 400; ++i) {
        Letter letter;
        letter.author = QStringLiteral("Author%1 Surname%2").arg(i).arg(QChar(QLatin1Char(char('a' + i % 26))));
        library.letters.append(letter);
    }
    Letter calvin;
    calvin.author = QStringLiteral("John Calvin");
    library.letters.append(calvin);
    return library;
}

Task<LetterLibrary> benchLinksCatalog()
{
    co_return benchLinksLibrary();
}

void BM_AnalysisConfessionLinks(benchmark::State &state)
{
    const QString text = benchLinksText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysisConfessionLinks(text));
    }
    // Counted by one more call after the loop, which leaves the timing untouched.
    state.counters["links"] = double(analysisConfessionLinks(text).size());
}
BENCHMARK(BM_AnalysisConfessionLinks)->Unit(benchmark::kMicrosecond);

void BM_AnalysisPassageLinks(benchmark::State &state)
{
    const QString text = benchLinksText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysisPassageLinks(text));
    }
    state.counters["links"] = double(analysisPassageLinks(text).size());
}
BENCHMARK(BM_AnalysisPassageLinks)->Unit(benchmark::kMicrosecond);

// The caches outlive a single call, so they are cleared first, to drop an index from another
// catalogue, and again at the end, to keep these made-up names out of later benchmarks. The lookup
// before the loop fills them, so the loop times searching the text and not building the index.
void BM_AnalysisTheologianLinks400(benchmark::State &state)
{
    analysisForgetLinkCachesForTesting();
    AnalysisLinkDeps deps;
    deps.catalog = [] { return benchLinksCatalog(); };
    const QString text = benchLinksText();
    BenchSupport::runToEnd(analysisTheologianLinks(text, deps)); // the index, once
    int links = 0;
    for (auto _ : state) {
        links = int(BenchSupport::runToEnd(analysisTheologianLinks(text, deps)).size());
    }
    state.counters["links"] = links;
    analysisForgetLinkCachesForTesting();
}
BENCHMARK(BM_AnalysisTheologianLinks400)->Unit(benchmark::kMicrosecond);

void BM_AnalysisLinkedTextSpans(benchmark::State &state)
{
    setLogEcho(false);
    AnalysisLinkDeps deps;
    deps.catalog = [] { return benchLinksCatalog(); };
    // Answers with no lemmas, so no lexicon data is loaded for this view.
    deps.original = [](QString) -> Task<QList<FinderLemma>> { co_return QList<FinderLemma>(); };
    AnalysisLinkedText view(benchLinksText(), QFont(), Qt::white, nullptr, deps);
    view.resize(420, 600);
    const QFont a = QFont();
    QFont b = a;
    b.setItalic(true);
    bool flip = false;
    for (auto _ : state) {
        // Upright and italic take turns, so every call brings a font unlike the one before. The
        // first pass sets italic, as the view was made upright.
        flip = !flip;
        view.setStyle(flip ? b : a, Qt::white);
    }
    state.counters["spans"] = double(view.spans().size());
}
BENCHMARK(BM_AnalysisLinkedTextSpans)->Unit(benchmark::kMicrosecond);

// Loading is timed together with indexing, since both happen in each pass. A load that throws
// leaves the library empty, so the names counter is what tells a real run from one without a
// catalogue.
void BM_AnalysisAuthorIndexOfTheCatalogue(benchmark::State &state)
{
    setLogEcho(false);
    int names = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        LetterLibrary library;
        try {
            library = BenchSupport::runToEnd(LetterDataService::instance().loadCatalogFull());
        } catch (const std::exception &) { }
        names = int(analysisAuthorIndexOf(library).size());
    }
    state.counters["names"] = names;
}
// The fixed count of three replaces the library's own search for a number of iterations.
BENCHMARK(BM_AnalysisAuthorIndexOfTheCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// These benchmarks create widgets, so they start through the widget runner rather than the plain
// one.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
