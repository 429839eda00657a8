// The reader's places at the size of a heavy user: merging 5,000 local bookmarks with
// 5,000 synced rows (every pull), and listing them by colour (every draw of the places
// list).

#include "bench_figures.h"
#include "features/bible/application/marks/verse_bookmark.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCount = 5000;

QStringList bookOrder()
{
    QStringList order;
    for (int b = 0; b < 66; ++b) {
        order.append(QStringLiteral("book-%1").arg(b));
    }
    return order;
}

QList<VerseBookmark> localBookmarks()
{
    QList<VerseBookmark> list;
    for (int i = 0; i < kCount; ++i) {
        const qint64 at = 1'700'000'000'000 + i;
        list.append(
            VerseBookmark{QStringLiteral("book-%1").arg(i % 70), 1 + (i / 70) % 50, 1 + i % 31, i % 5, at, at, QStringLiteral("kjv")});
    }
    return list;
}

// The same bookmarks as the server holds them: a third newer there, a tenth deleted.
QList<SyncedRow> remoteRows(const QList<VerseBookmark> &local)
{
    QList<SyncedRow> rows;
    for (int i = 0; i < local.size(); ++i) {
        VerseBookmark copy = local[i];
        if (i % 3 == 0) {
            copy = copy.recolored((copy.color + 1) % 5, copy.updatedAt + 10);
        }
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(copy.updatedAt);
        rows.append(SyncedRow{copy.id(), copy.toJson(), at, i % 10 == 0 ? std::optional<QDateTime>(at) : std::nullopt});
    }
    return rows;
}

void BM_MergeBookmarks(benchmark::State &state)
{
    const QList<VerseBookmark> local = localBookmarks();
    const QList<SyncedRow> rows = remoteRows(local);
    const QHash<QString, qint64> removed;
    for (auto _ : state) {
        BookmarkMerge merge = mergeBookmarks(local, rows, removed);
        benchmark::DoNotOptimize(merge);
    }
}
BENCHMARK(BM_MergeBookmarks)->Unit(benchmark::kMillisecond);

void BM_ListBookmarksByColor(benchmark::State &state)
{
    const QList<VerseBookmark> local = localBookmarks();
    const QStringList order = bookOrder();
    for (auto _ : state) {
        QList<BookmarkGroup> groups = listBookmarks(local, order, std::nullopt, BookmarkSort::color);
        benchmark::DoNotOptimize(groups);
    }
}
BENCHMARK(BM_ListBookmarksByColor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runPlainBenchmarks(argc, argv);
}
