// The commentary catalogue screen over the loopback backend emulator: its build with 500
// synthetic rows (varied authors, categories, periods, descriptions) and the cards it
// builds, one keystroke of the search (filter and rebuild), and the three rows of the
// local run to their first frame (that one includes the emulator's own request handling).

#include "bench_widget_main.h"

#include "backend_emulator.h"
#include "data/local_bible_study_repository.h"
#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/library_sync_service.h"
#include "shared/widgets/catalog_filter_bar.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/log.h"

#include <QElapsedTimer>
#include <QLineEdit>

namespace {

const char *const kBenchCatalogCategories[] = {"Puritans", "Western Theology", "Early Fathers", "Reformers", "Jewish", "Eastern"};

// What a screen needs besides the backend.
struct BenchCatalogRig
{
    explicit BenchCatalogRig(const Json &rows)
    {
        emulator.start();
        emulator.seed(QStringLiteral("commentary_catalog"), rows);
        SupabaseClient::Deps clientDeps;
        clientDeps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
        clientDeps.secrets = &secrets;
        client = std::make_unique<SupabaseClient>(clientDeps);
        CommentaryCatalogDeps deps;
        deps.backend = BackendReader{client.get(), nullptr};
        deps.connectivity = &connectivity;
        deps.storage = &storage;
        catalog = std::make_unique<CommentaryCatalogService>(deps);
    }

    CommentaryCatalogScreen *open()
    {
        CommentaryCatalogScreenDeps deps;
        deps.catalog = catalog.get();
        deps.storage = &storage;
        deps.study = &study;
        deps.bulkInstall = &bulk;
        auto *screen = new CommentaryCatalogScreen(deps);
        screen->resize(420, 860);
        screen->show();
        while (screen->isLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return screen;
    }

    BackendEmulator emulator;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    ConnectivityService connectivity{new FakeConnectivitySource()};
    MemoryPreferenceStore prefs;
    LibrarySyncService sync{nullptr};
    CommentaryStorageService storage{CommentaryStorageDeps{&prefs, &sync, nullptr, BackendReader{}}};
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore study{BibleStudyStoreDeps{&repository, nullptr, nullptr, &storage}};
    LibraryBulkInstallController bulk;
    std::unique_ptr<CommentaryCatalogService> catalog;
};

// GCC 12's -O3 takes the joined std::strings below for an oversized copy (a false warning
// that -Werror would stop a Release build on).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
Json benchCatalogRows(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        const int century = 1 + i % 20;
        rows.push_back(Json{{"id", "c" + std::to_string(i)}, {"author", "Author " + std::to_string(i * 7919 % 1000)},
            {"category", kBenchCatalogCategories[i % 6]}, {"period", "c. " + std::to_string(century * 100 - 50)},
            {"description", "A commentary on the whole Bible, number " + std::to_string(i)},
            {"data_url", "http://127.0.0.1:1/c" + std::to_string(i) + ".json"}, {"file_size_bytes", 100000 + i}, {"version", 1}});
    }
    return rows;
}
#pragma GCC diagnostic pop

// Types `text` into the field as an edit.
void benchCatalogType(QLineEdit *field, const QString &text)
{
    field->setText(text);
    Q_EMIT field->textEdited(text);
}

// Runs the queued rebuild and the list's frame, then paints.
void benchCatalogSettle(CommentaryCatalogScreen &screen)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(screen.grab());
}

void BM_CatalogScreenBuildOf500Rows(benchmark::State &state)
{
    setLogEcho(false);
    BenchCatalogRig rig(benchCatalogRows(500));
    CommentaryCatalogScreen *screen = rig.open();
    benchCatalogSettle(*screen);
    QLineEdit *field = screen->filterBar()->searchField();
    for (auto _ : state) {
        // An edit with nothing to filter: the model and the list of all 500 built again.
        benchCatalogType(field, QString());
        benchCatalogSettle(*screen);
    }
    state.counters["listed"] = double(screen->listed().size());
    state.counters["cards_built"] = double(screen->list()->findChildren<CatalogCard *>().size());
    delete screen;
}
BENCHMARK(BM_CatalogScreenBuildOf500Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatalogScreenKeystroke(benchmark::State &state)
{
    setLogEcho(false);
    BenchCatalogRig rig(benchCatalogRows(500));
    CommentaryCatalogScreen *screen = rig.open();
    benchCatalogSettle(*screen);
    QLineEdit *field = screen->filterBar()->searchField();
    bool narrowed = false;
    for (auto _ : state) {
        // One key: "Author 1" ↔ "Author 12" narrows and widens the list.
        narrowed = !narrowed;
        benchCatalogType(field, narrowed ? QStringLiteral("Author 12") : QStringLiteral("Author 1"));
        benchCatalogSettle(*screen);
    }
    state.counters["listed"] = double(screen->listed().size());
    delete screen;
}
BENCHMARK(BM_CatalogScreenKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatalogScreenThreeRowsFirstFrame(benchmark::State &state)
{
    setLogEcho(false);
    Json rows = Json::parse(R"([
        {"id":"mhcc","author":"Matthew Henry","category":"Puritans","period":"1706","data_url":"http://127.0.0.1:1/m","file_size_bytes":1393849},
        {"id":"tdavid","author":"C. H. Spurgeon","category":"Western Theology","period":"1869–1885","data_url":"http://127.0.0.1:1/t","file_size_bytes":4400000},
        {"id":"scofield","author":"C. I. Scofield","category":"Western Theology","period":"1917","data_url":"http://127.0.0.1:1/s","file_size_bytes":274000}])");
    BenchCatalogRig rig(rows);
    for (auto _ : state) {
        CommentaryCatalogScreen *screen = rig.open();
        benchCatalogSettle(*screen);
        state.PauseTiming();
        delete screen;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatalogScreenThreeRowsFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
