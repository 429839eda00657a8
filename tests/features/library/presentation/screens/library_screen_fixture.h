/*
 * Builds a library screen whose removals, catalogue loads and restore answers are in the test's
 * hands. The constructor wires the storage services to one preference store and one sync service,
 * then sets the stores on top of them; open() hands these to a new screen in a window of its own,
 * with the removal and catalogue calls made here. Those calls read the fixture's maps and answers
 * when they run, so a test may change them after the screen is up. The usual order is to install
 * content, open, hold a removal, start it, release it, then check the log and counters.
 */
#pragma once

// The library screen over its own stores and storage services on memory preferences, a
// signed-out client of the emulator (so that installs mirror nothing), a hand-set asset
// pack store, a commentator directory of its own, removals the test holds or fails,
// catalogue loads that count their calls and a history of the test's assets.

#include "data/local_bible_study_repository.h"
#include "features/bible/application/audio/bible_audio_download_store.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/application/library_catalog_futures.h"
#include "features/library/application/library_history_service.h"
#include "features/library/application/library_restore_store.h"
#include "features/library/presentation/screens/library_screen.h"
#include "services/assets/asset_source.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/library_sync_service.h"
#include "shared/widgets/navigator_test_page.h"
#include "utils/async.h"
#include "utils/errors.h"

#include "backend_test_fixture.h"
#include "fake_asset_pack_store.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <map>
#include <memory>

// One removal the test decides: held until released, then done or failed.
struct HeldLibraryRemoval
{
    // The removal waits on this; setting it before the removal starts lets it run straight
    // through, as the fixture does for its defaults.
    Promise<void> gate;
    // Read after the gate opens: with a text the removal throws it as a StateError, without one it
    // simply ends.
    std::optional<QString> failure;
    // Borrowed from the fixture, and may be null, in which case nothing is logged.
    QStringList *log = nullptr;
    QString name;
};

// The coroutine takes its own share of `held`, so a later hold() that replaces the map entry
// leaves a waiting removal its gate and its failure.
inline Task<> heldLibraryRemoval(std::shared_ptr<HeldLibraryRemoval> held, QString id)
{
    // Logged before the wait, so a test can see that a removal has begun, and with which id, while
    // it is still held: a letter removal of "basil" gives "letter:basil".
    if (held->log) {
        held->log->append(held->name + QStringLiteral(":") + id);
    }
    // A named future lives in the coroutine's frame for as long as the wait lasts.
    const SharedFuture<void> gate = held->gate.future();
    co_await gate;
    if (held->failure) {
        throw StateError(*held->failure);
    }
}

class LibraryScreenFixture : public BackendTest
{
protected:
    LibraryScreenFixture()
    {
        // The client comes first because the sync service takes its pointer, and the storages
        // below take the sync service's.
        client = makeClient(secrets);
        sync = std::make_unique<LibrarySyncService>(client.get());
        commentaries = std::make_unique<CommentaryStorageService>(CommentaryStorageDeps{&prefs, sync.get(), nullptr, {}});
        confessions = std::make_unique<ConfessionStorageService>(ConfessionStorageDeps{&prefs, sync.get(), &clock});
        letters = std::make_unique<LetterStorageService>(LetterStorageDeps{&prefs, sync.get(), nullptr});
        hymns = std::make_unique<HymnStorageService>(HymnStorageDeps{&prefs, sync.get(), nullptr});
        bibleAudio = std::make_unique<BibleAudioStorageService>(&prefs, sync.get());
        BibleAudioDownloadStore::Deps audioDeps;
        audioDeps.storage = bibleAudio.get();
        audioDownloads = std::make_unique<BibleAudioDownloadStore>(audioDeps);
        downloads = std::make_unique<BibleDownloadStore>();
        repository = std::make_unique<LocalBibleStudyRepository>(&prefs);
        study = std::make_unique<BibleStudyStore>(BibleStudyStoreDeps{repository.get(), nullptr, nullptr, commentaries.get()});
        // The lambda only counts and passes on a copy of the answer; the coroutine it calls keeps
        // that copy, so a test may change `restorableAnswer` while a refresh is under way.
        restore = std::make_unique<LibraryRestoreStore>(RestorableLibraryCompute([this]() -> Task<RestorableLibrary> {
            ++refreshes;
            return answerRestorable(restorableAnswer);
        }));
        // Every kind that removalCalls() looks up gets an entry here. A kind without one would
        // yield a null pointer from the map, which heldLibraryRemoval dereferences.
        for (const char *kind : {"translation", "audio", "commentary", "reload", "confession", "letter", "hymnal"}) {
            auto held = std::make_shared<HeldLibraryRemoval>();
            held->log = &removalLog;
            held->name = QString::fromLatin1(kind);
            // Open from the start, so a removal the test has not held ends by itself.
            held->gate.setValue();
            removals[kind] = held;
        }
    }

    static Task<RestorableLibrary> answerRestorable(RestorableLibrary answer) { co_return answer; }

    // A removal of `kind` that waits for `release(kind)`.
    void hold(const char *kind, std::optional<QString> failure = std::nullopt)
    {
        // A fresh entry with an unset gate replaces the old one. Call this before the removal
        // starts, since a running one keeps the entry it began with.
        auto held = std::make_shared<HeldLibraryRemoval>();
        held->log = &removalLog;
        held->name = QString::fromLatin1(kind);
        held->failure = std::move(failure);
        removals[kind] = held;
    }
    // Opens the gate of the newest entry for `kind`; a removal begun under an earlier hold() of
    // the same kind would go on waiting. The kind must be in the map.
    void release(const char *kind) { removals[kind]->gate.setValue(); }

    // Each load counts its start and answers the fixture's list.
    LibraryCatalogLoads catalogLoads()
    {
        LibraryCatalogLoads loads;
        loads.commentaries = [this] { return countedCatalog(catalogStarts["commentaries"], catalogAnswer.commentaries); };
        loads.confessions = [this] { return countedCatalog(catalogStarts["confessions"], catalogAnswer.confessions); };
        loads.letterCollections = [this] { return countedCatalog(catalogStarts["letters"], catalogAnswer.letterCollections); };
        loads.hymnals = [this] { return countedCatalog(catalogStarts["hymnals"], catalogAnswer.hymnals); };
        loads.bibleAudio = [this] { return countedCatalog(catalogStarts["audio"], catalogAnswer.bibleAudio); };
        // Fixed to true, so the loads are not left out for want of a backend.
        loads.backendConfigured = [] { return true; };
        return loads;
    }

    // `starts` refers into a std::map, whose elements stay where they are when others are added,
    // so the reference outlasts a suspended load. The answer is taken by value for the same
    // reason.
    template<typename T>
    static Task<QList<T>> countedCatalog(int &starts, QList<T> answer)
    {
        ++starts;
        co_return answer;
    }

    LibraryRemovalCalls removalCalls()
    {
        // The map is searched when the removal is called, not when the screen is built, which is
        // what lets hold() work after open(). Keeping `kind` as a bare pointer is fine because the
        // callers pass string literals.
        const auto call
            = [this](const char *kind) { return [this, kind](QString id) { return heldLibraryRemoval(removals[kind], std::move(id)); }; };
        LibraryRemovalCalls calls;
        calls.removeTranslation = call("translation");
        calls.removeBibleAudio = call("audio");
        calls.uninstallCommentary = call("commentary");
        // The reload takes no id, so its log entry is "reload:" with nothing after the colon. It
        // has a gate of its own, apart from the commentary's.
        calls.reloadCommentaries = [this] {
            // Whether the commentary's row was still busy when the reload started.
            reloadWhileBusy = screen && screen->removing().contains(QStringLiteral("shared"));
            return heldLibraryRemoval(removals["reload"], QString());
        };
        calls.uninstallConfession = call("confession");
        calls.uninstallLetterCollection = call("letter");
        calls.uninstallHymnal = call("hymnal");
        return calls;
    }

    // Hands out borrowed pointers; the fixture keeps the objects alive for longer than the window
    // that holds the screen.
    LibraryInstalledSources sources()
    {
        LibraryInstalledSources s;
        s.downloads = downloads.get();
        s.bibleAudio = bibleAudio.get();
        s.commentaries = commentaries.get();
        s.confessions = confessions.get();
        s.letters = letters.get();
        s.hymns = hymns.get();
        s.assetPacks = &packs;
        s.directory = &directory;
        return s;
    }

    // Calling this again replaces the window, and the earlier screen goes with it, so pointers
    // from the first call must not be used afterwards. The default width of 900 gives the
    // one-column layout.
    LibraryScreen *open(QSize size = QSize(900, 900))
    {
        window = std::make_unique<NavigatorWindow>(size);
        LibraryScreenDeps deps;
        deps.sources = sources();
        deps.audioDownloads = audioDownloads.get();
        deps.study = study.get();
        deps.restore = restore.get();
        deps.removals = removalCalls();
        deps.catalogs = catalogLoads();
        deps.history = &historyProvider;
        screen = new LibraryScreen(deps);
        auto *layout = new QVBoxLayout(window->page);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the screen to the page's layout makes the page its parent, so the window owns it
        // and `screen` merely watches.
        layout->addWidget(screen);
        // Lets work queued by the new screen run before the test looks at it.
        TestSupport::pumpEvents();
        return screen;
    }

    // Records a collection through the real storage service, which also notifies a screen that is
    // open. Only the manifest entry is made here; no file is written at `dataPath`.
    void installLetters(const QString &id, const QString &author, int letterCount)
    {
        LetterCollectionManifestEntry entry;
        entry.id = id;
        entry.author = author;
        entry.dataPath = paths.root() + QStringLiteral("/documents/letters/") + id + QStringLiteral("/index.compact.json");
        entry.letterCount = letterCount;
        entry.installedAt = 1000;
        TestSupport::runTask(letters->install(entry));
    }

    // Like installLetters(), for a hymnal: the id "oh" gets the short code "OH", and the hymn
    // count is 12 whatever the name.
    void installHymnal(const QString &id, const QString &name)
    {
        HymnalManifestEntry entry;
        entry.id = id;
        entry.name = name;
        entry.shortCode = id.toUpper();
        entry.dataPath = paths.root() + QStringLiteral("/documents/hymnals/") + id + QStringLiteral("/index.compact.json");
        entry.hymnCount = 12;
        entry.installedAt = 1000;
        TestSupport::runTask(hymns->install(entry));
    }

    // Declared ahead of the services that hold its address, so it is destroyed after them.
    MemoryPreferenceStore prefs;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<CommentaryStorageService> commentaries;
    std::unique_ptr<ConfessionStorageService> confessions;
    std::unique_ptr<LetterStorageService> letters;
    std::unique_ptr<HymnStorageService> hymns;
    std::unique_ptr<BibleAudioStorageService> bibleAudio;
    std::unique_ptr<BibleAudioDownloadStore> audioDownloads;
    std::unique_ptr<BibleDownloadStore> downloads;
    std::unique_ptr<LocalBibleStudyRepository> repository;
    std::unique_ptr<BibleStudyStore> study;
    std::unique_ptr<LibraryRestoreStore> restore;
    FakeAssetPackStore packs;
    CommentatorDirectoryProvider directory;
    // Keyed by std::string so that equal kinds meet by their text, not by the address of the
    // literal.
    std::map<std::string, std::shared_ptr<HeldLibraryRemoval>> removals;
    QStringList removalLog;
    // Set anew by each reload; true when the id "shared" was still marked at that moment, so a
    // test relying on it must use that id.
    bool reloadWhileBusy = false;
    int refreshes = 0;
    RestorableLibrary restorableAnswer;
    LibraryCatalogs catalogAnswer;
    std::map<std::string, int> catalogStarts;
    // These three are built in this order, as each takes the one before it. The fixture adds no
    // assets itself.
    FakeAssetSource historyAssets;
    LibraryHistoryService historyService{&historyAssets};
    LibraryHistoryProvider historyProvider{historyService};
    // The last owner declared and so the first destroyed: the screen goes while the stores it
    // points to still stand.
    std::unique_ptr<NavigatorWindow> window;
    // Becomes null by itself when the window deletes the screen, which the reload call and the
    // tests check.
    QPointer<LibraryScreen> screen;
};
