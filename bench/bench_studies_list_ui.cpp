// The studies page with 1,000 studies at 1400 × 900 (the desktop grid): one keystroke in
// the search field, which filters and sorts every study and makes the cards of the rows
// now in reach again, against a 16 ms frame; and how many cards the grid makes at all.
// The studies are built in memory over the KJV's book names; the cards show their own
// reference and text, no Bible text is read.

#include "features/study/presentation/screens/read_screen.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/lazy_row_list.h"
#include "utils/ticker.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

class BenchStudiesRepository final : public BibleStudyRepository
{
public:
    explicit BenchStudiesRepository(BibleStudySnapshot data)
        : m_data(std::move(data))
    { }
    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(m_data); }
    Task<> save(BibleStudySnapshot) override { co_return; }

private:
    BibleStudySnapshot m_data;
};

BibleStudySnapshot benchThousandStudies()
{
    static const char *books[] = {"Genesis", "Exodus", "Psalms", "Proverbs", "Isaiah", "Matthew", "John", "Acts", "Romans", "1 John"};
    BibleStudySnapshot data;
    for (int i = 0; i < 1000; ++i) {
        BiblePassage p;
        p.reference = BibleReference{QString::fromUtf8(books[i % 10]), 1 + i / 10 % 50, 1 + i / 500, std::nullopt};
        p.id = p.reference.book.toLower().replace(QLatin1Char(' '), QLatin1Char('-'))
            + QStringLiteral("_%1_%2").arg(p.reference.chapter).arg(p.reference.verseStart);
        p.text = QStringLiteral("And it came to pass in those days that the word was heard in the land, study %1").arg(i);
        p.translationId = QStringLiteral("kjv");
        data.passages.append(p);
    }
    return data;
}

struct BenchStudiesPage
{
    BenchStudiesPage()
        : repository(benchThousandStudies())
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr, {}})
    {
        BenchSupport::runToEnd(store.initialize());
        window.resize(1400, 900);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        ReadScreenDeps deps;
        deps.store = &store;
        deps.bottomNav = &bottomNav;
        deps.ticker = &frames;
        screen = new ReadScreen(deps, &window);
        layout->addWidget(screen);
        window.show();
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
        }
        screen->buildNow();
        QCoreApplication::processEvents();
    }

    BenchStudiesRepository repository;
    MemoryPreferenceStore prefs;
    BibleStudyStore store;
    BottomNavVisibilityStore bottomNav;
    ManualTickerProvider frames;
    QWidget window;
    ReadScreen *screen = nullptr;
};

void BM_StudiesSearchKeystroke(benchmark::State &state)
{
    ScopedMotionPolicy motion(false);
    BenchStudiesPage page;
    state.counters["studies"] = double(page.screen->shown().size());
    state.counters["grid_columns"] = page.screen->gridColumns();
    state.counters["grid_rows"] = page.screen->list()->rowCount();
    state.counters["rows_made_at_open"] = page.screen->list()->builtRows();
    state.counters["cards_made_at_open"] = page.screen->cardsMade();
    BenchSupport::PassTimes times;
    // "jo" and "joh" in turn: each keystroke changes what is shown, so the visible rows'
    // cards are made anew every time.
    const QString queries[] = {QStringLiteral("jo"), QStringLiteral("joh"), QStringLiteral("john 1"), QStringLiteral("")};
    int n = 0;
    int cards = 0;
    for (auto _ : state) {
        times.start();
        page.screen->setQuery(queries[n++ % 4]);
        page.screen->buildNow();
        QCoreApplication::processEvents();
        times.stop();
        cards = page.screen->cardsMade();
    }
    times.report(state, "keystroke");
    state.counters["cards_made_per_keystroke"] = cards;
}
BENCHMARK(BM_StudiesSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
