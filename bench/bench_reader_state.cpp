// The reader's per-verse and per-chapter arithmetic: cutting verses into tokens (every
// verse the reader lays out goes through it) and the chapter line of continuous reading
// (built per anchor book, looked up on every scroll). Uses the generated KJV when the
// build has it, else synthetic text of the same shape.

#include "bench_figures.h"
#include "features/bible/application/navigation/chapter_line.h"
#include "services/assets/asset_source.h"
#include "shared/verse_text/verse_tokens.h"
#include "utils/json.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Index and verses come from the same origin: corpus() fills both from the generated files or both
// with synthetic data, and generated tells which.
struct Corpus
{
    BibleIndex index;
    QStringList verses;
    bool generated = false;
};

// Gives 66 × 18 = 1188 chapters. The ids differ from book to book because the chapter line is
// looked up by book id.
BibleIndex syntheticIndex()
{
    BibleIndex index;
    index.id = QStringLiteral("synthetic");
    for (int i = 1; i <= 66; ++i) {
        BibleBookMeta book;
        book.id = QStringLiteral("book-%1").arg(i);
        book.name = QStringLiteral("Book %1").arg(i);
        book.chapterCount = 18;
        index.books.append(book);
    }
    return index;
}

// Loaded once, on the first call, and shared by the benchmarks here. They fetch it before their
// loops, which keeps reading and parsing out of the timing.
const Corpus &corpus()
{
    static const Corpus loaded = [] {
        Corpus c;
        FileAssetSource files(FileAssetSource::defaultRoots());
        const QString root = QStringLiteral("assets/bible/translations/kjv/");
        try {
            c.index = BibleIndex::fromJson(parseJson(files.loadStringSync(root + QStringLiteral("index.json"))));
            for (const BibleBookMeta &book : std::as_const(c.index.books)) {
                const auto data
                    = BibleBookData::fromJson(parseJson(files.loadStringSync(root + QStringLiteral("books/%1.json").arg(book.id))));
                for (const auto &chapter : data.chapters) {
                    for (const auto &verse : chapter.verses) {
                        c.verses.append(verse.text);
                    }
                }
            }
            // An index that yields no verse at all counts as not generated.
            c.generated = !c.verses.isEmpty();
        } catch (...) {
            // A failure at any book drops what was read before it, so a partly read Bible is never
            // measured under the generated label.
            c = Corpus{};
        }
        if (!c.generated) {
            // Replaces the index as well, even if a generated one was read but gave no verses.
            c.index = syntheticIndex();
            for (int i = 0; i < 31102; ++i) {
                c.verses.append(QStringLiteral(
                    "And the LORD said unto Moses, Go in unto Pharaoh, and tell him, Thus saith the LORD God of the Hebrews."));
            }
        }
        return c;
    }();
    return loaded;
}

void label(benchmark::State &state)
{
    // Puts the origin of the text beside the result, since timings on synthetic and generated text
    // are not comparable.
    state.SetLabel(corpus().generated ? "generated KJV" : "synthetic text");
}

// One iteration tokenises every verse; the per-verse time is the counter.
void BM_SplitVerseTokensWholeBible(benchmark::State &state)
{
    const QStringList &verses = corpus().verses;
    // Called ahead of the loop so that any work done on its first use is not charged to the first
    // iteration.
    verseTokenRegExp();
    qint64 tokens = 0;
    for (auto _ : state) {
        for (const QString &verse : verses) {
            const QStringList cut = splitVerseTokens(verse);
            tokens += cut.size();
            benchmark::DoNotOptimize(cut.constData());
        }
    }
    state.counters["verses"] = double(verses.size());
    // The rate is verses per second, and inverting it gives seconds per verse. For example, 10
    // iterations over 31102 verses in 3.1102 s are 100000 verses per second, reported as 10 µs.
    state.counters["per_verse"]
        = benchmark::Counter(double(state.iterations()) * double(verses.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The token sum runs over all iterations, so it is divided by their number as well as by the
    // verses.
    state.counters["tokens_per_verse"] = double(tokens) / double(state.iterations()) / double(verses.size());
    label(state);
}
BENCHMARK(BM_SplitVerseTokensWholeBible)->Unit(benchmark::kMillisecond);

void BM_ChapterLineBuild(benchmark::State &state)
{
    const QList<BibleBookMeta> &books = corpus().index.books;
    // Takes an anchor in the middle, so that the line has books on both sides: with 66 books it is
    // index 33, the 34th book.
    const QString anchor = books.value(books.size() / 2).id;
    for (auto _ : state) {
        ChapterLine line(anchor, books);
        benchmark::DoNotOptimize(line.isEmpty());
    }
    state.counters["books"] = double(books.size());
    label(state);
}
BENCHMARK(BM_ChapterLineBuild)->Unit(benchmark::kMicrosecond);

void BM_ChapterLineNumberOf(benchmark::State &state)
{
    const QList<BibleBookMeta> &books = corpus().index.books;
    const ChapterLine line(books.value(0).id, books);
    // back() needs a non-empty list, which corpus() ensures: generated data counts only if a
    // listed book gave a verse, and the synthetic index has 66 books.
    const QString last = books.back().id;
    for (auto _ : state) {
        benchmark::DoNotOptimize(line.numberOf(last, 3));
    }
    label(state);
}
BENCHMARK(BM_ChapterLineNumberOf);

// The worst case of the walk: a chapter of the last book.
void BM_ChapterLinePlaceOfLastBook(benchmark::State &state)
{
    const QList<BibleBookMeta> &books = corpus().index.books;
    const ChapterLine line(books.value(0).id, books);
    // Dereferenced without a check because the book comes from the list the line was built on. In
    // the synthetic index 65 × 18 = 1170 chapters come before this one.
    const int number = *line.numberOf(books.back().id, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(line.placeOf(number));
    }
    label(state);
}
BENCHMARK(BM_ChapterLinePlaceOfLastBook);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runPlainBenchmarks(argc, argv);
}
