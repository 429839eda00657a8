// The hosted commentaries the build generates for the local backend: the catalogue rows,
// the compact indexes in the "commentaries" bucket folder with the chunked variant, the
// verse index rows, and a generator run that repeats itself byte for byte.

#include "book_codes.h"

#include "data/local_bible_study_repository.h"
#include "features/insights/application/commentator_browse.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/commentary/commentator_directory_live.h"
#include "services/connectivity/connectivity_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/library_sync_service.h"

#include "services/downloads/gunzip.h"
#include "utils/json.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Takes a path relative to the generated root, such as "seed/commentaries.json".
QString generatedCommentaryPath(const QString &relative)
{
    return TestSupport::generatedAssetRoot() + QLatin1Char('/') + relative;
}

// Throws instead of returning empty bytes, so a file the tests count on ends the test with its
// name in the message.
QByteArray readGeneratedCommentaryFile(const QString &relative)
{
    QFile file(generatedCommentaryPath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing generated file " + relative.toStdString());
    }
    return file.readAll();
}

// Unpacks the gzip file and parses it. The result has a "meta" object and "entries", which nest
// book name, chapter and verse down to a list of passages.
Json generatedCompactIndex(const QString &id)
{
    return parseJsonObject(gunzip(readGeneratedCommentaryFile(QStringLiteral("packs/commentaries/%1/index.compact.json.gz").arg(id))));
}

// The seed file stands for the whole commentaries step, so its absence skips the test, while any
// other absent file is a failure. It is a macro so that the skip leaves the test itself.
#define REQUIRE_COMMENTARIES()                                                                                                             \
    if (!QFile::exists(generatedCommentaryPath(QStringLiteral("seed/commentaries.json")))) {                                               \
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";                                                        \
    }

// Parsed on first use and kept for the run, so the tests may hold references to its tables.
const Json &generatedCommentarySeed()
{
    static const Json seed = parseJsonObject(readGeneratedCommentaryFile(QStringLiteral("seed/commentaries.json")))["tables"];
    return seed;
}

TEST(GeneratedCommentaries, CatalogueRowsNameTheBucketFiles)
{
    REQUIRE_COMMENTARIES();
    const Json &catalog = generatedCommentarySeed()["commentary_catalog"];
    // A generator run without the three modules gives fewer rows, so the failure names the
    // packages to install.
    ASSERT_EQ(catalog.size(), 3u) << "install sword-comm-mhcc, sword-comm-tdavid and sword-comm-scofield (scripts/setup.sh)";
    const std::vector<std::string> columns = {"id", "author", "category", "period", "source", "source_url", "description", "portrait_url",
        "data_url", "file_size_bytes", "version"};
    QStringList summary;
    for (const Json &row : catalog) {
        std::vector<std::string> keys;
        for (const auto &[key, value] : row.items()) {
            keys.push_back(key);
        }
        // Compares the order of the columns as well as their names.
        EXPECT_EQ(keys, columns);
        const QString id = qs(row["id"].get<std::string>());
        summary << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(id, qs(row["author"].get<std::string>()), qs(row["category"].get<std::string>()),
                           qs(row["period"].get<std::string>()), qs(row["source"].get<std::string>()));
        EXPECT_EQ(row["version"], 1);
        EXPECT_TRUE(row["portrait_url"].is_null());
        const QString url = qs(row["data_url"].get<std::string>());
        // Matthew Henry's row points at a manifest that lists chunks; the other two point straight
        // at one compressed index.
        const QString ending = id == QLatin1String("mhcc") ? QStringLiteral("index.chunks.json") : QStringLiteral("index.compact.json.gz");
        EXPECT_TRUE(url.endsWith(QStringLiteral("/storage/v1/object/public/commentaries/%1/%2").arg(id, ending))) << ss(url);
        // The end of the address and the path under packs/commentaries are the same id and file
        // name, so an address that matches also has a file behind it.
        EXPECT_TRUE(QFile::exists(generatedCommentaryPath(QStringLiteral("packs/commentaries/%1/%2").arg(id, ending)))) << ss(id);
        // Matthew Henry's size is the sum of its chunks and not of this one file, so the chunk
        // test checks it.
        if (id != QLatin1String("mhcc")) {
            EXPECT_EQ(row["file_size_bytes"].get<qint64>(),
                QFileInfo(generatedCommentaryPath(QStringLiteral("packs/commentaries/%1/index.compact.json.gz").arg(id))).size());
        }
    }
    // The order of the rows is part of the check, and other tests take the storage address from
    // the first row.
    EXPECT_EQ(summary,
        QStringList({QStringLiteral("mhcc|Matthew Henry|Puritans|1706|Matthew Henry's Concise Commentary on the Whole Bible"),
            QStringLiteral("tdavid|C. H. Spurgeon|Western Theology|1869\u20131885|The Treasury of David"),
            QStringLiteral("scofield|C. I. Scofield|Western Theology|1917|Scofield Reference Notes (1917)")}));
}

TEST(GeneratedCommentaries, CompactIndexesHoldPlainPassagesOfKnownVerses)
{
    REQUIRE_COMMENTARIES();
    // Not const: a missing key reads as null.
    Json mhcc = generatedCompactIndex(QStringLiteral("mhcc"));
    EXPECT_EQ(mhcc["meta"],
        Json::parse(R"({"id":"mhcc","category":"Puritans","author":"Matthew Henry",)"
                    R"("source":"Matthew Henry's Concise Commentary on the Whole Bible","period":"1706"})"));
    // Read through the conf's zCom4 driver, every one of these is empty.
    using CommentaryVerse = std::tuple<const char *, const char *, const char *>;
    // One verse each from the beginning of the Old Testament, the middle and a book of one
    // chapter.
    for (const auto &[book, chapter, verse] :
        {CommentaryVerse{"Genesis", "1", "1"}, CommentaryVerse{"Psalms", "23", "1"}, CommentaryVerse{"Obadiah", "1", "1"}}) {
        // Chapters and verses are string keys, not numbers. With a mutable value, looking up an
        // absent verse gives null, so the next line fails cleanly instead of reading past the end.
        const Json passages = mhcc["entries"][book][chapter][verse];
        ASSERT_TRUE(passages.is_array() && !passages.empty()) << book << " " << chapter << ":" << verse;
        // In a passage "w" holds the title of the work and "t" its text.
        EXPECT_EQ(passages[0]["w"], "Matthew Henry's Concise Commentary on the Whole Bible");
    }
    // The lookups above would add an absent book to the object and so alter this count, but the
    // ASSERT ends the test before that can matter.
    EXPECT_EQ(mhcc["entries"].size(), 66u);
    // The book is keyed by this name, which the install test below uses again for its lookup.
    EXPECT_TRUE(mhcc["entries"].contains("Song of Songs"));
    // John 3:1-8 is one linked entry, and John 3:9-21 have no text in this module.
    EXPECT_TRUE(mhcc["entries"]["John"]["3"].contains("1"));
    EXPECT_FALSE(mhcc["entries"]["John"]["3"].contains("2"));
    EXPECT_FALSE(mhcc["entries"]["John"]["3"].contains("16"));

    Json tdavid = generatedCompactIndex(QStringLiteral("tdavid"));
    // The Treasury of David comments on the Psalms and nothing else, so it has exactly one book.
    ASSERT_EQ(tdavid["entries"].size(), 1u);
    EXPECT_TRUE(tdavid["entries"].contains("Psalms"));
    EXPECT_FALSE(tdavid["entries"]["Psalms"]["23"]["1"].empty());

    // Matches a "<" only when a letter, slash, exclamation mark or question mark follows, so
    // "<i>", "</i>" and "<!--" are caught while "a < b" in plain prose is allowed.
    const QRegularExpression tag(QStringLiteral("<[A-Za-z/!?]"));
    for (const QString &id : {QStringLiteral("mhcc"), QStringLiteral("tdavid"), QStringLiteral("scofield")}) {
        // Two of the indexes are already unpacked, so only the third is read here.
        const Json index = id == QLatin1String("mhcc") ? mhcc : id == QLatin1String("tdavid") ? tdavid : generatedCompactIndex(id);
        int passages = 0;
        for (const auto &[book, chapters] : index["entries"].items()) {
            for (const auto &[chapter, verses] : chapters.items()) {
                for (const auto &[verse, list] : verses.items()) {
                    for (const Json &passage : list) {
                        const QString text = qs(passage["t"].get<std::string>());
                        ++passages;
                        EXPECT_FALSE(text.isEmpty());
                        EXPECT_FALSE(text.contains(tag)) << ss(id) << " " << book << " " << chapter << ":" << verse;
                    }
                }
            }
        }
        // Shows that the loops really visited passages; on an empty index every check inside them
        // would pass unseen.
        EXPECT_GT(passages, 100) << ss(id);
    }
}

TEST(GeneratedCommentaries, ChunksHoldTheWholeIndexByTestament)
{
    REQUIRE_COMMENTARIES();
    const Json manifest = parseJsonObject(readGeneratedCommentaryFile(QStringLiteral("packs/commentaries/mhcc/index.chunks.json")));
    // One chunk for each testament.
    ASSERT_EQ(manifest["chunks"].size(), 2u);
    Json merged = Json::object();
    qint64 bytes = 0;
    for (const Json &chunk : manifest["chunks"]) {
        const QString url = qs(chunk["url"].get<std::string>());
        // Turns the public address into a local path by keeping what follows the bucket prefix: an
        // address ending in public/commentaries/mhcc/a.json.gz becomes
        // packs/commentaries/mhcc/a.json.gz.
        const QString relative = QStringLiteral("packs/") + url.section(QStringLiteral("/storage/v1/object/public/"), 1);
        const QByteArray compressed = readGeneratedCommentaryFile(relative);
        // Adds up the compressed sizes, because that is what the catalogue row gives as the
        // download size.
        bytes += compressed.size();
        const Json document = parseJsonObject(gunzip(compressed));
        // Each chunk carries the commentary's meta itself, so it can be read without the others.
        EXPECT_EQ(document["meta"]["id"], "mhcc");
        for (const auto &[book, chapters] : document["entries"].items()) {
            // A book may be in one chunk only; if it were in two, the second would overwrite the
            // first in the merged object.
            EXPECT_FALSE(merged.contains(book)) << book;
            merged[book] = chapters;
        }
    }
    // Putting the chunks together must give the single-file index again, with nothing lost and
    // nothing added.
    EXPECT_EQ(merged, generatedCompactIndex(QStringLiteral("mhcc"))["entries"]);
    for (const Json &row : generatedCommentarySeed()["commentary_catalog"]) {
        if (row["id"] == "mhcc") {
            EXPECT_EQ(row["file_size_bytes"].get<qint64>(), bytes);
        }
    }
}

TEST(GeneratedCommentaries, VerseIndexRowsMatchTheCompactIndexes)
{
    REQUIRE_COMMENTARIES();
    // Rows are counted for each commentary here and compared with the passages of its index at the
    // end.
    QHash<QString, int> rowsPerCommentary;
    for (const Json &row : generatedCommentarySeed()["commentary_verse_index"]) {
        const QString id = qs(row["commentary_id"].get<std::string>());
        ++rowsPerCommentary[id];
        EXPECT_FALSE(qs(row["text"].get<std::string>()).trimmed().isEmpty()) << row["book_id"] << row["chapter"];
        // The id must be a known book outside the deuterocanonical ones. An ASSERT, because the
        // pointer is null for an unknown id.
        const SourceBook *book = BookCodes::byId(qs(row["book_id"].get<std::string>()));
        ASSERT_TRUE(book && !book->deuterocanonical) << row["book_id"];
        EXPECT_EQ(row["segment_index"], 0) << "one entry per verse in a SWORD module";
        EXPECT_TRUE(row["work"].is_string());
        EXPECT_GE(row["chapter"].get<int>(), 1);
        EXPECT_GE(row["verse"].get<int>(), 1);
    }
    // Counts the passages in each compact index, where a verse's list may hold several, so that
    // one row stands for one passage.
    for (const QString &id : {QStringLiteral("mhcc"), QStringLiteral("tdavid"), QStringLiteral("scofield")}) {
        int passages = 0;
        const Json index = generatedCompactIndex(id);
        for (const auto &[book, chapters] : index["entries"].items()) {
            for (const auto &[chapter, verses] : chapters.items()) {
                for (const auto &[verse, list] : verses.items()) {
                    passages += int(list.size());
                }
            }
        }
        // value() gives 0 for a commentary without rows, so an absent one fails here by its id.
        EXPECT_EQ(rowsPerCommentary.value(id), passages) << ss(id);
    }
}

// One more run, into a folder of its own, writes the very bytes the build wrote: the
// gzip headers carry no time or name, and nothing depends on the order threads finish in.
TEST(GeneratedCommentaries, ASecondRunWritesTheSameBytes)
{
    REQUIRE_COMMENTARIES();
#if !defined(VELLUMAR_HAS_ASSETGEN) || !defined(VELLUMAR_SWORD_LIBRARY_DIR)
    GTEST_SKIP() << "no asset generator in this build";
#else
    // The storage address the build gave the generator, read back from a catalogue row.
    const QString dataUrl = qs(generatedCommentarySeed()["commentary_catalog"][0]["data_url"].get<std::string>());
    // Keeps what comes before "/commentaries/", which is the form --storage-url takes. With any
    // other address the data_url fields would differ and the bytes with them.
    const QString storageUrl = dataUrl.section(QStringLiteral("/commentaries/"), 0, 0);
    QTemporaryDir out;
    QProcess generator;
    // Runs the commentaries step alone, on the SWORD library folder set when the tests were built.
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("generate"), QStringLiteral("--out"), out.path(), QStringLiteral("--sword"),
            QStringLiteral(VELLUMAR_SWORD_LIBRARY_DIR), QStringLiteral("--only"), QStringLiteral("commentaries"),
            QStringLiteral("--storage-url"), storageUrl});
    // Two minutes at most; false also when the program could not be started.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();

    // Collects file contents under their path relative to the root, so two different roots can be
    // compared key by key. QMap keeps its keys sorted, so the order in which the disk lists files
    // does not matter.
    auto files = [](const QString &root) {
        QMap<QString, QByteArray> found;
        for (const QString &folder : {QStringLiteral("packs/commentaries"), QStringLiteral("seed")}) {
            QDirIterator it(root + QLatin1Char('/') + folder, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = QDir(root).relativeFilePath(path);
                // The build's seed folder also holds what other steps write, such as the hymn
                // catalogue. This run writes only its own, so the comparison keeps to these two
                // files.
                if (folder == QLatin1String("seed") && relative != QLatin1String("seed/commentaries.json")
                    && relative != QLatin1String("seed/canned_ai_replies.json")) {
                    continue;
                }
                QFile file(path);
                // EXPECT and not ASSERT, because a fatal assertion cannot be used in a lambda that
                // returns a value.
                EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ss(path);
                found.insert(relative, file.readAll());
            }
        }
        return found;
    };
    const QMap<QString, QByteArray> built = files(TestSupport::generatedAssetRoot());
    const QMap<QString, QByteArray> again = files(out.path());
    // Named outright, because a file absent from both folders would go unnoticed by the comparison
    // of keys.
    EXPECT_TRUE(again.contains(QStringLiteral("seed/commentaries.json")));
    EXPECT_TRUE(again.contains(QStringLiteral("seed/canned_ai_replies.json")));
    // Equal keys mean that neither run wrote a file the other did not, so the loop below only has
    // to compare contents.
    EXPECT_EQ(again.keys(), built.keys());
    for (auto it = built.cbegin(); it != built.cend(); ++it) {
        EXPECT_TRUE(it.value() == again.value(it.key())) << ss(it.key());
    }
#endif
}

// What a user gets from the generated commentaries: the catalogue lists the three, each
// installs (Matthew Henry's through its chunks), and Psalm 23:1 then has passages of both
// Spurgeon and Matthew Henry. The files are served by a test's own emulator, so their
// addresses are moved onto it.
class GeneratedCommentaryInstalls : public BackendTest
{
protected:
    // Works on its own copy of the bytes and swaps the build's storage address for this
    // emulator's. The chunk manifest and the catalogue rows hold such addresses. m_storageUrl must
    // be set before the call.
    QByteArray onThisEmulator(QByteArray bytes) const
    {
        return bytes.replace(m_storageUrl.toUtf8(), (emulator.baseUrl() + QStringLiteral("/storage/v1/object/public")).toUtf8());
    }

    // Loads the bucket folder and the catalogue into the emulator. It has to run before a test
    // fetches the catalogue, and after the check that the files were generated.
    void serveGeneratedCommentaries()
    {
        const Json &catalog = generatedCommentarySeed()["commentary_catalog"];
        // Set first, because onThisEmulator uses it for every file below. The first row's address
        // serves for all of them.
        m_storageUrl = qs(catalog[0]["data_url"].get<std::string>()).section(QStringLiteral("/commentaries/"), 0, 0);
        const QString bucket = generatedCommentaryPath(QStringLiteral("packs/commentaries"));
        QDirIterator it(bucket, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The object's name is its path inside the bucket, such as mhcc/index.chunks.json,
            // which is what the rewritten addresses ask for.
            emulator.putObject(QStringLiteral("commentaries"), QDir(bucket).relativeFilePath(path),
                onThisEmulator(readGeneratedCommentaryFile(QStringLiteral("packs/commentaries/") + QDir(bucket).relativeFilePath(path))));
        }
        // The rows go through bytes and back so that the same replacement reaches each data_url.
        emulator.seed(QStringLiteral("commentary_catalog"), parseJson(onThisEmulator(toJsonBytes(catalog))));
    }

    // The address the build wrote into the rows, up to but not including "/commentaries/".
    QString m_storageUrl;
};

TEST_F(GeneratedCommentaryInstalls, EachInstallsAndPsalm23AnswersSpurgeonAndMatthewHenry)
{
    REQUIRE_COMMENTARIES();
    serveGeneratedCommentaries();
    signInAsServiceClient();
    // The services below are given pointers to those before them, so the order of these locals
    // matters: each must outlive the ones that use it.
    MemoryPreferenceStore prefs;
    LibrarySyncService sync(client.get());
    CommentaryStorageService storage(CommentaryStorageDeps{&prefs, &sync, nullptr, BackendReader{client.get(), &scheduler}});
    ConnectivityService connectivity(new FakeConnectivitySource());
    CommentaryCatalogService catalog(CommentaryCatalogDeps{BackendReader{client.get(), &scheduler}, &connectivity, &storage, &clock});

    const QList<CatalogEntry> rows = TestSupport::runTask(catalog.fetchCatalog());
    ASSERT_EQ(rows.size(), 3);
    for (const CatalogEntry &row : rows) {
        // Each install finishes before the next one starts.
        TestSupport::runTask(catalog.downloadAndInstall(row));
    }
    ASSERT_EQ(storage.manifest().size(), 3);
    // The category becomes a folder name, and the installed file has lost its .gz ending.
    EXPECT_EQ(storage.getEntry(QStringLiteral("tdavid"))->dataPath,
        paths.root() + QStringLiteral("/documents/commentaries/Western Theology/tdavid/index.compact.json"));

    LocalBibleStudyRepository repository(&prefs);
    BibleStudyStore study(BibleStudyStoreDeps{&repository, nullptr, nullptr, &storage});
    // Runs after the installs and before any lookup, so that the store has the three commentaries
    // to answer from.
    TestSupport::runTask(study.hydrateCommentaries());
    QStringList authors;
    // More than one commentary can answer for a verse, so the authors are gathered and then
    // searched without regard to order.
    for (const CommentaryEntry &entry : study.getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1)) {
        authors << entry.author;
        EXPECT_FALSE(entry.text.isEmpty());
    }
    EXPECT_TRUE(authors.contains(QStringLiteral("C. H. Spurgeon"))) << ss(authors.join(QStringLiteral(", ")));
    EXPECT_TRUE(authors.contains(QStringLiteral("Matthew Henry"))) << ss(authors.join(QStringLiteral(", ")));
    // Spurgeon's index has only the Psalms, so this answer must come from one of the other two,
    // under the book name the index uses.
    EXPECT_EQ(study.getCommentariesForVerse(QStringLiteral("Song of Songs"), 2, 1).isEmpty(), false);
}

// The local backend serves the generated directory at its hosted path, and Matthew Henry's
// Romans browses from the seeded verse index until it is installed, then from the install.
TEST_F(GeneratedCommentaryInstalls, TheHostedDirectoryIsServedAndRomansBrowsesOnlineThenInstalled)
{
    REQUIRE_COMMENTARIES();
    serveGeneratedCommentaries();
    // Needed only in this test: with nothing installed yet, browsing reads these rows.
    emulator.seed(QStringLiteral("commentary_verse_index"), generatedCommentarySeed()["commentary_verse_index"]);
    signInAsServiceClient();
    DownloadHttpClient http(&scheduler);
    // Sets a shared client that points to a local object, so it has to be cleared again before the
    // test returns.
    BinaryDownloadClient::setClientForTesting(&http);
    MemoryPreferenceStore prefs;
    LibrarySyncService sync(client.get());
    CommentaryStorageService storage(CommentaryStorageDeps{&prefs, &sync, nullptr, BackendReader{client.get(), &scheduler}});
    ConnectivityService connectivity(new FakeConnectivitySource());
    CommentaryCatalogService catalog(CommentaryCatalogDeps{BackendReader{client.get(), &scheduler}, &connectivity, &storage, &clock});

    // The directory's dependencies point to this test's client and catalogue, so they are set for
    // one fetch and emptied straight after it.
    CommentatorDirectoryLive::setDepsForTesting({BackendReader{client.get(), &scheduler}, &catalog});
    const CommentatorDirectory live(TestSupport::runTask(CommentatorDirectoryLive::fetch()));
    CommentatorDirectoryLive::setDepsForTesting({});
    // Shows that the directory was really asked for at its hosted path and served. With no such
    // request, value(0) gives a default one, whose status is not 200.
    EXPECT_EQ(emulator.requests(QStringLiteral("GET"), CommentatorDirectoryLive::kHostedPath).value(0).status, 200);
    for (const char *id : {"mhcc", "tdavid", "scofield"}) {
        const std::optional<Commentator> commentator = live[QString::fromLatin1(id)];
        // An ASSERT, since the commentator is dereferenced on the next line.
        ASSERT_TRUE(commentator) << id;
        EXPECT_FALSE(commentator->books.isEmpty()) << id;
    }

    // Browsing gets a loader for installed commentaries and a canon cut down to one book, Romans
    // with its 16 chapters. The loader holds a reference to storage, which therefore has to
    // outlive it.
    const CommentatorBrowse browse([&](QString id) { return storage.loadInstalled(std::move(id)); },
        []() -> Task<QList<CanonBook>> { co_return QList<CanonBook>{{QStringLiteral("romans"), QStringLiteral("Romans"), 16}}; },
        BackendReader{client.get(), &scheduler}, &connectivity);
    const CommentatorBrowse::Chapters online = TestSupport::runTask(browse.chapters(QStringLiteral("mhcc"), QStringLiteral("romans")));
    // Nothing is installed at this point, so the answer has to come from the seeded rows.
    EXPECT_EQ(online.source, CommentatorBrowseSource::online);
    EXPECT_EQ(online.chapters.size(), 16);
    const CommentatorBrowse::Entries onlineEntries = TestSupport::runTask(browse.entries(QStringLiteral("mhcc"), QStringLiteral("romans"), 8));
    EXPECT_FALSE(onlineEntries.entries.isEmpty());

    // Installs Matthew Henry only after the online answers have been taken, so they can be
    // compared with what the same browse object gives afterwards.
    for (const CatalogEntry &row : TestSupport::runTask(catalog.fetchCatalog())) {
        if (row.id == QStringLiteral("mhcc")) {
            TestSupport::runTask(catalog.downloadAndInstall(row));
        }
    }
    const CommentatorBrowse::Chapters installed = TestSupport::runTask(browse.chapters(QStringLiteral("mhcc"), QStringLiteral("romans")));
    // The object was not built anew, so the source is chosen on each call and not when it is made.
    EXPECT_EQ(installed.source, CommentatorBrowseSource::installed);
    // Moving from online to installed must not change which chapters a reader sees.
    EXPECT_EQ(installed.chapters, online.chapters);
    const CommentatorBrowse::Entries installedEntries = TestSupport::runTask(browse.entries(QStringLiteral("mhcc"), QStringLiteral("romans"), 8));
    EXPECT_EQ(installedEntries.source, CommentatorBrowseSource::installed);
    // Compares the number of entries for chapter 8, not their text.
    EXPECT_EQ(installedEntries.entries.size(), onlineEntries.entries.size());
    // The client is a local of this test, and a pointer left behind would dangle for the tests
    // that follow.
    BinaryDownloadClient::setClientForTesting(nullptr);
}

} // namespace
