// A confession's narration queue over the Westminster Larger Catechism (196 sections; a
// made-up document of as many when the generated one is absent): resolved for a
// downloaded document, with one file-existence test per section (budget: 20 ms), and for
// one without a record, public URLs only (budget: 2 ms). Neither asks the network: the
// original wording needs no probe.

#include "bench_support.h"

#include "features/confessions/application/confession_audio_download_service.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/preferences/preference_store.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

Task<std::optional<QString>> benchAudioDocumentsAt(QString folder)
{
    co_return folder;
}

ConfessionDocument benchLargerCatechism()
{
    // A build without the generated texts says so at every load; the made-up one serves.
    setLogEcho(false);
    MemoryPreferenceStore prefs;
    ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
    ConfessionStorageService storage(ConfessionStorageDeps{&prefs});
    ConfessionLibraryService library(ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs});
    try {
        return BenchSupport::runToEnd(library.loadDocument(QStringLiteral("westminster-larger-catechism")));
    } catch (const std::exception &) {
        ConfessionChapter chapter;
        for (int i = 1; i <= 196; ++i) {
            ConfessionSection section;
            section.id = QStringLiteral("q%1").arg(i);
            chapter.sections.append(section);
        }
        ConfessionDocument made;
        made.meta.id = QStringLiteral("westminster-larger-catechism");
        made.chapters = {chapter};
        return made;
    }
}

// A downloaded document: a record and a file of every section.
struct BenchAudioRig
{
    explicit BenchAudioRig(const ConfessionDocument &document, bool recorded)
        : client(backendDeps())
    {
        ConfessionAudioDownloadDeps deps;
        deps.store = &store;
        deps.backend = BackendReader{&client};
        deps.documentsDir = [folder = documents.path()] { return benchAudioDocumentsAt(folder); };
        service = std::make_unique<ConfessionAudioDownloadService>(deps);
        BenchSupport::runToEnd(store.initialize());
        if (!recorded) {
            return;
        }
        const QString folder = documents.path() + QStringLiteral("/confession_audio_downloads/") + document.meta.id;
        QDir().mkpath(folder);
        for (const ConfessionSection &section : document.sections()) {
            QFile file(folder + QLatin1Char('/') + section.id + QStringLiteral(".mp3"));
            if (file.open(QIODevice::WriteOnly)) {
                file.write("mp3");
            }
        }
        BenchSupport::runToEnd(store.put(DownloadedConfessionAudio{document.meta.id, document.meta.title, false, 1, 1}));
    }

    SupabaseClient::Deps backendDeps()
    {
        SupabaseClient::Deps deps;
        deps.secrets = &secrets;
        // Never asked: the original wording makes no request.
        deps.config = BackendConfig{QStringLiteral("http://127.0.0.1:9"), QStringLiteral("key")};
        return deps;
    }

    QTemporaryDir documents;
    MemorySecretStore secrets;
    SupabaseClient client;
    MemoryPreferenceStore prefs;
    DownloadedConfessionAudioStore store{&prefs};
    std::unique_ptr<ConfessionAudioDownloadService> service;
};

void benchQueue(benchmark::State &state, bool recorded)
{
    const ConfessionDocument document = benchLargerCatechism();
    BenchAudioRig rig(document, recorded);
    qsizetype local = 0;
    qsizetype sources = 0;
    for (auto _ : state) {
        const ConfessionAudioQueue queue = BenchSupport::runToEnd(rig.service->resolveQueue(document, false));
        sources = queue.urls.size();
        local = std::count_if(queue.urls.begin(), queue.urls.end(), [](const QString &url) { return url.startsWith(QLatin1Char('/')); });
        benchmark::DoNotOptimize(sources);
    }
    state.counters["sections"] = double(document.sections().size());
    state.counters["local_files"] = double(local);
    state.counters["sources"] = double(sources);
}

void BM_ConfessionQueueOfADownloadedDocument(benchmark::State &state)
{
    benchQueue(state, true);
}
BENCHMARK(BM_ConfessionQueueOfADownloadedDocument)->Unit(benchmark::kMillisecond);

void BM_ConfessionQueueWithoutARecord(benchmark::State &state)
{
    benchQueue(state, false);
}
BENCHMARK(BM_ConfessionQueueWithoutARecord)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
