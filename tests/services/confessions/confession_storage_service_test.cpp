// The installed confessions against the local backend: installs from the catalogue into
// the kind's folder with their progress and mirror calls, replaced installs, names from
// the catalogue that may not become folders, reads with the manifest's metadata, files
// lost by hand, removals, and the manifest's start-up repair.

#include "services/confessions/confession_storage_service.h"

#include "services/confessions/confession_catalog_entry.h"
#include "services/downloads/binary_download_client.h"
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "services/downloads/tiny_http_server_fixture.h"
#include "test_support.h"
#include "utils/file_writes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

using TestSupport::runTask;

namespace {

// The id in the file is a decoy: a loaded document must carry the manifest's id. Tradition and
// modern source, on the other hand, are found only here, as catalogEntry sets neither. Equal
// arguments give equal bytes, so tests rebuild the file to compare sizes and contents.
QByteArray confessionFileOf(const char *title, int version = 1)
{
    return toJsonBytes(Json{
        {"meta", {{"id", "ignored"}, {"title", title}, {"tradition", "Anglican"}, {"modernSource", "modern by X"}, {"version", version}}},
        {"chapters", Json::array({Json{{"number", 1}, {"sections", Json::array({Json{{"id", "c-1"}, {"text", "Almighty God"}}})}}})}});
}

// Preferences, sync and files belong to the fixture and not to one storage service, so a second
// service from makeStorage finds what the first one left behind.
class ConfessionStorageTest : public BackendTest
{
protected:
    ConfessionStorageTest()
    {
        signInAsServiceClient();
        // Built before the storage, which is handed a plain pointer to it.
        sync = std::make_unique<LibrarySyncService>(client.get());
        storage = makeStorage();
    }

    // A further call acts as the next start of the app: the same preferences and files, but
    // nothing in memory. The manifest is read only once initialize has run on the new service.
    std::unique_ptr<ConfessionStorageService> makeStorage()
    {
        ConfessionStorageDeps deps;
        deps.prefs = &prefs;
        deps.librarySync = sync.get();
        deps.clock = &clock;
        return std::make_unique<ConfessionStorageService>(deps);
    }

    QString objectUrl(const QString &path) const
    {
        return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/confessions/") + path;
    }

    // Tradition and version stay unset, so tests can see what the file or a default supplies. The
    // kind also chooses the folder of the install. The abbreviation is the first three letters in
    // upper case, BCP for "bcp-1662-collects".
    ConfessionCatalogEntry catalogEntry(const QString &id, const QString &kind, const QString &path) const
    {
        ConfessionCatalogEntry entry;
        entry.id = id;
        entry.title = QStringLiteral("Title of ") + id;
        entry.abbreviation = id.left(3).toUpper();
        entry.kind = kind;
        entry.period = QStringLiteral("1662");
        entry.dataUrl = objectUrl(path);
        return entry;
    }

    QString documentsFolder() const { return paths.root() + QStringLiteral("/documents/confessions"); }

    // Every file below the documents folder's "confessions", relative to it.
    QStringList confessionFiles() const
    {
        QStringList files;
        // Hidden files are included so that a leftover partial or temporary file would show up in
        // the comparisons. Directories are not listed, and a missing folder gives an empty list.
        QDirIterator it(documentsFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files << QDir(documentsFolder()).relativeFilePath(it.next());
        }
        // The iterator promises no order, so the paths are sorted before they are compared.
        files.sort();
        return files;
    }

    QStringList manifestIds() const
    {
        QStringList ids;
        // Left in manifest order on purpose, as the tests check the sorting by title through it.
        for (const ConfessionManifestEntry &entry : storage->manifest()) {
            ids << entry.id;
        }
        return ids;
    }

    // Counts the rows that have reached the backend. Mirroring may finish after the install or
    // removal that caused it, so callers wait for the number instead of reading it once.
    int mirrored() const { return int(emulator.rows(LibrarySyncService::kTable).size()); }

    // Records writes as lines such as "set confession_manifest", which lets a test check how often
    // the manifest was saved. It is declared before the services that use it and so outlives them.
    RecordingPreferenceStore prefs;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<ConfessionStorageService> storage;
};

TEST_F(ConfessionStorageTest, ALiturgyInstallsUnderItsKindFolderAndReadsWithTheManifestMeta)
{
    emulator.putObject(QStringLiteral("confessions"), QStringLiteral("bcp/collects.json"), confessionFileOf("Collects"));
    // Listens before the install starts; a spy attached later would miss the signal.
    QSignalSpy changed(storage.get(), &ConfessionStorageService::changed);
    QList<double> progress;
    runTask(storage->downloadAndInstall(
        catalogEntry(QStringLiteral("bcp-1662-collects"), QStringLiteral("liturgy"), QStringLiteral("bcp/collects.json")),
        [&progress](double fraction) { progress.append(fraction); }));

    // The folder is the kind with a plain "s" added, so "liturgy" becomes "liturgys" and not an
    // English plural.
    EXPECT_EQ(confessionFiles(), QStringList{QStringLiteral("liturgys/bcp-1662-collects/index.json")});
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 1.0);
    // Exactly one 1.0: the last piece of a download of known length already completes it, and the
    // end of the install must not report it again.
    EXPECT_EQ(progress.count(1.0), 1);
    EXPECT_EQ(changed.count(), 1);

    ASSERT_EQ(manifestIds(), QStringList{QStringLiteral("bcp-1662-collects")});
    const ConfessionManifestEntry entry = storage->manifest()[0];
    EXPECT_EQ(entry.dataPath, documentsFolder() + QStringLiteral("/liturgys/bcp-1662-collects/index.json"));
    EXPECT_EQ(entry.installedAt, clock.nowMs());
    // The size is that of the document's bytes, which for this uncompressed file are also the
    // bytes downloaded.
    EXPECT_EQ(entry.fileSizeBytes, confessionFileOf("Collects").size());
    EXPECT_EQ(entry.period, QStringLiteral("1662"));
    const Json stored = parseJson(*prefs.getString(ConfessionStorageService::kManifestKey));
    ASSERT_EQ(stored.size(), 1u);
    // A new manifest field changes this count. Reading the stored entry back below checks that no
    // field is lost on the way.
    EXPECT_EQ(stored[0].size(), 13u) << "every key written, null for none";
    EXPECT_TRUE(stored[0]["tradition"].is_null());
    EXPECT_EQ(ConfessionManifestEntry::fromJson(stored[0]), entry);
    TestSupport::waitFor([this] { return mirrored() == 1; });
    EXPECT_EQ(emulator.rows(LibrarySyncService::kTable)[0]["content_type"], "confession");

    // The entry's values lie over the file's: id and title come from the manifest, not the file's
    // "ignored" and "Collects". Where the entry has nothing, as for the tradition, the file's
    // value stays.
    const std::optional<ConfessionDocument> document = runTask(storage->loadInstalledDocument(QStringLiteral("bcp-1662-collects")));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->meta.id, QStringLiteral("bcp-1662-collects"));
    EXPECT_EQ(document->meta.title, QStringLiteral("Title of bcp-1662-collects"));
    EXPECT_EQ(document->meta.kind, QStringLiteral("liturgy"));
    EXPECT_EQ(document->meta.tradition, QStringLiteral("Anglican")) << "the entry has none";
    EXPECT_EQ(document->meta.period, QStringLiteral("1662"));
    EXPECT_EQ(document->meta.modernSource, QStringLiteral("modern by X"));
    EXPECT_EQ(document->sections().at(0).text, QStringLiteral("Almighty God"));
    // An unknown id gives an empty result and does not throw.
    EXPECT_FALSE(runTask(storage->loadInstalledDocument(QStringLiteral("not-installed"))));
}

TEST_F(ConfessionStorageTest, ASecondInstallReplacesEntryAndFileAndAnUpperCaseGzIsDecoded)
{
    emulator.putObject(QStringLiteral("confessions"), QStringLiteral("wsc-1.json"), confessionFileOf("First"));
    // The upper-case ending checks that compressed files are recognised whatever the case of the
    // suffix.
    emulator.putObject(QStringLiteral("confessions"), QStringLiteral("wsc-2.json.GZ"), TestSupport::gzipped(confessionFileOf("Second", 2)));
    emulator.putObject(QStringLiteral("confessions"), QStringLiteral("apostles.json"), confessionFileOf("Creed"));

    ConfessionCatalogEntry first = catalogEntry(QStringLiteral("wsc"), QStringLiteral("catechism"), QStringLiteral("wsc-1.json"));
    first.title = QStringLiteral("Westminster Shorter Catechism");
    runTask(storage->downloadAndInstall(first));
    // Puts the first version in memory. Without this read the check at the end would not show that
    // a new install discards the copy read before.
    ASSERT_TRUE(runTask(storage->loadInstalledDocument(QStringLiteral("wsc"))));
    ConfessionCatalogEntry creed = catalogEntry(QStringLiteral("apostles"), QStringLiteral("creed"), QStringLiteral("apostles.json"));
    creed.title = QStringLiteral("Apostles' Creed");
    runTask(storage->downloadAndInstall(creed));
    EXPECT_EQ(manifestIds(), (QStringList{"apostles", "wsc"})) << "sorted by title";

    ConfessionCatalogEntry second = catalogEntry(QStringLiteral("wsc"), QStringLiteral("catechism"), QStringLiteral("wsc-2.json.GZ"));
    second.title = QStringLiteral("A Shorter Catechism");
    second.version = 2;
    runTask(storage->downloadAndInstall(second));
    // The new title moves the entry: "A Shorter Catechism" sorts before "Apostles' Creed" because
    // the space comes before the "p". There are still two entries, so the second install replaced
    // the first.
    EXPECT_EQ(manifestIds(), (QStringList{"wsc", "apostles"}));
    EXPECT_EQ(storage->getEntry(QStringLiteral("wsc"))->version, 2);
    // The replacement reuses the folder and the name index.json. Nothing of the first file or of
    // the .GZ name is left.
    EXPECT_EQ(confessionFiles(), (QStringList{"catechisms/wsc/index.json", "creeds/apostles/index.json"}));

    QFile file(documentsFolder() + QStringLiteral("/catechisms/wsc/index.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), confessionFileOf("Second", 2)) << "stored decompressed";
    const std::optional<ConfessionDocument> reread = runTask(storage->loadInstalledDocument(QStringLiteral("wsc")));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->meta.title, QStringLiteral("A Shorter Catechism")) << "the new file, not the copy read before";
    EXPECT_EQ(reread->meta.version, 2);
}

TEST_F(ConfessionStorageTest, WithoutAContentLengthProgressIsReportedOnceWithOne)
{
    TinyHttpServer server;
    server.setHandler([](const TinyHttpServer::Request &, TinyHttpServer::Exchange &exchange) {
        // The headers give no length, and closing the connection is what ends the body. The
        // storage has no total to work out fractions from, so the only report possible is the
        // final 1.0.
        exchange.head(200);
        exchange.body(confessionFileOf("Unmeasured"));
        exchange.close();
    });
    // The path is left empty because the URL is replaced on the next line by that of the small
    // server.
    ConfessionCatalogEntry entry = catalogEntry(QStringLiteral("nicene-creed"), QStringLiteral("creed"), QString());
    entry.dataUrl = server.url("/nicene.json").toString();
    QList<double> progress;
    runTask(storage->downloadAndInstall(entry, [&progress](double fraction) { progress.append(fraction); }));
    EXPECT_EQ(progress, QList<double>{1.0});
    EXPECT_EQ(confessionFiles(), QStringList{QStringLiteral("creeds/nicene-creed/index.json")});
}

TEST_F(ConfessionStorageTest, NamesThatAreNotOneFolderAndFailedDownloadsWriteNothing)
{
    emulator.putObject(QStringLiteral("confessions"), QStringLiteral("ok.json"), confessionFileOf("Ok"));
    // Ids and kinds both become folder names, so both are tried with empty names, dots and
    // separators, the backslash included. The last four rows use the valid id "ok", so only the
    // kind can be the cause of the refusal.
    const struct
    {
        const char *id;
        const char *kind;
    } cases[] = {
        {"", "creed"},
        {"../escape", "creed"},
        {"/etc", "creed"},
        {"..", "creed"},
        {".", "creed"},
        {"a\\b", "creed"},
        {"ok", ""},
        {"ok", "../.."},
        {"ok", "."},
        {"ok", "cree/d"},
    };
    for (const auto &c : cases) {
        // All rows point to a file that does exist on the backend, so the error comes from the
        // name and not from a failed download.
        EXPECT_THROW(runTask(storage->downloadAndInstall(catalogEntry(QString::fromUtf8(c.id), QString::fromUtf8(c.kind), "ok.json"))),
            ArgumentError)
            << c.id << " / " << c.kind;
    }
    EXPECT_FALSE(QFileInfo::exists(documentsFolder())) << "not even a folder";
    // The names are checked before anything is requested, not when the file is about to be
    // written.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/")), 0);
    EXPECT_TRUE(storage->manifest().isEmpty());

    // A download that fails leaves the installed copy as it was.
    runTask(storage->downloadAndInstall(catalogEntry(QStringLiteral("ok"), QStringLiteral("creed"), QStringLiteral("ok.json"))));
    // gone.json was never uploaded. The same id and kind are used as for the good install, so a
    // download written straight over the old file would damage it.
    EXPECT_THROW(
        runTask(storage->downloadAndInstall(catalogEntry(QStringLiteral("ok"), QStringLiteral("creed"), QStringLiteral("gone.json")))),
        HttpStatusException);
    EXPECT_EQ(confessionFiles(), QStringList{QStringLiteral("creeds/ok/index.json")});
    EXPECT_EQ(manifestIds(), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(runTask(storage->loadInstalledDocument(QStringLiteral("ok")))->sections().size(), 1);
}

TEST_F(ConfessionStorageTest, AFileLostOrSpoiltByHandReadsAsNotInstalled)
{
    emulator.putObject(QStringLiteral("confessions"), QStringLiteral("a.json"), confessionFileOf("A"));
    emulator.putObject(QStringLiteral("confessions"), QStringLiteral("b.json"), confessionFileOf("B"));
    runTask(storage->downloadAndInstall(catalogEntry(QStringLiteral("read"), QStringLiteral("creed"), QStringLiteral("a.json"))));
    runTask(storage->downloadAndInstall(catalogEntry(QStringLiteral("unread"), QStringLiteral("creed"), QStringLiteral("b.json"))));
    // Only "read" is loaded before both files are removed; this is the one difference between the
    // two entries.
    ASSERT_TRUE(runTask(storage->loadInstalledDocument(QStringLiteral("read"))));
    ASSERT_TRUE(QFile::remove(storage->getEntry(QStringLiteral("read"))->dataPath));
    ASSERT_TRUE(QFile::remove(storage->getEntry(QStringLiteral("unread"))->dataPath));

    EXPECT_TRUE(runTask(storage->loadInstalledDocument(QStringLiteral("read")))) << "the copy read earlier in the run";
    EXPECT_FALSE(runTask(storage->loadInstalledDocument(QStringLiteral("unread"))));
    // A failed read does not touch the manifest. Entries without a file are dropped by initialize,
    // as the end of this test shows.
    EXPECT_EQ(manifestIds().size(), 2) << "kept until the next start";

    // A file that does not decode is not kept as a failure: once repaired it reads.
    const QString unreadPath = documentsFolder() + QStringLiteral("/creeds/unread/index.json");
    // Valid JSON of the wrong shape, a number where the list of chapters belongs. It has to read
    // as not installed instead of throwing.
    FileWrites::writeValidated(unreadPath, "{\"chapters\":3}");
    EXPECT_FALSE(runTask(storage->loadInstalledDocument(QStringLiteral("unread"))));
    FileWrites::writeValidated(unreadPath, confessionFileOf("B"));
    EXPECT_TRUE(runTask(storage->loadInstalledDocument(QStringLiteral("unread"))));

    ASSERT_TRUE(QFile::remove(unreadPath));
    // Forgets the writes of the installs, so the one counted below is the start-up's own.
    prefs.writes.clear();
    auto nextRun = makeStorage();
    QSignalSpy changed(nextRun.get(), &ConfessionStorageService::changed);
    runTask(nextRun->initialize());
    ASSERT_EQ(nextRun->manifest().size(), 0);
    // Both entries have lost their files, yet the shortened manifest is saved once, not once per
    // entry, and no changed signal is sent for it.
    EXPECT_EQ(prefs.writes, QStringList{QStringLiteral("set confession_manifest")});
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ConfessionStorageTest, UninstallRemovesTheFolderAndTheEntry)
{
    emulator.putObject(QStringLiteral("confessions"), QStringLiteral("a.json"), confessionFileOf("A"));
    runTask(storage->downloadAndInstall(catalogEntry(QStringLiteral("heidelberg"), QStringLiteral("catechism"), QStringLiteral("a.json"))));
    // Waits for the row to arrive first; otherwise the wait for zero at the end could pass before
    // anything had been mirrored.
    TestSupport::waitFor([this] { return mirrored() == 1; });

    QSignalSpy changed(storage.get(), &ConfessionStorageService::changed);
    prefs.writes.clear();
    // Removing an id that is not installed is quietly ignored: no error, no signal and no save.
    runTask(storage->uninstall(QStringLiteral("unknown")));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(prefs.writes.isEmpty());

    runTask(storage->uninstall(QStringLiteral("heidelberg")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(storage->manifest().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(documentsFolder() + QStringLiteral("/catechisms/heidelberg")));
    // The key stays, holding an empty list, when the last entry goes.
    EXPECT_EQ(parseJson(*prefs.getString(ConfessionStorageService::kManifestKey)), Json::array());
    EXPECT_FALSE(runTask(storage->loadInstalledDocument(QStringLiteral("heidelberg"))));
    TestSupport::waitFor([this] { return mirrored() == 0; });
}

TEST_F(ConfessionStorageTest, StartUpMovesPathsAndAnEntryWithoutItsInstallTimeFailsTheManifest)
{
    QDir().mkpath(documentsFolder() + QStringLiteral("/creeds/nicene"));
    FileWrites::writeValidated(documentsFolder() + QStringLiteral("/creeds/nicene/index.json"), confessionFileOf("Nicene"));
    // The path belongs to a former documents folder, but its part from creeds/ onwards fits the
    // file just written. The start-up keeps that part and puts the present folder in front of it.
    const Json kept = Json::parse(R"({"id":"nicene","title":"Nicene Creed","abbreviation":"NC","kind":"creed",
        "dataPath":"/old/home/Documents/confessions/creeds/nicene/index.json","installedAt":1000})");
    prefs.setString(ConfessionStorageService::kManifestKey, toJsonString(Json::array({kept})));
    // Setting the manifest by hand was itself recorded, so it is cleared before the start-up's
    // writes are counted.
    prefs.writes.clear();

    runTask(storage->initialize());
    ASSERT_EQ(manifestIds(), QStringList{QStringLiteral("nicene")});
    EXPECT_EQ(storage->manifest()[0].dataPath, documentsFolder() + QStringLiteral("/creeds/nicene/index.json"));
    EXPECT_EQ(storage->manifest()[0].version, 1) << "no version reads as 1";
    // A missing size stays empty; it is not measured from the file, although the file is there.
    EXPECT_FALSE(storage->manifest()[0].fileSizeBytes);
    EXPECT_EQ(prefs.writes, QStringList{QStringLiteral("set confession_manifest")}) << "saved once, for the move";

    Json noTime = kept;
    noTime.erase("installedAt");
    // The sound entry comes first, which shows that one bad entry fails the whole list and that
    // the good one is not kept alone.
    const QString broken = toJsonString(Json::array({kept, noTime}));
    prefs.setString(ConfessionStorageService::kManifestKey, broken);
    // A fresh service is needed, because the first one already holds the repaired manifest in
    // memory.
    auto damaged = makeStorage();
    EXPECT_THROW(runTask(damaged->initialize()), JsonDecodeError);
    EXPECT_TRUE(damaged->manifest().isEmpty());
    // The failure must not save an empty list over the stored text, or the sound entry would be
    // lost as well.
    EXPECT_EQ(*prefs.getString(ConfessionStorageService::kManifestKey), broken) << "left as it was";

    prefs.setString(ConfessionStorageService::kManifestKey, QStringLiteral("{\"id\":\"x\"}"));
    // The temporary service lives to the end of the full expression, so it is still there while
    // the task runs.
    EXPECT_THROW(runTask(makeStorage()->initialize()), JsonDecodeError) << "not a list";
}

} // namespace
