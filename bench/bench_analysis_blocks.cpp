// Saving and reading analyses in study notes: the repeat check of a save against a long
// note, listing the analyses of a large note (what the workspace and the journal do as they
// open a note), and the word map's input of a six-reference synthesis.

#include "bench_support.h"

#include "features/study/application/analysis/analysis_blocks.h"
#include "features/study/application/analysis/analysis_orbit_map.h"
#include "features/study/application/analysis/stored_analysis.h"

#include <benchmark/benchmark.h>

namespace {

// Strings words together until `length` is reached, then adds the full stop, so the text is always
// a little longer than asked, by at most 11 characters. The step i * 7 + 3 picks the next word:
// seed 1 goes 1, 10, 73 and starts "serpent of in". The same seed and length give the same text,
// which the repeat check relies on.
QString blocksBenchProse(int seed, int length)
{
    static const char *const words[] = {"the", "serpent", "lifted", "up", "in", "the", "wilderness", "prefigures", "the", "Son", "of",
        "man", "given", "for", "the", "life", "of", "the", "world", "and", "all", "who", "believe"};
    QString out;
    unsigned i = unsigned(seed);
    while (out.size() < length) {
        if (!out.isEmpty()) {
            out += QLatin1Char(' ');
        }
        out += QLatin1String(words[i % 23]);
        i = (i * 7 + 3) % 1000003u;
    }
    return out + QLatin1Char('.');
}

// The highlight numbers in blocksBenchSynthesis are written for six entries, so a change of length
// here must be carried over there.
const QStringList kBlocksBenchRefs{QStringLiteral("Romans 5:8"), QStringLiteral("1 John 4:9"), QStringLiteral("Ephesians 2:4"),
    QStringLiteral("Numbers 21:9"), QStringLiteral("John 1:29"), QStringLiteral("Isaiah 53:5")};

MultiReferenceWeight blocksBenchSynthesis(int sourceHighlights)
{
    MultiReferenceWeight weight;
    weight.summary = blocksBenchProse(1, 400);
    for (const char *key : {"theme", "doctrine", "typology", "verbal"}) {
        weight.dimensions.append({QLatin1String(key), referenceDimensionLabel(QLatin1String(key)), 25, blocksBenchProse(2, 80)});
    }
    for (int i = 0; i < sourceHighlights; ++i) {
        // The two reference numbers count from 1 and are never equal, being two apart around a
        // ring of six: i = 0 gives 1 and 3, i = 4 gives 5 and 1.
        weight.sourceHighlights.append({blocksBenchProse(i, 24), QStringLiteral("theme"), {1 + i % 6, 1 + (i + 2) % 6}});
    }
    for (int r = 0; r < kBlocksBenchRefs.size(); ++r) {
        PerReference reference;
        // Lower case here, while blocksBenchInputs keeps the capitals, so the two labels of a
        // passage match only when case is ignored.
        reference.ref = kBlocksBenchRefs.at(r).toLower();
        reference.type = QStringLiteral("typology");
        reference.summary = blocksBenchProse(r, 120);
        reference.dimensions = weight.dimensions;
        for (int h = 0; h < 4; ++h) {
            reference.targetHighlights.append({blocksBenchProse(r * 10 + h, 20), QStringLiteral("verbal")});
        }
        weight.references.append(reference);
    }
    return weight;
}

QList<AnalysisPassageInput> blocksBenchInputs()
{
    QList<AnalysisPassageInput> inputs;
    for (int r = 0; r < kBlocksBenchRefs.size(); ++r) {
        // Only the label and the text differ per passage; the book, chapter and verse are the same
        // for all six.
        inputs.append({kBlocksBenchRefs.at(r), blocksBenchProse(r, 100), QStringLiteral("Typology"), QStringLiteral("romans"), 5, 8});
    }
    return inputs;
}

// Built at start-up by blocksBenchProse, whose word table is constant data and so is ready by
// then.
const AnalysisPassageInput kBlocksBenchSource{
    QStringLiteral("John 3:16"), blocksBenchProse(9, 200), QString(), QStringLiteral("john"), 3, 16};

// A note of 400 blocks holding earlier saves, and a new save of 12 blocks that is not there.
void BM_BlocksToAppendOverALongNote(benchmark::State &state)
{
    QList<NoteBlock> existing;
    while (existing.size() < 400) {
        // Seeding with the current size makes each plain block differ from the others, while the
        // save added whenever the size reaches a multiple of 40 is the same each time.
        existing.append(NoteBlock::plainText(blocksBenchProse(int(existing.size()), 120)));
        if (existing.size() % 40 == 0) {
            existing.append(synthesisAnalysisBlocks(
                QStringLiteral("deep"), blocksBenchInputs(), blocksBenchSynthesis(10), kBlocksBenchSource, QStringLiteral("kjv")));
        }
    }
    // A save adds several blocks at once and can carry the list past 400, so the surplus is cut.
    existing = existing.mid(0, 400);
    QList<NoteBlock> blocks = synthesisAnalysisBlocks(
        QStringLiteral("deep"), blocksBenchInputs(), blocksBenchSynthesis(10), kBlocksBenchSource, QStringLiteral("kjv"));
    // Without these three blocks the new save would equal the ones already in the note. They go in
    // behind the first block, so the opening still matches and the difference comes only after it.
    for (int i = 0; i < 3; ++i) {
        blocks.insert(1, NoteBlock::plainText(QStringLiteral("Changed figures %1").arg(i)));
    }
    state.counters["new_blocks"] = double(blocks.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysisBlocksToAppend(existing, blocks));
    }
}
BENCHMARK(BM_BlocksToAppendOverALongNote)->Unit(benchmark::kMicrosecond);

// A 200 KB note holding 20 synthesis embeds among plain text.
void BM_AnalysesInALargeNote(benchmark::State &state)
{
    NoteDocument document;
    for (int i = 0; i < 20; ++i) {
        for (int t = 0; t < 1; ++t) {
            document.blocks.append(NoteBlock::plainText(blocksBenchProse(i + t, 400)));
        }
        // Only the last block of the save is kept, the one that holds the embed. The count of 20
        // checked below depends on it.
        document.blocks.append(synthesisAnalysisBlocks(
            QStringLiteral("deep"), blocksBenchInputs(), blocksBenchSynthesis(14), kBlocksBenchSource, QStringLiteral("kjv"))
                                   .last());
    }
    // Encoded once, outside the loop, so the timing covers reading the note and not writing it.
    const QString content = document.encode();
    state.counters["note_kb"] = double(content.toUtf8().size()) / 1024.0;
    for (auto _ : state) {
        const QList<StoredAnalysis> analyses = StoredAnalysis::inNote(content);
        // One embed went in per outer pass, so another count means the timing is not for the work
        // intended.
        if (analyses.size() != 20) {
            state.SkipWithError("the note lost an analysis");
        }
        benchmark::DoNotOptimize(analyses);
    }
}
BENCHMARK(BM_AnalysesInALargeNote)->Unit(benchmark::kMillisecond);

// The synthesis and its inputs are built before the loop and only read inside it, so the timing is
// of the map's input alone.
void BM_SynthesisOrbitSpecOfSixReferences(benchmark::State &state)
{
    const MultiReferenceWeight weight = blocksBenchSynthesis(14);
    const QList<AnalysisPassageInput> inputs = blocksBenchInputs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(synthesisOrbitSpec(inputs, weight, kBlocksBenchSource));
    }
}
BENCHMARK(BM_SynthesisOrbitSpecOfSixReferences)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
