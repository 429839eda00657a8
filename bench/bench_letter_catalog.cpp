// "Browse Letters": the bodies of a 5 MB collection document, the narration status of five
// installed collections of 100 letters each (counted on the UI loop), and the page's first
// frame with 20 catalogue rows served by the loopback emulator.

#include "bench_widget_main.h"

#include "backend_emulator.h"
#include "features/letters/application/letter_collection_audio.h"
#include "features/letters/application/letter_collection_audio_half.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/preferences/preference_store.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/task.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A collection document of `letters` letters, each a body of `paragraphs` paragraphs.
QByteArray benchCollection(const QString &prefix, int letters, int paragraphs)
{
    // The ids made here, prefix, dash and index as in "col0-7", are the keys a caller must use
    // again when it records a letter's audio.
    Json rows = Json::array();
    // With "Paragraph 0 " in front, a paragraph is 12 + 400 = 412 characters. Twelve of them make
    // about 4.9 KB a letter, so the number of letters sets the document's size almost exactly.
    const std::string words(400, 'a');
    for (int i = 0; i < letters; ++i) {
        const std::string id = (prefix + QStringLiteral("-%1").arg(i)).toStdString();
        Json paras = Json::array();
        for (int p = 0; p < paragraphs; ++p) {
            paras.push_back("Paragraph " + std::to_string(p) + " " + words);
        }
        // The letter and the body inside it carry the same id. The body is nested in the row, so
        // reading one collection file is enough to get both.
        rows.push_back({{"id", id}, {"title", "Epistle " + id}, {"author", "Cyprian"}, {"tradition", "Early Church"},
            {"body",
                {{"id", id}, {"title", "Epistle"}, {"author", "Cyprian"},
                    {"sections", Json::array({Json{{"id", "s1"}, {"paragraphs", paras}}})}}}});
    }
    return QByteArray::fromStdString(Json({{"letters", rows}}).dump());
}

// The path is good only as long as `dir` lives, because QTemporaryDir removes its folder when
// destroyed. The QFile closes as the function returns, which flushes the bytes before a caller
// reads the path.
QString benchWrite(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

void BM_BodiesInFiveMegabyteCollection(benchmark::State &state)
{
    QTemporaryDir dir;
    // 1,000 letters of 12 paragraphs of ~410 characters: about 5 MB.
    const QByteArray document = benchCollection(QStringLiteral("c"), 1000, 12);
    const QString path = benchWrite(dir, QStringLiteral("five.json"), document);
    // Kept outside the loop so that the last pass's count is still there for the counter. The
    // document is written once, before timing starts.
    qsizetype bodies = 0;
    for (auto _ : state) {
        bodies = _bodiesIn(path).size();
        benchmark::DoNotOptimize(bodies);
    }
    // The counters let a reader check the input: close to five million bytes, and 1,000 letters
    // written with one body each.
    state.counters["bytes"] = double(document.size());
    state.counters["bodies"] = double(bodies);
}
// With UseRealTime the wall clock, not this thread's CPU time, decides how many iterations run, so
// time spent on another thread or waiting is counted.
BENCHMARK(BM_BodiesInFiveMegabyteCollection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefreshAudioStatusFiveCollectionsOf100(benchmark::State &state)
{
    setLogEcho(false);
    QTemporaryDir dir;
    MemoryPreferenceStore prefs;
    DownloadedLetterAudioStore records(&prefs);
    QCoro::waitFor(records.initialize());
    QList<LetterCollectionManifestEntry> manifest;
    for (int c = 0; c < 5; ++c) {
        // One prefix ties three things together: the manifest entry's id, the ids in its document
        // and the ids of the records. If one changes alone, the records no longer match the
        // letters of the collection.
        const QString prefix = QStringLiteral("col%1").arg(c);
        LetterCollectionManifestEntry entry;
        entry.id = prefix;
        entry.author = prefix;
        // Must stay equal to the number of letters that benchCollection writes for this entry.
        entry.letterCount = 100;
        entry.dataPath = benchWrite(dir, prefix + QStringLiteral(".json"), benchCollection(prefix, 100, 6));
        manifest << entry;
        // Half of each collection narrated.
        for (int i = 0; i < 50; ++i) {
            DownloadedLetterAudio record;
            // Letters 0 to 49 get a record under the id they have in the document, and 50 to 99
            // get none, so the count meets hits and misses in equal number.
            record.id = prefix + QStringLiteral("-%1").arg(i);
            // Six, like the six paragraphs benchCollection gives each body here.
            record.clipCount = 6;
            QCoro::waitFor(records.put(record));
        }
    }
    LetterCollectionAudioHalfDeps deps;
    // The list is captured by reference and returned as a cheap shared copy. `manifest` and
    // `records` are declared before `half`, so they outlive the object that reads them.
    deps.manifest = [&manifest] { return manifest; };
    deps.records = &records;
    LetterCollectionAudioHalf half(
        std::move(deps), [] { return true; }, [] {});
    for (auto _ : state) {
        // waitFor runs an event loop until the task ends, so a pass covers the whole refresh and
        // one refresh never overlaps the next.
        QCoro::waitFor(half.refreshAudioStatus());
    }
    state.counters["collections"] = double(half._audioStatus().size());
    // The first collection speaks for all five, which are built alike: 50 of its 100 letters have
    // a record.
    state.counters["narrated"] = double(half._audioStatus().value(QStringLiteral("col0")).downloaded);
}
BENCHMARK(BM_RefreshAudioStatusFiveCollectionsOf100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page over the emulator's rows, installing nothing.
struct BenchLetterCatalogRig
{
    // Works from the bottom up, since each service is handed pointers to the ones made before it:
    // the emulator's address goes to the client, the client and the storage go to the catalogue.
    // Storage is fully initialized before the catalogue service receives it.
    explicit BenchLetterCatalogRig(const Json &rows)
        : records(&prefs)
    {
        emulator.start();
        emulator.seed(QStringLiteral("letter_collection_catalog"), rows);
        SupabaseClient::Deps clientDeps;
        clientDeps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
        clientDeps.secrets = &secrets;
        client = std::make_unique<SupabaseClient>(clientDeps);
        LetterStorageDeps storageDeps;
        storageDeps.prefs = &prefs;
        storageDeps.letterAudio = &records;
        storage = std::make_unique<LetterStorageService>(storageDeps);
        QCoro::waitFor(storage->initialize());
        LetterCollectionCatalogDeps deps;
        deps.backend = BackendReader{client.get(), nullptr};
        deps.storage = storage.get();
        catalog = std::make_unique<LetterCollectionCatalogService>(deps);
    }

    // Returns a page that has finished loading but has not necessarily been painted. It has no
    // parent, so the caller owns it and must delete it while the rig still lives, because the page
    // holds pointers into the rig.
    LetterCollectionCatalogScreen *open()
    {
        LetterCollectionCatalogScreenDeps deps;
        deps.catalog = catalog.get();
        deps.storage = storage.get();
        deps.audio = &records;
        deps.narration = &narration;
        deps.bulkInstall = &bulk;
        QElapsedTimer made;
        made.start();
        auto *screen = new LetterCollectionCatalogScreen(deps);
        // Adds up the constructor's time alone, over all calls, in milliseconds. The benchmark
        // divides the sum by its iterations.
        constructedMs += made.nsecsElapsed() / 1e6;
        screen->resize(420, 860);
        screen->show();
        // The answer arrives through the event loop, so the loop has to be turned by hand. Without
        // WaitForMoreEvents the call returns when nothing is pending, so the end of loading is
        // noticed without a sleep in between.
        while (screen->isLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return screen;
    }

    // Members are destroyed in reverse order, so the order here matters: the catalogue goes before
    // the storage, the storage before the records and preferences, and the emulator last. `prefs`
    // must also stand above `records`, which takes its address in the initializer list.
    BackendEmulator emulator;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    MemoryPreferenceStore prefs;
    DownloadedLetterAudioStore records;
    double constructedMs = 0;
    std::unique_ptr<LetterStorageService> storage;
    std::unique_ptr<LetterCollectionCatalogService> catalog;
    LetterNarrationInstallController narration{LetterNarrationInstallDeps{}};
    LibraryBulkInstallController bulk;
};

Json benchLetterRows(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        // The multiplier scatters the authors against the sort order: rows 0, 1, 2 and 3 get
        // Author 0, 919, 838 and 757. It shares no factor with 1000, so names do not repeat within
        // 1,000 rows.
        Json row{{"id", "l" + std::to_string(i)}, {"author", "Author " + std::to_string(i * 7919 % 1000)}, {"tradition", "Early Church"},
            {"period", "c. " + std::to_string(100 + i * 20)}, {"description", "Letters to the churches, collection " + std::to_string(i)},
            {"data_url", "http://127.0.0.1:1/l" + std::to_string(i) + ".json"}, {"file_size_bytes", 1400000 + i}, {"letter_count", 10 + i},
            {"sort_order", i}};
        // Covers three cases of the audio size: a real size, an explicit zero and no key at all.
        // Of 20 rows, 7 have the size, 7 have zero and 6 lack the key.
        if (i % 3 != 2) {
            row["audio_size_bytes"] = i % 3 == 0 ? 38200000 : 0;
        }
        rows.push_back(row);
    }
    return rows;
}

// Pending events are delivered first, so that layout they ask for is done, and then grab() paints
// the whole page into a pixmap. That forces a full frame whether or not the window system has
// asked for one.
void benchLetterSettle(QWidget &screen)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(screen.grab());
}

void BM_LetterCatalogFirstFrameOf20(benchmark::State &state)
{
    setLogEcho(false);
    // One rig serves every pass; only the page is made anew.
    BenchLetterCatalogRig rig(benchLetterRows(20));
    int cards = 0;
    double loadedMs = 0;
    double framedMs = 0;
    for (auto _ : state) {
        // From the tap that opens the page to its painted first frame, the emulator's
        // answer included; the counters split it at the catalogue's arrival.
        QElapsedTimer timer;
        timer.start();
        LetterCollectionCatalogScreen *screen = rig.open();
        loadedMs += timer.nsecsElapsed() / 1e6;
        timer.restart();
        benchLetterSettle(*screen);
        framedMs += timer.nsecsElapsed() / 1e6;
        // Counting the cards, deleting the page and draining the events it leaves behind stay
        // outside the timing, so one pass's teardown is not charged to the next.
        state.PauseTiming();
        cards = int(screen->findChildren<LetterCollectionCard *>().size());
        delete screen;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cards_built"] = double(cards);
    // These are means per pass. The page's construction happens inside open(), so made_ms is a
    // part of loaded_ms and must not be added to it, while loaded_ms and frame_ms follow one
    // another.
    state.counters["loaded_ms"] = loadedMs / double(state.iterations());
    state.counters["frame_ms"] = framedMs / double(state.iterations());
    state.counters["made_ms"] = rig.constructedMs / double(state.iterations());
}
BENCHMARK(BM_LetterCatalogFirstFrameOf20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The catalogue's request alone, for what of the page's first frame is the emulator's.
void BM_LetterCatalogFetchOf20(benchmark::State &state)
{
    setLogEcho(false);
    BenchLetterCatalogRig rig(benchLetterRows(20));
    qsizetype rows = 0;
    for (auto _ : state) {
        // The rig and its 20 rows are the same as for the first frame, but no page is made, so
        // this time can be set against loaded_ms.
        rows = QCoro::waitFor(rig.catalog->fetchCatalog()).size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LetterCatalogFetchOf20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
