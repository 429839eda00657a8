// The suggested sermons: reading 2,000 table rows, dealing a varied lead from 2,000 sermons
// in 40 sources, the block's visible list against a journal of 500 entries, and the
// tradition rails of 300 sermons built and laid out.

#include "bench_support.h"
#include "bench_widget_main.h"
#include "features/journal/application/journal_video_links.h"
#include "features/journal/application/suggested_sermons.h"
#include "features/journal/presentation/widgets/journal_suggested_sermons.h"
#include "utils/seeded_random.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// Times the steps that turn raw sermon rows into what the journal shows: parsing, the varied lead,
// the filter against a journal, and the rails as widgets. Rows, the channel table and the journal
// links are all generated from indexes, and they fit together only because they share
// benchSermonId and the "Channel n" names. Parsing is timed once by itself; the other benchmarks
// do it before their loop.
QString benchSermonId(int n)
{
    return QStringLiteral("bench%1").arg(n, 6, 10, QLatin1Char('0'));
}

QList<Json> benchSermonRows(int count)
{
    QList<Json> rows;
    for (int i = 0; i < count; ++i) {
        // Speakers repeat after 70 rows and sources after 40. As 40 is a multiple of 5, a source
        // has one kind throughout: Channel 0, 5 and so on to 35 hold only lectures.
        rows.append(Json{{"url", ss(QStringLiteral("https://www.youtube.com/watch?v=") + benchSermonId(i))},
            {"title", ss(QStringLiteral("  Sermon number %1 on grace  ").arg(i))},
            {"speaker", ss(QStringLiteral("Preacher %1").arg(i % 70))}, {"source", ss(QStringLiteral("Channel %1").arg(i % 40))},
            {"passage", "John 3"}, {"kind", i % 5 == 0 ? "lecture" : "sermon"}});
    }
    return rows;
}

const QHash<QString, QString> &benchSermonChannels()
{
    static const QHash<QString, QString> channels = [] {
        const QStringList traditions{"Reformed", "Lutheran", "Anglican", "Evangelical", "Catholic", "Orthodox"};
        QHash<QString, QString> table;
        // Has to cover the same 40 names the rows use. With six traditions, the first four get
        // seven channels and the last two get six.
        for (int i = 0; i < 40; ++i) {
            table.insert(QStringLiteral("Channel %1").arg(i), traditions[i % traditions.size()]);
        }
        return table;
    }();
    return channels;
}

void BM_ParseSuggestedSermonRows(benchmark::State &state)
{
    const QList<Json> rows = benchSermonRows(2000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseSuggestedSermonRows(rows));
    }
}
BENCHMARK(BM_ParseSuggestedSermonRows)->Unit(benchmark::kMillisecond);

void BM_DiverseLeadSermons(benchmark::State &state)
{
    const QList<SuggestedSermon> sermons = parseSuggestedSermonRows(benchSermonRows(2000));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // A new seed each round gives a fresh deal, while starting from 1 keeps the sequence
        // repeatable.
        SeededRandom random(seed++);
        benchmark::DoNotOptimize(diverseLeadSermons(sermons, random));
    }
}
BENCHMARK(BM_DiverseLeadSermons)->Unit(benchmark::kMicrosecond);

void BM_VisibleAgainstTheJournal(benchmark::State &state)
{
    const QList<SuggestedSermon> sermons = parseSuggestedSermonRows(benchSermonRows(300));
    QList<JournalEntry> entries;
    for (int i = 0; i < 500; ++i) {
        JournalEntry entry;
        entry.id = QStringLiteral("journal-%1").arg(i);
        entry.kind = i % 2 == 0 ? JournalEntryKind::youtube : JournalEntryKind::note;
        // The short link form differs from the rows' watch links, so only the id is common to
        // both. Ids go up by 3, so entries 0 to 99 point at sermons within the 300, and the even
        // ones, the videos, at sermons 0, 6, 12 to 294.
        entry.sourceUrl = QStringLiteral("https://youtu.be/") + benchSermonId(i * 3);
        entries.append(entry);
    }
    for (auto _ : state) {
        // What one rebuild of the block below the entries does.
        const QSet<QString> excluded = ingestedVideoIds(entries);
        benchmark::DoNotOptimize(visibleSuggestedSermons(sermons, excluded, benchSermonChannels()));
    }
}
BENCHMARK(BM_VisibleAgainstTheJournal)->Unit(benchmark::kMicrosecond);

Task<std::optional<QImage>> benchNoStill(QString)
{
    co_return std::nullopt;
}

void BM_TraditionRowsBuiltAndLaidOut(benchmark::State &state)
{
    const QList<SuggestedSermon> sermons
        = visibleSuggestedSermons(parseSuggestedSermonRows(benchSermonRows(300)), {}, benchSermonChannels());
    JournalSermonViewDeps deps;
    deps.fetch = [](QString url) { return benchNoStill(std::move(url)); };
    // Points at a function-local static, which outlives the widgets.
    deps.channels = &benchSermonChannels();
    QWidget host;
    host.resize(1400, 900);
    for (auto _ : state) {
        auto *rows = new JournalSermonTraditionRows(
            sermons, [](SuggestedSermon) {}, 12345, deps, &host);
        rows->resize(1368, rows->sizeHint().height());
        // Grabbing a single pixel makes the widget, whose host is never shown, carry out its
        // pending layout with hardly any painting.
        rows->grab(QRect(0, 0, 1, 1));
        state.PauseTiming();
        // Deleted each round so that rows don't pile up under the host; this and the events left
        // over stay outside the timing.
        delete rows;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TraditionRowsBuiltAndLaidOut)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
