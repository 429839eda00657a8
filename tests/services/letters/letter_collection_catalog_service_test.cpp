// The hosted letter collections against the local backend: the catalogue's order and
// rows, installs of a plain, gzipped or chunked document with their progress and portrait,
// ids that may not become folders, and documents fetched into memory with their retry.

#include "services/letters/letter_collection_catalog_service.h"

#include "services/letters/letter_storage_service.h"
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Runs the body and turns a thrown std::exception into its message, so a test can compare error
// texts with EXPECT_EQ. An exception of another type passes through to the test.
QString letterCatalogErrorOf(const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    // The marker differs from the messages the tests expect, so a call that unexpectedly succeeds
    // fails the comparison and shows why.
    return QStringLiteral("<no error>");
}

// Builds one chunk document with a letter per id. A null meta leaves the key out entirely instead
// of writing null, which lets a test choose which chunk is the first to carry a meta.
Json letterChunkOf(const char *meta, QStringList ids)
{
    // Starting from an array matters for an empty id list: a default Json would be written as
    // null, not as an empty list.
    Json letters = Json::array();
    for (const QString &id : ids) {
        letters.push_back(Json{{"id", ss(id)}, {"title", "T " + ss(id)}, {"author", "Luther"}, {"tradition", "Lutheran"}});
    }
    Json chunk{{"letters", letters}};
    if (meta) {
        chunk["meta"] = Json::parse(meta);
    }
    return chunk;
}

// Wires the catalogue service to real storage and sync services, the emulated backend and a test
// clock. The services hold plain pointers to one another, so the fixture has to own them and keep
// them alive for the whole test.
class LetterCatalogTest : public BackendTest
{
protected:
    // The order is fixed by the pointers handed over: sync must exist before storage takes its
    // address, and storage before makeCatalog reads it. Swapping the steps would pass a null
    // pointer on.
    LetterCatalogTest()
    {
        signInAsServiceClient();
        sync = std::make_unique<LibrarySyncService>(client.get());
        LetterStorageDeps storageDeps;
        storageDeps.prefs = &prefs;
        storageDeps.librarySync = sync.get();
        storage = std::make_unique<LetterStorageService>(storageDeps);
        catalog = makeCatalog(client.get());
    }

    // Takes the client as a parameter so that a test can build a second service without a backend,
    // while storage, scheduler and clock stay those of the fixture.
    std::unique_ptr<LetterCollectionCatalogService> makeCatalog(SupabaseClient *backend)
    {
        LetterCollectionCatalogDeps deps;
        deps.backend = BackendReader{backend, &scheduler};
        deps.storage = storage.get();
        deps.clock = &clock;
        return std::make_unique<LetterCollectionCatalogService>(deps);
    }

    // The path after the host must stay the same as the one objectReads counts, or the read counts
    // would stay at zero.
    QString objectUrl(const QString &path) const
    {
        return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/letters/") + path;
    }
    void putObject(const QString &path, const QByteArray &bytes) { emulator.putObject(QStringLiteral("letters"), path, bytes); }

    // Puts the chunks and their manifest; answers the manifest's object path.
    QString putChunks(const QString &name, const QList<Json> &chunks)
    {
        Json list = Json::array();
        // The index names the object and also gives its place in the manifest. Four chunks under
        // "luther" become luther/0.json.gz to luther/3.json.gz, listed in the order in which their
        // letters should be merged.
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            const QString path = QStringLiteral("%1/%2.json.gz").arg(name).arg(i);
            putObject(path, TestSupport::gzipped(toJsonBytes(chunks[i])));
            list.push_back(Json{{"url", ss(objectUrl(path))}});
        }
        // The suffix is in capitals on purpose: the installs that use this helper pass only if a
        // chunk manifest is recognised whatever the case of its name.
        const QString manifest = name + QStringLiteral("/index.CHUNKS.JSON");
        putObject(manifest, toJsonBytes(Json{{"chunks", list}}));
        return manifest;
    }

    // The letter count is fixed at 2 and does not depend on the document behind the path, so a
    // test can tell a count taken from the row from one counted in the letters.
    LetterCollectionCatalogEntry entry(const QString &id, const QString &dataPath) const
    {
        LetterCollectionCatalogEntry row;
        row.id = id;
        row.author = QStringLiteral("Author ") + id;
        row.tradition = QStringLiteral("Reformed");
        row.dataUrl = objectUrl(dataPath);
        row.letterCount = 2;
        return row;
    }

    QString lettersFolder() const { return paths.root() + QStringLiteral("/documents/letters"); }

    // Every file below the documents folder's "letters", relative to it.
    QStringList letterFiles() const
    {
        QStringList files;
        // Hidden files have to be asked for, because the ".keep" markers start with a dot and
        // would otherwise be left out on Unix. A folder that does not exist gives an empty list.
        QDirIterator it(lettersFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files << QDir(lettersFolder()).relativeFilePath(it.next());
        }
        // The directory iterator promises no order, so the list is sorted before tests compare it
        // with a fixed one.
        files.sort();
        return files;
    }

    // Reads the stored document back from disk and not through the storage service. A file that
    // cannot be opened gives a null Json, which differs from the documents the tests expect.
    Json installedDocument(const QString &id) const
    {
        QFile file(lettersFolder() + QLatin1Char('/') + id + QStringLiteral("/index.compact.json"));
        return file.open(QIODevice::ReadOnly) ? parseJson(file.readAll()) : Json();
    }

    // Counts the requests that reached the emulator, answered with an error or not: a single
    // injected 500 followed by a good answer counts as 2.
    int objectReads(const QString &path) const
    {
        return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/v1/object/public/letters/") + path);
    }

    // Members are destroyed in reverse order, so the catalogue goes before the storage it points
    // to, and storage before the sync service and the preferences. Keep that order when adding a
    // member.
    RecordingPreferenceStore prefs;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<LetterStorageService> storage;
    std::unique_ptr<LetterCollectionCatalogService> catalog;
};

TEST_F(LetterCatalogTest, RowsComeBySortOrderThenAuthorBothDescending)
{
    // Luther and Augustine share sort order 1, so the author decides between them, and descending
    // puts Luther first. Zwingli has no sort order and comes last, although the name alone would
    // put it first.
    emulator.seed(QStringLiteral("letter_collection_catalog"), Json::parse(R"([
        {"id":"none","author":"Zwingli","data_url":"http://h/n.json"},
        {"id":"a1","author":"Augustine","data_url":"http://h/a.json","sort_order":1,"letter_count":12,"version":3,"file_size_bytes":900},
        {"id":"c5","author":"Calvin","data_url":"http://h/c.json","sort_order":5,"audio_size_bytes":1234.9},
        {"id":"l1","author":"Luther","data_url":"http://h/l.json","sort_order":1,"tradition":"Lutheran","portrait_url":"http://h/l.png"}])"));
    const QList<LetterCollectionCatalogEntry> rows = runTask(catalog->fetchCatalog());
    QStringList ids;
    for (const LetterCollectionCatalogEntry &row : rows) {
        ids << row.id;
    }
    EXPECT_EQ(ids, QStringList({QStringLiteral("c5"), QStringLiteral("l1"), QStringLiteral("a1"), QStringLiteral("none")}));
    // The fractional size 1234.9 is cut down to 1234, not rounded up to 1235. The two checks after
    // it pin the defaults for columns the row lacks: no letters, and version 1.
    EXPECT_EQ(rows[0].audioSizeBytes, 1234);
    EXPECT_EQ(rows[0].letterCount, 0);
    EXPECT_EQ(rows[0].version, 1);
    EXPECT_EQ(rows[2].letterCount, 12);
    EXPECT_EQ(rows[2].version, 3);
    EXPECT_EQ(rows[2].fileSizeBytes, 900);
    EXPECT_EQ(rows[1].portraitUrl, QStringLiteral("http://h/l.png"));

    // This row lacks data_url, which even the sparse "none" row above had. One such row fails the
    // whole fetch instead of being skipped.
    emulator.seed(QStringLiteral("letter_collection_catalog"), Json::parse(R"({"id":"x","author":"X"})"));
    EXPECT_THROW(runTask(catalog->fetchCatalog()), JsonDecodeError);

    // Both the shared client and the one given to the new service are null, so neither can supply
    // a backend. The fetch must then throw, not answer with an empty catalogue.
    SupabaseService::instance().setClientForTesting(nullptr);
    auto unconfigured = makeCatalog(nullptr);
    EXPECT_EQ(letterCatalogErrorOf([&] { runTask(unconfigured->fetchCatalog()); }),
        QStringLiteral("Supabase is not configured. Set SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY."));
}

TEST_F(LetterCatalogTest, AChunkedCollectionIsMergedWithTheFirstMetaAndReportsATenthUntilInstalled)
{
    // The first chunk has no meta, the second and third carry different ones, and the third has no
    // letters. The merge must therefore look past the first chunk, keep n = 2 over n = 3, and
    // accept an empty chunk: 1 + 1 + 0 + 2 letters make 4.
    const QString manifest = putChunks(QStringLiteral("luther"),
        {letterChunkOf(nullptr, {QStringLiteral("l1")}), letterChunkOf(R"({"id":"luther","n":2})", {QStringLiteral("l2")}),
            letterChunkOf(R"({"id":"luther","n":3})", {}), letterChunkOf(nullptr, {QStringLiteral("l3"), QStringLiteral("l4")})});
    QList<double> progress;
    runTask(catalog->downloadAndInstall(entry(QStringLiteral("luther"), manifest), [&progress](double p) { progress.append(p); }));

    // While chunk i arrives its start is reported again; after it, its end; 1 once installed.
    QList<double> steps;
    // Equal neighbours are folded into one step, because the number of reports within a chunk
    // depends on how its bytes arrive.
    for (const double fraction : progress) {
        if (steps.isEmpty() || steps.last() != fraction) {
            steps.append(fraction);
        }
    }
    ASSERT_EQ(steps.size(), 6);
    // The merge's own fraction is scaled to a tenth: after the first of four chunks 0.25 becomes
    // 0.025, and after the last 1.0 becomes 0.1. The remaining nine tenths come in one jump when
    // the install is done.
    const double expected[] = {0.0, 0.025, 0.05, 0.075, 0.1, 1.0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(steps[i], expected[i]) << i;
    }
    // Checked on the raw reports, since the folded steps would hide a completion reported twice.
    EXPECT_EQ(progress.count(1.0), 1);

    const Json merged = installedDocument(QStringLiteral("luther"));
    EXPECT_EQ(merged["meta"], Json::parse(R"({"id":"luther","n":2})"));
    ASSERT_EQ(merged["letters"].size(), 4U);
    EXPECT_EQ(merged["letters"][3]["id"], "l4");
    EXPECT_EQ(merged.begin().key(), "letters");

    const std::optional<LetterCollectionManifestEntry> installed = storage->getEntry(QStringLiteral("luther"));
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->dataPath, lettersFolder() + QStringLiteral("/luther/index.compact.json"));
    // The recorded size is that of the file as written to disk, after unpacking and merging, not
    // that of the chunks sent.
    EXPECT_EQ(installed->fileSizeBytes, QFileInfo(installed->dataPath).size());
    EXPECT_EQ(installed->installedAt, clock.nowMs());
    // The count comes from the catalogue row, which says 2, although the merged document holds 4
    // letters.
    EXPECT_EQ(installed->letterCount, 2);
    EXPECT_FALSE(installed->portraitPath);
    EXPECT_EQ(letterFiles(), QStringList({QStringLiteral("luther/.keep"), QStringLiteral("luther/index.compact.json")}));

    // A direct merge reports each chunk's end.
    QList<double> direct;
    // The merge is a static function that needs no service or storage. Called directly, it reports
    // its fraction unscaled, so 0.25 here is what the install above showed as 0.025.
    runTask(LetterCollectionCatalogService::mergeLetterChunks(objectUrl(manifest), [&direct](double p) {
        if (direct.isEmpty() || direct.last() != p) {
            direct.append(p);
        }
    }));
    EXPECT_EQ(direct, QList<double>({0.0, 0.25, 0.5, 0.75, 1.0}));
}

TEST_F(LetterCatalogTest, APlainOrGzippedDocumentInstallsWithItsPortrait)
{
    const QByteArray document = toJsonBytes(letterChunkOf(R"({"id":"calvin"})", {QStringLiteral("c1")}));
    // Capitals again: the gzip suffix must be recognised in any case, or the packed bytes would be
    // parsed as JSON and the install would fail.
    putObject(QStringLiteral("calvin/letters.JSON.GZ"), TestSupport::gzipped(document));
    putObject(QStringLiteral("calvin/face.jpg"), QByteArray("\xff\xd8\xff jpeg", 8));
    LetterCollectionCatalogEntry row = entry(QStringLiteral("calvin"), QStringLiteral("calvin/letters.JSON.GZ"));
    row.portraitUrl = objectUrl(QStringLiteral("calvin/face.jpg"));
    QList<double> progress;
    runTask(catalog->downloadAndInstall(row, [&progress](double p) { progress.append(p); }));
    EXPECT_EQ(installedDocument(QStringLiteral("calvin")), parseJson(document));
    ASSERT_FALSE(progress.isEmpty());
    // The last report is left out because it is the 1.0 of the finished install. Were it the only
    // one, the range would be empty, max_element would give its end, which is that 1.0, and the
    // check would fail. The assertion before it keeps the iterator arithmetic valid.
    EXPECT_LE(*std::max_element(progress.begin(), progress.end() - 1), 0.1);
    EXPECT_EQ(progress.last(), 1.0);
    // The stored name is fixed: the portrait becomes portrait.png, although it was fetched as
    // face.jpg and holds JPEG bytes.
    EXPECT_EQ(storage->getEntry(QStringLiteral("calvin"))->portraitPath, lettersFolder() + QStringLiteral("/calvin/portrait.png"));

    // An empty portrait address stores no portrait.
    putObject(QStringLiteral("beza/letters.json"), document);
    LetterCollectionCatalogEntry plain = entry(QStringLiteral("beza"), QStringLiteral("beza/letters.json"));
    plain.portraitUrl = QString();
    runTask(catalog->downloadAndInstall(plain));
    EXPECT_EQ(installedDocument(QStringLiteral("beza")), parseJson(document));
    EXPECT_FALSE(storage->getEntry(QStringLiteral("beza"))->portraitPath);
    EXPECT_EQ(letterFiles(),
        QStringList({QStringLiteral("beza/.keep"), QStringLiteral("beza/index.compact.json"), QStringLiteral("calvin/.keep"),
            QStringLiteral("calvin/index.compact.json"), QStringLiteral("calvin/portrait.png")}));
}

TEST_F(LetterCatalogTest, BadChunksAndFolderNamesFailTheInstall)
{
    putObject(QStringLiteral("empty.chunks.json"), R"({"chunks":[]})");
    putObject(QStringLiteral("one.json"), toJsonBytes(letterChunkOf(nullptr, {QStringLiteral("x")})));
    const std::string chunk = ss(objectUrl(QStringLiteral("one.json")));
    // The first entry is a good chunk in this manifest and the next, so the reported index 1 shows
    // that entries are counted from zero, and that one good chunk does not save the install.
    putObject(QStringLiteral("no-url.chunks.json"), toJsonBytes(Json{{"chunks", Json::array({Json{{"url", chunk}}, Json{{"name", "b"}}})}}));
    putObject(QStringLiteral("not-object.chunks.json"), toJsonBytes(Json{{"chunks", Json::array({Json{{"url", chunk}}, "b"})}}));
    putObject(QStringLiteral("missing.chunks.json"), toJsonBytes(Json{{"chunks", Json::array({Json{{"url", ss(objectUrl(QStringLiteral("gone.json")))}}})}}));
    // The first four rows have usable ids and a bad manifest or chunk. The others share a document
    // that would install, so only their id can be the reason for the failure.
    const struct
    {
        const char *id;
        const char *data;
        const char *error;
    } cases[] = {
        {"e", "empty.chunks.json", "Invalid chunk manifest: missing chunks list"},
        {"n", "no-url.chunks.json", "Invalid chunk entry at index 1: missing url"},
        {"o", "not-object.chunks.json", "Invalid chunk entry at index 1"},
        {"m", "missing.chunks.json", "HTTP 404"},
        {"../x", "one.json", "Invalid letter collection folder name: \"../x\""},
        {"/etc", "one.json", "Invalid letter collection folder name: \"/etc\""},
        {"..", "one.json", "Invalid letter collection folder name: \"..\""},
        {"a/b", "one.json", "Invalid letter collection folder name: \"a/b\""},
        {"a\\b", "one.json", "Invalid letter collection folder name: \"a\\b\""},
        {"", "one.json", "Invalid letter collection folder name: \"\""},
    };
    for (const auto &c : cases) {
        const LetterCollectionCatalogEntry row = entry(QString::fromUtf8(c.id), QString::fromUtf8(c.data));
        EXPECT_EQ(letterCatalogErrorOf([&] { runTask(catalog->downloadAndInstall(row)); }), QString::fromUtf8(c.error)) << c.id;
    }
    // The failed installs must leave no entry behind, or the library would list a collection that
    // has no document.
    EXPECT_TRUE(storage->manifest().isEmpty());
    // A failed merge writes no document; only the folders' markers were made.
    EXPECT_EQ(letterFiles(), QStringList({QStringLiteral("e/.keep"), QStringLiteral("m/.keep"), QStringLiteral("n/.keep"),
                                 QStringLiteral("o/.keep")}));
}

TEST_F(LetterCatalogTest, ACollectionIsFetchedIntoMemoryInUpToTwoAttempts)
{
    const QByteArray document = toJsonBytes(letterChunkOf(nullptr, {QStringLiteral("c1")}));
    putObject(QStringLiteral("c/letters.json.gz"), TestSupport::gzipped(document));
    const LetterCollectionDocument fetched = runTask(catalog->fetchCollectionData(entry(QStringLiteral("c"), QStringLiteral("c/letters.json.gz"))));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(*fetched, parseJson(document));

    // Not a gzip name: the bytes are read as they are, and gzip bytes are no JSON.
    putObject(QStringLiteral("c/zipped.json"), TestSupport::gzipped(document));
    EXPECT_FALSE(runTask(catalog->fetchCollectionData(entry(QStringLiteral("c"), QStringLiteral("c/zipped.json")))));
    // Two reads show that a document which arrives but cannot be parsed uses up both attempts,
    // just like a failed request. The result is then null, not an exception.
    EXPECT_EQ(objectReads(QStringLiteral("c/zipped.json")), 2);

    putObject(QStringLiteral("c/once.json"), document);
    // The fault applies once, so the first attempt gets the 500 and the second gets the document.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"once.json"},"times":1,"action":{"type":"status","status":500}})"));
    const LetterCollectionDocument retried = runTask(catalog->fetchCollectionData(entry(QStringLiteral("c"), QStringLiteral("c/once.json"))));
    ASSERT_TRUE(retried);
    EXPECT_EQ(objectReads(QStringLiteral("c/once.json")), 2);

    // A chunk manifest takes the merge path here too, and hands the joined document back in
    // memory.
    const QString manifest = putChunks(QStringLiteral("k"), {letterChunkOf(R"({"id":"k"})", {QStringLiteral("k1")})});
    const LetterCollectionDocument merged = runTask(catalog->fetchCollectionData(entry(QStringLiteral("k"), manifest)));
    ASSERT_TRUE(merged);
    EXPECT_EQ((*merged)["letters"][0]["id"], "k1");
    // After all these fetches the letters folder is still empty: fetching into memory installs
    // nothing and makes no marker.
    EXPECT_TRUE(letterFiles().isEmpty());
}

} // namespace
