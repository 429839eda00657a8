// The hymn score models over the generated Open Hymnal: parsing the built-in sample map
// and the largest generated map (budget 2 ms each), the per-frame cursor and pass lookups
// (budget 1 µs each) and the stanza split of every catalogue lyrics text (budget 20 ms
// for all of them).

#include "bench_support.h"

#include "features/hymns/application/hymn_lyric_stanzas.h"
#include "services/hymns/hymn_score_playback.h"
#include "utils/json.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// The folder holding "assets/", "packs/" and "seed/" of the generated data.
QString hymnBenchRoot()
{
    // The first root that holds the catalogue seed is taken; with none the result is an empty
    // string.
    for (const QString &root : BenchSupport::generatedAssets().roots()) {
        if (QFileInfo::exists(root + QStringLiteral("/seed/hymn_catalog.json"))) {
            return root;
        }
    }
    return QString();
}

// A file that cannot be opened and a file without content look the same to the callers, which test
// for empty bytes.
QByteArray hymnBenchRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray hymnBenchSampleMap()
{
    return BenchSupport::generatedAssets().read(QStringLiteral("assets/hymns/sample/tismid.scoremap.json")).value_or(QByteArray());
}

// The largest "score.map.json" of the hosted hymn files.
QByteArray hymnBenchLargestMap()
{
    // Keeps one file in memory besides the one being read. The comparison is strict, so of two
    // equally large maps the first found stays, and no map at all leaves this empty.
    QByteArray largest;
    QDirIterator it(hymnBenchRoot() + QStringLiteral("/packs/hymns"), {QStringLiteral("score.map.json")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QByteArray bytes = hymnBenchRead(it.next());
        if (bytes.size() > largest.size()) {
            largest = std::move(bytes);
        }
    }
    return largest;
}

// Shared by the two parse benchmarks. The bytes are read by the caller, so the loop times parsing
// and the release of the parsed map, without disk access.
void hymnBenchParse(benchmark::State &state, const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        state.SkipWithError("no generated hymn maps");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(HymnScoreMap::parse(bytes));
    }
    state.counters["map_bytes"] = double(bytes.size());
    // Parses once more after the loop, where it costs no measured time, to report how many cursor
    // points go with the byte count.
    state.counters["cursor_points"] = double(HymnScoreMap::parse(bytes)->cursor().size());
}

void BM_HymnScoreMapParseSample(benchmark::State &state)
{
    hymnBenchParse(state, hymnBenchSampleMap());
}
BENCHMARK(BM_HymnScoreMapParseSample)->Unit(benchmark::kMicrosecond);

void BM_HymnScoreMapParseLargest(benchmark::State &state)
{
    hymnBenchParse(state, hymnBenchLargestMap());
}
BENCHMARK(BM_HymnScoreMapParseLargest)->Unit(benchmark::kMicrosecond);

void BM_HymnScoreResolve(benchmark::State &state)
{
    // The largest map by bytes is used so that the lookup is measured on the heaviest data at
    // hand.
    const auto map = HymnScoreMap::parse(hymnBenchLargestMap());
    if (!map) {
        state.SkipWithError("no generated hymn maps");
        return;
    }
    double fraction = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HymnScorePlayback::resolve(*map, fraction));
        // A sweep makes 1,633 lookups: step 1,631 gives 0.9998, step 1,632 gives 1.0004, which is
        // still looked up once, and then it starts again at 0. The small odd step spreads the
        // lookups over the whole hymn.
        fraction = fraction >= 1 ? 0 : fraction + 0.000613;
    }
}
BENCHMARK(BM_HymnScoreResolve)->Unit(benchmark::kNanosecond);

void BM_HymnScoreResolvePlayback(benchmark::State &state)
{
    // The sample is timed on its recordings, so the timed path with its pass starts runs.
    const auto map = HymnScoreMap::parse(hymnBenchSampleMap());
    // The emptiness test has to come before front() below, which is undefined on an empty list.
    if (!map || map->timedFor().isEmpty()) {
        state.SkipWithError("no timed sample map");
        return;
    }
    const qint64 duration = map->timedFor().front();
    // Worked out once, since it depends on the map and the duration but not on the position.
    const int passes = HymnScorePlayback::audioPassesFor(*map, duration);
    qint64 position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HymnScorePlayback::resolvePlayback(*map, passes, position, duration));
        // Moves on by 17 ms; the last position of a sweep may lie up to 16 ms past the end, so the
        // end of the track is looked up too.
        position = position >= duration ? 0 : position + 17;
    }
    // Shows 1 when the map counts as timed for this duration, which tells a reader which path the
    // figure belongs to.
    state.counters["timed"] = HymnScorePlayback::isTimedFor(*map, duration) ? 1 : 0;
}
BENCHMARK(BM_HymnScoreResolvePlayback)->Unit(benchmark::kNanosecond);

void BM_HymnLyricStanzasCatalogue(benchmark::State &state)
{
    // The texts are pulled out of the JSON beforehand, so the loop measures the stanza split
    // alone.
    QStringList texts;
    const QByteArray seed = hymnBenchRead(hymnBenchRoot() + QStringLiteral("/seed/hymn_catalog.json"));
    if (!seed.isEmpty()) {
        const Json catalogue = parseJsonObject(seed);
        for (const Json &row : catalogue["tables"]["hymn_catalog"]) {
            // Rows whose lyrics are absent or null are passed over, as get<std::string>() would
            // throw on them.
            if (row.contains("lyrics") && row["lyrics"].is_string()) {
                texts.append(qs(row["lyrics"].get<std::string>()));
            }
        }
    }
    if (texts.isEmpty()) {
        state.SkipWithError("no generated hymn catalogue");
        return;
    }
    for (auto _ : state) {
        int stanzas = 0;
        for (const QString &text : texts) {
            // Summing the sizes gives the splits a visible result, so the compiler cannot drop
            // them. One iteration covers the whole catalogue, not one text.
            stanzas += int(hymnLyricStanzas(text).size());
        }
        benchmark::DoNotOptimize(stanzas);
    }
    state.counters["texts"] = double(texts.size());
}
BENCHMARK(BM_HymnLyricStanzasCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
