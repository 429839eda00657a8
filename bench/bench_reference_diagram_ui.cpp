// The reference side of the study workspace: the diagram's node layout for six links with
// warm text widths (it runs on every frame of the flow), one painted diagram frame at
// 440 × 320 with the selection glowing, and the connected list of 30 cards built and laid
// out on the desktop shell's two columns. The passages are made here; the cross-reference
// list under the cards reads a placeholder backend, which sends nothing.

#include "features/study/domain/reference_diagram_layout.h"
#include "features/study/domain/study_ref_selection.h"
#include "features/study/presentation/widgets/connected_references_list.h"
#include "features/study/presentation/widgets/reference_diagram_painter.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// A repository that hands out the bench's data and keeps nothing.
class DiagramBenchRepository final : public BibleStudyRepository
{
public:
    explicit DiagramBenchRepository(BibleStudySnapshot data)
        : m_data(std::move(data))
    { }
    // Returns a copy, so the repository's own data survives for a later load.
    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(m_data); }
    Task<> save(BibleStudySnapshot) override { co_return; }

private:
    BibleStudySnapshot m_data;
};

// Each passage spans three verses, since the end is verse + 2: John 3:16 becomes 3:16-18. The text
// is the same for all, so passages differ only in their reference and id.
BiblePassage diagramBenchPassage(const QString &id, const QString &book, int chapter, int verse)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = BibleReference{book, chapter, verse, verse + 2};
    passage.text = QStringLiteral("In the beginning was the Word, and the Word was with God, and the Word was God. "
                                  "The same was in the beginning with God. All things were made by him.");
    return passage;
}

// John 3:16 linked to `count` passages of several books and types, each with a note and
// two topics.
BibleStudySnapshot diagramBenchData(int count)
{
    static const QStringList books = {QStringLiteral("Romans"), QStringLiteral("Isaiah"), QStringLiteral("Genesis"),
        QStringLiteral("Hebrews"), QStringLiteral("Psalms"), QStringLiteral("1 Corinthians")};
    BibleStudySnapshot data;
    data.passages.append(diagramBenchPassage(QStringLiteral("john_3_16"), QStringLiteral("John"), 3, 16));
    for (int i = 0; i < 4; ++i) {
        Topic topic;
        topic.id = QStringLiteral("topic-%1").arg(i);
        topic.name
            = QStringList{QStringLiteral("Grace"), QStringLiteral("Faith"), QStringLiteral("Love"), QStringLiteral("Sacrifice")}.at(i);
        topic.color
            = QStringList{QStringLiteral("#2ECC71"), QStringLiteral("#3498DB"), QStringLiteral("#E91E63"), QStringLiteral("#F39C12")}.at(i);
        data.topics.append(topic);
    }
    for (int i = 0; i < count; ++i) {
        // The remainders spread the passages without a table. For i = 7 the book is Isaiah (7 % 6
        // = 1), the chapter 8 and the verses 8 to 10.
        const QString id = QStringLiteral("p-%1").arg(i);
        data.passages.append(diagramBenchPassage(id, books.at(i % books.size()), 1 + i, 1 + (i % 9)));
        ReferenceLink link;
        link.id = QStringLiteral("ref-%1").arg(i);
        link.fromPassageId = QStringLiteral("john_3_16");
        link.toPassageId = id;
        // The cast takes the numbers 0 to 22 in turn, so it relies on the enum having those
        // values. With 30 links the last seven repeat types 0 to 6.
        link.type = static_cast<ReferenceType>(i % 23);
        link.note = QStringLiteral("Both speak of the love that gives");
        data.references.append(link);
        // The second topic is the next one, wrapping at four: passage 3 gets topic-3 and topic-0.
        // The two are therefore always different.
        data.passageTopics.insert(id, {QStringLiteral("topic-%1").arg(i % 4), QStringLiteral("topic-%1").arg((i + 1) % 4)});
    }
    return data;
}

// A loaded study store with its links. The member order matters: the store is given pointers to
// prefs and repository, so both are declared before it, which builds them first and destroys them
// after it.
struct DiagramBenchStore
{
    explicit DiagramBenchStore(int count)
        : repository(diagramBenchData(count))
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        // Loading is a coroutine, so it is run to its end here; the links are read from the store
        // only after that.
        BenchSupport::runToEnd(store.initialize());
        links = store.getReferencesForPassage(QStringLiteral("john_3_16"));
    }

    MemoryPreferenceStore prefs;
    DiagramBenchRepository repository;
    BibleStudyStore store;
    QList<ReferenceLink> links;
};

void BM_DiagramLayoutSixNodes(benchmark::State &state)
{
    DiagramBenchStore bench(6);
    const QSizeF canvas(440, 320);
    // Warm: every label measured once, as after the first frame.
    computeDiagramNodeLayout(QStringLiteral("john_3_16"), bench.links, canvas, bench.store, measureDiagramText);
    // Only the span between start() and stop() enters these times, which are reported under their
    // own name beside the library's figure for the whole loop.
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        const auto nodes = computeDiagramNodeLayout(QStringLiteral("john_3_16"), bench.links, canvas, bench.store, measureDiagramText);
        passes.stop();
        benchmark::DoNotOptimize(nodes);
    }
    passes.report(state, "layout");
}
BENCHMARK(BM_DiagramLayoutSixNodes)->Unit(benchmark::kMicrosecond);

// Paints without running any animation: the controllers' values are set by hand and the ticker
// provider is never advanced, so each frame's state depends on the loop alone.
void BM_DiagramPaintFrame(benchmark::State &state)
{
    DiagramBenchStore bench(6);
    ManualTickerProvider frames;
    AnimationController flow(frames, std::chrono::milliseconds(2800));
    AnimationController select(frames, std::chrono::milliseconds(200));
    // At 1.0 the selection animation stands at its end, so each frame carries the full selection
    // effect.
    select.setValue(1.0);
    ReferenceDiagramPainter painter;
    painter.passageId = QStringLiteral("john_3_16");
    // The painter gets a list of its own to share, but plain pointers to the store and the two
    // controllers. Those are declared before it and so outlive it.
    painter.references = std::make_shared<const QList<ReferenceLink>>(bench.links);
    painter.store = &bench.store;
    painter.flow = &flow;
    painter.select = &select;
    // Takes the third link, which needs a store made with at least three; this one has six.
    painter.selectedId = bench.links.at(2).id;
    const qreal ratio = double(state.range(0));
    QImage image(QSize(440, 320) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    const QColor background = toQColor(AppColors::background());
    BenchSupport::PassTimes passes;
    double t = 0;
    for (auto _ : state) {
        // A step of 0.006 of the 2,800 ms cycle is 16.8 ms, about one frame at 60 Hz. Subtracting
        // the whole part wraps the value, so 1.002 becomes 0.002 and the flow starts over.
        t += 0.006;
        flow.setValue(t - std::floor(t));
        passes.start();
        // Clearing the image counts as part of the frame, because a repaint has to do it as well.
        image.fill(background);
        QPainter canvas(&image);
        painter.paint(canvas, QSizeF(440, 320));
        // The painter is ended before the clock stops, so the work of finishing the painting is
        // included.
        canvas.end();
        passes.stop();
    }
    passes.report(state, "frame");
}
BENCHMARK(BM_DiagramPaintFrame)->Arg(1)->Arg(2)->ArgName("ratio")->Unit(benchmark::kMillisecond);

void BM_ConnectedListThirtyCards(benchmark::State &state)
{
    DiagramBenchStore bench(30);
    TranslationStore translations(bench.prefs);
    ManualTickerProvider frames;
    StudyRefSelection selection;
    // The callback changes the selection through a reference, so this variable has to live as long
    // as a list that may call it. It does, since each list dies within its pass.
    selection.onToggle = [&](const QString &id) { toggleStudyRefId(selection.selectedIds, id); };
    StudyWorkspaceDeps deps;
    deps.store = &bench.store;
    deps.translations = &translations;
    deps.ticker = &frames;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        // A new window each pass. It owns the list, which is destroyed with it at the end of the
        // pass, after the timer has stopped.
        QWidget window;
        window.resize(1300, 900);
        passes.start();
        auto *list = new ConnectedReferencesList(QStringLiteral("john_3_16"), bench.links, selection, deps, &window);
        // The width is the window's 1300 less 24 on each side. A widget whose height does not
        // depend on its width answers -1 to heightForWidth(), and then the size hint is used.
        list->setGeometry(24, 0, 1252, list->heightForWidth(1252) > 0 ? list->heightForWidth(1252) : list->sizeHint().height());
        // The window is never shown, so the layout is activated by hand; otherwise the cards would
        // have no geometry when the timer stops.
        list->layout()->activate();
        // Nested layouts post their requests instead of acting at once. A null receiver delivers
        // those of all objects, so that work falls inside the timed span.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        passes.stop();
        state.counters["cards"] = double(list->rows().size());
    }
    passes.report(state, "build");
}
BENCHMARK(BM_ConnectedListThirtyCards)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
