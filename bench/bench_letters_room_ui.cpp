// The letters room's All list at 1400 × 900 (the desktop shell's grid): from the applied
// query to the first painted frame of its 25 rows (budget 16 ms: the rebuild's derived
// values, the rows made and the window painted), and a page of 25 rows added at the end of
// the list (budget 8 ms: the rows kept, the new ones in reach made and painted). Both count
// the rows the list holds against its visible count and the loading row.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/letters/domain/letters_room_rules.h"
#include "features/letters/presentation/screens/room/all_letters_view.h"
#include "shared/widgets/lazy_row_list.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

namespace {

// 2,000 letters of 24 writers; every letter's title holds "letter", every other one
// "grace", so both queries give more than a page.
LetterLibrary benchRoomLibrary()
{
    static const char *const traditions[] = {"Patristic", "Reformed", "Lutheran", "Anglican", "Roman Catholic", "Puritan"};
    LetterLibrary library;
    for (int i = 0; i < 2000; ++i) {
        Letter letter;
        letter.id = QStringLiteral("room-%1").arg(i);
        letter.author = QStringLiteral("Writer %1").arg(i % 24);
        letter.tradition = QString::fromLatin1(traditions[(i % 24) % 6]);
        letter.title = i % 2 ? QStringLiteral("Letter %1 on grace and the peace of the church").arg(i)
                             : QStringLiteral("Letter %1 to the brethren at the church in the city").arg(i);
        if (i % 3 == 0) {
            letter.yearWritten = 300 + i % 1400;
            letter.yearWrittenQualifier = QStringLiteral("c.");
        }
        library.letters.append(letter);
        library.topicsByLetter.insert(letter.id, {QStringLiteral("grace"), QStringLiteral("prayer"), QStringLiteral("faith")});
    }
    return library;
}

AllLettersView::Rows benchRoomRows(const LetterLibrary &library, const QString &query, int visible)
{
    LettersRoomState state;
    state.query = lettersSearchQuery(query);
    const LettersRoomDerived derived = deriveLettersRoom(library, state);
    AllLettersView::Rows rows;
    rows.letters = derived.shown;
    rows.topicsByLetter = library.topicsByLetter;
    rows.portraitsByLetter = library.portraitsByLetter;
    rows.visibleCount = std::min(visible, int(derived.shown.size()));
    return rows;
}

// The rows a page replaced go as the event loop would let them, outside the time.
void benchDropReplacedRows(benchmark::State &state)
{
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
}

// The event loop's turn (the layout requests of the rows made) and the frame painted.
void benchPaint(QWidget &window)
{
    QCoreApplication::processEvents();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    window.render(&painter);
}

struct BenchRoomWindow
{
    BenchRoomWindow()
        : view([](double, double) {})
    {
        view.resize(1400, 900);
        view.show();
        QCoreApplication::processEvents();
    }
    AllLettersView view;
};

void BM_LettersRoomQueryToFirstFrame(benchmark::State &state)
{
    BenchSupport::target(state, "first_frame_median_ms", 16);
    const LetterLibrary library = benchRoomLibrary();
    BenchRoomWindow window;
    BenchSupport::PassTimes times;
    int pass = 0;
    int held = 0;
    for (auto _ : state) {
        benchDropReplacedRows(state);
        times.start();
        window.view.setRows(benchRoomRows(library, pass++ % 2 ? QStringLiteral(" Grace ") : QStringLiteral("letter"), 25));
        benchPaint(window.view);
        times.stop();
        held = window.view.list()->builtRows();
    }
    state.counters["rows_held"] = held;
    state.counters["rows_allowed"] = 25 + 1;
    state.counters["budget_ms"] = 16;
    times.report(state, "first_frame");
}
BENCHMARK(BM_LettersRoomQueryToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LettersRoomAddPage(benchmark::State &state)
{
    BenchSupport::target(state, "add_page_median_ms", 8);
    const LetterLibrary library = benchRoomLibrary();
    BenchRoomWindow window;
    BenchSupport::PassTimes times;
    int held = 0;
    int allowed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.view.setRows(benchRoomRows(library, QStringLiteral("grace"), 25));
        QScrollBar *bar = window.view.list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        benchPaint(window.view);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        times.start();
        window.view.setRows(benchRoomRows(library, QStringLiteral("grace"), 50));
        benchPaint(window.view);
        times.stop();
        held = window.view.list()->builtRows();
        allowed = 50 + 1;
    }
    state.counters["rows_held"] = held;
    state.counters["rows_allowed"] = allowed;
    state.counters["budget_ms"] = 8;
    times.report(state, "add_page");
}
BENCHMARK(BM_LettersRoomAddPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
