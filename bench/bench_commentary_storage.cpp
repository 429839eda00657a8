// Installed commentaries: parsing the largest compact index on a worker (and what it
// keeps resident), a verse lookup over three loaded indexes, and how long the UI loop is
// held while three indexes load. The indexes are the generated ones the local backend
// serves (packs/commentaries/<id>/index.compact.json.gz), decompressed into a temporary
// documents folder as an install leaves them.

#include "bench_support.h"

#include "data/local_bible_study_repository.h"
#include "services/downloads/gunzip.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/library_sync_service.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

const QStringList kBenchCommentaries = {QStringLiteral("mhcc"), QStringLiteral("tdavid"), QStringLiteral("scofield")};

// The generated indexes unpacked once per program; empty when they were not generated.
const QHash<QString, QString> &unpackedCommentaries()
{
    static QTemporaryDir folder;
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> found;
        for (const QString &root : FileAssetSource::defaultRoots()) {
            for (const QString &id : kBenchCommentaries) {
                QFile packed(root + QStringLiteral("/packs/commentaries/") + id + QStringLiteral("/index.compact.json.gz"));
                if (found.contains(id) || !packed.open(QIODevice::ReadOnly)) {
                    continue;
                }
                QFile out(folder.filePath(id + QStringLiteral(".json")));
                if (out.open(QIODevice::WriteOnly) && out.write(gunzip(packed.readAll())) > 0) {
                    found.insert(id, out.fileName());
                }
            }
        }
        return found;
    }();
    return files;
}

bool skipWithoutCommentaries(benchmark::State &state)
{
    if (unpackedCommentaries().size() == kBenchCommentaries.size()) {
        return false;
    }
    state.SkipWithError("the commentaries were not generated (packs/commentaries)");
    return true;
}

// A storage with the three commentaries installed, nothing loaded yet.
struct BenchCommentaryStorage
{
    MemoryPreferenceStore prefs;
    LibrarySyncService sync{nullptr};
    CommentaryStorageService storage{CommentaryStorageDeps{&prefs, &sync, nullptr, BackendReader{}}};

    BenchCommentaryStorage()
    {
        for (const QString &id : kBenchCommentaries) {
            CommentaryManifestEntry entry;
            entry.id = id;
            entry.author = id;
            entry.category = QStringLiteral("Puritans");
            entry.dataPath = unpackedCommentaries().value(id);
            BenchSupport::runToEnd(storage.install(entry));
        }
    }
};

// The Treasury of David: the largest index (about 11 MB of text). Wall time: the worker
// parses while the UI loop waits.
void BM_ParseLargestCompactIndex(benchmark::State &state)
{
    if (skipWithoutCommentaries(state)) {
        return;
    }
    // What one loaded index keeps resident, measured on the first load of the program.
    const double before = BenchSupport::residentMb();
    auto first = std::make_unique<BenchCommentaryStorage>();
    const std::optional<CommentaryCompactIndexPtr> firstIndex
        = BenchSupport::runToEnd(first->storage.loadInstalled(QStringLiteral("tdavid")));
    const double resident = BenchSupport::residentMb() - before;
    std::optional<CommentaryCompactIndexPtr> kept;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<BenchCommentaryStorage>();
        state.ResumeTiming();
        kept = BenchSupport::runToEnd(fresh->storage.loadInstalled(QStringLiteral("tdavid")));
        benchmark::DoNotOptimize(kept);
    }
    state.counters["file_MB"] = double(QFileInfo(unpackedCommentaries().value(QStringLiteral("tdavid"))).size()) / (1024.0 * 1024.0);
    state.counters["resident_MB"] = resident;
}
BENCHMARK(BM_ParseLargestCompactIndex)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

struct BenchStudyStore
{
    BenchCommentaryStorage installed;
    LocalBibleStudyRepository repository{&installed.prefs};
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, &installed.storage}};

    BenchStudyStore() { BenchSupport::runToEnd(store.hydrateCommentaries()); }
};

// Psalm 23:1 has passages in two of the three (Matthew Henry and Spurgeon).
void BM_VerseLookupOverThreeIndexes(benchmark::State &state)
{
    if (skipWithoutCommentaries(state)) {
        return;
    }
    static BenchStudyStore study;
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<CommentaryEntry> entries = study.store.getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1);
        found = entries.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(found);
}
BENCHMARK(BM_VerseLookupOverThreeIndexes)->Unit(benchmark::kMicrosecond);

// The longest time between two posted events while all three indexes load: what the UI
// loop is held for (reading and parsing run on workers; storing and lookups do not).
void BM_UiLoopGapWhileThreeIndexesLoad(benchmark::State &state)
{
    if (skipWithoutCommentaries(state)) {
        return;
    }
    double longestMs = 0;
    for (auto _ : state) {
        auto fresh = std::make_unique<BenchCommentaryStorage>();
        QElapsedTimer since;
        since.start();
        QTimer ticker;
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestMs = std::max(longestMs, double(since.nsecsElapsed()) / 1e6);
            since.restart();
        });
        ticker.start();
        since.restart();
        const QList<CommentaryCompactIndexPtr> indexes = BenchSupport::runToEnd(fresh->storage.loadAllInstalled());
        ticker.stop();
        benchmark::DoNotOptimize(indexes);
    }
    state.counters["longest_gap_ms"] = longestMs;
}
BENCHMARK(BM_UiLoopGapWhileThreeIndexesLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
