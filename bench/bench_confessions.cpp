// Confession display helpers over the generated documents: the topic tags of every
// section of the built-in documents (budget: 5 ms for all), marking a query in a section
// of 2,000 characters (budget: 20 µs) and the card excerpt (budget: 10 µs); the quiz cards
// of every built-in document (budget: 3 ms), a round of 8 from all of them (budget:
// 0.5 ms) and the browse page's teaser over every document (budget: 5 ms); the reader's
// view state of the WCF with a query (budget: 1 ms) and the contents anchors of the WLC's
// 196 sections (budget: 2 ms); the search of the Creeds tab over every document.

#include "bench_support.h"

#include "features/confessions/application/confession_emblem_art.h"
#include "features/confessions/application/confession_highlight_spans.h"
#include "features/confessions/application/confession_quiz_cards.h"
#include "features/confessions/application/confession_saved.h"
#include "features/confessions/application/confession_saved_rails.h"
#include "features/confessions/application/confession_search.h"
#include "features/confessions/application/confession_topics.h"
#include "features/confessions/domain/confession_reader_extras.h"
#include "features/confessions/domain/confession_reader_helpers.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"

namespace {

// A library with in-memory preferences that reads the generated assets. The services hold pointers
// to one another, so the member order is a rule: prefs, catalog and storage are declared before
// the library that is given their addresses, and are destroyed after it. A copy of this struct
// would still point into the original, so make a new one instead.
struct BenchConfessionLibrary
{
    BenchConfessionLibrary()
        : storage(ConfessionStorageDeps{&prefs})
        , library(ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs})
    { }

    MemoryPreferenceStore prefs;
    ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
    ConfessionStorageService storage;
    ConfessionLibraryService library;
};

// A section's worth of confession prose, 2,000 characters, "grace" in it five times.
QString benchSectionText()
{
    const QString sentence
        = QStringLiteral("God from all eternity did, by the most wise and holy counsel of His own will, freely and unchangeably ordain "
                         "whatsoever comes to pass; yet so, as thereby neither is God the author of sin, nor is violence offered to the "
                         "will of the creatures, by free grace alone. ");
    // Whole sentences are appended until the length reaches 2,000, so the text overshoots first
    // and is trimmed afterwards.
    QString text;
    while (text.size() < 2000)
        text += sentence;
    // The sentence has 263 characters, so eight copies make 2,104 and the cut lands inside the
    // eighth. Its "grace" would start past the cut, which leaves the word in the seven complete
    // copies.
    return text.left(2000);
}

// Loading runs to its end before the loop, so only the topic lookup is timed, without reading or
// parsing the documents.
void BM_TopicsOfEveryBuiltInSection(benchmark::State &state)
{
    BenchConfessionLibrary offline;
    const QList<ConfessionDocument> documents = BenchSupport::runToEnd(offline.library.loadCatalog());
    if (documents.isEmpty()) {
        state.SkipWithError("no generated confession documents");
        return;
    }
    // Flattened once up front, so that the passes do not pay for collecting the sections of each
    // document.
    QList<ConfessionSection> sections;
    for (const ConfessionDocument &document : documents)
        sections.append(document.sections());
    qsizetype topics = 0;
    for (auto _ : state) {
        // Restarted in each pass, so the counter after the loop is the number of topics of one
        // pass over the sections.
        topics = 0;
        for (const ConfessionSection &section : sections)
            topics += ConfessionTopics::forSection(section).size();
        benchmark::DoNotOptimize(topics);
    }
    state.counters["documents"] = double(documents.size());
    state.counters["sections"] = double(sections.size());
    state.counters["topics"] = double(topics);
}
BENCHMARK(BM_TopicsOfEveryBuiltInSection)->Unit(benchmark::kMillisecond);

// The query is written "Grace" while the text has "grace", so the "spans" counter also shows how
// the matching treats case: a count of 0 would mean the times cover a search without marks.
void BM_HighlightSpansOfASection(benchmark::State &state)
{
    const QString text = benchSectionText();
    qsizetype marks = 0;
    for (auto _ : state) {
        const auto spans = confessionHighlightSpans(text, QStringLiteral("Grace"));
        // The result can be absent, which counts as no marks. It has to be tested before it is
        // dereferenced.
        marks = spans ? spans->size() : 0;
        benchmark::DoNotOptimize(marks);
    }
    state.counters["chars"] = double(text.size());
    state.counters["spans"] = double(marks);
}
BENCHMARK(BM_HighlightSpansOfASection)->Unit(benchmark::kMicrosecond);

// Uses the same 2,000 characters as the highlight benchmark, so the two times can be compared.
void BM_CardExcerpt(benchmark::State &state)
{
    const QString text = benchSectionText();
    for (auto _ : state) {
        // The word first occurs at offset 195, in the first copy of the sentence, so a match lies
        // near the start of the text and not at its end.
        const QString excerpt = confessionExcerpt(text, QStringLiteral("violence"));
        benchmark::DoNotOptimize(excerpt.size());
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_CardExcerpt)->Unit(benchmark::kMicrosecond);

// The cards are built again from the loaded documents in each pass. Only their number is kept, and
// it is restarted per pass so that the counter describes one build.
void BM_QuizCardsOfEveryBuiltInDocument(benchmark::State &state)
{
    BenchConfessionLibrary offline;
    const QList<ConfessionDocument> documents = BenchSupport::runToEnd(offline.library.loadCatalog());
    if (documents.isEmpty()) {
        state.SkipWithError("no generated confession documents");
        return;
    }
    qsizetype cards = 0;
    for (auto _ : state) {
        cards = 0;
        for (const ConfessionDocument &document : documents)
            cards += confessionQuizCards(document).size();
        benchmark::DoNotOptimize(cards);
    }
    state.counters["documents"] = double(documents.size());
    state.counters["cards"] = double(cards);
}
BENCHMARK(BM_QuizCardsOfEveryBuiltInDocument)->Unit(benchmark::kMillisecond);

// The cards are made before the loop, so this times the picking alone. The cost of making them is
// measured by the benchmark above.
void BM_QuizRoundOfEightFromEveryCard(benchmark::State &state)
{
    BenchConfessionLibrary offline;
    const QList<ConfessionDocument> documents = BenchSupport::runToEnd(offline.library.loadCatalog());
    QList<ReviewCard> cards;
    for (const ConfessionDocument &document : documents)
        cards.append(confessionQuizCards(document));
    // Testing the cards covers both cases that leave nothing to pick from: no documents loaded,
    // and documents that yield no cards.
    if (cards.isEmpty()) {
        state.SkipWithError("no generated confession documents");
        return;
    }
    // Every third card due, so both shuffles of each deck have work.
    const auto isDue = [](const ReviewCard &card) { return card.id.size() % 3 == 0; };
    // Raised before use, so the first round gets seed 1 and each pass another one. The sequence is
    // the same in each run, which keeps runs comparable.
    std::uint64_t seed = 0;
    for (auto _ : state) {
        // Whether a card is due depends on the length of its id alone: 12 characters make it due,
        // 13 do not. The share of due cards therefore follows the ids and is only roughly a third.
        const QList<ReviewCard> round = pickConfessionQuizRound(cards, isDue, ++seed);
        benchmark::DoNotOptimize(round.size());
    }
    state.counters["cards"] = double(cards.size());
}
BENCHMARK(BM_QuizRoundOfEightFromEveryCard)->Unit(benchmark::kMicrosecond);

// The documents are loaded once, and the teaser is built from scratch in each pass.
void BM_BrowseQuizTeaserOverEveryDocument(benchmark::State &state)
{
    BenchConfessionLibrary offline;
    const QList<ConfessionDocument> documents = BenchSupport::runToEnd(offline.library.loadCatalog());
    if (documents.isEmpty()) {
        state.SkipWithError("no generated confession documents");
        return;
    }
    // A fixed time instead of the system clock, so that a result depending on the date is the same
    // on any day the benchmark runs.
    const QDateTime now(QDate(2026, 6, 1), QTime(9, 0));
    for (auto _ : state) {
        const std::optional<ConfessionQuizTeaser> teaser = buildConfessionQuizTeaser(now, documents, {});
        benchmark::DoNotOptimize(teaser.has_value());
    }
}
BENCHMARK(BM_BrowseQuizTeaserOverEveryDocument)->Unit(benchmark::kMillisecond);

// The Creeds tab's search over every loaded document, one keystroke's worth: section hits
// for "grace" on "All" (budget: 5 ms) and on "Exact" (10 ms), document hits (0.2 ms).
void searchOverEveryDocument(benchmark::State &state, ConfessionSearchTab tab)
{
    BenchConfessionLibrary offline;
    const QList<ConfessionDocument> documents = BenchSupport::runToEnd(offline.library.loadCatalog());
    if (documents.isEmpty()) {
        state.SkipWithError("no generated confession documents");
        return;
    }
    qsizetype hits = 0;
    for (auto _ : state) {
        // Document hits come from a function of their own that takes no tab. The other tabs share
        // sectionHitsFor(), which is told which one it serves.
        if (tab == ConfessionSearchTab::documents)
            hits = documentHitsFor(documents, QStringLiteral("grace"), ConfessionSearchSort::relevance).size();
        else
            hits = sectionHitsFor(documents, QStringLiteral("grace"), tab, ConfessionSearchSort::relevance).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["documents"] = double(documents.size());
    // The number of hits of the last pass. The inputs do not change between passes, so it stands
    // for each of them.
    state.counters["hits"] = double(hits);
}

// The three search benchmarks are thin wrappers: each fixes a tab and leaves loading, timing and
// counters to the shared function, so a change there affects all three.
void BM_SectionHitsForGraceOnAll(benchmark::State &state)
{
    searchOverEveryDocument(state, ConfessionSearchTab::all);
}
BENCHMARK(BM_SectionHitsForGraceOnAll)->Unit(benchmark::kMillisecond);

void BM_SectionHitsForGraceOnExact(benchmark::State &state)
{
    searchOverEveryDocument(state, ConfessionSearchTab::exact);
}
BENCHMARK(BM_SectionHitsForGraceOnExact)->Unit(benchmark::kMillisecond);

void BM_DocumentHitsForGrace(benchmark::State &state)
{
    searchOverEveryDocument(state, ConfessionSearchTab::documents);
}
// Reported in microseconds, unlike the two section searches, because the budget of 0.2 ms is only
// 200 µs.
BENCHMARK(BM_DocumentHitsForGrace)->Unit(benchmark::kMicrosecond);

// The saved screen's groups over 200 section bookmarks of every document (budget: 2 ms).
void BM_SavedGroupsOverTwoHundredBookmarks(benchmark::State &state)
{
    BenchConfessionLibrary offline;
    const QList<ConfessionDocument> documents = BenchSupport::runToEnd(offline.library.loadCatalog());
    // Every section of every document, the newest first, cut to 200.
    QList<ConfessionBookmarkRef> bookmarks;
    // Prepending reverses the order, so the last section of the last document comes first.
    for (const ConfessionDocument &document : documents) {
        for (const ConfessionSection &section : document.sections())
            bookmarks.prepend({document.meta.id, section.id});
    }
    // Keeps the sections that were added last: of 500 sections, numbers 500 down to 301 remain. A
    // shorter list passes through unchanged, which is why the size is checked next.
    bookmarks = bookmarks.mid(0, 200);
    // With fewer than 200 bookmarks the time could not be held against the budget, so the
    // benchmark is skipped instead of measuring a smaller load.
    if (bookmarks.size() < 200) {
        state.SkipWithError("too few generated sections");
        return;
    }
    // Only the grouping is timed. The bookmarks are made directly as references, without a store
    // behind them.
    for (auto _ : state)
        benchmark::DoNotOptimize(_groups(documents, bookmarks).size());
    state.counters["bookmarks"] = double(bookmarks.size());
}
BENCHMARK(BM_SavedGroupsOverTwoHundredBookmarks)->Unit(benchmark::kMillisecond);

// The documents rail's dots on a scroll notification that changes no page (10 µs).
void BM_SyncDotsOnAScroll(benchmark::State &state)
{
    ConfessionRailDots dots;
    // A first call at offset 0 puts the dots in their settled state, so the loop measures updates
    // and not the initial setup.
    _syncDots(dots, 2400, 0, 400);
    double offset = 0;
    for (auto _ : state) {
        // The offset climbs from 1 to 101 and then returns to 0, so each call gets a different
        // value from the one before while staying close to the start.
        offset = offset > 100 ? 0 : offset + 1;
        benchmark::DoNotOptimize(_syncDots(dots, 2400, offset, 400));
    }
}
BENCHMARK(BM_SyncDotsOnAScroll)->Unit(benchmark::kMicrosecond);

// Loads one document through a library that lives only for this call. A load that throws a
// standard exception becomes an empty document, so callers must check the chapters before use and
// skip the benchmark when there are none.
ConfessionDocument benchGeneratedDocument(const QString &id)
{
    BenchConfessionLibrary offline;
    try {
        return BenchSupport::runToEnd(offline.library.loadDocument(id));
    } catch (const std::exception &) {
        return {};
    }
}

// Derives the complete view state in each pass, as a changed query would require. The document is
// loaded beforehand and shared by the passes.
void BM_ReaderDeriveWcfWithQuery(benchmark::State &state)
{
    const ConfessionDocument wcf = benchGeneratedDocument(QStringLiteral("westminster-confession"));
    if (wcf.chapters.isEmpty()) {
        state.SkipWithError("no generated Westminster Confession");
        return;
    }
    // The second recent id is also the section passed as the current one below, so the list
    // overlaps with what is open.
    const QStringList recent{QStringLiteral("wcf-1-1"), QStringLiteral("wcf-3-1")};
    qsizetype visible = 0;
    for (auto _ : state) {
        const ConfessionReaderView view = confessionReaderDerive(QStringLiteral("wcf-3-1"), wcf, QStringLiteral("grace"), 3, recent);
        visible = view.visibleSections.size();
        benchmark::DoNotOptimize(visible);
    }
    // Set next to "matches" so that the number of sections left visible by the query can be read
    // against the number in the document.
    state.counters["sections"] = double(wcf.sections().size());
    state.counters["matches"] = double(visible);
}
BENCHMARK(BM_ReaderDeriveWcfWithQuery)->Unit(benchmark::kMicrosecond);

void BM_AnchorsOfTheWlc(benchmark::State &state)
{
    const ConfessionDocument wlc = benchGeneratedDocument(QStringLiteral("westminster-larger-catechism"));
    if (wlc.chapters.isEmpty()) {
        state.SkipWithError("no generated Westminster Larger Catechism");
        return;
    }
    // Collected once outside the loop, because the anchors take the sections as a separate
    // argument and gathering them is not what is measured.
    const QList<ConfessionSection> sections = wlc.sections();
    for (auto _ : state) {
        const QList<ConfessionAnchor> anchors = buildConfessionAnchors(wlc, sections, false);
        benchmark::DoNotOptimize(anchors.size());
    }
    state.counters["sections"] = double(sections.size());
}
BENCHMARK(BM_AnchorsOfTheWlc)->Unit(benchmark::kMicrosecond);

} // namespace

// The plain runner is enough, since nothing in this file makes a widget.
int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
