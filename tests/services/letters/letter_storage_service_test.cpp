// The installed letter collections: installs sorted by author and mirrored, removals with
// their files and narration, the documents read once and again after a failure, the
// catalogue's portraits taken in, and the manifest's start-up repair.

#include "services/letters/letter_storage_service.h"

#include "services/letters/downloaded_letter_audio_store.h"
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Fixture that puts one storage service over recorded preferences, a sync service on the emulated
// backend and a real audio store, so a test can check the files, the preferences and the mirrored
// rows after the same call.
class LetterStorageTest : public BackendTest
{
protected:
    LetterStorageTest()
        : audio(&prefs)
    {
        signInAsServiceClient();
        sync = std::make_unique<LibrarySyncService>(client.get());
        storage = makeStorage();
    }

    // Also called by tests that need a second service over the same preferences, to see what a new
    // start makes of the stored manifest. The deps carry raw pointers, so the fixture's members
    // must outlive the service.
    std::unique_ptr<LetterStorageService> makeStorage()
    {
        LetterStorageDeps deps;
        deps.prefs = &prefs;
        deps.librarySync = sync.get();
        deps.letterAudio = &audio;
        return std::make_unique<LetterStorageService>(deps);
    }

    QString documents() const { return paths.root() + QStringLiteral("/documents"); }

    // Writes a collection document in the collection's folder; answers its manifest entry.
    LetterCollectionManifestEntry written(const QString &id, const QString &author, const QByteArray &document)
    {
        // The entry is only returned, not installed; a test passes it to install itself. Calling
        // this twice for one id truncates and replaces the document on disk, which lets a test
        // change the file behind the service's back.
        const QString folder = documents() + QStringLiteral("/letters/") + id;
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/index.compact.json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document);
        LetterCollectionManifestEntry entry;
        entry.id = id;
        entry.author = author;
        // The document is flushed and closed when the file object goes out of scope at the return,
        // so it is whole on disk before the caller can install it.
        entry.dataPath = file.fileName();
        entry.installedAt = 1000;
        return entry;
    }

    // Keeps the manifest's own order, because the author order is what the tests check.
    QStringList manifestIds() const
    {
        QStringList ids;
        for (const LetterCollectionManifestEntry &entry : storage->manifest()) {
            ids << entry.id;
        }
        return ids;
    }

    // Sorted by id, so the order in which rows reached the backend plays no part in a comparison.
    QStringList mirroredIds() const
    {
        QStringList ids;
        for (const Json &row : emulator.rows(LibrarySyncService::kTable)) {
            EXPECT_EQ(row["content_type"], "letter");
            ids << qs(row["item_id"].get<std::string>());
        }
        ids.sort();
        return ids;
    }

    // Declaration order matters here: audio is constructed with the address of prefs, and storage
    // is given pointers to the other three, so it comes last and is destroyed first.
    RecordingPreferenceStore prefs;
    DownloadedLetterAudioStore audio;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<LetterStorageService> storage;
};

TEST_F(LetterStorageTest, InstallsKeepTheAuthorOrderAndASecondInstallReplacesTheDocument)
{
    QSignalSpy changed(storage.get(), &LetterStorageService::changed);
    // Installed in the reverse of author order, so a manifest that merely appended would fail the
    // check below.
    runTask(storage->install(written(QStringLiteral("luther"), QStringLiteral("Martin Luther"), R"({"letters":[]})")));
    runTask(storage->install(written(QStringLiteral("augustine"), QStringLiteral("Augustine"), R"({"letters":[]})")));
    const LetterCollectionDocument first = runTask(storage->loadInstalledCollection(QStringLiteral("luther")));
    ASSERT_TRUE(first);

    // The collection has been loaded once by now, so this replacement also has to drop the loaded
    // document. Otherwise the next load would still show no letters instead of one.
    LetterCollectionManifestEntry again = written(QStringLiteral("luther"), QStringLiteral("Luther"), R"({"letters":[{"id":"l1"}]})");
    again.version = 2;
    runTask(storage->install(again));
    EXPECT_EQ(manifestIds(), QStringList({QStringLiteral("augustine"), QStringLiteral("luther")}));
    EXPECT_EQ(storage->getEntry(QStringLiteral("luther"))->version, 2);
    const LetterCollectionDocument second = runTask(storage->loadInstalledCollection(QStringLiteral("luther")));
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["letters"].size(), 1U);
    // Three installs, one signal each; the replacing install counts like a new one.
    EXPECT_EQ(changed.count(), 3);
    // The stored JSON must list the entries in the same order as the manifest in memory.
    EXPECT_EQ(parseJson(*prefs.getString(QStringLiteral("letter_collection_manifest"))),
        Json::array({storage->manifest()[0].toJson(), storage->manifest()[1].toJson()}));
    // The mirrored rows may arrive after the install has finished, so they are waited for rather
    // than read at once.
    TestSupport::waitFor([this] { return mirroredIds().size() == 2; });
    EXPECT_EQ(mirroredIds(), QStringList({QStringLiteral("augustine"), QStringLiteral("luther")}));
}

TEST_F(LetterStorageTest, LoadsAreSharedAndAFailedOneIsTriedAgain)
{
    // The JSON is cut off after the key. Installing it still succeeds, and only the load answers
    // null.
    LetterCollectionManifestEntry entry = written(QStringLiteral("calvin"), QStringLiteral("Calvin"), "{\"letters\":");
    runTask(storage->install(entry));
    EXPECT_FALSE(runTask(storage->loadInstalledCollection(QStringLiteral("calvin"))));
    // Mends the file on disk without a new install, so the loads below succeed only if the failed
    // result was not kept.
    written(QStringLiteral("calvin"), QStringLiteral("Calvin"), R"({"letters":[{"id":"c1"}]})");
    // Both loads start before either is awaited. The equal pointers below show that they share one
    // parsed document, and a later load gets that same object.
    auto one = TestSupport::start(storage->loadInstalledCollection(QStringLiteral("calvin")));
    auto two = TestSupport::start(storage->loadInstalledCollection(QStringLiteral("calvin")));
    ASSERT_TRUE(TestSupport::waitUntilReady(two, std::chrono::seconds(10)));
    const LetterCollectionDocument a = TestSupport::resultOf(one);
    const LetterCollectionDocument b = TestSupport::resultOf(two);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(runTask(storage->loadInstalledCollection(QStringLiteral("calvin"))).get(), a.get());
    EXPECT_FALSE(runTask(storage->loadInstalledCollection(QStringLiteral("unknown"))));
}

TEST_F(LetterStorageTest, UninstallRemovesFilesNarrationAndEntry)
{
    const QString audioRoot = documents() + QStringLiteral("/letter_audio_downloads");
    // The clip of b1 belongs to a letter of the collection removed below, while kept belongs to
    // none of its letters and has to survive.
    for (const QString &body : {QStringLiteral("b1"), QStringLiteral("kept")}) {
        QDir().mkpath(audioRoot + QLatin1Char('/') + body);
        QFile clip(audioRoot + QLatin1Char('/') + body + QStringLiteral("/s1.1.mp3"));
        ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
        runTask(audio.put(Json{{"id", ss(body)}, {"clipCount", 1}, {"sizeBytes", 3}, {"downloadedAtMs", 1}}));
    }
    // This folder sits beside the audio folder, so joining the body id ../evil to the audio root
    // would lead here. The removal must not follow that path.
    QDir().mkpath(documents() + QStringLiteral("/evil"));
    // The three letters cover an ordinary body, a body id that is a path, and a letter with no
    // body at all, which the removal has to pass over.
    runTask(storage->install(written(QStringLiteral("beza"), QStringLiteral("Beza"), R"({"letters":[
        {"id":"l1","body":{"id":"b1","title":"T","author":"Beza"}},
        {"id":"l2","body":{"id":"../evil","title":"T","author":"Beza"}},
        {"id":"l3"}]})")));
    // The install's row must have arrived before the removal starts, or the wait for an empty
    // mirror at the end could be met by a row that was still on its way.
    TestSupport::waitFor([this] { return mirroredIds().size() == 1; });
    QSignalSpy changed(storage.get(), &LetterStorageService::changed);
    // Forgets the writes made by the set-up above, so the check after the unknown id sees only
    // what that call wrote, which is nothing.
    prefs.writes.clear();
    runTask(storage->uninstall(QStringLiteral("unknown")));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(prefs.writes.isEmpty());

    runTask(storage->uninstall(QStringLiteral("beza")));
    EXPECT_TRUE(storage->manifest().isEmpty());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(documents() + QStringLiteral("/letters/beza")));
    EXPECT_FALSE(QFileInfo::exists(audioRoot + QStringLiteral("/b1")));
    EXPECT_TRUE(QFileInfo::exists(audioRoot + QStringLiteral("/kept/s1.1.mp3")));
    // A body id that is not one folder name only loses its record.
    EXPECT_TRUE(QFileInfo::exists(documents() + QStringLiteral("/evil")));
    EXPECT_FALSE(audio.isDownloaded(QStringLiteral("b1")));
    EXPECT_TRUE(audio.isDownloaded(QStringLiteral("kept")));
    // With its entry and folder gone, the collection loads as null, just like an id that was never
    // installed.
    EXPECT_FALSE(runTask(storage->loadInstalledCollection(QStringLiteral("beza"))));
    TestSupport::waitFor([this] { return mirroredIds().isEmpty(); });
}

TEST_F(LetterStorageTest, CataloguePortraitsFillOnlyMissingOnes)
{
    LetterCollectionManifestEntry own = written(QStringLiteral("a"), QStringLiteral("A"), "{}");
    // This entry already has a portrait, so the catalogue's address for the same id must not
    // replace it.
    own.portraitPath = QStringLiteral("/docs/letters/a/portrait.png");
    runTask(storage->install(own));
    runTask(storage->install(written(QStringLiteral("b"), QStringLiteral("B"), "{}")));
    LetterCollectionCatalogEntry a;
    a.id = QStringLiteral("a");
    a.portraitUrl = QStringLiteral("https://cdn/a.png");
    LetterCollectionCatalogEntry b = a;
    b.id = QStringLiteral("b");
    b.portraitUrl = QStringLiteral("https://cdn/b.png");
    // Nothing with this id is installed, so its portrait has no entry to fill.
    LetterCollectionCatalogEntry c = a;
    c.id = QStringLiteral("c");
    QSignalSpy changed(storage.get(), &LetterStorageService::changed);
    runTask(storage->adoptCatalogPortraits({a, b, c}));
    EXPECT_EQ(storage->getEntry(QStringLiteral("a"))->portraitPath, QStringLiteral("/docs/letters/a/portrait.png"));
    EXPECT_EQ(storage->getEntry(QStringLiteral("b"))->portraitPath, QStringLiteral("https://cdn/b.png"));
    // One signal for the whole batch, not one for each catalogue entry.
    EXPECT_EQ(changed.count(), 1);
    // By now both entries have a portrait, so a repeat changes nothing and sends no signal.
    runTask(storage->adoptCatalogPortraits({a, b}));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(LetterStorageTest, StartUpDropsLostFilesAndMovesPathsSavingOnce)
{
    const LetterCollectionManifestEntry kept = written(QStringLiteral("kept"), QStringLiteral("K"), "{}");
    // The same collection under a folder that no longer applies. Its file does exist below the
    // current documents folder, so start-up can point the entry there, after which it equals kept
    // again.
    LetterCollectionManifestEntry moved = kept;
    moved.dataPath = QStringLiteral("/old/home/Documents/letters/kept/index.compact.json");
    LetterCollectionManifestEntry lost = kept;
    lost.id = QStringLiteral("lost");
    // No document was written at this path, so the entry is dropped at start-up.
    lost.dataPath = documents() + QStringLiteral("/letters/lost/index.compact.json");
    const struct
    {
        const char *what;
        QList<LetterCollectionManifestEntry> stored;
        // The writes expected from start-up: a single save even when one entry is dropped and
        // another moved, and none when the manifest is already right.
        QStringList writes;
    } cases[] = {
        {"a lost file", {kept, lost}, {QStringLiteral("set letter_collection_manifest")}},
        {"a moved folder", {moved}, {QStringLiteral("set letter_collection_manifest")}},
        {"both", {moved, lost}, {QStringLiteral("set letter_collection_manifest")}},
        {"nothing to mend", {kept}, {}},
    };
    for (const auto &c : cases) {
        Json list = Json::array();
        for (const LetterCollectionManifestEntry &entry : c.stored) {
            list.push_back(entry.toJson());
        }
        prefs.setString(QStringLiteral("letter_collection_manifest"), toJsonString(list));
        // Storing the case's manifest is itself a write, so the record is emptied before the
        // service starts.
        prefs.writes.clear();
        auto fresh = makeStorage();
        runTask(fresh->initialize());
        ASSERT_EQ(fresh->manifest().size(), 1) << c.what;
        EXPECT_EQ(fresh->manifest()[0], kept) << c.what;
        EXPECT_EQ(prefs.writes, c.writes) << c.what;
        EXPECT_EQ(parseJson(*prefs.getString(QStringLiteral("letter_collection_manifest"))), Json::array({kept.toJson()})) << c.what;
    }

    // This entry has too few fields to be decoded. Start-up then throws and leaves the manifest
    // empty, but first puts a copy under a second key so the value is not lost.
    prefs.setString(QStringLiteral("letter_collection_manifest"), R"([{"id":"x","author":"X","dataPath":"/p"}])");
    auto damaged = makeStorage();
    EXPECT_THROW(runTask(damaged->initialize()), JsonDecodeError);
    EXPECT_TRUE(damaged->manifest().isEmpty());
    EXPECT_TRUE(prefs.contains(QStringLiteral("letter_collection_manifest_damaged_v1")));
}

} // namespace
