// The hymns the study store finds for a verse, as the verse sheet's hymns tab asks on every
// rebuild: over the generated Open Hymnal (305 hymns, their passages read from the source's
// scripture fields) when the build has it, else over a library made in the same shape
// (budget: 2 ms).

#include "bench_support.h"

#include "data/local_bible_study_repository.h"
#include "models/hymns/hymn_library.h"
#include "models/hymns/hymn_row.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "utils/json.h"

#include <QFile>

namespace {

Task<HymnLibrary> benchHeldHymns(HymnLibrary library)
{
    co_return library;
}

HymnLibrary benchOpenHymnal(QString &source)
{
    for (const QString &root : FileAssetSource::defaultRoots()) {
        QFile file(root + QStringLiteral("/packs/hymnals/openhymnal/index.compact.json"));
        if (file.open(QIODevice::ReadOnly)) {
            source = QStringLiteral("the generated Open Hymnal");
            return HymnLibrary::fromRows(hymnRowsOfHymnalFile(parseJsonObject(file.readAll())));
        }
    }
    // Three hundred hymns, two passages each, in one hymnal.
    source = QStringLiteral("a made library of 300 hymns");
    QList<Json> rows;
    const char *books[] = {"romans", "psalms", "john", "isaiah", "ephesians"};
    for (int i = 0; i < 300; ++i) {
        Json refs = Json::array();
        for (int r = 0; r < 2; ++r) {
            refs.push_back(Json{{"book_id", books[(i + r) % 5]}, {"chapter_start", 1 + (i * 3 + r) % 16}, {"verse_start", 1 + i % 20},
                {"verse_end", 4 + i % 20}, {"chapter_end", nullptr}});
        }
        rows.push_back(Json{{"id", "h" + std::to_string(i)}, {"title", "Hymn " + std::to_string(i)}, {"hymnal_short_code", "OH"},
            {"hymnal_name", "Open Hymnal"}, {"hymn_scripture_index", refs}});
    }
    return HymnLibrary::fromRows(rows);
}

void BM_HymnsForVerse(benchmark::State &state)
{
    QString source;
    const HymnLibrary library = benchOpenHymnal(source);
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStoreDeps deps{&repository, nullptr, nullptr, nullptr, &prefs};
    deps.loadHymnLibrary = [library] { return benchHeldHymns(library); };
    BibleStudyStore store(deps);
    BenchSupport::runToEnd(store.hydrateHymnLibrary());
    QList<HymnLookupResult> found;
    for (auto _ : state) {
        found = store.getHymnsForVerse(QStringLiteral("romans"), 8, 14);
        benchmark::DoNotOptimize(found.size());
    }
    state.SetLabel("Romans 8:14 over " + source.toStdString());
    state.counters["hymns"] = double(library.hymns.size());
    state.counters["passages"] = double(library.scriptureRefs.size());
    state.counters["results"] = double(found.size());
}
BENCHMARK(BM_HymnsForVerse)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
