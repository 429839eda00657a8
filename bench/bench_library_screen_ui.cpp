// The library screen's "Installed" view with 20 items of each storage kind (Bible audio,
// commentaries, creeds, letters, hymns) and the four lexicon packs: its first painted
// frame at 1400 × 900 (two columns) and at 420 × 860, the rebuild and frame after a
// storage notification, and one progress step of the restore sheet with its frame.
// Translations are read from their packs' folders, which a benchmark leaves alone, so
// that section shows its empty line.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "data/local_bible_study_repository.h"
#include "features/bible/application/bible_audio_download_store.h"
#include "features/bible/application/bible_download_store.h"
#include "features/insights/application/commentator_directory_provider.h"
#include "features/library/application/library_restore_store.h"
#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/widgets/library_installed_kit.h"
#include "features/library/presentation/widgets/library_restore_sheet.h"
#include "features/study/application/bible_study_store.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/sync/library_sync_service.h"
#include "shared/state/asset_pack_store.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {

constexpr int kBenchLibraryItems = 20;

// Every lexicon pack on the device: two built in, two downloaded.
class BenchLibraryPacks : public AssetPackStore
{
public:
    bool loaded() const override { return true; }
    QCoro::Task<> ensureLoaded() override { co_return; }
    bool isInstalled(const QString &id) const override
    {
        return id == QStringLiteral("lexicon-definitions") || id == QStringLiteral("word-study-sources");
    }
    bool isBundled(const QString &id) const override
    {
        return id == QStringLiteral("tagged-corpus") || id == QStringLiteral("lexicon-indexes");
    }
};

QCoro::Task<RestorableLibrary> benchLibraryNothingRestorable()
{
    co_return RestorableLibrary();
}

struct BenchLibraryRig
{
    BenchLibraryRig()
    {
        const QString documents = QStringLiteral("/nonexistent/documents");
        for (int i = 0; i < kBenchLibraryItems; ++i) {
            const QString n = QString::number(i).rightJustified(2, QLatin1Char('0'));
            CommentaryManifestEntry commentary;
            commentary.id = QStringLiteral("c") + n;
            commentary.author = QStringLiteral("Commentator ") + n;
            commentary.category = QStringLiteral("Western Theology");
            commentary.isBundled = i < 3;
            commentary.dataPath = documents + QStringLiteral("/commentaries/c") + n + QStringLiteral("/index.compact.json");
            BenchSupport::runToEnd(commentaries.install(commentary));

            ConfessionManifestEntry confession;
            confession.id = QStringLiteral("conf") + n;
            confession.title = QStringLiteral("Confession of Faith ") + n;
            confession.abbreviation = QStringLiteral("CF") + n;
            confession.kind = QStringLiteral("confession");
            confession.tradition = QStringLiteral("Reformed");
            confession.dataPath = documents + QStringLiteral("/confessions/conf") + n + QStringLiteral("/index.json");
            BenchSupport::runToEnd(confessions.install(confession));

            LetterCollectionManifestEntry letters;
            letters.id = QStringLiteral("l") + n;
            letters.author = QStringLiteral("Letter Writer ") + n;
            letters.tradition = QStringLiteral("Patristic");
            letters.letterCount = 100 + i;
            letters.dataPath = documents + QStringLiteral("/letters/l") + n + QStringLiteral("/index.compact.json");
            BenchSupport::runToEnd(this->letters.install(letters));

            HymnalManifestEntry hymnal;
            hymnal.id = QStringLiteral("h") + n;
            hymnal.name = QStringLiteral("Hymnal ") + n;
            hymnal.shortCode = QStringLiteral("H") + n;
            hymnal.hymnCount = 300 + i;
            hymnal.dataPath = documents + QStringLiteral("/hymnals/h") + n + QStringLiteral("/index.compact.json");
            BenchSupport::runToEnd(hymns.install(hymnal));

            BibleAudioManifestEntry audio;
            audio.translation = QStringLiteral("t") + n;
            audio.bookId = QStringLiteral("john");
            audio.id = BibleAudioStorageService::idFor(audio.translation, audio.bookId);
            audio.bookName = QStringLiteral("John");
            audio.chapterCount = 21;
            audio.dataDir = documents + QStringLiteral("/bible-audio/t") + n + QStringLiteral("/john");
            audio.installedAt = 1000;
            audio.fileSizeBytes = 52428800;
            bibleAudio.install(audio);
        }
        lastHymnal = hymns.manifest().last();
    }

    LibraryScreenDeps deps()
    {
        LibraryScreenDeps d;
        d.sources.downloads = &downloads;
        d.sources.bibleAudio = &bibleAudio;
        d.sources.commentaries = &commentaries;
        d.sources.confessions = &confessions;
        d.sources.letters = &letters;
        d.sources.hymns = &hymns;
        d.sources.assetPacks = &packs;
        d.sources.directory = &directory;
        d.audioDownloads = &audioDownloads;
        d.study = &study;
        d.restore = &restore;
        return d;
    }

    MemoryPreferenceStore prefs;
    LibrarySyncService sync{nullptr};
    CommentaryStorageService commentaries{CommentaryStorageDeps{&prefs, &sync, nullptr, BackendReader{}}};
    ConfessionStorageService confessions{ConfessionStorageDeps{&prefs, &sync, nullptr}};
    LetterStorageService letters{LetterStorageDeps{&prefs, &sync, nullptr}};
    HymnStorageService hymns{HymnStorageDeps{&prefs, &sync, nullptr}};
    BibleAudioStorageService bibleAudio{&prefs, &sync};
    BibleAudioDownloadStore audioDownloads{BibleAudioDownloadStore::Deps{{}, &bibleAudio, nullptr, nullptr}};
    BibleDownloadStore downloads;
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore study{BibleStudyStoreDeps{&repository, nullptr, nullptr, &commentaries}};
    LibraryRestoreStore restore{RestorableLibraryCompute([] { return benchLibraryNothingRestorable(); })};
    BenchLibraryPacks packs;
    CommentatorDirectoryProvider directory;
    HymnalManifestEntry lastHymnal;
};

// A window of `size` holding a new library screen.
QWidget *benchLibraryWindow(BenchLibraryRig &rig, QSize size, LibraryScreen **screen)
{
    auto *window = new QWidget;
    window->resize(size);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    *screen = new LibraryScreen(rig.deps());
    layout->addWidget(*screen);
    return window;
}

void BM_LibraryInstalledFirstFrame(benchmark::State &state)
{
    setLogEcho(false);
    BenchLibraryRig rig;
    const QSize size(int(state.range(0)), int(state.range(1)));
    BenchSupport::PassTimes passes;
    int rows = 0;
    int columns = 0;
    for (auto _ : state) {
        passes.start();
        LibraryScreen *screen = nullptr;
        QWidget *window = benchLibraryWindow(rig, size, &screen);
        window->show();
        benchmark::DoNotOptimize(window->grab());
        passes.stop();
        rows = 0;
        for (QWidget *section : screen->installedView()->sections()) {
            rows += int(section->findChildren<LibraryInstalledRow *>().size());
        }
        columns = int(screen->installedView()->columns().size());
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    passes.report(state, "frame");
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
}
BENCHMARK(BM_LibraryInstalledFirstFrame)->Args({1400, 900})->Args({420, 860})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryRebuildAfterStorageNotification(benchmark::State &state)
{
    setLogEcho(false);
    BenchLibraryRig rig;
    LibraryScreen *screen = nullptr;
    QWidget *window = benchLibraryWindow(rig, QSize(int(state.range(0)), 900), &screen);
    window->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window->grab());
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // The hymnal installed again: the storage notifies and the screen rebuilds.
        BenchSupport::runToEnd(rig.hymns.install(rig.lastHymnal));
        benchmark::DoNotOptimize(window->grab());
        passes.stop();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    passes.report(state, "rebuild");
    delete window;
}
BENCHMARK(BM_LibraryRebuildAfterStorageNotification)->Arg(1400)->Arg(420)->Unit(benchmark::kMillisecond)->UseRealTime();

QCoro::Task<RestoreResult> benchLibraryRestoreNeverEnds(std::function<void(double)> progress, std::function<void(int, int)> done)
{
    benchmark::DoNotOptimize(progress);
    benchmark::DoNotOptimize(done);
    const Promise<void> never;
    const SharedFuture<void> waiting = never.future();
    co_await waiting;
    co_return RestoreResult();
}

void BM_LibraryRestoreSheetProgressStep(benchmark::State &state)
{
    setLogEcho(false);
    RestorableLibrary library;
    for (int i = 0; i < 3; ++i) {
        library.items.append(RestorableItem{QStringLiteral("commentary"), QStringLiteral("c%1").arg(i), 4194304, {}});
    }
    _LibraryRestoreSheet sheet(library, [](RestorableLibrary, std::function<void(double)> progress, std::function<void(int, int)> done) {
        return benchLibraryRestoreNeverEnds(std::move(progress), std::move(done));
    });
    sheet.resize(640, sheet.heightForWidth(640));
    sheet.show();
    sheet.startRestore();
    sheet.setItemsDone(1);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(sheet.grab());
    BenchSupport::PassTimes passes;
    int step = 0;
    for (auto _ : state) {
        passes.start();
        step = (step + 1) % 100;
        sheet.setItemFraction(step / 100.0);
        benchmark::DoNotOptimize(sheet.grab());
        passes.stop();
    }
    passes.report(state, "step");
}
BENCHMARK(BM_LibraryRestoreSheetProgressStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
