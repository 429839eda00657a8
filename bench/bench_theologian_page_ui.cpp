// The commentator page's pieces: the coverage strip of the 66 books painted (Matthew
// Henry's counts, every book covered), and the page of Matthew Henry opened on Romans,
// built and first painted with the directory and the canon already at hand.

#include "bench_widget_main.h"

#include "constants/bible_books.h"
#include "features/insights/presentation/screens/theologian_screen.h"
#include "features/insights/presentation/widgets/canon_coverage_strip.h"
#include "services/commentary/commentator_directory_provider.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Times painting alone: the strip, its counts and the target image are made once, before the loop.
void BM_CanonCoverageStripPaint(benchmark::State &state)
{
    QList<CanonBook> books;
    QHash<QString, int> counts;
    for (int i = 0; i < 66; ++i) {
        // Index 39 is where the New Testament starts in the 66-book order, and this entry alone
        // carries a real book id.
        const QString id = i == 39 ? QStringLiteral("matthew") : QStringLiteral("book%1").arg(i);
        books.append(CanonBook{id, QStringLiteral("Book %1").arg(i), 10});
        // The product is taken before the remainder, so counts stay between 40 and 939 and no book
        // is left at zero: index 25 gives 925 % 900 + 40 = 65.
        counts.insert(id, 40 + 37 * i % 900);
    }
    CanonCoverageStrip strip(books, counts, QStringLiteral("book44"), [](const CanonBook &) {});
    // The height is asked of the strip for this very width, so the image holds the whole of it.
    strip.resize(728, strip.heightForWidth(728));
    QImage frame(strip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        strip.render(&frame);
    }
}
BENCHMARK(BM_CanonCoverageStripPaint)->Unit(benchmark::kMicrosecond);

QList<CanonBook> benchTheologianCanon()
{
    QList<CanonBook> books;
    for (const BibleBookEntry &entry : bibleBookTable()) {
        books.append({entry.id, entry.englishName, 10});
    }
    return books;
}

// Awaits nothing, so the canon is answered without a worker or a turn of the event loop.
Task<QList<CanonBook>> benchTheologianCanonTask()
{
    co_return benchTheologianCanon();
}

// Answers every id with no index, so the page is measured without any installed commentary.
Task<std::optional<CommentaryCompactIndexPtr>> benchTheologianNotInstalled(QString)
{
    co_return std::nullopt;
}

void BM_TheologianPageFirstFrame(benchmark::State &state)
{
    Commentator henry;
    henry.id = QStringLiteral("mhcc");
    henry.name = QStringLiteral("Matthew Henry");
    henry.category = QStringLiteral("Puritans");
    henry.century = 18;
    int n = 0;
    for (const CanonBook &book : benchTheologianCanon()) {
        // The same spread of counts as in the strip benchmark: the first book gets 40, the second
        // 77. The total below is summed from these, so the two agree.
        henry.books.append({book.id, 40 + (n++ * 37) % 900});
        henry.entries += henry.books.last().second;
    }
    QList<Commentator> authors{henry};
    // Eighteen more voices, c2 to c19, none with books; with Henry the directory holds 19 authors,
    // two of them in century 18.
    for (int century = 2; century <= 19; ++century) {
        Commentator other;
        other.id = QStringLiteral("c%1").arg(century);
        other.name = QStringLiteral("Voice %1").arg(century);
        other.century = century;
        authors.append(other);
    }
    CommentatorDirectoryProvider directory;
    // Set before the loop, so each screen finds the directory ready. The provider also outlives
    // every screen that is given its address.
    directory.setValue(std::make_shared<const CommentatorDirectory>(authors));
    for (auto _ : state) {
        TheologianScreen::Deps deps;
        deps.directory = &directory;
        // Each call makes a new task, so no pass depends on one that an earlier screen has used.
        deps.canonBooks = [] { return benchTheologianCanonTask(); };
        deps.browse = [] {
            return CommentatorBrowse(
                [](QString id) { return benchTheologianNotInstalled(std::move(id)); }, [] { return benchTheologianCanonTask(); });
        };
        // Built anew in each pass, so the time covers construction, first drawing and destruction.
        TheologianScreen screen(QStringLiteral("mhcc"), QStringLiteral("romans"), nullptr, deps);
        screen.resize(1000, 900);
        screen.show();
        QImage frame(screen.size(), QImage::Format_ARGB32_Premultiplied);
        // Drawn straight after show() with no events processed in between, so work left to the
        // event loop is not waited for.
        screen.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_TheologianPageFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
