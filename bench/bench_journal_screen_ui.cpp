// The journal page: the grid's first frame over 500 entries (2 KB notes, 50 videos, 20
// drawings, stills that never arrive) at 1400 × 900, one keystroke of search over 500 and
// 2,000 entries, the column count and fill of 2,000 entries, the note reader over a 10 KB
// note, and an entry's PDF with a 10 KB note and a 60 KB transcript (its pages counted).

#include "bench_support.h"
#include "bench_widget_main.h"
#include "features/journal/application/journal_cards.h"
#include "features/journal/application/journal_note_reader.h"
#include "features/journal/application/journal_screen_rules.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/journal_pdf.h"
#include "features/journal/presentation/screens/journal_screen.h"
#include "features/journal/presentation/widgets/journal_screen_widgets.h"
#include "services/preferences/preference_store.h"
#include "services/study/note_document.h"
#include "shared/state/flag_store.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPdfDocument>

#include <benchmark/benchmark.h>

namespace {

// Makes journals from a fixed word list and times the screen, search, layout, reader and PDF code
// over them. The text depends only on a length and a seed, so repeated runs see the same data.
// benchEntries turns that text into entries; BenchJournal puts them through a store and hands the
// screen pointers to its own members, so it has to outlive the screen. The other benchmarks pass
// their data straight to the function under test.
QString benchWords(int bytes, int seed)
{
    static const QStringList words
        = {"grace", "shepherd", "covenant", "mercy", "psalm", "sermon", "faith", "light", "truth", "kingdom", "prayer", "gospel"};
    QString text;
    int i = seed;
    // Stops at the first word that reaches the length, so the text can run over: 20 from seed 0
    // gives "grace shepherd covenant " with 24 characters. The words are ASCII, so characters and
    // UTF-8 bytes agree.
    while (text.size() < bytes) {
        text += words[i % words.size()];
        // The counter goes up before the test: from seed 0 the paragraph break follows the 17th
        // word, from seed 16 the first.
        text += (++i % 17 == 0) ? QStringLiteral(".\n\n") : QStringLiteral(" ");
    }
    return text;
}

QList<JournalEntry> benchEntries(int count)
{
    QList<JournalEntry> entries;
    for (int i = 0; i < count; ++i) {
        JournalEntry entry;
        entry.id = QStringLiteral("journal-%1").arg(i);
        entry.title = QStringLiteral("Entry %1 on %2").arg(i).arg(benchWords(20, i));
        // Times are in microseconds, so each entry is one second older than the one before and
        // index 0 is the newest.
        entry.createdAt = JournalTime::localAt(1'700'000'000'000'000 - qint64(i) * 1'000'000);
        entry.updatedAt = entry.createdAt;
        // The bound at 500 holds the mix still: indexes 0, 10 to 490 are videos and 1, 26 to 476
        // drawings, and a larger count adds only entries of the default kind. The two sets never
        // meet, since drawing indexes end in 1 or 6.
        if (i % 10 == 0 && i < 500) {
            entry.kind = JournalEntryKind::youtube;
            // Only ten different links come out, because i is a multiple of 10 here: entries 0,
            // 100, 200, 300 and 400 share the ending 00.
            entry.sourceUrl = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgX%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        } else if (i % 25 == 1 && i < 500) {
            entry.kind = JournalEntryKind::drawing;
            entry.sourceUrl = QStringLiteral("/nowhere/journal_drawings/%1.png").arg(i);
        }
        entry.content = NoteDocument{{NoteBlock::plainText(benchWords(2048, i))}}.encode();
        // Entry 7 gets "Series 1" and entry 14 "Series 2"; those between have a null label.
        entry.label = i % 7 == 0 ? QStringLiteral("Series %1").arg(i % 3) : QString();
        entries.append(entry);
    }
    return entries;
}

struct BenchJournal
{
    explicit BenchJournal(int count)
    {
        BenchSupport::runToEnd(journal.load());
        for (const JournalEntry &entry : benchEntries(count)) {
            BenchSupport::runToEnd(journal.addEntry(entry));
        }
    }
    JournalScreenDeps deps()
    {
        JournalScreenDeps made;
        made.journal = &journal;
        made.bottomNav = &bottomNav;
        made.refresh = []() -> Task<> { co_return; };
        // Answers at once without an image, so no download time enters the figures.
        made.cards.fetch = [](QString) -> Task<std::optional<QImage>> { co_return std::nullopt; };
        made.sermonLoader = [] { return SuggestedSermonsLoader(QStringLiteral("assets/journal/none.json")); };
        return made;
    }
    MemoryPreferenceStore prefs;
    // Built with the address of prefs, so it is declared after it and destroyed before it.
    JournalStore journal{&prefs};
    BottomNavVisibilityStore bottomNav;
};

void BM_JournalGridFirstFrame(benchmark::State &state)
{
    BenchJournal bench(500);
    for (auto _ : state) {
        // The screen is made and destroyed in each round, so construction and teardown count as
        // well as painting; filling the journal does not.
        JournalScreen screen(bench.deps());
        screen.resize(1400, 900);
        screen.show();
        benchmark::DoNotOptimize(screen.grab());
    }
}
BENCHMARK(BM_JournalGridFirstFrame)->Unit(benchmark::kMillisecond);

void BM_JournalSearchKeystroke(benchmark::State &state)
{
    BenchJournal bench(int(state.range(0)));
    JournalScreen screen(bench.deps());
    screen.resize(1400, 900);
    screen.show();
    // Handles the events left by the first show, so that they don't count toward the first
    // keystroke.
    QCoreApplication::processEvents();
    // The loop puts "zz" in front, since "cov" alone would match "covenant" from the word list.
    // The steps cycle, so each round sets a text that differs from the last.
    const QStringList typed = {QStringLiteral("c"), QStringLiteral("co"), QStringLiteral("cov"), QStringLiteral("cove")};
    int i = 0;
    for (auto _ : state) {
        // A query the titles miss, so every note is projected: the costly keystroke.
        screen.searchField()->field()->setText(QStringLiteral("zz") + typed[i++ % typed.size()]);
        screen.build();
        benchmark::DoNotOptimize(screen.noMatch());
    }
}
BENCHMARK(BM_JournalSearchKeystroke)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_JournalMatchRules(benchmark::State &state)
{
    const QList<JournalEntry> entries = benchEntries(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(journalShownEntries(entries, QStringLiteral("zzcov"), std::nullopt));
    }
}
BENCHMARK(BM_JournalMatchRules)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_JournalMasonryFill(benchmark::State &state)
{
    const QList<JournalEntry> entries = benchEntries(2000);
    for (auto _ : state) {
        // The column count is worked out inside the loop and is part of the figure.
        benchmark::DoNotOptimize(journalMasonryFill(entries, journalMasonryColumns(1400)));
    }
}
BENCHMARK(BM_JournalMasonryFill)->Unit(benchmark::kMicrosecond);

// Each piece is a text insert followed by a newline insert, which carries the list format where
// there is one. Both count toward the size, and the last piece may run over it.
Json benchOps(int bytes)
{
    Json ops = Json::array();
    int i = 0;
    int size = 0;
    while (size < bytes) {
        const std::string text = benchWords(60, i).toStdString();
        size += int(text.size()) + 1;
        // Multiples of 5 are tested first: pieces 0 and 15 are bold with a plain line end, 3, 6
        // and 9 become bullets, and 1 and 2 stay plain.
        if (i % 5 == 0) {
            ops.push_back({{"insert", text}, {"attributes", {{"bold", true}}}});
            ops.push_back({{"insert", "\n"}});
        } else {
            ops.push_back({{"insert", text}});
            ops.push_back(i % 3 == 0 ? Json{{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}} : Json{{"insert", "\n"}});
        }
        ++i;
    }
    return ops;
}

void BM_BuildNoteReaderItems(benchmark::State &state)
{
    NoteBlock block = NoteBlock::plainText(QString());
    block.ops = benchOps(10 * 1024);
    const QString content = NoteDocument{{block}}.encode();
    for (auto _ : state) {
        // Takes the encoded string, so any decoding the reader does is timed too.
        benchmark::DoNotOptimize(buildNoteReaderItems(content));
    }
}
BENCHMARK(BM_BuildNoteReaderItems)->Unit(benchmark::kMicrosecond);

void BM_BuildJournalEntryPdf(benchmark::State &state)
{
    // Entry 0 is a video under the index rule in benchEntries; its short note is replaced by the
    // long one.
    JournalEntry entry = benchEntries(1).first();
    entry.content = NoteDocument{{NoteBlock::plainText(benchWords(10 * 1024, 3))}}.encode();
    entry.transcript = benchWords(60 * 1024, 5);
    QByteArray bytes;
    for (auto _ : state) {
        bytes = BenchSupport::runToEnd(buildJournalEntryPdf(entry));
        benchmark::DoNotOptimize(bytes);
    }
    // Holds the PDF of the last round. It is read back after the loop, so counting pages costs no
    // measured time.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    state.counters["pages"] = document.pageCount();
}
BENCHMARK(BM_BuildJournalEntryPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
