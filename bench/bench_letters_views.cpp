// The letters room's views over large libraries: the Authors grouping and the Timeline's
// items of 10,000 letters (budget 5 ms each), an author's 1,000 letters filtered and sorted
// (2 ms), the first painted frame of a writer's page with 25 rows (20 ms), the Topics view's
// groups of 10,000 letters with 5 topics each as at every keystroke (5 ms) and the topics
// rail's ordered counts of the same (2 ms).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "data/default_topics.h"
#include "features/letters/domain/letters_authors_grouping.h"
#include "features/letters/domain/letters_by_author_rules.h"
#include "features/letters/domain/letters_timeline_rules.h"
#include "features/letters/domain/letters_topic_rules.h"
#include "features/letters/presentation/screens/letters_by_author_screen.h"
#include "shared/widgets/lazy_row_list.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

namespace {

// `count` letters of 120 writers over 8 traditions from AD 50 to 1950, every seventh
// undated, numbered titles, recipients on every other letter, 5 built-in topics each.
LetterLibrary benchViewsLibrary(int count, const QString &onlyAuthor = {})
{
    static const char *const traditions[]
        = {"Patristic", "Reformed", "Lutheran", "Anglican", "Roman Catholic", "Puritan", "Methodist", "Orthodox"};
    const QList<Topic> &topics = defaultTopics();
    LetterLibrary library;
    for (int i = 0; i < count; ++i) {
        Letter letter;
        letter.id = QStringLiteral("views-%1").arg(i);
        letter.author = onlyAuthor.isEmpty() ? QStringLiteral("Writer %1").arg(i % 120) : onlyAuthor;
        // The tradition hangs on the writer's number, so among the 120 writers each keeps one:
        // letter 130 is by Writer 10 and takes entry 10 % 8 = 2, "Lutheran". With `onlyAuthor`
        // set, the single author's letters run through all eight.
        letter.tradition = QString::fromLatin1(traditions[(i % 120) % 8]);
        // Multiplying by 7919, which shares no factor with 5000, scatters the numbers, so titles
        // do not arrive in order and a sort has work to do: letters 0, 1 and 2 get 0, 2919 and
        // 838. The sequence repeats after 5,000 letters, so in a library of 10,000 each title
        // occurs twice.
        letter.title = QStringLiteral("Letter %1 to the church on grace and peace").arg((i * 7919) % 5000);
        if (i % 2) {
            letter.recipient = QStringLiteral("Recipient %1").arg((i * 31) % 400);
        }
        // Letters 0, 7, 14 and so on keep the year a new Letter starts with. The others land
        // between 50 and 1949, out of order: letter 51 gives 50 + 1887 = 1937, letter 52 wraps
        // round to 50 + 24 = 74.
        if (i % 7) {
            letter.yearWritten = 50 + (i * 37) % 1900;
        }
        library.letters.append(letter);
        QStringList ids;
        for (int t = 0; t < 5; ++t) {
            // Steps of 3 give letter 0 the topics 0, 3, 6, 9 and 12, and the next letter the same
            // pattern one further on. The remainder wraps at the end of the list, which must not
            // be empty; with 13 or more topics the five ids of a letter come from five different
            // entries.
            ids << topics[(i + t * 3) % topics.size()].id;
        }
        library.topicsByLetter.insert(letter.id, ids);
    }
    return library;
}

QStringList benchTraditionOrder()
{
    // Names four of the eight traditions in the library, so the grouping also has to place writers
    // whose tradition the order does not mention.
    return {QStringLiteral("Patristic"), QStringLiteral("Reformed"), QStringLiteral("Lutheran"), QStringLiteral("Anglican")};
}

// The library and the order are made once before the loop, so the pass times hold the grouping
// alone. The number of blocks is read after the clock stops and goes out as a counter, which shows
// whether two runs grouped the same amount of work.
void BM_LettersAuthorsGrouping(benchmark::State &state)
{
    const LetterLibrary library = benchViewsLibrary(10000);
    const QStringList order = benchTraditionOrder();
    BenchSupport::PassTimes times;
    int blocks = 0;
    for (auto _ : state) {
        times.start();
        const auto grouped = lettersAuthorsBlocks(library.letters, order);
        times.stop();
        blocks = int(grouped.size());
    }
    state.counters["blocks"] = blocks;
    state.counters["budget_ms"] = 5;
    times.report(state, "grouping");
}
BENCHMARK(BM_LettersAuthorsGrouping)->Unit(benchmark::kMillisecond);

void BM_LettersTimelineItems(benchmark::State &state)
{
    const LetterLibrary library = benchViewsLibrary(10000);
    BenchSupport::PassTimes times;
    int items = 0;
    for (auto _ : state) {
        times.start();
        // Both steps count towards one time, because the items are made from the centuries of the
        // same pass and neither is kept for the next.
        const auto centuries = lettersByCentury(library.letters);
        const auto list = lettersTimelineItems(centuries, {4, 16}, false);
        times.stop();
        items = int(list.size());
    }
    state.counters["items"] = items;
    state.counters["budget_ms"] = 5;
    times.report(state, "items");
}
BENCHMARK(BM_LettersTimelineItems)->Unit(benchmark::kMillisecond);

void BM_LettersByAuthorFilterAndSort(benchmark::State &state)
{
    const LetterLibrary library = benchViewsLibrary(1000, QStringLiteral("John Calvin"));
    BenchSupport::PassTimes times;
    int pass = 0;
    for (auto _ : state) {
        times.start();
        // A new list for every pass: the sort works in place, and a list kept from the pass before
        // would already be in some order.
        QList<Letter> filtered;
        // Even passes search for nothing and keep every letter; odd ones search for "recipient 1".
        // `pass` is raised only in the sort call below, so both choices of a pass read the same
        // number. Together they repeat every six passes: 0 is no query with sort 0, 1 the query
        // with sort 1, 2 no query with sort 2, 3 the query with sort 0.
        const QString query = pass % 2 ? QStringLiteral("recipient 1") : QString();
        for (const Letter &letter : library.letters) {
            if (authorLetterMatchesSearch(letter, query)) {
                filtered.append(letter);
            }
        }
        sortAuthorLetters(filtered, LettersAuthorSort(pass++ % 3));
        times.stop();
        benchmark::DoNotOptimize(filtered);
    }
    state.counters["budget_ms"] = 2;
    times.report(state, "filter_sort");
}
BENCHMARK(BM_LettersByAuthorFilterAndSort)->Unit(benchmark::kMillisecond);

void BM_LettersByAuthorFirstFrame(benchmark::State &state)
{
    const LetterLibrary library = benchViewsLibrary(1000, QStringLiteral("John Calvin"));
    BenchSupport::PassTimes times;
    int rows = 0;
    for (auto _ : state) {
        // The screen's dependencies are filled before the pass clock starts, so handing over the
        // library is not part of the first frame.
        LettersByAuthorScreenDeps deps;
        deps.library = library;
        times.start();
        // Built anew in each pass, so the time covers construction, showing, layout and painting.
        // The screen is destroyed at the end of the loop body, after the clock has stopped, and
        // its row count is read before that.
        LettersByAuthorScreen screen(QStringLiteral("john_calvin"), deps);
        screen.resize(1400, 900);
        screen.show();
        QCoreApplication::processEvents();
        QImage frame(screen.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&frame);
        screen.render(&painter);
        times.stop();
        rows = screen.list()->builtRows();
    }
    state.counters["rows_held"] = rows;
    state.counters["budget_ms"] = 20;
    times.report(state, "first_frame");
}
BENCHMARK(BM_LettersByAuthorFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LettersTopicsViewGroups(benchmark::State &state)
{
    const LetterLibrary library = benchViewsLibrary(10000);
    // The queries of someone typing "gra", used in turn: pass 5 takes entry 5 % 4 = 1, "g". The
    // groups themselves are made again in every pass, so each keystroke pays for the grouping as
    // well as the search.
    const QStringList keystrokes{QString(), QStringLiteral("g"), QStringLiteral("gr"), QStringLiteral("gra")};
    BenchSupport::PassTimes times;
    int pass = 0;
    for (auto _ : state) {
        times.start();
        const auto groups = LettersTopicRules::searchGroups(
            LettersTopicRules::groups(library.letters, library.topicsByLetter), keystrokes[pass++ % keystrokes.size()]);
        times.stop();
        benchmark::DoNotOptimize(groups);
    }
    state.counters["budget_ms"] = 5;
    times.report(state, "keystroke");
}
BENCHMARK(BM_LettersTopicsViewGroups)->Unit(benchmark::kMillisecond);

void BM_LettersOrderedTopicCounts(benchmark::State &state)
{
    // 10,000 entries of five ids each, so a pass goes over 50,000 topic ids.
    const LetterLibrary library = benchViewsLibrary(10000);
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        const auto counts = LettersTopicRules::orderedTopicCounts(library.topicsByLetter);
        times.stop();
        benchmark::DoNotOptimize(counts);
    }
    state.counters["budget_ms"] = 2;
    times.report(state, "counts");
}
BENCHMARK(BM_LettersOrderedTopicCounts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
