// The verse sheet's first frame on John 3:16 with twelve commentators (the body built and
// laid out at 452 × 800, the online lookup answered), and the commentary text clean-up
// over a 20 KB text.

#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"
#include "services/commentary/commentary_text.h"

#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QLayout>

#include <benchmark/benchmark.h>

namespace {

// Measures building a commentary sheet from ready-made entries and, separately, cleaning up
// commentary text. The sheet gets its data through callbacks: installed entries come straight from
// a list, while the online lookup is a task that finishes at once with an empty result. That
// result still reaches the sheet through the event loop, so each round has to run the loop before
// the sheet is complete. Nothing here touches the network or the disk for commentary.
Task<OnlineVerseCommentary> benchVerseSheetNoLookup()
{
    co_return OnlineVerseCommentary{};
}

QList<CommentaryEntry> benchVerseSheetVoices()
{
    static const QStringList authors{"Matthew Henry", "John Gill", "Adam Clarke", "Albert Barnes", "John Calvin", "Augustine", "Chrysostom",
        "C. H. Spurgeon", "John Wesley", "Jamieson", "Scofield", "Thomas Watson"};
    QList<CommentaryEntry> entries;
    for (int i = 0; i < authors.size(); ++i) {
        CommentaryEntry entry;
        entry.id = QStringLiteral("bench-%1").arg(i);
        entry.author = authors[i];
        // Cycles through six categories, so each is shared by two voices: entries 1 and 7 both get
        // category 1.
        entry.category = CommentaryCategory(i % 6);
        entry.work = QStringLiteral("Commentary on the Gospel of John");
        entry.period = QStringLiteral("1662\u20131714");
        entry.book = QStringLiteral("John");
        entry.chapter = 3;
        entry.verse = 16;
        entry.text = QStringLiteral("For God so loved the world \u2014 not one nation only but mankind \u2014 that he gave his only "
                                    "begotten Son, the gift that measures the love. ")
                         .repeated(6);
        entries.append(entry);
    }
    return entries;
}

void BM_VerseSheetOpensOnJohn316WithTwelveVoices(benchmark::State &state)
{
    const QList<CommentaryEntry> voices = benchVerseSheetVoices();
    for (auto _ : state) {
        // Built anew in each round because the body takes the inputs by move. The body is also
        // destroyed inside the loop, so its teardown is part of the time.
        CommentarySheetInputs inputs;
        inputs.bookId = QStringLiteral("john");
        inputs.bookName = QStringLiteral("John");
        inputs.chapter = 3;
        inputs.verse = 16;
        inputs.translationId = QStringLiteral("kjv");
        inputs.hinge = false;
        inputs.model.onlineLookup = [](QString, QString, int, int) { return benchVerseSheetNoLookup(); };
        // Captures the list by value, which is cheap: QList shares its data until someone writes
        // to it.
        inputs.model.installedEntries = [voices](const QString &, int, int) { return voices; };
        inputs.model.panelShown = [](const QString &) {};
        inputs.model.panelHidden = [] {};
        inputs.model.countAction = [](const QString &) {};
        CommentarySheetBody body(std::move(inputs));
        body.resize(452, 800);
        // The body is never shown, so its layout has to be run by hand.
        body.layout()->activate();
        // The lookup's answer arrives on the event loop and builds the pager.
        QCoreApplication::processEvents();
        // Widgets added by the answer invalidate the layout; without this second pass their
        // placement would go unmeasured.
        body.layout()->activate();
        benchmark::DoNotOptimize(body.sizeHint());
    }
}
BENCHMARK(BM_VerseSheetOpensOnJohn316WithTwelveVoices)->Unit(benchmark::kMillisecond);

void BM_SanitizeCommentaryText20KB(benchmark::State &state)
{
    // Mixes curly quotes, a no-break space, a zero-width space, a CRLF, runs of spaces and a run
    // of blank lines, so the clean-up meets them throughout the text.
    const QString paragraph = QStringLiteral("\u201CFor God so loved the world,\u201D saith he \u2014 a love\u00A0that gives\u2026\r\n"
                                             "The word French Tr. marks the translator\u2019s hand;   the \u200Bgift is free.\n\n\n\n");
    QString text;
    // Counts UTF-16 units, not bytes, and stops at the first whole paragraph at or past 20480, so
    // the text may be slightly longer.
    while (text.size() < 20 * 1024) {
        text += paragraph;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(sanitizeCommentaryText(text));
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_SanitizeCommentaryText20KB)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
