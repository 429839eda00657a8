/*
 * Runs the update service against an emulated storage backend, from fetching the manifest to
 * leaving a verified image beside the app. Checking answers failure through `reachable`, while
 * staging throws a DesktopUpdateException whose message is compared. Downloads go through a client
 * tied to a fake scheduler, so timeouts are reached by advancing the clock, after waiting for the
 * request to be under way.
 */
#include "services/desktop_update/desktop_update_service.h"

#include "backend_emulator.h"
#include "desktop_update_fixture.h"
#include "emu_local_run_storage.h"
#include "services/downloads/binary_download_client.h"
#include "test_support.h"

#include <QFile>

using namespace std::chrono_literals;
using TestSupport::resultOf;
using TestSupport::runTask;
using TestSupport::sha256Of;
using TestSupport::waitFor;

namespace {

const QString kBucket = QStringLiteral("desktop-builds");
const QString kManifestObject = QStringLiteral("desktop-latest-linux.json");

class DesktopUpdateServiceTest : public ::testing::Test
{
protected:
    DesktopUpdateServiceTest()
        : http(&scheduler)
        , run(&scheduler)
    {
        // The download client is a static setting shared by the whole program. The destructor
        // clears it before the members go, otherwise it would keep pointing at a destroyed `http`.
        BinaryDownloadClient::setClientForTesting(&http);
        emu.start();
    }
    ~DesktopUpdateServiceTest() override { BinaryDownloadClient::setClientForTesting(nullptr); }

    BackendConfig config() const { return BackendConfig{emu.baseUrl(), emu.publishableKey()}; }

    // Stores the image under one fixed name, replacing what an earlier call put there, and answers
    // its public address.
    QString publishImage(const QByteArray &bytes)
    {
        emu.putObject(kBucket, QStringLiteral("images/Vellumar-112.AppImage"), bytes);
        return emu.baseUrl() + QStringLiteral("/storage/v1/object/public/desktop-builds/images/Vellumar-112.AppImage");
    }

    // Building the manifest also uploads the bytes, so its address can be fetched at once. Size
    // and digest are passed separately to let a test make them disagree with the image.
    DesktopUpdateManifest manifestFor(const QByteArray &bytes, std::optional<qint64> size, std::optional<QString> digest)
    {
        return DesktopUpdateManifest{112, QStringLiteral("2.4.0"), publishImage(bytes), size, digest};
    }

    // Stages and answers the message of the DesktopUpdateException it throws, or "" on success.
    QString stageMessage(DesktopUpdateService &service, const DesktopUpdateManifest &manifest)
    {
        try {
            // An empty progress callback is allowed. Exceptions of other types are not caught here
            // and fail the test.
            runTask(service.stage(manifest, {}));
            return QString();
        } catch (const DesktopUpdateException &error) {
            return error.message();
        }
    }

    // Members are built in this order and destroyed in reverse. `http` and `run` hold a pointer to
    // the scheduler, so it has to come first.
    FakeScheduler scheduler;
    DownloadHttpClient http;
    BackendEmulator emu;
    FakeAppImageRun run;
};

} // namespace

// `make run`'s backend publishes no desktop build: the check hears "no update" rather than
// failing with an HTTP 404 at every start.
TEST_F(DesktopUpdateServiceTest, TheLocalRunsBackendAnswersTheCheckWithNoUpdate)
{
    DesktopUpdateService service(config());
    const DesktopUpdateCheck without = runTask(service.checkForUpdate());
    EXPECT_FALSE(without.reachable) << "nothing published: the manifest is not there";

    // Once the local run's data is seeded the manifest can be read but offers nothing, which is
    // reachable without a manifest.
    EmuLocalRunStorage::seed(emu);
    const DesktopUpdateCheck check = runTask(service.checkForUpdate());
    EXPECT_TRUE(check.reachable);
    EXPECT_FALSE(check.manifest);
}

TEST_F(DesktopUpdateServiceTest, CheckOffersOnlyNewerBuildsWithADigest)
{
    DesktopUpdateService service(config());
    const std::string digest = std::string(64, 'a');
    struct Case
    {
        std::string manifest;
        bool reachable;
        std::optional<qint64> build;
    };
    // The running build is 111, so 112 is offered and 111 is not. The digest in capitals is
    // accepted because decoding lowers it; one of 63 characters is dropped, and a build without a
    // digest is not offered. Only the last two rows, a build given as text and broken JSON, count
    // as unreachable; a readable manifest with nothing to offer does not.
    const Case cases[] = {
        {R"({"build":112.9,"url":"https://h/a","sha256":")" + digest + "\"}", true, 112},
        {R"({"build":112,"url":"https://h/a","sha256":")" + std::string(64, 'A') + "\"}", true, 112},
        {R"({"build":111,"url":"https://h/a","sha256":")" + digest + "\"}", true, std::nullopt},
        {R"({"build":112,"url":"https://h/a","sha256":")" + std::string(63, 'a') + "\"}", true, std::nullopt},
        {R"({"build":112,"url":"https://h/a"})", true, std::nullopt},
        {R"({"build":112})", true, std::nullopt},
        {R"([])", true, std::nullopt},
        {R"({"build":"112","url":"https://h/a","sha256":")" + digest + "\"}", false, std::nullopt},
        {R"({"build":112,)", false, std::nullopt},
    };
    for (const Case &c : cases) {
        emu.putObject(kBucket, kManifestObject, QByteArray::fromStdString(c.manifest), "application/json");
        const DesktopUpdateCheck check = runTask(service.checkForUpdate());
        EXPECT_EQ(check.reachable, c.reachable) << c.manifest;
        EXPECT_EQ(check.manifest ? std::optional<qint64>(check.manifest->build) : std::nullopt, c.build) << c.manifest;
    }
    // Shows that the answers came from real requests to the public address of the manifest.
    ASSERT_GT(emu.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/v1/object/public/desktop-builds/")), 0);
    EXPECT_EQ(emu.requests(QStringLiteral("GET")).last().path,
        QStringLiteral("/storage/v1/object/public/desktop-builds/desktop-latest-linux.json"));
}

TEST_F(DesktopUpdateServiceTest, FailedFetchesGiveTheNoCheckAnswer)
{
    DesktopUpdateService service(config());
    // Nothing published yet: the bucket answers 404.
    DesktopUpdateCheck check = runTask(service.checkForUpdate());
    EXPECT_FALSE(check.reachable);

    // These bytes are neither valid UTF-8 nor JSON, so the fetch succeeds but the content cannot
    // be read.
    emu.putObject(kBucket, kManifestObject, "\xff\xfe{}");
    check = runTask(service.checkForUpdate());
    EXPECT_FALSE(check.reachable);

    emu.putObject(kBucket, kManifestObject, R"({"build":500,"url":"u","sha256":")" + QByteArray(64, 'b') + "\"}");
    // The fault is used up by one request, so the check after it gets the manifest normally.
    emu.injectFault(Json::parse(R"({"times":1,"match":{"path_re":"desktop-latest"},"action":{"type":"hang"}})"));
    auto future = TestSupport::start(service.checkForUpdate());
    // The hanging request is the third GET, after the 404 and the unreadable one. The timer must
    // already be pending as well: time advanced before it is set would not count towards the
    // timeout.
    ASSERT_TRUE(waitFor([&] { return scheduler.pendingCount() > 0 && emu.requestCount(QStringLiteral("GET")) == 3; }));
    scheduler.advance(60s);
    ASSERT_TRUE(TestSupport::waitUntilReady(future, 5s));
    EXPECT_FALSE(resultOf(future).reachable);

    // The same manifest without the fault is offered.
    EXPECT_EQ(runTask(service.checkForUpdate()).manifest->build, 500);
}

TEST_F(DesktopUpdateServiceTest, UnconfiguredBackendMakesNoRequest)
{
    // A placeholder project address counts as not configured. The check then gives the ordinary
    // unreachable answer and does not throw.
    DesktopUpdateService service(BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("k")});
    EXPECT_FALSE(service.isSupported());
    const DesktopUpdateCheck check = runTask(service.checkForUpdate());
    EXPECT_FALSE(check.reachable);
    EXPECT_FALSE(check.manifest);
    EXPECT_EQ(emu.requestLog().size(), 0);
}

TEST_F(DesktopUpdateServiceTest, StagesAVerifiedImageBesideTheApp)
{
    DesktopUpdateService service(config());
    const QByteArray image(300 * 1024, 'n');
    // A file staged earlier must not block the new one; it is replaced.
    writeBytes(run.staged(), "left from before");
    QList<std::pair<qint64, std::optional<qint64>>> progress;
    // Size 0 in the manifest: the total comes from the response's length.
    const auto manifest = manifestFor(image, std::nullopt, sha256Of(image));
    const StagedDesktopUpdate staged = runTask(service.stage(manifest, [&](qint64 received, std::optional<qint64> total) {
        progress.append({received, total});
    }));
    EXPECT_EQ(staged.path, run.staged());
    EXPECT_EQ(staged.manifest, manifest);
    EXPECT_EQ(readBytes(run.staged()), image);
    EXPECT_FALSE(QFile::exists(run.staged() + ".part"));
    ASSERT_FALSE(progress.isEmpty());
    // The image has 307200 bytes. The last report must show all of them received, and each report
    // carries that total although the manifest gave no size.
    EXPECT_EQ(progress.last(), std::make_pair(qint64(image.size()), std::optional<qint64>(image.size())));
    for (const auto &[received, total] : progress) {
        EXPECT_EQ(total, image.size());
    }
}

TEST_F(DesktopUpdateServiceTest, StagingFailuresCarryTheirMessageAndLeaveNoPartialFile)
{
    DesktopUpdateService service(config());
    const QByteArray image(4096, 'i');
    struct Case
    {
        std::optional<qint64> size;
        std::optional<QString> digest;
        QString message;
    };
    // In the first row the manifest claims 4097 bytes for an image of 4096, which is reported as
    // incomplete although the digest is right. In the second the size fits but the digest is that
    // of other bytes.
    const Case cases[] = {
        {image.size() + 1, sha256Of(image), DesktopUpdateMessages::kIncomplete},
        {image.size(), sha256Of("something else"), DesktopUpdateMessages::kFailedVerification},
        // Without a digest nothing is trusted, whatever the size says.
        {image.size(), std::nullopt, DesktopUpdateMessages::kFailedVerification},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(stageMessage(service, manifestFor(image, c.size, c.digest)), c.message);
        // Both names are checked: the ".part" file used while downloading and the final one, which
        // may appear only after verification.
        EXPECT_FALSE(QFile::exists(run.staged() + ".part"));
        EXPECT_FALSE(QFile::exists(run.staged()));
    }

    auto missing = manifestFor(image, std::nullopt, sha256Of(image));
    // Nothing is stored under the changed address. A failed fetch asks the user to try later,
    // unlike a file that arrived but did not verify.
    missing.url += QStringLiteral("-gone");
    EXPECT_EQ(stageMessage(service, missing), DesktopUpdateMessages::kRetryLater);

    // Not run from an image: refused before anything is fetched.
    run.environment.remove(QStringLiteral("APPIMAGE"));
    // The loop above made requests, so the log is emptied first. The count of zero also relies on
    // putObject not being logged as a request when the manifest is built.
    emu.clearRequestLog();
    EXPECT_EQ(stageMessage(service, manifestFor(image, std::nullopt, sha256Of(image))), DesktopUpdateMessages::notAnImage());
    EXPECT_EQ(emu.requestLog().size(), 0);
}

TEST_F(DesktopUpdateServiceTest, StalledDownloadIsRetriedLater)
{
    DesktopUpdateService service(config());
    const QByteArray image(64 * 1024, 's');
    // The server sends 1000 of the 65536 bytes and then goes silent without closing, so only a
    // timeout can end the download.
    emu.injectFault(Json::parse(R"({"match":{"path_re":"images/"},"action":{"type":"stall_after_bytes","bytes":1000}})"));
    qint64 seen = 0;
    auto future = TestSupport::start(
        service.stage(manifestFor(image, image.size(), sha256Of(image)), [&](qint64 received, std::optional<qint64>) { seen = received; }));
    // Both conditions are needed before the clock moves: the bytes have arrived, and the timer
    // that will end the wait is set.
    ASSERT_TRUE(waitFor([&] { return seen == 1000 && scheduler.pendingCount() > 0; }));
    EXPECT_TRUE(QFile::exists(run.staged() + ".part"));
    // The limit is one minute on the fake clock: after 59 s the download is still waiting, and one
    // more second ends it.
    scheduler.advance(59s);
    EXPECT_FALSE(future.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(future, 5s));
    try {
        // resultOf rethrows what the task ended with, so reaching the next line means that staging
        // succeeded.
        resultOf(future);
        ADD_FAILURE() << "a stalled download was staged";
    } catch (const DesktopUpdateException &error) {
        EXPECT_EQ(error.message(), DesktopUpdateMessages::kRetryLater);
    }
    EXPECT_FALSE(QFile::exists(run.staged() + ".part"));
    EXPECT_FALSE(QFile::exists(run.staged()));
}
