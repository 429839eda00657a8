/*
 * Runs the Bible pack service against a local storage emulator and a temporary application folder.
 * A test publishes a pack in the emulated bucket, downloads or reads it, then looks at both ends:
 * the files on the device and the request log. The central rule is that the index file is written
 * last, so its presence marks a finished download and books without it are kept for resuming.
 * Other tests cover the kinds of failure, the checks on ids before they become paths, and packs
 * feeding the text and paragraph services.
 */
#include "services/bible/remote_bible_service.h"

#include "services/assets/asset_source.h"
#include "services/backend/backend_errors.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "utils/scheduler.h"

#include "backend_emulator.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The order matters. Hebrews is the 19th of 27 books, so the tests that block it and what follows
// expect the 18 before it on the device.
const QStringList kNewTestament = {
    "matthew",
    "mark",
    "luke",
    "john",
    "acts",
    "romans",
    "1-corinthians",
    "2-corinthians",
    "galatians",
    "ephesians",
    "philippians",
    "colossians",
    "1-thessalonians",
    "2-thessalonians",
    "1-timothy",
    "2-timothy",
    "titus",
    "philemon",
    "hebrews",
    "james",
    "1-peter",
    "2-peter",
    "1-john",
    "2-john",
    "3-john",
    "jude",
    "revelation",
};

// The index repeats each id as its name; download takes the list of books to fetch from here.
Json packIndex(const QString &pack, const QStringList &books)
{
    Json list = Json::array();
    for (const QString &book : books) {
        list.push_back(Json{{"id", ss(book)}, {"name", ss(book)}, {"testament", "NT"}});
    }
    return Json{{"id", ss(pack)}, {"translation", ss(pack.toUpper())}, {"books", list}};
}

// The smallest usable book: chapter 1 with verse 1, whose text tells a test where the copy came
// from.
QByteArray packBook(const QString &book, const QString &text)
{
    return toJsonBytes(Json{{"id", ss(book)}, {"name", ss(book)}, {"translation", "ASV"},
        {"chapters", Json::array({Json{{"number", 1}, {"verses", Json::array({Json{{"number", 1}, {"text", ss(text)}}})}}})}});
}

class RemoteBibleServiceTest : public ::testing::Test
{
protected:
    // The emulator has to be started before its address is known, so the service is created here
    // and not as a plain member.
    void SetUp() override
    {
        emu.start();
        packs = std::make_unique<RemoteBibleService>(RemoteBibleService::Deps{nullptr, nullptr, emu.baseUrl()});
    }

    void publishPack(const QString &pack, const QStringList &books)
    {
        emu.putObject("bibles", "translations/" + pack + "/index.json", toJsonBytes(packIndex(pack, books)));
        for (const QString &book : books) {
            emu.putObject("bibles", "translations/" + pack + "/books/" + book + ".json", packBook(book, "Text of " + book));
        }
    }

    // Without a file name this is the folder of the pack itself. The path is built by hand, apart
    // from the service, so the tests also fix the layout on the device.
    QString device(const QString &pack, const QString &file = {}) const
    {
        return paths.root() + "/support/bibles/" + pack + (file.isEmpty() ? QString() : "/" + file);
    }

    int bucketGets(const QString &pathTail) { return emu.requestCount("GET", "/storage/v1/object/public/bibles/translations/" + pathTail); }

    // Declared first, so the application folders are redirected before the other members are built
    // and restored after they are gone.
    TestSupport::ScopedAppPaths paths;
    BackendEmulator emu;
    std::unique_ptr<RemoteBibleService> packs;
};

// Returns the message of the failure, or a fixed marker if the task succeeds, so that an
// unexpected success shows up as a readable mismatch.
template<typename T>
QString remoteFailureOf(Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}

// Gives a task without a result the value 0. An exception from the inner task passes through
// co_await, so checks for failures still see it.
Task<int> noValue(Task<> task)
{
    co_await task;
    co_return 0;
}

} // namespace

TEST_F(RemoteBibleServiceTest, DownloadsEveryBookReportsProgressAndWritesTheIndexLast)
{
    // Confirms that the service's folder is the temporary one before anything is written or
    // removed.
    ASSERT_EQ(QDir(paths.root() + "/support").absolutePath(), QFileInfo(AppPaths::applicationSupport()).absoluteFilePath());
    publishPack("asv", kNewTestament);
    // These extras must not decide the outcome: the paragraph file is published but not fetched,
    // one tagged file is valid, one is broken, and those of the other 25 books do not exist.
    emu.putObject("bibles", "translations/asv/paragraphs.json", R"({"format": "bible-paragraphs-v1", "books": {}})");
    emu.putObject("bibles", "translations/asv/tagged/john.json", R"({"words": []})");
    emu.putObject("bibles", "translations/asv/tagged/jude.json", "{broken");

    EXPECT_FALSE(runTask(packs->isDownloaded("asv")));
    QList<double> progress;
    // The upper-case id must end up in the lower-case folder that is checked below.
    runTask(noValue(packs->download("ASV", [&progress](double fraction) { progress.append(fraction); })));

    QList<double> expected;
    // Progress has 28 steps, one for each of the 27 books and a last one that reaches 1.0. The
    // first book reports 1/28, about 0.036, and the last 27/28, about 0.964.
    for (int i = 1; i <= 27; ++i) {
        expected.append(double(i) / 28.0);
    }
    expected.append(1.0);
    EXPECT_EQ(progress, expected);
    EXPECT_TRUE(runTask(packs->isDownloaded("asv")));
    EXPECT_TRUE(QFileInfo::exists(device("asv", "books/revelation.json")));
    EXPECT_TRUE(QFileInfo::exists(device("asv", "tagged/john.json")));
    EXPECT_FALSE(QFileInfo::exists(device("asv", "tagged/jude.json")));
    EXPECT_FALSE(QFileInfo::exists(device("asv", "paragraphs.json")));
    // Books are written under a temporary name first; none of those may remain after success.
    EXPECT_TRUE(QDir(device("asv", "books")).entryList({"*.tmp"}, QDir::Files).isEmpty());
    EXPECT_EQ(bucketGets("asv/paragraphs.json"), 0);

    // Downloaded files are read from the device from now on.
    emu.clearRequestLog();
    EXPECT_EQ(parseJson(runTask(packs->fetchBookJson("asv", "john")))["id"], "john");
    EXPECT_EQ(emu.requestCount("GET"), 0);

    runTask(noValue(packs->removeDownload("asv")));
    EXPECT_FALSE(QFileInfo::exists(device("asv")));
    EXPECT_FALSE(runTask(packs->isDownloaded("asv")));
    runTask(noValue(packs->removeDownload("asv"))); // not on the device: nothing happens
}

TEST_F(RemoteBibleServiceTest, AnInterruptedDownloadResumesWithTheMissingBooksOnly)
{
    publishPack("asv", kNewTestament);
    // Two books fail while the other 25 can be fetched. The error names Hebrews, the earlier of
    // the two in the list.
    emu.injectFault(Json::parse(R"({"match": {"path_re": "/books/(hebrews|jude)\\.json$"}, "action": {"type": "status", "status": 503}})"));
    const QString failure = remoteFailureOf(noValue(packs->download("asv")));
    EXPECT_EQ(failure, QStringLiteral("bible pack fetch failed (503) asv/books/hebrews.json"));
    EXPECT_FALSE(runTask(packs->isDownloaded("asv")));
    // No index means not downloaded, yet the books already written stay, and the next run builds
    // on them.
    EXPECT_FALSE(QFileInfo::exists(device("asv", "index.json")));
    EXPECT_TRUE(QFileInfo::exists(device("asv", "books/john.json")));
    EXPECT_FALSE(QFileInfo::exists(device("asv", "books/jude.json")));

    emu.clearFaults();
    emu.clearRequestLog();
    QList<double> progress;
    runTask(noValue(packs->download("asv", [&progress](double fraction) { progress.append(fraction); })));
    EXPECT_TRUE(runTask(packs->isDownloaded("asv")));
    // The path ends at the folder, so requests for any book of the pack are counted.
    EXPECT_EQ(emu.requests("GET", "/storage/v1/object/public/bibles/translations/asv/books/").size(), 2);
    EXPECT_EQ(bucketGets("asv/books/hebrews.json"), 1);
    EXPECT_EQ(bucketGets("asv/books/jude.json"), 1);
    // Books already on the device report progress too, so a resumed run still gives 27 steps and
    // the final one.
    EXPECT_EQ(progress.size(), 28);
}

TEST_F(RemoteBibleServiceTest, ADownloadKilledHalfWayIsNotDownloadedAndTheRerunFetchesOnlyTheRest)
{
    publishPack("asv", kNewTestament);
    // From Hebrews on the bucket never answers, so the writer is killed with 18 books written.
    emu.injectFault(
        Json::parse(R"({"match": {"path_re": "/books/(hebrews|james|1-peter|2-peter|1-john|2-john|3-john|jude|revelation)\\.json$"},
                                    "action": {"type": "hang"}})"));
    // A separate process can be killed outright, with no destructor or error handler getting to
    // tidy up. It writes to the same folder, so the service in this test sees what it left.
    QProcess child;
    child.start(TestSupport::testHelperBinary(), {"pack-download", paths.root(), emu.baseUrl(), "asv"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    const bool halfWay = TestSupport::waitFor(
        [&] {
            // Each read returns only what is new, so the output has to be collected before
            // counting. Matthew to Philemon give 18 reports, and then the download is stuck.
            output += child.readAllStandardOutput();
            return output.count("progress") >= 18;
        },
        std::chrono::seconds(20));
    // Killed before the assertion, so the child is also ended when the wait ran out of time.
    child.kill();
    child.waitForFinished(10000);
    ASSERT_TRUE(halfWay) << output.toStdString();
    EXPECT_FALSE(output.contains("done"));

    EXPECT_FALSE(runTask(packs->isDownloaded("asv")));
    // Exactly the books before Hebrews are there under their final names.
    EXPECT_EQ(QDir(device("asv", "books")).entryList({"*.json"}, QDir::Files).size(), 18);

    emu.clearFaults();
    emu.clearRequestLog();
    runTask(noValue(packs->download("asv")));
    EXPECT_TRUE(runTask(packs->isDownloaded("asv")));
    // The killed writer's hanging requests can still reach the log after it is cleared, so
    // count the books asked for rather than the requests.
    QSet<QString> fetched;
    for (const EmuRequestRecord &request : emu.requests("GET", "/storage/v1/object/public/bibles/translations/asv/books/")) {
        // Takes the part after the last slash, which is the file name.
        fetched.insert(request.path.section('/', -1));
    }
    EXPECT_EQ(fetched,
        (QSet<QString>{"hebrews.json", "james.json", "1-peter.json", "2-peter.json", "1-john.json", "2-john.json", "3-john.json",
            "jude.json", "revelation.json"}));
    EXPECT_EQ(bucketGets("asv/books/john.json"), 0);
}

TEST_F(RemoteBibleServiceTest, ABookThatIsNotJsonFailsTheDownloadAndLeavesNoFile)
{
    publishPack("asv", {"john", "jude"});
    // The text breaks off in the middle, like a cut-off transfer that still arrived with a good
    // status.
    emu.putObject("bibles", "translations/asv/books/jude.json", "{\"id\": \"jude\", ");
    EXPECT_THROW(runTask(noValue(packs->download("asv"))), FormatError);
    // The content is checked before it gets its final name; a broken file left there would be
    // taken for a finished book on the next run.
    EXPECT_FALSE(QFileInfo::exists(device("asv", "books/jude.json")));
    EXPECT_FALSE(QFileInfo::exists(device("asv", "books/jude.json.tmp")));
    EXPECT_TRUE(QFileInfo::exists(device("asv", "books/john.json")));
    EXPECT_FALSE(runTask(packs->isDownloaded("asv")));
}

TEST_F(RemoteBibleServiceTest, ReadsPreferTheDeviceCopyAndNameTheirFailures)
{
    publishPack("asv", {"john"});
    // A book is placed on the device without an index, as after an interrupted download.
    QDir().mkpath(device("asv", "books"));
    QFile local(device("asv", "books/john.json"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write(packBook("john", "Device copy"));
    local.close();

    // The pack does not count as downloaded, but a book that is there is still preferred to the
    // bucket.
    EXPECT_FALSE(runTask(packs->isDownloaded("asv")));
    EXPECT_TRUE(runTask(packs->fetchBookJson("asv", "john")).contains("Device copy"));
    EXPECT_EQ(bucketGets("asv/books/john.json"), 0);
    EXPECT_TRUE(runTask(packs->fetchIndexJson("asv")).contains("\"john\""));
    EXPECT_FALSE(QFileInfo::exists(device("asv", "index.json"))); // fetched text is not stored

    // The message carries the status and the path inside the bucket's translations folder, so the
    // missing file can be told from the text alone.
    EXPECT_EQ(remoteFailureOf(packs->fetchBookJson("asv", "tobit")), QStringLiteral("bible pack fetch failed (404) asv/books/tobit.json"));
    EXPECT_EQ(remoteFailureOf(packs->fetchTaggedJson("asv", "john")), QStringLiteral("bible pack fetch failed (404) asv/tagged/john.json"));
}

TEST_F(RemoteBibleServiceTest, BucketFailuresKeepTheirKind)
{
    // With a scheduler moved by hand, the 20 seconds pass without real waiting.
    FakeScheduler scheduler;
    RemoteBibleService timed(RemoteBibleService::Deps{nullptr, &scheduler, emu.baseUrl()});

    // A status other than 200: an HTTP error that carries the status.
    emu.injectFault(Json::parse(R"({"times": 1, "action": {"type": "status", "status": 503}})"));
    try {
        runTask(timed.fetchIndexJson("asv"));
        ADD_FAILURE() << "no error";
    } catch (const BackendHttpError &error) {
        EXPECT_EQ(error.status(), 503);
        EXPECT_EQ(error.message(), QStringLiteral("bible pack fetch failed (503) asv/index.json"));
    }

    // No answer within 20 seconds: a time-out.
    emu.injectFault(Json::parse(R"({"times": 1, "action": {"type": "hang"}})"));
    auto fetch = TestSupport::start(timed.fetchIndexJson("asv"));
    // Waits until the hanging request has arrived, the second after the 503 one. Moving the clock
    // earlier could run ahead of the request.
    ASSERT_TRUE(TestSupport::waitFor([&] { return emu.requestCount("GET") == 2; }));
    // 19999 ms must not be enough; the one millisecond after it makes up the 20000.
    scheduler.advance(std::chrono::milliseconds(19999));
    EXPECT_FALSE(fetch.isReady());
    scheduler.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(TestSupport::waitUntilReady(fetch, std::chrono::seconds(2)));
    EXPECT_THROW(TestSupport::resultOf(fetch), TimeoutError);

    // No HTTP answer at all: a network error. (Every time: Qt resends once on a dropped
    // connection.)
    emu.injectFault(Json::parse(R"({"action": {"type": "drop_before_head"}})"));
    EXPECT_THROW(runTask(timed.fetchIndexJson("asv")), NetworkError);
    emu.clearFaults();
    // Nothing is expected to listen on this port, so the connection itself fails, a second way to
    // the same kind of error.
    RemoteBibleService unreachable(RemoteBibleService::Deps{nullptr, &scheduler, QStringLiteral("http://127.0.0.1:1")});
    EXPECT_THROW(runTask(unreachable.fetchIndexJson("asv")), NetworkError);
}

TEST_F(RemoteBibleServiceTest, IdsFromOutsideNeverLeaveThePackFolder)
{
    // Pack ids must be known ones, not merely well formed: "xyz" is refused like the paths.
    // Fetching and downloading throw, while isDownloaded simply answers false.
    for (const char *pack : {"../support", "xyz", "", "asv/../.."}) {
        EXPECT_THROW(runTask(packs->fetchIndexJson(pack)), ArgumentError) << pack;
        EXPECT_THROW(runTask(noValue(packs->download(pack))), ArgumentError) << pack;
        EXPECT_FALSE(runTask(packs->isDownloaded(pack))) << pack;
    }
    // Book ids follow a strict pattern, so capitals, dots, slashes and an empty id are refused.
    // Unlike a pack id, "John" is not turned into lower case.
    for (const char *book : {"../../index", "John", "a/b", "", "x.json"}) {
        EXPECT_THROW(runTask(packs->fetchBookJson("asv", book)), ArgumentError) << book;
    }
    // Every refusal above came before a request was sent.
    EXPECT_EQ(emu.requestCount("GET"), 0);

    // Removal deletes only a known pack's own folder.
    QDir().mkpath(device("asv", "books"));
    QDir().mkpath(paths.root() + "/support/keep");
    // Joined to the packs folder, ".." would mean the support folder itself and take "keep" with
    // it; the empty id would mean the folder of all packs. Both calls end quietly without
    // deleting.
    runTask(noValue(packs->removeDownload("..")));
    runTask(noValue(packs->removeDownload("")));
    EXPECT_TRUE(QFileInfo::exists(paths.root() + "/support/keep"));
    EXPECT_TRUE(QFileInfo::exists(device("asv", "books")));

    // A downloaded index that names a book id outside the pattern fails before any write.
    emu.putObject("bibles", "translations/drc/index.json",
        toJsonBytes(
            Json{{"id", "drc"}, {"translation", "DRC"}, {"books", Json::array({Json{{"id", "tobit"}}, Json{{"id", "../../../evil"}}})}}));
    emu.putObject("bibles", "translations/drc/books/tobit.json", packBook("tobit", "Tobit"));
    EXPECT_THROW(runTask(noValue(packs->download("drc"))), FormatError);
    EXPECT_FALSE(QFileInfo::exists(device("drc", "books/tobit.json")));
    EXPECT_FALSE(QFileInfo::exists(paths.root() + "/evil.json"));
    EXPECT_EQ(bucketGets("drc/books/"), 0);

    // A book entry without an id and, below, an index without a book list are format errors as
    // well.
    emu.putObject("bibles", "translations/drc/index.json", R"({"id": "drc", "translation": "DRC", "books": [{"name": "Tobit"}]})");
    EXPECT_THROW(runTask(noValue(packs->download("drc"))), FormatError);
    emu.putObject("bibles", "translations/drc/index.json", R"({"id": "drc", "translation": "DRC"})");
    EXPECT_THROW(runTask(noValue(packs->download("drc"))), FormatError);
}

TEST_F(RemoteBibleServiceTest, PackTranslationsServeTheTextServiceAndTheirSidecar)
{
    publishPack("asv", {"john", "tobit"});
    emu.putObject("bibles", "translations/asv/paragraphs.json",
        R"({"format": "bible-paragraphs-v1", "books": {"john": {"1": [1]}}, "poetry": {"tobit": {"1": [1]}}})");
    // No bundled files are offered, so text can come from the pack alone, and the read count shows
    // whether the bundled source was tried.
    FakeAssetSource assets;
    BibleJsonService::Deps textDeps;
    textDeps.assets = &assets;
    textDeps.packs = packs.get();
    BibleJsonService text(textDeps);
    runTask(noValue(text.loadBibleData("ASV")));
    EXPECT_EQ(text.getBibleIndex("asv").books.size(), 2);
    // Two simultaneous reads of one book share a single fetch.
    auto first = TestSupport::start(text.getChapterVerses("john", 1, "asv"));
    // The second read starts before the first is awaited and spells the id in capitals, so sharing
    // has to work across spellings.
    auto second = TestSupport::start(text.getChapterVerses("john", 1, "ASV"));
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(second).at(0).text, QStringLiteral("Text of john"));
    EXPECT_EQ(bucketGets("asv/books/john.json"), 1);
    EXPECT_EQ(runTask(text.getVerse("tobit", 1, 1, "asv")), QStringLiteral("Text of tobit"));
    // For a pack translation the text service goes straight to the pack, index included.
    EXPECT_EQ(assets.totalReads(), 0);

    BibleSmallCapsService smallCaps;
    BibleParagraphService paragraphs(BibleParagraphService::Deps{
        [this, &assets](QString id) { return readParagraphSidecar(std::move(id), &assets, packs.get()); }, &smallCaps});
    runTask(noValue(paragraphs.ensureLoaded("asv")));
    EXPECT_TRUE(paragraphs.isParagraphStart("john", 1, "asv", 1));
    EXPECT_TRUE(paragraphs.isPoetry("tobit", 1, "asv", 1));
    // Bundled files are asked first for a sidecar, and once, even though this translation comes
    // from a pack.
    EXPECT_EQ(assets.readCount("assets/bible/translations/asv/paragraphs.json"), 1);
}
