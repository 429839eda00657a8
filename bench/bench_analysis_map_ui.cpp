// The analysis word maps, their teaser and the sources panel: building and laying out the
// graph of a six-reference synthesis and of an interpretive reading, the map view's first
// frame, one frame of the interpretive map preview at 400 × 190, and the sources panel's
// first frame with five groups of eight rows.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/study/application/analysis/analysis_orbit_graph.h"
#include "features/study/presentation/widgets/analysis/analysis_orbit_views.h"
#include "features/study/presentation/widgets/analysis/interpretive_previews.h"
#include "features/study/presentation/widgets/analysis/interpretive_sources_panel.h"
#include "shared/state/app_colors.h"

#include <QImage>
#include <QPainter>

namespace {

// A centre with `references` other passages, `dimensions` dimensions shared by all, and
// `sourcePhrases` centre phrases each carried by two references plus three phrases per
// reference.
std::shared_ptr<AnalysisOrbitSpec> mapBenchSpec(int references, int dimensions, int sourcePhrases)
{
    // `dimensions` must lie between 1 and 8 once there are phrases: they are assigned by
    // remainder, so 0 would divide by zero, and above 8 the index could run past the key list.
    auto spec = std::make_shared<AnalysisOrbitSpec>();
    // The id "source" ties the centre to its phrases below, which name it as their owner.
    spec->center = {QStringLiteral("source"), QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"), {},
        QStringLiteral("This passage"), {}, QStringLiteral("God's love given."), {}, QStringLiteral("john"), 3, 16};
    const QStringList keys{"verbal", "theme", "typology", "doctrine", "narrative", "prophecy", "contrast", "structure"};
    for (int d = 0; d < dimensions; ++d) {
        // Whole-number division gives equal shares that need not reach 100: five dimensions get 20
        // each, six get 16 each and add up to 96.
        spec->dimensions.append({keys.at(d % keys.size()), keys.at(d % keys.size()), 100 / dimensions, QStringLiteral("Why it weighs.")});
    }
    for (int r = 0; r < references; ++r) {
        // The id "r0", "r1" and so on is what phrases and carriers use to point at a passage, so
        // its form must stay the same in all three places.
        AnalysisOrbitPassage passage{QStringLiteral("r%1").arg(r), QStringLiteral("Romans %1:8").arg(r + 1),
            QStringLiteral("But God commendeth his love"), {}, QStringLiteral("Reference"), QStringLiteral("Support"),
            QStringLiteral("It echoes the gift. More."), spec->dimensions, QStringLiteral("romans"), r + 1, 8};
        spec->passages.append(passage);
        for (int j = 0; j < 3; ++j) {
            // The carrier list is empty, as these phrases belong to their own passage alone.
            spec->phrases.append({QStringLiteral("phrase %1 of %2").arg(j).arg(r), keys.at(j % dimensions), passage.id, passage.ref, {}});
        }
    }
    for (int j = 0; j < sourcePhrases; ++j) {
        QStringList carriers;
        // With no other passages the remainder below would divide by zero, so the carriers stay
        // empty, as in the interpretive reading.
        if (references > 0) {
            // Neighbouring passages in a ring: with six, phrase 5 is carried by r5 and r0. At
            // least two references are needed for the carriers to differ.
            carriers = {QStringLiteral("r%1").arg(j % references), QStringLiteral("r%1").arg((j + 1) % references)};
        }
        spec->phrases.append(
            {QStringLiteral("so loved the world %1").arg(j), keys.at(j % dimensions), QStringLiteral("source"), QString(), carriers});
    }
    spec->colorFor = [](const QString &key) { return referenceDimensionColor(key); };
    spec->layoutKey = QStringLiteral("John 3:16|bench");
    spec->dimensionNoun = QStringLiteral("Connection");
    spec->weightNoun = QStringLiteral("connection");
    return spec;
}

// The spec holds 6 passages, 6 dimensions and 28 phrases, 18 from the passages and 10 from the
// centre. It is built once; each pass makes a new graph from it, and reading the node count keeps
// that work in use.
void BM_AnalysisOrbitGraphSynthesisSix(benchmark::State &state)
{
    const auto spec = mapBenchSpec(6, 6, 10);
    size_t nodes = 0;
    for (auto _ : state) {
        nodes = buildAnalysisOrbitGraph(*spec)->nodes().size();
    }
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_AnalysisOrbitGraphSynthesisSix)->Unit(benchmark::kMicrosecond);

// No other passages here, so all 14 phrases belong to the centre, spread over five dimensions.
void BM_AnalysisOrbitGraphInterpretive(benchmark::State &state)
{
    const auto spec = mapBenchSpec(0, 5, 14);
    size_t nodes = 0;
    for (auto _ : state) {
        nodes = buildAnalysisOrbitGraph(*spec)->nodes().size();
    }
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_AnalysisOrbitGraphInterpretive)->Unit(benchmark::kMicrosecond);

void BM_AnalysisOrbitViewFirstFrame(benchmark::State &state)
{
    const auto spec = mapBenchSpec(6, 6, 10);
    const auto graph = buildAnalysisOrbitGraph(*spec);
    for (auto _ : state) {
        // A new view per pass makes every grab a first frame; a view kept outside the loop would
        // time repaints instead. The graph and the spec are shared by all passes, so building them
        // is not counted.
        AnalysisOrbitView view(graph, spec);
        view.resize(460, 520);
        view.show();
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_AnalysisOrbitViewFirstFrame)->Unit(benchmark::kMillisecond);

void BM_InterpretiveSourcesFirstFrameFiveGroupsOfEight(benchmark::State &state)
{
    // Each of the five lookups answers with eight fixed entries built in memory, so no stored data
    // or network enters the timing. The first three are coroutines that wait for nothing, and the
    // last two return their lists directly.
    InterpretiveSourcesDeps deps;
    deps.crossReferences = [](QString, int, int) -> Task<QList<CrossReference>> {
        QList<CrossReference> references;
        for (int i = 0; i < 8; ++i) {
            CrossReference reference;
            reference.targetBook = QStringLiteral("ephesians");
            reference.targetChapter = 1;
            // Single verses, Ephesians 1:11 to 1:18, with votes from 0 to 7, so no two entries are
            // alike.
            reference.targetVerseStart = 11 + i;
            reference.targetVerseEnd = 11 + i;
            reference.votes = i;
            references.append(reference);
        }
        co_return references;
    };
    deps.confessions = [](QString, int, int) -> Task<QList<ConfessionDocumentMatch>> {
        QList<ConfessionDocumentMatch> matches;
        for (int i = 0; i < 8; ++i) {
            ConfessionDocumentMatch match;
            match.document.meta.title = QStringLiteral("Confession %1").arg(i);
            ConfessionSection section;
            section.title = QStringLiteral("Of Providence");
            section.text = QStringLiteral("God the great Creator of all things doth uphold all creatures.");
            match.sections = {section};
            matches.append(match);
        }
        co_return matches;
    };
    deps.letters = []() -> Task<LetterLibrary> {
        LetterLibrary library;
        for (int i = 0; i < 8; ++i) {
            Letter letter;
            letter.id = QStringLiteral("l%1").arg(i);
            letter.title = QStringLiteral("Letter %1").arg(i);
            letter.author = QStringLiteral("Augustine");
            library.letters.append(letter);
            // The letters lookup is given no passage, so this record is what links a letter to
            // Romans 8, the chapter in the input below. Its letterId must equal the letter's id.
            LetterScriptureRef ref;
            ref.letterId = letter.id;
            ref.bookId = QStringLiteral("romans");
            ref.chapterStart = 8;
            library.scriptureRefs.append(ref);
        }
        co_return library;
    };
    deps.commentaries = [](const QString &, int, int) {
        QList<CommentaryEntry> entries;
        for (int i = 0; i < 8; ++i) {
            CommentaryEntry entry;
            entry.author = QStringLiteral("Commentator %1").arg(i);
            entry.text = QStringLiteral("All things work together for good.");
            entries.append(entry);
        }
        return entries;
    };
    deps.hymns = [](const QString &, int, int) {
        QList<HymnLookupResult> hymns;
        for (int i = 0; i < 8; ++i) {
            HymnLookupResult hymn;
            hymn.hymn.title = QStringLiteral("Hymn %1").arg(i);
            hymns.append(hymn);
        }
        return hymns;
    };
    const InterpretiveSourcesInput input{QStringLiteral("Romans"), QStringLiteral("romans"), 8, 28, true};
    int groups = 0;
    for (auto _ : state) {
        // Made afresh in each pass, so filling the groups is timed along with the first paint.
        InterpretiveSources panel(deps, input);
        panel.resize(900, 1400);
        panel.show();
        groups = int(panel.groupViews().size());
        benchmark::DoNotOptimize(panel.grab());
    }
    // Shows whether all five groups were present, without which the time would stand for a smaller
    // panel.
    state.counters["groups"] = groups;
}
BENCHMARK(BM_InterpretiveSourcesFirstFrameFiveGroupsOfEight)->Unit(benchmark::kMillisecond);

void BM_InterpretiveMapPreviewFrame400x190(benchmark::State &state)
{
    InterpretiveMapPreviewLayer layer(AppColors::background());
    layer.resize(400, 190);
    QImage image(400, 190, QImage::Format_ARGB32_Premultiplied);
    double pulse = 0;
    for (auto _ : state) {
        // Moves the pulse on by a hundredth per frame, so successive frames differ, and starts
        // again at 0 after about a hundred. Summed hundredths may land just above 1, which is why
        // the test is not for equality.
        pulse = pulse >= 1 ? 0 : pulse + 0.01;
        layer.setPulse(pulse);
        // The painter ends with each pass, before the next one opens on the same image, as an
        // image takes one active painter at a time. Drawing straight into it keeps showing a
        // window out of the timing.
        QPainter painter(&image);
        layer.paintFrame(painter);
    }
}
BENCHMARK(BM_InterpretiveMapPreviewFrame400x190)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
