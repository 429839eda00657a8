// The library's translation and Bible audio catalogues over the loopback backend
// emulator: the audio page with 10 editions of 66 books, all expanded, built again; one
// progress tick of a book download; the books of one edition; the translation page to its
// first frame with every downloadable translation offered.

#include "bench_widget_main.h"

#include "backend_emulator.h"
#include "constants/bible_translations.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/application/bible_audio_bulk_download.h"
#include "features/library/presentation/screens/bible_audio_catalog_screen.h"
#include "features/library/presentation/screens/bible_translation_catalog_screen.h"
#include "features/library/presentation/widgets/library_catalog_rows.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/remote_bible_service.h"
#include "services/bible_audio/bible_audio_catalog.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "services/preferences/preference_store.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QCoreApplication>

#include <random>

namespace {

// Stands in for the page's download gate and agrees at once, so no dialog or sign-in holds up the
// benchmark.
Task<bool> benchAudioYes()
{
    co_return true;
}

// Brings a widget to a drawn state: queued events run first, then whatever they posted, and grab()
// renders the widget into a pixmap, which forces the layout and paint still pending. Callers time
// this as the cost of a frame.
void benchCatalogsSettle(QWidget &screen)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(screen.grab());
}

// Ten editions of the emulator's catalogue, each narrating its own translation id (which
// borrows the KJV book index, 66 books).
struct BenchAudioRig
{
    // The order counts: the emulator must be running before its address goes into the client's
    // configuration, and the client must exist before the global service is pointed at it. The
    // catalogue rows have to be seeded before open() loads the page.
    BenchAudioRig()
    {
        PreferenceStore::setInstance(&prefs);
        emulator.start();
        SupabaseClient::Deps clientDeps;
        clientDeps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
        clientDeps.secrets = &secrets;
        client = std::make_unique<SupabaseClient>(clientDeps);
        SupabaseService::instance().setClientForTesting(client.get());
        Json rows = Json::array();
        // Gives ids ed0 to ed9 with sort_order falling from 100 to 91. The translation equals the
        // id, so no two editions share one.
        for (int i = 0; i < 10; ++i) {
            const std::string id = "ed" + std::to_string(i);
            rows.push_back(Json{{"id", id}, {"translation", id}, {"name", "Edition " + std::to_string(i)}, {"reader", "A. Reader"},
                {"base_url", "http://127.0.0.1:1/" + id}, {"sort_order", 100 - i}});
        }
        emulator.seed(QStringLiteral("bible_audio_catalog"), rows);
    }
    // The two globals hold plain pointers to members of this rig. The destructor body runs before
    // the members are destroyed, so clearing them here keeps the globals from pointing at dead
    // objects.
    ~BenchAudioRig()
    {
        SupabaseService::instance().setClientForTesting(nullptr);
        PreferenceStore::setInstance(nullptr);
    }

    // Returns a shown page with its catalogue loaded and each edition toggled open. The caller
    // owns the page and must delete it before the rig goes, since the page was given pointers to
    // the rig's services.
    BibleAudioCatalogScreen *open()
    {
        BibleAudioCatalogScreenDeps deps;
        deps.catalog = &catalog;
        deps.licensed = &licensed;
        deps.gate = [](QWidget *, BibleAudioCatalogEntry) { return benchAudioYes(); };
        // Replaces the real download: it keeps the page's progress callback in tick, for the
        // benchmark to call by hand, and returns a task that stays unfinished until release is
        // set.
        deps.downloader = [this](BibleAudioCatalogEntry, QString, std::function<void(double)> progress) {
            tick = std::move(progress);
            return heldBook();
        };
        auto *screen = new BibleAudioCatalogScreen(deps);
        screen->resize(1400, 900);
        screen->show();
        // Loading completes through the event loop, so it is pumped in slices of up to 5 ms. Only
        // after that are the entries dereferenced.
        while (screen->isLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        for (const BibleAudioCatalogEntry &entry : *screen->entries()) {
            screen->toggle(entry.translation);
        }
        benchCatalogsSettle(*screen);
        return screen;
    }

    // Waits on the rig's promise, so the book counts as downloading for as long as the benchmark
    // sends ticks. It yields 1 once release is set.
    Task<int> heldBook()
    {
        const SharedFuture<void> done = release.future();
        co_await done;
        co_return 1;
    }

    // Members are destroyed from the bottom up, so the declaration order matters: the catalogue
    // goes before the licensed service it points at, and the client before the secrets and the
    // emulator it uses.
    MemoryPreferenceStore prefs;
    BackendEmulator emulator;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    LicensedBibleAudioService licensed;
    BibleAudioCatalogService catalog{&licensed};
    std::function<void(double)> tick;
    Promise<void> release;
};

void BM_AudioPageTenEditionsExpandedBuild(benchmark::State &state)
{
    setLogEcho(false);
    BenchAudioRig rig;
    BibleAudioCatalogScreen *screen = rig.open();
    // The data is taken once from the loaded page, so the passes build only the list and fetch
    // nothing.
    const BibleAudioCatalogListData data = screen->list()->data();
    int rows = 0;
    for (auto _ : state) {
        // The list from nothing to its first frame, every edition open.
        auto *list = new BibleAudioCatalogList(BibleAudioCatalogListActions(), nullptr);
        list->resize(1400, 800);
        list->show();
        list->setData(data);
        benchCatalogsSettle(*list);
        // Deleting the list and running the events this leaves behind is kept out of the measured
        // time.
        state.PauseTiming();
        rows = int(list->rows().size());
        delete list;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    delete screen;
}
// Real time is wall-clock time, which also counts any waiting that CPU time would leave out.
BENCHMARK(BM_AudioPageTenEditionsExpandedBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AudioPageBookProgressTick(benchmark::State &state)
{
    setLogEcho(false);
    BenchAudioRig rig;
    BibleAudioCatalogScreen *screen = rig.open();
    // Starting the download is what hands the page's callback to rig.tick. The settle that follows
    // lets the page show the running download before the first timed tick.
    fireAndForget(screen->download(screen->entries()->first(), QStringLiteral("genesis")), QStringLiteral("bench"));
    benchCatalogsSettle(*screen);
    double fraction = 0;
    for (auto _ : state) {
        // Steps by 0.01 up to about 0.9 and then starts again at 0.01, so each tick differs from
        // the last and the book never reaches its end.
        fraction = fraction >= 0.9 ? 0.01 : fraction + 0.01;
        rig.tick(fraction);
        benchCatalogsSettle(*screen);
    }
    // The page goes first, then the held download is let finish, and the last events run while the
    // rig is still alive.
    delete screen;
    rig.release.setValue();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_AudioPageBookProgressTick)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AudioBooksOfOneEdition(benchmark::State &state)
{
    BibleIndex index;
    index.id = QStringLiteral("ed0");
    for (int i = 0; i < 66; ++i) {
        BibleBookMeta book;
        book.id = QStringLiteral("book%1").arg(i);
        book.name = book.id;
        book.order = i + 1;
        book.chapterCount = 20;
        index.books.append(book);
    }
    // The fixed seed repeats the same disorder from run to run, so results compare and the books
    // do not arrive already in canon order.
    std::mt19937 shuffle(7);
    std::shuffle(index.books.begin(), index.books.end(), shuffle);
    LicensedBibleAudioService licensed;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bibleAudioBooksOf(index, index.id, licensed));
    }
}
BENCHMARK(BM_AudioBooksOfOneEdition)->Unit(benchmark::kMicrosecond);

void BM_TranslationPageFirstFrame(benchmark::State &state)
{
    setLogEcho(false);
    BackendEmulator emulator;
    emulator.start();
    // Each downloadable translation gets an index with no books, enough for the store to find it
    // on the server without any chapter data.
    for (const BibleTranslation *translation : downloadableBibleTranslations()) {
        emulator.putObject(QStringLiteral("bibles"), QStringLiteral("translations/") + translation->id + QStringLiteral("/index.json"),
            QByteArrayLiteral(R"({"id": "x", "translation": "X", "books": []})"));
    }
    RemoteBibleService remote(RemoteBibleService::Deps{nullptr, nullptr, emulator.baseUrl()});
    BibleDownloadStore store(&remote);
    // The store's start-up is shared as a future that can be polled, and it completes before
    // timing begins, so the page opens on a store that is ready.
    const SharedFuture<void> initializing = share(store.initialize());
    while (!initializing.isReady()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    int rows = 0;
    for (auto _ : state) {
        BibleTranslationCatalogScreenDeps deps;
        deps.store = &store;
        auto *screen = new BibleTranslationCatalogScreen(deps);
        screen->resize(1400, 900);
        screen->show();
        benchmark::DoNotOptimize(screen->grab());
        // The page is deleted with the clock stopped, and in each pass before the store it points
        // at can go out of scope.
        state.PauseTiming();
        rows = int(screen->rows().size());
        delete screen;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_TranslationPageFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
