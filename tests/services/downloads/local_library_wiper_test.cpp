// The wipe of the downloaded library: the eight content folders and nothing else, a folder
// that will not go, the stores of single downloads, and what the storages and data
// services make of it.

#include "services/downloads/local_library_wiper.h"

#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"

#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The stores, the letter storage and the data services share one preference store and one
// documents folder, so a wipe can be checked from each side. Members are declared in the order of
// their dependencies, as the constructors take pointers to earlier ones.
class LocalLibraryWiperTest : public ::testing::Test
{
protected:
    LocalLibraryWiperTest()
        : hymns(&prefs)
        , letters(&prefs)
        , letterAudio(&prefs)
        , confessionAudio(&prefs)
        , storage(LetterStorageDeps{&prefs, &offline, &letterAudio})
        , hymnData(HymnDataDeps{{}, nullptr, &hymns})
        , letterData(LetterDataDeps{&storage, &letters, nullptr})
    {
        documents = paths.root() + QStringLiteral("/documents");
        QDir().mkpath(documents);
        // Each store starts with one record, so an empty store after a wipe means that something
        // was removed. The letter has its title, author and tradition because the letter library
        // is built from it too.
        runTask(hymns.put(Json{{"id", "h"}}));
        runTask(letters.put(Json{{"raw", Json{{"id", "l"}, {"title", "L"}, {"author", "A"}, {"tradition", "Reformed"}}}}));
        runTask(letterAudio.put(Json{{"id", "la"}}));
        runTask(confessionAudio.put(DownloadedConfessionAudio{QStringLiteral("ca"), QString(), false, 0, 0}));
    }

    // Leaves removeFolder unset, so wipeAll falls back on its own way of removing folders unless a
    // test sets one.
    LocalLibraryWipeDeps deps()
    {
        LocalLibraryWipeDeps wipe;
        wipe.hymns = &hymns;
        wipe.letters = &letters;
        wipe.letterAudio = &letterAudio;
        wipe.confessionAudio = &confessionAudio;
        wipe.hymnData = &hymnData;
        wipe.letterData = &letterData;
        return wipe;
    }

    // A failed ASSERT leaves just this helper, not the test that called it. The parent folders are
    // created first, since QFile does not make them.
    void fill(const QString &relative)
    {
        const QString path = documents + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // Checks the store in memory and its preference key. The key must be absent, not merely hold
    // an empty list.
    void expectStoresCleared()
    {
        const QList<std::pair<DownloadedRecordsStore *, const char *>> stores
            = {{&hymns, "downloaded_hymns_v1"}, {&letters, "downloaded_letters_v1"}, {&letterAudio, "downloaded_letter_audio_v1"},
                {&confessionAudio, "downloaded_confession_audio_v1"}};
        for (const auto &[store, key] : stores) {
            SCOPED_TRACE(key);
            EXPECT_EQ(store->count(), 0);
            EXPECT_FALSE(prefs.getString(QString::fromLatin1(key)).has_value());
        }
    }

    TestSupport::ScopedAppPaths paths;
    QString documents;
    MemoryPreferenceStore prefs;
    DownloadedHymnsStore hymns;
    DownloadedLettersStore letters;
    DownloadedLetterAudioStore letterAudio;
    DownloadedConfessionAudioStore confessionAudio;
    // No backend client: the mirror of installs has nowhere to go.
    LibrarySyncService offline;
    LetterStorageService storage;
    HymnDataService hymnData;
    LetterDataService letterData;
};

// The documents folder exists but is empty, so missing content folders must not end the wipe
// before it reaches the stores.
TEST_F(LocalLibraryWiperTest, WithoutContentFoldersTheStoresAreStillCleared)
{
    int notifications = 0;
    for (DownloadedRecordsStore *store :
        std::initializer_list<DownloadedRecordsStore *>{&hymns, &letters, &letterAudio, &confessionAudio}) {
        QObject::connect(store, &DownloadedRecordsStore::changed, [&] { ++notifications; });
    }
    runTask(LocalLibraryWiper::wipeAll(deps()));
    expectStoresCleared();
    // One signal from each of the four stores, so a view hears of the wipe once per store.
    EXPECT_EQ(notifications, 4);
}

TEST_F(LocalLibraryWiperTest, OnlyTheContentFoldersGoAndOneThatStaysLeavesTheOthersGone)
{
    for (const QString &folder : LocalLibraryWiper::contentFolders()) {
        fill(folder + QStringLiteral("/item/file.json"));
    }
    fill(QStringLiteral("bible-audio/kjv/john/3.mp3"));
    fill(QStringLiteral("notes.txt"));
    // A link in a folder's place: the link goes, what it points at stays.
    QTemporaryDir outside;
    QFile outsideFile(outside.path() + QStringLiteral("/precious.txt"));
    ASSERT_TRUE(outsideFile.open(QIODevice::WriteOnly));
    outsideFile.close();
    // The real folder filled above has to go first, as a link cannot be made where something
    // already exists.
    ASSERT_TRUE(QDir(documents + QStringLiteral("/letters")).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), documents + QStringLiteral("/letters")));

    LocalLibraryWipeDeps wipe = deps();
    QStringList asked;
    // Two kinds of refusal are played out, a false return and an exception; the other folders go
    // through the real removal.
    wipe.removeFolder = [&asked](const QString &folder) {
        const QString name = QFileInfo(folder).fileName();
        asked.append(name);
        if (name == QLatin1String("hymnals")) {
            return false;
        }
        if (name == QLatin1String("confessions")) {
            throw StateError(QStringLiteral("busy"));
        }
        return LocalLibraryWiper::removeContentFolder(folder);
    };
    runTask(LocalLibraryWiper::wipeAll(wipe));

    // The full list in its order shows that neither refusal stopped the loop.
    EXPECT_EQ(asked, LocalLibraryWiper::contentFolders());
    // QDir::System also lists broken links, so a link left dangling would not go unnoticed.
    QStringList left = QDir(documents).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    // The two refused folders stay beside the two entries that are not content folders; the
    // letters link is gone.
    EXPECT_EQ(left, (QStringList{"bible-audio", "confessions", "hymnals", "notes.txt"}));
    EXPECT_TRUE(QFile::exists(outsideFile.fileName()));
    EXPECT_TRUE(QFile::exists(documents + QStringLiteral("/bible-audio/kjv/john/3.mp3")));
    expectStoresCleared();
}

TEST_F(LocalLibraryWiperTest, WipedCollectionsLeaveTheLibraryAtOnceAndTheManifestAtTheNextStart)
{
    fill(QStringLiteral("letters/calvin/index.compact.json"));
    QFile document(documents + QStringLiteral("/letters/calvin/index.compact.json"));
    // Opening for writing empties the file, so the placeholder byte from fill does not end up in
    // the JSON. It is closed before the install so that the whole document is on disk.
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write(toJsonBytes(
        Json{{"letters", Json::array({Json{{"id", "c1"}, {"title", "To Farel"}, {"author", "Calvin"}, {"tradition", "Reformed"}}})}}));
    document.close();
    LetterCollectionManifestEntry entry;
    entry.id = QStringLiteral("calvin");
    entry.author = QStringLiteral("Calvin");
    entry.dataPath = document.fileName();
    runTask(storage.install(entry));
    // One letter from the installed collection and one from the single downloads. This load also
    // gives the data service a built library, which the wipe has to make it drop: a kept one would
    // still show two letters.
    ASSERT_EQ(runTask(letterData.loadCatalog()).letters.size(), 2);

    runTask(LocalLibraryWiper::wipeAll(deps()));
    // The library is built again without the single letters; the storage keeps its entry
    // and the document it read for the rest of the run.
    const LetterLibrary after = runTask(letterData.loadCatalog());
    ASSERT_EQ(after.letters.size(), 1);
    EXPECT_EQ(after.letters[0].id, QStringLiteral("c1"));
    EXPECT_TRUE(storage.getEntry(QStringLiteral("calvin")).has_value());

    // A new storage over the same preferences plays the next start. Its initialize finds the
    // document gone, drops the entry and writes the empty manifest back.
    LetterStorageService restarted(LetterStorageDeps{&prefs, &offline, &letterAudio});
    runTask(restarted.initialize());
    EXPECT_TRUE(restarted.manifest().isEmpty());
    EXPECT_EQ(prefs.getString(LetterStorageService::kManifestKey), QStringLiteral("[]"));
}

} // namespace
