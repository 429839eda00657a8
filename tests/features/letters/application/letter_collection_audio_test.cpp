// A collection's narration in one bundle (a fake clock and a scripted download), and the
// app-wide run over every installed collection (scripted storage).

#include "features/letters/application/letter_collection_audio.h"
#include "features/letters/application/letter_narration_install_controller.h"

#include "test_support.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::runTask;
using namespace std::chrono_literals;

namespace {

// A collection document of `bodies` letters with a body each, and one without.
QString writeCollection(const QTemporaryDir &dir, const QString &name, int bodies)
{
    Json letters = Json::array();
    for (int i = 0; i < bodies; ++i) {
        letters.push_back({{"id", "letter-" + std::to_string(i)},
            {"body",
                {{"id", "body-" + std::to_string(i)}, {"title", "Epistle"}, {"author", "Cyprian"},
                    {"sections", Json::array({{{"id", "s1"}, {"paragraphs", Json::array({"One.", "Two."})}}})}}}});
    }
    // This letter must be skipped when bodies are collected: with bodies at 4 the file has five
    // letters, and _bodiesIn is expected to find four.
    letters.push_back({{"id", "no-body"}});
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(Json({{"letters", letters}}).dump()));
    return path;
}

// A scripted download: the bodies listed fail, each taking `seconds` of the fake clock.
struct ScriptedDownloads
{
    FakeClock clock;
    QStringList failing;
    std::chrono::seconds took{1};
    QStringList asked;
};

// The clock moves before the outcome is chosen, so successes take time as well as failures. Half
// progress is reported in both cases, and a success counts 1000 bytes.
Task<std::optional<DownloadedLetterAudio>> scriptedDownload(
    ScriptedDownloads *script, LetterBody body, std::function<void(double)> onProgress)
{
    script->asked << body.id;
    script->clock.advance(script->took);
    if (onProgress) {
        onProgress(0.5);
    }
    if (script->failing.contains(body.id)) {
        co_return std::nullopt;
    }
    DownloadedLetterAudio record;
    record.id = body.id;
    record.clipCount = 2;
    record.sizeBytes = 1000;
    co_return record;
}

// The bundle is given the same clock that the downloads advance, so the test decides how much time
// each body costs. deps keeps pointers into script, which must outlive the task.
LetterCollectionBundleDeps scriptedDeps(ScriptedDownloads &script)
{
    using namespace std::placeholders;
    LetterCollectionBundleDeps deps;
    deps.download = std::bind(scriptedDownload, &script, _1, _2);
    deps.clock = &script.clock;
    return deps;
}

} // namespace

TEST(LetterCollectionBundleTest, ProgressRunsThroughTheBodiesAndFastFailuresNeverReachTheBudget)
{
    QTemporaryDir dir;
    const QString path = writeCollection(dir, QStringLiteral("cyprian.json"), 4);
    EXPECT_EQ(_bodiesIn(path).size(), 4);
    ScriptedDownloads script;
    script.failing = {QStringLiteral("body-1"), QStringLiteral("body-2")};
    script.took = 60s;
    QList<double> progress;
    const qint64 bytes = runTask(bundleCollectionAudio(
        path, [&progress](double p) { progress << p; }, scriptedDeps(script)));
    // 120 s lost on two failures stays within the budget: every body is tried.
    EXPECT_EQ(script.asked.size(), 4);
    EXPECT_EQ(bytes, 2000);
    // Each body has a quarter of the range: its 0.5 lands in the middle and its end closes the
    // quarter, so body-0 gives (0 + 0.5) / 4 = 0.125 and then 0.25. Failed bodies advance the
    // progress like the others.
    EXPECT_EQ(progress, QList<double>({0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0}));
}

TEST(LetterCollectionBundleTest, SlowFailuresStopTheBundleOncePastOneHundredEightySeconds)
{
    QTemporaryDir dir;
    const QString path = writeCollection(dir, QStringLiteral("cyprian.json"), 6);
    ScriptedDownloads script;
    script.failing = {QStringLiteral("body-1"), QStringLiteral("body-2"), QStringLiteral("body-3"), QStringLiteral("body-4")};
    // At 61 s the failures add up to 61, 122 and then 183, so the third one crosses the limit. The
    // 61 s of body-0 must not count, or the bundle would already end after body-2.
    script.took = 61s;
    QList<double> progress;
    const qint64 bytes = runTask(bundleCollectionAudio(
        path, [&progress](double p) { progress << p; }, scriptedDeps(script)));
    // body-0 succeeds; body-1..3 lose 183 s: the bundle ends after body-3.
    EXPECT_EQ(script.asked, QStringList({"body-0", "body-1", "body-2", "body-3"}));
    EXPECT_EQ(bytes, 1000);
    ASSERT_FALSE(progress.isEmpty());
    // Four of six bodies would leave the share at about 0.67; an early stop still reports 1.0.
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);

    // Bodies that all succeed run to the end however long they take.
    ScriptedDownloads slow;
    // Six successes take 3600 s, twenty times the budget, and still yield 6 x 1000 bytes. The
    // empty callback also covers a caller that wants no progress.
    slow.took = 600s;
    EXPECT_EQ(runTask(bundleCollectionAudio(path, {}, scriptedDeps(slow))), 6000);
}

TEST(LetterCollectionBundleTest, AFileWithoutBodiesReportsOneAtOnce)
{
    QTemporaryDir dir;
    ScriptedDownloads script;
    // One file holds a single letter without a body, the other path was never written; both give 0
    // bytes and one progress report, and no download is asked for.
    for (const QString &path : {writeCollection(dir, QStringLiteral("empty.json"), 0), dir.filePath(QStringLiteral("missing.json"))}) {
        QList<double> progress;
        EXPECT_EQ(runTask(bundleCollectionAudio(
                      path, [&progress](double p) { progress << p; }, scriptedDeps(script))),
            0);
        EXPECT_EQ(progress, QList<double>({1.0}));
    }
    EXPECT_TRUE(script.asked.isEmpty());
}

namespace {

// failing holds data paths here, not ids. hold makes one bundle call wait on a future that the
// test completes itself.
struct ScriptedStorage
{
    QList<LetterCollectionManifestEntry> manifest;
    QList<LetterCollectionManifestEntry> installed;
    QStringList failing;
    std::optional<Promise<qint64>> hold;
};

Task<> scriptedInstall(ScriptedStorage *storage, LetterCollectionManifestEntry entry)
{
    storage->installed << entry;
    co_return;
}

Task<qint64> scriptedBundle(ScriptedStorage *storage, QString path, std::function<void(double)> onProgress)
{
    if (storage->hold) {
        // hold is emptied before waiting, so a later call takes the ordinary path and does not
        // wait on the same promise. The held value replaces the scripted 500, with no progress
        // report.
        auto held = storage->hold->future();
        storage->hold.reset();
        co_return co_await held;
    }
    if (storage->failing.contains(path)) {
        throw std::runtime_error("storage unreachable");
    }
    onProgress(0.5);
    co_return qint64(500);
}

Task<std::optional<qint64>> scriptedLength(QString)
{
    co_return qint64(100);
}

LetterNarrationInstallDeps storageDeps(ScriptedStorage &storage)
{
    using namespace std::placeholders;
    LetterNarrationInstallDeps deps;
    deps.manifest = [&storage] { return storage.manifest; };
    deps.install = std::bind(scriptedInstall, &storage, _1);
    deps.bundle = std::bind(scriptedBundle, &storage, _1, _2);
    deps.fileLength = scriptedLength;
    return deps;
}

// The path serves to match an entry against failing; no file is written for it. The author is set
// so that a test can see that the reinstalled entry keeps it.
LetterCollectionManifestEntry manifestEntry(const QString &id)
{
    LetterCollectionManifestEntry entry;
    entry.id = id;
    entry.author = id;
    entry.dataPath = QStringLiteral("/collections/") + id;
    entry.fileSizeBytes = 100;
    return entry;
}

} // namespace

TEST(LetterNarrationInstallControllerTest, OutcomesOfARun)
{
    struct Case
    {
        const char *name;
        QStringList collections;
        QStringList failing;
        BulkInstallState state;
        int failed;
    };
    // A run ends as failed when none of its collections went through; one failure in three still
    // ends as done, and so does a run with nothing to do.
    const QList<Case> cases = {
        {"none installed", {}, {}, BulkInstallState::done, 0},
        {"every one fails", {"a", "b"}, {"/collections/a", "/collections/b"}, BulkInstallState::failed, 2},
        {"some fail", {"a", "b", "c"}, {"/collections/b"}, BulkInstallState::done, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedStorage storage;
        for (const QString &id : c.collections) {
            storage.manifest << manifestEntry(id);
        }
        storage.failing = c.failing;
        LetterNarrationInstallController controller(storageDeps(storage));
        runTask(controller.run());
        EXPECT_EQ(controller.state(), c.state);
        EXPECT_EQ(controller.total(), c.collections.size());
        // completed includes failures: in the last case it is 3 with failed at 1.
        EXPECT_EQ(controller.completed(), c.collections.size());
        EXPECT_EQ(controller.failed(), c.failed);
        EXPECT_DOUBLE_EQ(controller.progress(), 1.0);
        // Each collection that went through is installed again with its narration's bytes.
        EXPECT_EQ(storage.installed.size(), c.collections.size() - c.failed);
        for (const LetterCollectionManifestEntry &entry : storage.installed) {
            // 600 is the scripted file length of 100 plus the 500 bytes of narration.
            EXPECT_EQ(entry.fileSizeBytes, 600);
            EXPECT_EQ(entry.author, entry.id);
        }
    }
}

TEST(LetterNarrationInstallControllerTest, OneRunAtATimeAndAResetDoesNotStopIt)
{
    ScriptedStorage storage;
    storage.manifest = {manifestEntry(QStringLiteral("a")), manifestEntry(QStringLiteral("b"))};
    Promise<qint64> held;
    storage.hold = held;
    LetterNarrationInstallController controller(storageDeps(storage));
    // The run is started but not awaited, and state and total are already set when the call
    // returns; the first bundle then waits on held.
    auto first = controller.run();
    EXPECT_EQ(controller.state(), BulkInstallState::downloading);
    EXPECT_EQ(controller.total(), 2);
    // A second run while one goes on does nothing.
    runTask(controller.run());
    EXPECT_EQ(controller.state(), BulkInstallState::downloading);

    // reset clears state and total under a waiting run; completing held lets that run finish both
    // collections and overwrite idle with done.
    controller.reset();
    EXPECT_EQ(controller.state(), BulkInstallState::idle);
    EXPECT_EQ(controller.total(), 0);
    held.setValue(500);
    runTask(std::move(first));
    // The run went on to its end.
    EXPECT_EQ(storage.installed.size(), 2);
    EXPECT_EQ(controller.state(), BulkInstallState::done);
}
