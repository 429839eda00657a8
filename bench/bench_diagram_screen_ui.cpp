// The study passage workspace screen offscreen at 1400 × 900 on the desktop shell: opening
// it for a passage with 6 links (the canvas) up to its first painted frame, the same with
// 40 links (the orbit, its layout included), and the rebuild after a store change that
// leaves the orbit's signature alone (a new topic), which must not lay the map out again.

#include "features/study/domain/reference_orbit_graph.h"
#include "features/study/presentation/screens/diagram_screen.h"
#include "features/study/presentation/screens/diagram_screen_state.h"
#include "features/study/presentation/widgets/diagram_map_view.h"
#include "features/study/presentation/widgets/reference_orbit_view.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Hands out the bench's data and keeps nothing.
class DiagramScreenBenchRepository final : public BibleStudyRepository
{
public:
    // The snapshot is moved in once. Whatever the store does afterwards, this object holds the
    // unchanged data set for the fixture's lifetime.
    explicit DiagramScreenBenchRepository(BibleStudySnapshot data)
        : m_data(std::move(data))
    { }
    // Each load returns a fresh copy of m_data, so a second load would see the same passages and
    // links as the first. Saves complete at once and write nothing, which keeps disk time out of
    // the figures.
    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(m_data); }
    Task<> save(BibleStudySnapshot) override { co_return; }

private:
    BibleStudySnapshot m_data;
};

// Each passage gets the same verse text whatever its reference, so text length does not vary
// between the small and the large data set.
BiblePassage diagramScreenBenchPassage(const QString &id, const QString &book, int chapter, int verse)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = BibleReference{book, chapter, verse, std::nullopt};
    passage.text = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him "
                                  "should not perish, but have everlasting life.");
    return passage;
}

// John 3:16 linked to `count` passages, every fifth far passage linked to the next.
BibleStudySnapshot diagramScreenBenchData(int count)
{
    // Built on the first call and reused by later data sets. John is left out of the list, so no
    // far passage can share a reference with the centre.
    static const QStringList books = {QStringLiteral("Romans"), QStringLiteral("Isaiah"), QStringLiteral("Genesis"), QStringLiteral("Hebrews"),
        QStringLiteral("Psalms"), QStringLiteral("1 John")};
    BibleStudySnapshot data;
    data.passages.append(diagramScreenBenchPassage(QStringLiteral("john_3_16"), QStringLiteral("John"), 3, 16));
    for (int i = 0; i < count; ++i) {
        const QString id = QStringLiteral("p-%1").arg(i);
        // The chapter climbs with i, so no two far passages share a reference. For i = 39 the book
        // is 39 % 6 = 3, Hebrews, with chapter 40 and verse 1 + 39 % 9 = 4. These references are
        // only keys for the bench and need not exist in a printed Bible.
        data.passages.append(diagramScreenBenchPassage(id, books.at(i % books.size()), 1 + i, 1 + (i % 9)));
        ReferenceLink link;
        link.id = QStringLiteral("ref-%1").arg(i);
        link.fromPassageId = QStringLiteral("john_3_16");
        link.toPassageId = id;
        // The type cycles through the values 0 to 22. Six links use 0 to 5; forty links use all
        // 23, and 0 to 16 come round twice.
        link.type = static_cast<ReferenceType>(i % 23);
        link.note = QStringLiteral("Both speak of the love that gives");
        data.references.append(link);
        // The second condition keeps the target inside the data. With 6 links only i = 0 adds a
        // cross link, since p-6 does not exist, which gives 7 references. With 40 links i = 0, 5,
        // up to 35 add 8, which gives 48.
        if (i % 5 == 0 && i + 1 < count) {
            // The copy keeps the type and note of the centre link; its id and both ends are
            // replaced, so ids stay unique across the list.
            ReferenceLink cross = link;
            cross.id = QStringLiteral("cross-%1").arg(i);
            cross.fromPassageId = id;
            cross.toPassageId = QStringLiteral("p-%1").arg(i + 1);
            data.references.append(cross);
        }
    }
    return data;
}

struct DiagramScreenBench
{
    // The store receives the addresses of repository and prefs, so both are declared above it and
    // are built before it.
    explicit DiagramScreenBench(int count)
        : repository(diagramScreenBenchData(count))
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
        , translations(prefs)
    {
        // The store is loaded to the end here, so a screen made later finds its passages and links
        // present and the load falls outside the measured passes.
        BenchSupport::runToEnd(store.initialize());
        // The stored text is shown without a fetch.
        translations.setTranslationId(QStringLiteral("kjv"));
    }

    // The returned struct holds pointers into this fixture, so the fixture has to outlive any
    // screen built from it. The benches declare it before the screen for that reason.
    DiagramScreenDeps deps()
    {
        DiagramScreenDeps d;
        d.workspace.store = &store;
        d.workspace.translations = &translations;
        // One text source serves every fixture in the process. It is built on the first call to
        // deps().
        static BibleJsonTextSource text(BenchSupport::generatedBibles());
        d.workspace.text = &text;
        // The ticker and the scheduler belong to the fixture, and nothing in this bench advances
        // them.
        d.workspace.ticker = &frames;
        d.notes.store = &store;
        d.notes.translations = &translations;
        d.notes.scheduler = &scheduler;
        return d;
    }

    // Members are built in this order and destroyed in reverse. The store and the translations go
    // before the preferences and the repository they were given, so moving a line here can leave a
    // dangling pointer.
    MemoryPreferenceStore prefs;
    DiagramScreenBenchRepository repository;
    BibleStudyStore store;
    TranslationStore translations;
    ManualTickerProvider frames;
    FakeScheduler scheduler;
};

// Built, laid out at 1400 × 900 and painted once into an image.
void firstDiagramFrame(DiagramScreen &screen, QImage &image)
{
    // The size is set before show(), so the first layout already works at the measured size and no
    // second one for a default size is counted.
    screen.resize(1400, 900);
    // Set before show(), since the attribute has to be in place when the widget becomes visible to
    // keep the window off the screen.
    screen.setAttribute(Qt::WA_DontShowOnScreen);
    screen.show();
    // No event loop runs here, so pending layout requests are delivered by hand, for all
    // receivers, before the screen is rendered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPainter painter(&image);
    screen.render(&painter);
}

void BM_DiagramScreenFirstFrame(benchmark::State &state)
{
    const int links = int(state.range(0));
    DiagramScreenBench bench(links);
    // Allocated once at the size of the screen and painted over in each pass, so its allocation is
    // not part of a frame.
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // Building the screen counts towards the frame, including the call to deps(). The screen
        // is destroyed at the end of the loop body, after passes.stop().
        DiagramScreen screen(QStringLiteral("john_3_16"), DiagramMode::reference, bench.deps());
        firstDiagramFrame(screen, image);
        passes.stop();
        DiagramMapView *map = screen.state().mapView();
        // Shows which view was measured: 1 for the orbit, 0 for the canvas or when there is no map
        // view. The value of the last pass is the one reported.
        state.counters["orbit"] = map && map->orbit() ? 1 : 0;
        state.PauseTiming();
        // Hiding the screen and draining the event queue outside the timing keeps events left by
        // this pass from being handled in the next one.
        screen.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_DiagramScreenFirstFrame)->Arg(6)->Arg(40)->ArgName("links")->Unit(benchmark::kMillisecond);

// The orbit's own share of the 40-link frame: its graph built and laid out.
void BM_ReferenceOrbitLayoutFortyLinks(benchmark::State &state)
{
    DiagramScreenBench bench(40);
    // Fetched once before the loop, so a pass covers the graph and its layout but not this lookup.
    const QList<ReferenceLink> links = bench.store.getReferencesForPassage(QStringLiteral("john_3_16"));
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // A new model for each pass holds no earlier signature, so rebuild() has to do the whole
        // layout each time.
        ReferenceOrbitModel model;
        model.rebuild(QStringLiteral("john_3_16"), links, bench.store);
        passes.stop();
        benchmark::DoNotOptimize(model.orbit());
    }
    passes.report(state, "layout");
}
BENCHMARK(BM_ReferenceOrbitLayoutFortyLinks)->Unit(benchmark::kMillisecond);

void BM_DiagramScreenUnrelatedChange(benchmark::State &state)
{
    DiagramScreenBench bench(40);
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    DiagramScreen screen(QStringLiteral("john_3_16"), DiagramMode::reference, bench.deps());
    firstDiagramFrame(screen, image);
    // Holding this pointer keeps the first graph alive until the comparison after the loop. A
    // later graph therefore cannot be allocated at the same address and pass for it. The chained
    // calls rely on the 40 links having produced an orbit.
    const std::shared_ptr<const OrbitGraph> laidOut = screen.state().mapView()->orbit()->model().orbit();
    // The topic is added once, before the loop, so each pass rebuilds from the same store
    // contents.
    BenchSupport::runToEnd(bench.store.addTopic(QStringLiteral("Atonement"), QStringLiteral("#E91E63")));
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // The rebuild is called directly and the layout requests it posts are delivered inside the
        // same pass, so the figure covers both.
        screen.state().buildNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        passes.stop();
    }
    // Unchanged signature: the same graph object, never laid out again.
    state.counters["same_graph"] = screen.state().mapView()->orbit()->model().orbit() == laidOut ? 1 : 0;
    passes.report(state, "rebuild");
}
BENCHMARK(BM_DiagramScreenUnrelatedChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
