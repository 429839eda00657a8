/*
 * Fills real storage services, all sharing one in-memory preference store, through their own
 * install calls, then lends them to a screen as a set of pointers. Constructing the rig does all
 * the filling, and each asynchronous install is run to its end before the next begins. After that,
 * deps() can be called as often as needed, and the screens made from it share the same services. A
 * benchmark that wants a storage notification installs the kept last hymnal again. The rig owns
 * everything it lends, so it must outlive the screens and widgets built over it.
 */
#pragma once

// The library's storage services on memory preferences with 20 items of each kind (Bible
// audio, commentaries, creeds, letters, hymns), every lexicon pack on the device, nothing
// restorable, no catalogue fetched and an empty history: what the library screen and its
// home are measured over.

#include "bench_support.h"

#include "data/local_bible_study_repository.h"
#include "features/bible/application/audio/bible_audio_download_store.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/application/library_history_service.h"
#include "features/library/application/library_restore_store.h"
#include "features/library/presentation/screens/library_screen.h"
#include "services/assets/asset_source.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/library_sync_service.h"
#include "shared/state/asset_pack_store.h"

// Item numbers are padded to two digits, so ids keep one length up to 100 items.
inline constexpr int kBenchLibraryItems = 20;

// Every lexicon pack on the device: two built in, two downloaded.
class BenchLibraryPacks : public AssetPackStore
{
public:
    bool loaded() const override { return true; }
    Task<> ensureLoaded() override { co_return; }
    // This answer and isBundled never overlap: "tagged-corpus" is bundled but not installed,
    // "word-study-sources" the reverse. Code that asks whether a pack is on the device has to
    // consult both.
    bool isInstalled(const QString &id) const override
    {
        return id == QStringLiteral("lexicon-definitions") || id == QStringLiteral("word-study-sources");
    }
    bool isBundled(const QString &id) const override
    {
        return id == QStringLiteral("tagged-corpus") || id == QStringLiteral("lexicon-indexes");
    }
};

// Every call makes a new task that finishes without waiting, so the restore store has nothing to
// wait for.
inline Task<RestorableLibrary> benchLibraryNothingRestorable()
{
    co_return RestorableLibrary();
}

inline Task<QList<ConfessionDocument>> benchLibraryNoConfessions()
{
    co_return QList<ConfessionDocument>();
}

// The members are given each other's addresses, so a rig has to stay where it was built; a copied
// or moved one would still point into the old one.
struct BenchLibraryRig
{
    BenchLibraryRig()
    {
        // The entries only name files under this path. The rig writes none of them, so whatever is
        // measured over it works from manifest data.
        const QString documents = QStringLiteral("/nonexistent/documents");
        for (int i = 0; i < kBenchLibraryItems; ++i) {
            // Turns 7 into "07", so the ids run from "c00" to "c19" and sort the same way as text
            // and as numbers.
            const QString n = QString::number(i).rightJustified(2, QLatin1Char('0'));
            CommentaryManifestEntry commentary;
            commentary.id = QStringLiteral("c") + n;
            commentary.author = QStringLiteral("Commentator ") + n;
            commentary.category = QStringLiteral("Western Theology");
            // Items 0, 1 and 2 count as bundled, the other 17 as downloaded, so both cases are
            // present.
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
            // `this->` is needed because the local entry hides the storage member of the same
            // name.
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
            // The id is derived from the two fields above, so they must be set first. All 20
            // entries share the book "john"; the translation, "t00" to "t19", is what tells them
            // apart.
            audio.id = BibleAudioStorageService::idFor(audio.translation, audio.bookId);
            audio.bookName = QStringLiteral("John");
            audio.chapterCount = 21;
            audio.dataDir = documents + QStringLiteral("/bible-audio/t") + n + QStringLiteral("/john");
            audio.installedAt = 1000;
            // 50 MiB each (50 × 1024 × 1024), so the 20 items add up to 1000 MiB.
            audio.fileSizeBytes = 52428800;
            bibleAudio.install(audio);
        }
        // A copy of the entry, ready to be installed again. last() needs a manifest that is not
        // empty, so the item count must stay above zero.
        lastHymnal = hymns.manifest().last();
    }

    // The struct is returned by value, but what it holds are addresses of this rig's members.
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
        // No catalogue is fetched and no history read: the library's home shows its empty state.
        d.catalogs.confessions = [] { return benchLibraryNoConfessions(); };
        d.catalogs.backendConfigured = [] { return false; };
        d.history = &historyProvider;
        return d;
    }

    // Members are built in the order declared and destroyed in reverse, so each one comes after
    // those it is handed: preferences and sync before the storages, commentaries before the study
    // store, Bible audio before its download store, and the history's assets, service and provider
    // in that order. Keep this when adding or moving a member.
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
    FakeAssetSource historyAssets;
    LibraryHistoryService historyService{&historyAssets};
    LibraryHistoryProvider historyProvider{historyService};
    HymnalManifestEntry lastHymnal;
};
