// Patches of installed commentaries against the local backend: the files fetched beside
// the data URL, a run applied wholly or not at all, the commentaries left alone, the
// unconfigured build, a replace step that fails and the on-disk step's time limit.

#include "services/commentary/commentary_patch_service.h"

#include "services/storage/commentary_storage_service.h"
#include "services/sync/library_sync_service.h"
#include "utils/file_writes.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

using namespace std::chrono_literals;
using TestSupport::json;
using TestSupport::resultOf;
using TestSupport::runTask;
using TestSupport::start;

namespace {

// The installed compact index of the fixture: Genesis 1:1 has two passages, Psalms 23:1 one.
const char kPatchedCommentaryIndex[] = R"({"meta":{"id":"c","category":"Puritans","author":"Henry"},
    "entries":{"Genesis":{"1":{"1":[{"t":"first"},{"t":"second"}]}},"Psalms":{"23":{"1":[{"t":"shepherd"}]}}}})";

// The defaults describe a patch for the fixture's commentary. Tests change from, to or id to build
// one that does not fit.
Json commentaryPatchFile(int from, int to, const Json &changes, const QString &id = QStringLiteral("c"))
{
    return Json{{"format", "commentary-patch-v1"}, {"id", ss(id)}, {"from", from}, {"to", to}, {"changes", changes}};
}

// Addresses one passage by book, chapter, verse and its position from zero in that verse's list,
// and gives the object that replaces it. Chapter and verse are strings, like the keys of the
// index; a numeric chapter is refused on decoding.
Json commentaryPatchChange(const char *book, const char *chapter, const char *verse, int index, const char *text)
{
    return Json{{"b", book}, {"c", chapter}, {"v", verse}, {"i", index}, {"s", Json{{"t", text}}}};
}

// Starts with commentary c installed at version 3 and the catalogue at version 5, so a run has two
// steps to take. The index file is written by hand and merely recorded with the storage; nothing
// is downloaded to install it.
class CommentaryPatchTest : public BackendTest
{
protected:
    CommentaryPatchTest()
    {
        signInAsServiceClient();
        sync = std::make_unique<LibrarySyncService>(client.get());
        CommentaryStorageDeps storageDeps;
        storageDeps.prefs = &prefs;
        storageDeps.librarySync = sync.get();
        storage = std::make_unique<CommentaryStorageService>(storageDeps);
        CommentaryCatalogDeps catalogDeps;
        catalogDeps.backend = BackendReader{client.get(), &scheduler};
        catalogDeps.storage = storage.get();
        catalogDeps.clock = &clock;
        catalog = std::make_unique<CommentaryCatalogService>(catalogDeps);

        dataPath = paths.root() + QStringLiteral("/documents/commentaries/Puritans/c/index.compact.json");
        // QFile creates the file but not the folders above it.
        QDir().mkpath(QFileInfo(dataPath).absolutePath());
        QFile file(dataPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPatchedCommentaryIndex);
        // Closing flushes the text, which fileBytes() reads back on the next line.
        file.close();
        // Has to come before installAt(), which records the size of these bytes.
        originalBytes = fileBytes();
        installAt(3);
        seedCatalogue(5);
        // Puts an hour between the install and a patch, so the times a patch records cannot be
        // those of the install.
        clock.advance(1h);
    }

    // Records the given version without touching the data file. Called again, it replaces the
    // entry for c, which is how tests move the installed version up or down.
    void installAt(int version, bool bundled = false)
    {
        CommentaryManifestEntry entry;
        entry.id = QStringLiteral("c");
        entry.author = QStringLiteral("Henry");
        entry.category = QStringLiteral("Puritans");
        entry.source = QStringLiteral("Concise Commentary");
        entry.dataPath = dataPath;
        entry.isBundled = bundled;
        entry.installedAt = 5;
        entry.fileSizeBytes = originalBytes.size();
        entry.version = version;
        runTask(storage->install(entry));
    }

    // Seeding adds rows, so the table is emptied first; otherwise c would be listed with two
    // versions.
    void seedCatalogue(int version)
    {
        emulator.clearTable(QStringLiteral("commentary_catalog"));
        emulator.seed(QStringLiteral("commentary_catalog"),
            Json{{"id", "c"}, {"author", "Henry"}, {"category", "Puritans"}, {"version", version},
                {"data_url", ss(emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/commentaries/c/index.compact.json"))}});
    }

    // Stored next to the index that data_url names: for c/index.compact.json the step to version 4
    // is c/patches/v4.json.
    void putPatch(int version, const Json &patch)
    {
        emulator.putObject(QStringLiteral("commentaries"), QStringLiteral("c/patches/v%1.json").arg(version), toJsonBytes(patch));
    }

    // Fills in the catalogue and the switch where the test gave none, and passes applyOnDisk on as
    // it came. Storage, clock and scheduler are always the fixture's.
    CommentaryPatchService makeService(CommentaryPatchDeps deps = {})
    {
        if (!deps.fetchCatalog) {
            deps.fetchCatalog = [this] { return catalog->fetchCatalog(); };
        }
        if (!deps.isEnabled) {
            deps.isEnabled = [] { return true; };
        }
        deps.storage = storage.get();
        deps.clock = &clock;
        deps.scheduler = &scheduler;
        return CommentaryPatchService(std::move(deps));
    }

    QByteArray fileBytes() const
    {
        QByteArray bytes;
        EXPECT_TRUE(FileWrites::readAll(dataPath, &bytes));
        return bytes;
    }

    // Keeps the last two parts of each path, such as "patches/v4.json". The order is that of the
    // request log and is not sorted, because the order of the steps is itself checked.
    QStringList patchRequests() const
    {
        QStringList paths;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("GET"), QStringLiteral("/storage/v1/object/"))) {
            paths.append(request.path.section(QLatin1Char('/'), -2));
        }
        return paths;
    }

    // The run wrote nothing and recorded nothing.
    void expectUnpatched(const QStringList &patched, const char *label)
    {
        SCOPED_TRACE(label);
        EXPECT_TRUE(patched.isEmpty());
        EXPECT_EQ(fileBytes(), originalBytes);
        // Expects the version set by the constructor, so a test that has called installAt() with
        // another number cannot use this helper.
        EXPECT_EQ(storage->getEntry(QStringLiteral("c"))->version, 3);
        // The new content is first written to this side file, and a run that fails must not leave
        // it lying about.
        EXPECT_FALSE(QFile::exists(dataPath + QStringLiteral(".patching")));
    }

    RecordingPreferenceStore prefs;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<CommentaryStorageService> storage;
    std::unique_ptr<CommentaryCatalogService> catalog;
    QString dataPath;
    QByteArray originalBytes;
};

TEST_F(CommentaryPatchTest, OutdatedInstallIsPatchedStepByStepAndRecorded)
{
    // This step changes the second passage of Genesis 1:1 and the next one changes the first, so
    // the result shows whether the second patch builds on the outcome of the first.
    putPatch(4, commentaryPatchFile(3, 4, Json::array({commentaryPatchChange("Genesis", "1", "1", 1, "second, mended")})));
    putPatch(5,
        commentaryPatchFile(4, 5,
            Json::array({commentaryPatchChange("Genesis", "1", "1", 0, "first, mended"),
                commentaryPatchChange("Psalms", "23", "1", 0, "the shepherd, mended")})));
    // Loads the index before the run, so that the storage holds an old copy which the patch has to
    // make it give up.
    const CommentaryCompactIndexPtr before = *runTask(storage->loadInstalled(QStringLiteral("c")));
    int notifications = 0;
    QObject::connect(storage.get(), &CommentaryStorageService::changed, [&] { ++notifications; });

    CommentaryPatchService service = makeService();
    EXPECT_EQ(runTask(service.refreshOutdatedInstalls()), QStringList{QStringLiteral("c")});

    // One file per version step, asked for in rising order.
    EXPECT_EQ(patchRequests(), (QStringList{"patches/v4.json", "patches/v5.json"}));
    const CommentaryManifestEntry entry = *storage->getEntry(QStringLiteral("c"));
    EXPECT_EQ(entry.version, 5);
    EXPECT_EQ(entry.patchedAt, clock.nowMs());
    // The install time moves as well: it was recorded as 5 and now equals the time of the patch.
    EXPECT_EQ(entry.installedAt, clock.nowMs());
    // The count covers both steps, one change in v4 and two in v5.
    EXPECT_EQ(entry.patchedParagraphs, 3);
    EXPECT_EQ(entry.fileSizeBytes, QFileInfo(dataPath).size());
    EXPECT_EQ(entry.source, QStringLiteral("Concise Commentary"));
    // Two steps are recorded as one change, so listeners never hear of version 4.
    EXPECT_EQ(notifications, 1);
    EXPECT_FALSE(QFile::exists(dataPath + QStringLiteral(".patching")));

    const Json written = parseJsonObject(fileBytes());
    EXPECT_EQ(written["entries"]["Genesis"]["1"]["1"], json(R"([{"t":"first, mended"},{"t":"second, mended"}])"));
    EXPECT_EQ(written["entries"]["Psalms"]["23"]["1"], json(R"([{"t":"the shepherd, mended"}])"));
    // The storage reads the patched file again instead of the index it had.
    const CommentaryCompactIndexPtr after = *runTask(storage->loadInstalled(QStringLiteral("c")));
    // A different pointer means the index was read anew and not handed out from memory.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->passages(QStringLiteral("Psalms"), 23, 1).at(0).text, QStringLiteral("the shepherd, mended"));
}

TEST_F(CommentaryPatchTest, AFaultAnywhereInTheRunWritesNothing)
{
    // Fits the installed version and would apply by itself. Paired with a faulty v5 it shows that
    // a good first step is not kept alone.
    const Json good4 = commentaryPatchFile(3, 4, Json::array({commentaryPatchChange("Genesis", "1", "1", 0, "new")}));
    // The faults lie in the chain of versions, the id, the address of a change or the form of the
    // file. Genesis 1:1 has two passages, so index 2 is already one past the end.
    struct Case
    {
        const char *label;
        Json v4;
        std::optional<Json> v5;
    };
    // The missing v5 first: later cases put one, and objects are only ever replaced.
    const QList<Case> cases = {
        {"a v5 that is missing", good4, std::nullopt},
        {"a v4 that starts from v2", commentaryPatchFile(2, 4, Json::array()), std::nullopt},
        {"a v4 that ends at v3", commentaryPatchFile(3, 3, Json::array()), std::nullopt},
        {"a v4 for another commentary", commentaryPatchFile(3, 4, Json::array(), QStringLiteral("other")), std::nullopt},
        {"an index equal to the list's length", good4,
            commentaryPatchFile(4, 5, Json::array({commentaryPatchChange("Genesis", "1", "1", 2, "x")}))},
        {"a book spelt otherwise than in the file", good4,
            commentaryPatchFile(4, 5, Json::array({commentaryPatchChange("Psalm", "23", "1", 0, "x")}))},
        {"a chapter the file lacks", good4, commentaryPatchFile(4, 5, Json::array({commentaryPatchChange("Genesis", "2", "1", 0, "x")}))},
        {"another format", good4, Json{{"format", "commentary-patch-v2"}, {"changes", Json::array()}}},
        {"no changes list", good4, Json{{"format", "commentary-patch-v1"}, {"id", "c"}, {"from", 4}, {"to", 5}}},
    };
    for (const Case &c : cases) {
        putPatch(4, c.v4);
        if (c.v5) {
            putPatch(5, *c.v5);
        }
        // A new service for each case, so nothing it may keep carries over to the next.
        CommentaryPatchService service = makeService();
        expectUnpatched(runTask(service.refreshOutdatedInstalls()), c.label);
    }
    // The check stops at the first patch that does not follow: v5 is never asked for.
    emulator.clearRequestLog();
    // The install is at version 3, so a patch that starts from 2 does not follow.
    putPatch(4, commentaryPatchFile(2, 4, Json::array()));
    CommentaryPatchService service = makeService();
    runTask(service.refreshOutdatedInstalls());
    EXPECT_EQ(patchRequests(), QStringList{"patches/v4.json"});
}

TEST_F(CommentaryPatchTest, PatchFilesMustBeStrictUtf8Objects)
{
    QByteArray bytes = toJsonBytes(commentaryPatchFile(3, 4, Json::array({commentaryPatchChange("Genesis", "1", "1", 0, "caf")})));
    // The byte 0xC3 opens a two-byte character, but the closing quote follows it. It is put in
    // after serialising, so the JSON around it stays well formed and the encoding is the only
    // fault.
    bytes.replace("caf", "caf\xC3");
    emulator.putObject(QStringLiteral("commentaries"), QStringLiteral("c/patches/v4.json"), bytes);
    // With the catalogue at 4 no v5 is needed; otherwise its absence would also explain the
    // refusal.
    seedCatalogue(4);
    CommentaryPatchService service = makeService();
    expectUnpatched(runTask(service.refreshOutdatedInstalls()), "malformed UTF-8");

    struct Case
    {
        Json json;
        QString message;
    };
    // The message repeats the format that was found: null when there is none, and a number as it
    // stands.
    const QList<Case> cases = {
        {json(R"({"changes":[]})"), "not a commentary-patch-v1 document: null"},
        {json(R"({"format":"commentary-patch-v0","changes":[]})"), "not a commentary-patch-v1 document: commentary-patch-v0"},
        {json(R"({"format":2,"changes":[]})"), "not a commentary-patch-v1 document: 2"},
        {json(R"({"format":"commentary-patch-v1","changes":{}})"), "patch has no changes list"},
    };
    for (const Case &c : cases) {
        try {
            CommentaryPatch::fromJson(c.json);
            // Reached only when decoding did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.message.toStdString();
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // Here the format is right but the chapter is a number instead of a string, so the error is
    // one of decoding and not of format.
    EXPECT_THROW(CommentaryPatch::fromJson(json(R"({"format":"commentary-patch-v1","id":"c","from":3,"to":4,
        "changes":[{"b":"Genesis","c":1,"v":"1","i":0,"s":{}}]})")),
        JsonDecodeError);
}

TEST(CommentaryPatchApplyTest, APatchAppliesWhollyOrNotAtAll)
{
    const Json original = json(kPatchedCommentaryIndex);
    // The first change fits and the second names a verse that Genesis 1 does not have.
    CommentaryPatch patch = CommentaryPatch::fromJson(commentaryPatchFile(3, 4,
        Json::array({commentaryPatchChange("Genesis", "1", "1", 1, "changed"), commentaryPatchChange("Genesis", "1", "2", 0, "nowhere")})));
    Json document = original;
    EXPECT_FALSE(patch.applyTo(document));
    // The first change must not be left behind in the document when the second finds no place.
    EXPECT_EQ(document, original);

    // Without the misplaced change the same patch applies, so that change alone was the reason for
    // the refusal.
    patch.changes.removeLast();
    EXPECT_TRUE(patch.applyTo(document));
    EXPECT_EQ(document["entries"]["Genesis"]["1"]["1"][1], json(R"({"t":"changed"})"));
    Json noEntries = json(R"({"meta":{}})");
    // A document without entries is answered with false and does not throw.
    EXPECT_FALSE(patch.applyTo(noEntries));
}

TEST_F(CommentaryPatchTest, OnlyInstalledCommentariesBehindTheCatalogueAreLookedAt)
{
    // Valid patches without changes lie ready for both steps, so an empty result cannot be put
    // down to missing files.
    putPatch(4, commentaryPatchFile(3, 4, Json::array()));
    putPatch(5, commentaryPatchFile(4, 5, Json::array()));
    struct Case
    {
        const char *label;
        int installed;
        bool bundled;
        std::optional<int> catalogue; // none: the row is gone
    };
    const QList<Case> cases = {
        {"a built-in entry", 3, true, 5},
        {"a row gone from the catalogue", 3, false, std::nullopt},
        {"the catalogue's version", 5, false, 5},
        {"a version above the catalogue's", 6, false, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        installAt(c.installed, c.bundled);
        // seedCatalogue() empties the table itself, so this matters for the case that leaves c out
        // of the catalogue.
        emulator.clearTable(QStringLiteral("commentary_catalog"));
        if (c.catalogue) {
            seedCatalogue(*c.catalogue);
        }
        emulator.clearRequestLog();
        CommentaryPatchService service = makeService();
        EXPECT_TRUE(runTask(service.refreshOutdatedInstalls()).isEmpty());
        EXPECT_TRUE(patchRequests().isEmpty());
        EXPECT_EQ(storage->getEntry(QStringLiteral("c"))->version, c.installed);
    }

    // Version 3 against a catalogue at 5 would normally be patched, so the switch alone holds the
    // run back.
    installAt(3);
    emulator.clearRequestLog();
    CommentaryPatchDeps disabled;
    disabled.isEnabled = [] { return false; };
    CommentaryPatchService service = makeService(disabled);
    EXPECT_TRUE(runTask(service.refreshOutdatedInstalls()).isEmpty());
    // The entire log is empty, so the switch is consulted before the catalogue is fetched.
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

TEST_F(CommentaryPatchTest, TheDataFileStaysWholeWhenTheReplaceFailsOrTheStepRunsLate)
{
    putPatch(4, commentaryPatchFile(3, 4, Json::array({commentaryPatchChange("Genesis", "1", "1", 0, "new")})));
    // One step is enough here, so the catalogue goes down to 4 and no v5 is needed.
    seedCatalogue(4);
    CommentaryPatchDeps failing;
    bool sideFileWritten = false;
    failing.applyOnDisk = [&sideFileWritten](CommentaryDiskPatch work) -> Task<std::optional<qint64>> {
        // Stands in for the step that puts the side file in place of the data file. It notes
        // whether the side file exists by then and throws without moving anything.
        CommentaryPatchReplace refuse = [&sideFileWritten](const QString &side, const QString &) {
            sideFileWritten = QFile::exists(side);
            throw StateError(QStringLiteral("rename refused"));
        };
        // The coroutine gets its data as parameters, which are copied into its frame. Captures
        // would live in the temporary lambda, which is gone once the call returns, while the task
        // may still run.
        return [](CommentaryDiskPatch patch, CommentaryPatchReplace replace) -> Task<std::optional<qint64>> {
            co_return applyCommentaryPatchesOnDisk(patch, replace);
        }(std::move(work), refuse);
    };
    CommentaryPatchService refusing = makeService(failing);
    // The error ends inside the service: the run reports nothing patched instead of throwing, and
    // the side file is removed.
    expectUnpatched(runTask(refusing.refreshOutdatedInstalls()), "a replace that throws");
    // Proves that the run got as far as the replace and did not fail before it.
    EXPECT_TRUE(sideFileWritten);

    // A step that runs past 90 s counts as not patched, whatever it does later.
    Promise<std::optional<qint64>> late;
    bool stepStarted = false;
    CommentaryPatchDeps slow;
    slow.applyOnDisk = [late, &stepStarted](CommentaryDiskPatch) -> Task<std::optional<qint64>> {
        stepStarted = true;
        // Again a parameter and not a capture, so the future lives as long as the waiting
        // coroutine.
        return
            [](SharedFuture<std::optional<qint64>> done) -> Task<std::optional<qint64>> { co_return co_await done; }(late.future());
    };
    CommentaryPatchService waiting = makeService(slow);
    auto run = start(waiting.refreshOutdatedInstalls());
    // The limit covers the on-disk step, so fake time may move only after the step has begun.
    ASSERT_TRUE(TestSupport::waitFor([&] { return stepStarted; }));
    scheduler.advance(89s);
    EXPECT_FALSE(run.isReady());
    // 89 s and 1 s make exactly 90 s, and at that point the run has to give up.
    scheduler.advance(1s);
    expectUnpatched(resultOf(run), "a step past its limit");
    // The step now reports success after all, but the run is over and the recorded version stays
    // at 3.
    late.setValue(std::optional<qint64>(1));
    EXPECT_EQ(storage->getEntry(QStringLiteral("c"))->version, 3);
}

} // namespace
