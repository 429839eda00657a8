// The hosted commentaries against the local backend: the catalogue read, installs of a
// single file and of a chunked set, folder names from the catalogue, and the online
// lookup of a verse's passages with its refresh rule and time limit.

#include "services/commentary/commentary_catalog_service.h"

#include "features/bible/application/verse_sheet/range_commentaries_load.h"

#include "services/connectivity/connectivity_service.h"
#include "services/storage/commentary_storage_service.h"
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUrl>

using namespace std::chrono_literals;
using TestSupport::resultOf;
using TestSupport::runTask;
using TestSupport::start;
using TestSupport::waitFor;

namespace {

// Returns the message of whatever the body throws. The marker text for a body that finishes
// normally matches no expected message, so a missing error shows up as a failed comparison.
QString catalogErrorOf(const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no error>");
}

// Runs the real sync, storage and catalogue services against the emulator, with connectivity,
// clock and scheduler under the test's control. Time limits and the refresh rule therefore pass in
// fake time.
class CommentaryCatalogTest : public BackendTest
{
protected:
    CommentaryCatalogTest()
        : connectivity(connectivitySource = new FakeConnectivitySource())
    {
        signInAsServiceClient();
        sync = std::make_unique<LibrarySyncService>(client.get());
        CommentaryStorageDeps storageDeps;
        storageDeps.prefs = &prefs;
        storageDeps.librarySync = sync.get();
        storageDeps.backend = BackendReader{client.get(), &scheduler};
        storage = std::make_unique<CommentaryStorageService>(storageDeps);
        // makeCatalog() hands storage.get() to the new service, so the storage has to exist by
        // now.
        catalog = makeCatalog(client.get());
    }

    // A null backend gives a service for the unconfigured build. It shares the storage, clock and
    // connectivity of the fixture's own service.
    std::unique_ptr<CommentaryCatalogService> makeCatalog(SupabaseClient *backend)
    {
        CommentaryCatalogDeps deps;
        deps.backend = BackendReader{backend, &scheduler};
        deps.connectivity = &connectivity;
        deps.storage = storage.get();
        deps.clock = &clock;
        return std::make_unique<CommentaryCatalogService>(deps);
    }

    // Takes the same relative path as putObject(), so objectUrl("c/0.json.gz") is the address of
    // the object stored under that path.
    QString objectUrl(const QString &path) const
    {
        return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/commentaries/") + path;
    }
    void putObject(const QString &path, const QByteArray &bytes) { emulator.putObject(QStringLiteral("commentaries"), path, bytes); }

    // Builds a catalogue row directly, without seeding the table, for tests that go straight to an
    // install. The category matters because it becomes the folder above the id.
    CatalogEntry entry(const QString &id, const QString &dataPath) const
    {
        CatalogEntry row;
        row.id = id;
        row.author = QStringLiteral("Author ") + id;
        row.category = QStringLiteral("Western Theology");
        row.dataUrl = objectUrl(dataPath);
        return row;
    }

    // Every file below the documents folder's "commentaries", relative to it.
    QStringList commentaryFiles() const
    {
        const QString root = paths.root() + QStringLiteral("/documents/commentaries");
        QStringList files;
        // The .keep markers start with a dot, so without QDir::Hidden they would be missing from
        // the list.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files << QDir(root).relativeFilePath(it.next());
        }
        // QDirIterator promises no order, and the tests compare whole lists.
        files.sort();
        return files;
    }

    int catalogReads() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/commentary_catalog")); }

    // Has to stay above connectivity. The constructor assigns this pointer while initialising
    // connectivity, and members are initialised in the order they are declared; placed below, the
    // nullptr here would run later and wipe the assignment.
    FakeConnectivitySource *connectivitySource = nullptr;
    ConnectivityService connectivity;
    RecordingPreferenceStore prefs;
    // The services point to one another without owning, so they are declared in order of
    // dependence. Destruction runs backwards: catalogue, then storage, then sync.
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<CommentaryStorageService> storage;
    std::unique_ptr<CommentaryCatalogService> catalog;
};

TEST_F(CommentaryCatalogTest, CatalogueRowsDecodeByAuthorDescending)
{
    // Seeded with Augustine first, so the descending order expected below cannot come from the
    // order of insertion. The second row leaves out version and the first leaves out period.
    emulator.seed(QStringLiteral("commentary_catalog"), Json::parse(R"([
        {"id":"a","author":"Augustine","category":"Early Fathers","data_url":"http://h/a.json","version":3,"file_size_bytes":10},
        {"id":"m","author":"Matthew Henry","category":"Puritans","data_url":"http://h/m.json","period":"1706"}])"));
    const QList<CatalogEntry> rows = runTask(catalog->fetchCatalog());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id, QStringLiteral("m"));
    // A row without a version counts as version 1.
    EXPECT_EQ(rows[0].version, 1);
    EXPECT_EQ(rows[0].period, QStringLiteral("1706"));
    EXPECT_EQ(rows[1].version, 3);
    EXPECT_EQ(rows[1].fileSizeBytes, 10);

    // This row has no data_url. One such row fails the whole read instead of being skipped.
    emulator.seed(QStringLiteral("commentary_catalog"), Json::parse(R"({"id":"x","author":"X","category":"Puritans"})"));
    EXPECT_THROW(runTask(catalog->fetchCatalog()), FormatError);

    auto unconfigured = makeCatalog(nullptr);
    // The shared SupabaseService has to lose its client too, so that no client can be reached by
    // either way.
    SupabaseService::instance().setClientForTesting(nullptr);
    EXPECT_EQ(catalogErrorOf([&] { runTask(unconfigured->fetchCatalog()); }),
        QStringLiteral("Supabase is not configured. Set SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY."));
}

TEST_F(CommentaryCatalogTest, ChunksMergeInOrderWithProgressAtTheirBoundaries)
{
    // The chunks overlap on purpose. Genesis 1:1 appears in the first two, the first two carry
    // different meta objects, one book is null, and the last chunk has no meta at all.
    const Json chunks[] = {
        Json::parse(R"({"meta":{"id":"c","category":"Western Theology","author":"First"},
                        "entries":{"Genesis":{"1":{"1":[{"t":"one"}]}}}})"),
        Json::parse(R"({"meta":{"id":"c","category":"Puritans","author":"Second"},
                        "entries":{"Genesis":{"1":{"1":[{"t":"one"}],"2":[{"t":"two"}]}},"Exodus":null}})"),
        Json::parse(R"({"entries":{"Matthew":{"1":{"1":[{"t":"three"}]}}}})"),
    };
    Json list = Json::array();
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("c/%1.json.gz").arg(i);
        putObject(name, TestSupport::gzipped(toJsonBytes(chunks[i])));
        // The position in this list decides the order of merging.
        list.push_back(Json{{"url", ss(objectUrl(name))}});
    }
    // The upper-case suffix shows that a chunk manifest is recognised whatever the case of its
    // name.
    putObject(QStringLiteral("c/index.CHUNKS.JSON"), toJsonBytes(Json{{"chunks", list}}));
    CatalogEntry row = entry(QStringLiteral("c"), QStringLiteral("c/index.CHUNKS.JSON"));
    row.version = 2;

    QList<double> progress;
    runTask(catalog->downloadAndInstall(row, [&progress](double fraction) { progress.append(fraction); }));
    // Within a chunk's fetch the fraction stays at its start; after its merge it reaches the next.
    QList<double> steps;
    // How often the callback runs during one fetch is not fixed, so equal neighbours are folded
    // together: 0, 0, 1/3, 1/3 becomes 0, 1/3.
    for (const double fraction : progress) {
        if (steps.isEmpty() || steps.last() != fraction) {
            steps.append(fraction);
        }
    }
    // The doubles are compared exactly, which is why the thirds are written as quotients and not
    // as rounded decimals.
    EXPECT_EQ(steps, QList<double>({0.0, 1.0 / 3, 2.0 / 3, 1.0}));
    EXPECT_EQ(progress.last(), 1.0);

    const std::optional<CommentaryManifestEntry> installed = storage->getEntry(QStringLiteral("c"));
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->version, 2);
    EXPECT_EQ(installed->dataPath, paths.root() + QStringLiteral("/documents/commentaries/Western Theology/c/index.compact.json"));
    // The size recorded is that of the merged file on disk, not the sum of the compressed
    // downloads.
    EXPECT_EQ(installed->fileSizeBytes, QFileInfo(installed->dataPath).size());
    QFile file(installed->dataPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Passages of the same verse are appended in chunk order without removing duplicates, so
    // Genesis 1:1 holds "one" twice. The null Exodus is gone, and the meta is that of the first
    // chunk.
    EXPECT_EQ(parseJson(file.readAll()), Json::parse(R"({"entries":{
        "Genesis":{"1":{"1":[{"t":"one"},{"t":"one"}],"2":[{"t":"two"}]}},
        "Matthew":{"1":{"1":[{"t":"three"}]}}},
        "meta":{"id":"c","category":"Western Theology","author":"First"}})"));
    // The complete listing also shows that no chunk or temporary file is left behind.
    EXPECT_EQ(commentaryFiles(),
        QStringList({QStringLiteral("Western Theology/c/.keep"), QStringLiteral("Western Theology/c/index.compact.json")}));
}

TEST_F(CommentaryCatalogTest, BadChunkManifestsAndFolderNamesFailTheInstall)
{
    putObject(QStringLiteral("empty.chunks.json"), R"({"chunks":[]})");
    const QString chunk = objectUrl(QStringLiteral("one.json"));
    putObject(QStringLiteral("one.json"), R"({"entries":{}})");
    // Two good entries come before the bad one, so the expected message counts from zero and names
    // index 2. An empty url is treated like a missing one.
    putObject(QStringLiteral("no-url.chunks.json"),
        toJsonBytes(Json{{"chunks", Json::array({Json{{"url", ss(chunk)}}, Json{{"url", ss(chunk)}}, Json{{"url", ""}}})}}));
    putObject(QStringLiteral("index.json"), R"({"meta":{"category":"Puritans","author":"A"},"entries":{}})");
    // The category and the id each become one folder name, so both are tried with values that
    // would climb out of the folder, nest deeper or name nothing. Those rows point at a valid
    // index.json, which leaves the name as the sole reason to fail.
    const struct
    {
        const char *id;
        const char *category;
        const char *data;
        const char *error;
    } cases[] = {
        {"e", "Puritans", "empty.chunks.json", "Invalid chunk manifest: missing chunks list"},
        {"n", "Puritans", "no-url.chunks.json", "Invalid chunk entry at index 2: missing url"},
        {"../x", "Puritans", "index.json", "Invalid commentary folder name: \"../x\""},
        {"/etc", "Puritans", "index.json", "Invalid commentary folder name: \"/etc\""},
        {"x", "..", "index.json", "Invalid commentary folder name: \"..\""},
        {"x", "a/b", "index.json", "Invalid commentary folder name: \"a/b\""},
        {"", "Puritans", "index.json", "Invalid commentary folder name: \"\""},
    };
    for (const auto &c : cases) {
        CatalogEntry row = entry(QString::fromUtf8(c.id), QString::fromUtf8(c.data));
        row.category = QString::fromUtf8(c.category);
        EXPECT_EQ(catalogErrorOf([&] { runTask(catalog->downloadAndInstall(row)); }), QString::fromUtf8(c.error)) << c.id;
    }
    // None of the failed installs may reach the manifest.
    EXPECT_TRUE(storage->manifest().isEmpty());
    for (const QString &file : commentaryFiles()) {
        // The folder and its marker may exist before the chunk manifest turns out to be bad, so e
        // and n can leave a .keep. A refused name must leave no file here at all.
        EXPECT_TRUE(file == QLatin1String("Puritans/e/.keep") || file == QLatin1String("Puritans/n/.keep")) << ss(file);
    }
}

TEST_F(CommentaryCatalogTest, APortraitIsStoredAsPngAndAFailedOneRecordsNothing)
{
    // A single file rather than a chunk manifest. It is stored compressed and must land on disk
    // unpacked, without the .gz in its name.
    putObject(
        QStringLiteral("p/index.compact.json.gz"), TestSupport::gzipped(R"({"meta":{"category":"Puritans","author":"P"},"entries":{}})"));
    // The length is given by hand: 3 marker bytes and 11 characters make 14. This is no complete
    // picture, so the install has to take the bytes as they come.
    putObject(QStringLiteral("p/face.jpg"), QByteArray("\xff\xd8\xff jpeg bytes", 14));
    CatalogEntry row = entry(QStringLiteral("p"), QStringLiteral("p/index.compact.json.gz"));
    row.portraitUrl = objectUrl(QStringLiteral("p/face.jpg"));
    runTask(catalog->downloadAndInstall(row));
    // The file's own meta says Puritans, but the folder follows the category of the catalogue row.
    const QString folder = paths.root() + QStringLiteral("/documents/commentaries/Western Theology/p/");
    EXPECT_EQ(storage->getEntry(QStringLiteral("p"))->portraitPath, folder + QStringLiteral("portrait.png"));
    QFile portrait(folder + QStringLiteral("portrait.png"));
    ASSERT_TRUE(portrait.open(QIODevice::ReadOnly));
    // Only the name is png; the downloaded bytes are kept unchanged.
    EXPECT_EQ(portrait.readAll(), QByteArray("\xff\xd8\xff jpeg bytes", 14));
    QFile index(folder + QStringLiteral("index.compact.json"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // A single file is written exactly as unpacked, byte for byte, not parsed and written out
    // again.
    EXPECT_EQ(index.readAll(), QByteArray(R"({"meta":{"category":"Puritans","author":"P"},"entries":{}})"));

    // Uses the same good data file as before, so the missing portrait is the one thing that can
    // fail.
    CatalogEntry broken = entry(QStringLiteral("q"), QStringLiteral("p/index.compact.json.gz"));
    broken.portraitUrl = objectUrl(QStringLiteral("q/missing.png"));
    EXPECT_EQ(catalogErrorOf([&] { runTask(catalog->downloadAndInstall(broken)); }), QStringLiteral("HTTP 404"));
    // A portrait that cannot be fetched fails the whole install, and no entry is recorded without
    // it.
    EXPECT_FALSE(storage->getEntry(QStringLiteral("q")));
}

// Adds two hosted commentaries, neither of them installed, and passages for two verses of Psalm
// 23.
class CommentaryLookupTest : public CommentaryCatalogTest
{
protected:
    CommentaryLookupTest()
    {
        emulator.seed(QStringLiteral("commentary_catalog"), Json::parse(R"([
            {"id":"mhcc","author":"Matthew Henry","category":"Puritans","data_url":"http://h/m","period":"1706",
             "portrait_url":"https://cdn/mh.png","source":"Concise Commentary","source_url":"https://src/m"},
            {"id":"tdavid","author":"C. H. Spurgeon","category":"Western Theology","data_url":"http://h/t"}])"));
        // The rows for verse 1 cover the awkward texts: one with spaces around it, one that is
        // blank, and one whose work is null.
        emulator.seed(QStringLiteral("commentary_verse_index"), Json::parse(R"([
            {"commentary_id":"mhcc","work":"Concise Commentary","text":"  The Lord is my shepherd.  ","segment_index":0,"book_id":"psalms","chapter":23,"verse":1},
            {"commentary_id":"tdavid","work":"The Treasury of David","text":"   ","segment_index":1,"book_id":"psalms","chapter":23,"verse":1},
            {"commentary_id":"tdavid","work":null,"text":"Spurgeon on the verse.","segment_index":0,"book_id":"psalms","chapter":23,"verse":1},
            {"commentary_id":"mhcc","text":"Another verse.","segment_index":0,"book_id":"psalms","chapter":23,"verse":2}])"));
    }

    OnlineVerseCommentary lookUp(int verse = 1)
    {
        return runTask(catalog->onlineCommentariesForVerse(QStringLiteral("Psalms"), QStringLiteral("psalms"), 23, verse));
    }
};

TEST_F(CommentaryLookupTest, PassagesOfHostedCommentariesNotInstalled)
{
    const OnlineVerseCommentary found = lookUp();
    EXPECT_FALSE(found.failed);
    ASSERT_EQ(found.entries.size(), 2);
    // By commentary id descending; the blank passage is left out and takes no number.
    const CommentaryEntry &spurgeon = found.entries[0];
    // The closing number counts through the whole answer and is not the segment_index: the mhcc
    // passage below has segment 0 but ends in 1, because the Spurgeon passage took 0.
    EXPECT_EQ(spurgeon.id, QStringLiteral("tdavid-Psalms-23-1-stream-0"));
    EXPECT_EQ(spurgeon.category, CommentaryCategory::westernTheology);
    // A null work stays absent and is not filled in from the catalogue.
    EXPECT_EQ(spurgeon.work, std::nullopt);
    // One entry joins two tables: the trimmed text and the work come from the passage row, while
    // author, category, portrait, period and source link come from the catalogue row with that
    // commentary id.
    EXPECT_EQ(found.entries[1],
        (CommentaryEntry{QStringLiteral("mhcc-Psalms-23-1-stream-1"), CommentaryCategory::puritans, QStringLiteral("Matthew Henry"),
            QStringLiteral("Concise Commentary"), QStringLiteral("The Lord is my shepherd."), QStringLiteral("Psalms"), 23, 1,
            QStringLiteral("https://cdn/mh.png"), QStringLiteral("1706"), QStringLiteral("Concise Commentary"),
            QStringLiteral("https://src/m")}));

    // A commentary installed and loaded answers from its own copy instead.
    QDir().mkpath(paths.root() + QStringLiteral("/documents/commentaries"));
    const QString file = paths.root() + QStringLiteral("/documents/commentaries/tdavid.json");
    QFile index(file);
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The local copy has no entries for this verse. The online passage is left out all the same,
    // since being installed and loaded is what counts.
    index.write(R"({"meta":{"category":"Western Theology","author":"C. H. Spurgeon"},"entries":{}})");
    index.close();
    CommentaryManifestEntry installed;
    installed.id = QStringLiteral("tdavid");
    installed.author = QStringLiteral("C. H. Spurgeon");
    installed.category = QStringLiteral("Western Theology");
    // The file lies outside the usual category and id folders; the storage finds it by the path
    // recorded here.
    installed.dataPath = file;
    runTask(storage->install(installed));
    ASSERT_TRUE(runTask(storage->loadInstalled(QStringLiteral("tdavid"))));
    const OnlineVerseCommentary rest = lookUp();
    ASSERT_EQ(rest.entries.size(), 1);
    // With tdavid gone the numbering starts again, so the same passage now ends in 0 instead of 1.
    // These ids hold within one answer and not across lookups.
    EXPECT_EQ(rest.entries[0].id, QStringLiteral("mhcc-Psalms-23-1-stream-0"));
    // The second method gives the same passages as a bare list, without the failed flag.
    EXPECT_EQ(runTask(catalog->catalogCommentariesForVerse(QStringLiteral("Psalms"), QStringLiteral("psalms"), 23, 1)), rest.entries);
}

TEST_F(CommentaryLookupTest, OfflineAndUnconfiguredAnswerAtOnceWithoutFailing)
{
    connectivitySource->setKinds(QList<ConnectionKind>{ConnectionKind::none});
    // The log already holds requests from setting up, so the test compares counts instead of
    // expecting an empty log.
    const int before = int(emulator.requestLog().size());
    const OnlineVerseCommentary offline = lookUp();
    EXPECT_TRUE(offline.entries.isEmpty());
    EXPECT_FALSE(offline.failed);
    EXPECT_EQ(int(emulator.requestLog().size()), before);

    // Back online, so that the missing client alone explains the empty answer below.
    connectivitySource->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    SupabaseService::instance().setClientForTesting(nullptr);
    auto unconfigured = makeCatalog(nullptr);
    const OnlineVerseCommentary none
        = runTask(unconfigured->onlineCommentariesForVerse(QStringLiteral("Psalms"), QStringLiteral("psalms"), 23, 1));
    EXPECT_TRUE(none.entries.isEmpty());
    // Neither case counts as a failure, in contrast to the time limit tested further down.
    EXPECT_FALSE(none.failed);
    EXPECT_EQ(int(emulator.requestLog().size()), before);
}

TEST_F(CommentaryLookupTest, AnUnknownIdRefreshesTheCatalogueAtMostEveryFiveMinutes)
{
    // The first lookup fetches the catalogue to put names to the ids. The second knows its id
    // already and makes do with the copy it has.
    ASSERT_EQ(lookUp().entries.size(), 2);
    EXPECT_EQ(catalogReads(), 1);
    ASSERT_EQ(lookUp(2).entries.size(), 1);
    EXPECT_EQ(catalogReads(), 1);

    emulator.seed(QStringLiteral("commentary_verse_index"), Json::parse(R"([
        {"commentary_id":"scofield","text":"A new note.","segment_index":0,"book_id":"psalms","chapter":23,"verse":3},
        {"commentary_id":"later","text":"Later still.","segment_index":0,"book_id":"psalms","chapter":23,"verse":4}])"));
    // The id scofield is unknown, which triggers one more read. The catalogue still lacks it, so
    // its passage is dropped.
    EXPECT_TRUE(lookUp(3).entries.isEmpty());
    EXPECT_EQ(catalogReads(), 2);
    emulator.seed(
        QStringLiteral("commentary_catalog"), Json::parse(R"({"id":"later","author":"L","category":"Puritans","data_url":"http://h/l"})"));
    // 299 s after the last read is inside the 300 s limit. The row for "later" is in the table by
    // now, but the kept copy does not have it, so the passage stays hidden.
    clock.advance(299s);
    EXPECT_TRUE(lookUp(4).entries.isEmpty());
    EXPECT_EQ(catalogReads(), 2);
    // 299 s and 2 s make 301 s, so the unknown id may cause a new read and its passage appears.
    clock.advance(2s);
    EXPECT_EQ(lookUp(4).entries.size(), 1);
    EXPECT_EQ(catalogReads(), 3);
}

TEST_F(CommentaryLookupTest, ASlowServerFailsTheLookupAfterTwentySeconds)
{
    emulator.injectFault(Json::parse(R"({"match":{"method":"GET","path_re":"commentary_verse_index"},"action":{"type":"hang"}})"));
    auto looking = start(catalog->onlineCommentariesForVerse(QStringLiteral("Psalms"), QStringLiteral("psalms"), 23, 1));
    // Fake time must not move before the request is out, or it could pass before the time limit
    // has started to run.
    ASSERT_TRUE(
        waitFor([this] { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/commentary_verse_index")) == 1; }));
    scheduler.advance(19s);
    // Gives real event loop time to a lookup that would wrongly end early, since moving the
    // scheduler alone might not show it.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(looking.isReady());
    // 19 s and 2 s make 21 s, just past the limit of 20.
    scheduler.advance(2s);
    ASSERT_TRUE(waitFor([&looking] { return looking.isReady(); }));
    const OnlineVerseCommentary result = resultOf(looking);
    // Running out of time is reported as failed, so a caller can tell it from a verse without
    // passages.
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(result.entries.isEmpty());
}

TEST_F(CommentaryLookupTest, ARangeAsksItsFirstSixVersesTogetherAndTakesTheirVoicesOnceAllHaveAnswered)
{
    // All ten verses have a passage, so verses missing from the result were either not asked for
    // or not answered.
    for (int verse = 1; verse <= 10; ++verse) {
        emulator.seed(QStringLiteral("commentary_verse_index"),
            Json{{"commentary_id", "mhcc"}, {"work", "Concise Commentary"}, {"text", "On verse " + std::to_string(verse)},
                {"segment_index", 0}, {"book_id", "psalms"}, {"chapter", 119}, {"verse", verse}});
    }
    // Verse 3 never answers: its own limit ends it, and only then do the others show.
    emulator.injectFault(Json::parse(
        R"({"match":{"method":"GET","path_re":"commentary_verse_index","query":{"verse":"eq.3"}},"action":{"type":"hang"}})"));
    // The lambda asked() below reads the whole log, so earlier requests have to go first.
    emulator.clearRequestLog();
    RangeCommentariesDeps deps;
    // Goes through the real catalogue service, so each verse runs under its own 20 s limit.
    deps.onlineLookup = [this](QString bookName, QString bookId, int chapter, int verse) {
        return catalog->onlineCommentariesForVerse(std::move(bookName), std::move(bookId), chapter, verse);
    };
    RangeCommentariesLoad load(StudyRange{"kjv", "psalms", 119, 1, 10}, QStringLiteral("Psalms"), deps);

    // Reads the verse numbers back from the requests: a query holding "verse=eq.3&" gives "3".
    // They are sorted because requests made together may arrive in any order.
    const auto asked = [this] {
        QStringList verses;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/commentary_verse_index"))) {
            const QString query = QUrl::fromPercentEncoding(request.query.toUtf8());
            verses.append(query.section(QStringLiteral("verse=eq."), 1).section('&', 0, 0));
        }
        verses.sort();
        return verses;
    };
    ASSERT_TRUE(waitFor([&asked] { return asked().size() == 6; }));
    // Waits a little longer in real time, so that a seventh request would have the chance to show
    // up.
    TestSupport::pumpEventsFor(200ms);
    EXPECT_EQ(asked(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_TRUE(load.loading());
    // The other five verses may have answered by now, yet nothing is shown while verse 3 is open.
    EXPECT_TRUE(load.onlineEntries().isEmpty());

    scheduler.advance(21s);
    ASSERT_TRUE(waitFor([&load] { return !load.loading(); }));
    // One failed verse marks the whole range as failed, but the passages of the others are kept.
    EXPECT_TRUE(load.onlineFailed());
    QList<int> verses;
    for (const CommentaryEntry &entry : load.onlineEntries()) {
        verses.append(entry.verse);
    }
    EXPECT_EQ(verses, (QList<int>{1, 2, 4, 5, 6}));
    // No second batch follows for verses 7 to 10 once the first six are settled.
    EXPECT_EQ(asked().size(), 6);
}

} // namespace
