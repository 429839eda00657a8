// A topic page's sections: the by-book counts over 1,000 verses spread over the four
// lists (with repeats), a related tab of 25 letter or hymn cards built in its grid at
// 1,180 px and painted, and the by-book view of 40 books built and painted.

#include "constants/bible_books.h"
#include "features/topics/domain/topic_scripture_rules.h"
#include "features/topics/presentation/widgets/topic_detail_sections.h"
#include "features/topics/presentation/widgets/topic_scripture_views.h"

#include "bench_widget_main.h"

#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// Times the counting, building and painting of Scripture and related-material sections on made-up
// data. benchSources deals numbered verses in turn into four source lists for both Scripture
// benchmarks, while the related-tab benchmark makes its own letters and hymns. The data is built
// before the timed loop; the two widget benchmarks build, lay out, grab and destroy a whole page
// inside each iteration. The books argument must be above zero and no larger than the book table.
TopicScriptureSources benchSources(int verses, int books)
{
    const QList<BibleBookEntry> &table = bibleBookTable();
    TopicScriptureSources sources;
    QList<TopicVerseRef> *lists[] = {&sources.confessional, &sources.citations, &sources.scanLetters, &sources.suggested};
    for (int i = 0; i < verses; ++i) {
        TopicVerseRef ref;
        ref.bookId = table[i % books].id;
        // The chapter rises by one after a full pass over the books and wraps after 20: with 66
        // books, i = 135 gives table index 3, chapter 3.
        ref.chapter = 1 + (i / books) % 20;
        // Every fifth verse repeats one already listed.
        ref.verse = 1 + (i % 5 == 4 ? 0 : (i / (books * 20)));
        // The count follows the list, as both use i % 4: confessional gets 0, citations 1,
        // scanLetters 2 and suggested 3.
        ref.authorCount = i % 4;
        lists[i % 4]->append(ref);
    }
    return sources;
}

void BM_TopicScriptureByBookCounts(benchmark::State &state)
{
    const TopicScriptureSources sources = benchSources(1000, 66);
    for (auto _ : state) {
        benchmark::DoNotOptimize(topicScriptureByBook(sources));
    }
}
BENCHMARK(BM_TopicScriptureByBookCounts)->Unit(benchmark::kMicrosecond);

void BM_TopicRelatedTabOf25Cards(benchmark::State &state)
{
    // Arg 0 times letter cards and Arg 1 hymn cards; both lists are filled either way, outside the
    // timing.
    const bool hymns = state.range(0) != 0;
    QList<TopicLetterSummary> letters;
    QList<TopicHymnSummary> hymnRows;
    for (int i = 0; i < 25; ++i) {
        TopicLetterSummary letter;
        letter.id = QStringLiteral("letter-%1").arg(i);
        letter.title = QStringLiteral("A letter on grace and the sacraments, number %1").arg(i + 1);
        letter.author = QStringLiteral("John Calvin");
        letter.yearWritten = 1540 + i;
        letter.tradition = QStringLiteral("Reformed");
        // The explicit optional gives both branches one type, which a QString and nullopt do not
        // share.
        letter.attestationKind = i % 3 == 0 ? std::optional<QString>(QStringLiteral("word")) : std::nullopt;
        letters.append(letter);
        TopicHymnSummary hymn;
        hymn.id = QStringLiteral("hymn-%1").arg(i);
        hymn.title = QStringLiteral("Amazing Grace %1").arg(i + 1);
        hymn.author = QStringLiteral("John Newton");
        hymn.hymnalShortCode = QStringLiteral("OH");
        hymnRows.append(hymn);
    }
    for (auto _ : state) {
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        QList<QWidget *> cards;
        for (int i = 0; i < 25; ++i) {
            if (hymns) {
                cards.append(new TopicHymnCard(hymnRows[i], std::nullopt, {}, {}, i % 3 == 0));
            } else {
                cards.append(new TopicLetterCard(letters[i], std::nullopt, letters[i].attestationKind.has_value()));
            }
        }
        column->addWidget(new TopicRelatedMaterialGrid(cards));
        // The page is never shown, so its height is taken from the layout by hand before the
        // layout is activated.
        page.resize(1180, column->totalHeightForWidth(1180));
        column->activate();
        // Only the top 900 pixels are painted, however tall the grid grows.
        page.grab(QRect(0, 0, 1180, 900));
    }
}
BENCHMARK(BM_TopicRelatedTabOf25Cards)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TopicScriptureByBookView40Books(benchmark::State &state)
{
    // As 40 is a multiple of 4, the ten verses of a book share one list: table index 3 gets i = 3,
    // 43, 83 and so on, all in suggested.
    const TopicScriptureSources sources = benchSources(400, 40);
    for (auto _ : state) {
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        column->addWidget(new TopicScriptureByBook(sources, QStringLiteral("grace"), Color::rgb(0xD25C7A), {}));
        page.resize(720, column->totalHeightForWidth(720));
        column->activate();
        page.grab();
    }
}
BENCHMARK(BM_TopicScriptureByBookView40Books)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
