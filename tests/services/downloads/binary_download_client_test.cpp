/*
 * Runs the download client against a tiny local HTTP server and checks retries, part files,
 * stalls, HEAD probes, pooled tasks and gzip decoding. The fixture puts a client with a fake
 * scheduler behind the static BinaryDownloadClient calls, so a time limit runs out when a test
 * advances the clock, while socket traffic still takes real time. A time-limit test therefore
 * starts its task, lets the sockets settle, moves the clock and then reads the future. The pool
 * test drives its own fake scheduler and needs no server.
 */
#include "services/downloads/binary_download_client.h"
#include "services/downloads/gunzip.h"

#include "test_support.h"
#include "tiny_http_server_fixture.h"

#include <QDir>
#include <QFile>

using namespace std::chrono_literals;
using TestSupport::resultOf;
using TestSupport::runTask;
using TestSupport::start;
using TestSupport::waitFor;

namespace {

// Every test gets its own client on a fake clock, so 60-second limits pass instantly.
class DownloadTest : public ::testing::Test
{
protected:
    DownloadTest()
        : http(&scheduler)
    {
        // The static calls made by the tests reach this client from here on.
        BinaryDownloadClient::setClientForTesting(&http);
    }
    // The destructor body runs before the members are destroyed, so the static pointer is cleared
    // while http still exists.
    ~DownloadTest() override { BinaryDownloadClient::setClientForTesting(nullptr); }

    QString path(const QString &name) const { return paths.root() + QLatin1Char('/') + name; }

    static QByteArray readFile(const QString &file)
    {
        QFile f(file);
        // The marker text keeps a file that cannot be opened apart from an empty one, so a
        // comparison with expected bytes fails readably.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static void writeFile(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        // The parent folder must exist already. ASSERT_TRUE returns from this helper alone, and
        // the calling test goes on with the failure recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Waits (in real time) until the client is blocked on a fake-clock limit, letting the
    // bytes already sent arrive first.
    bool waitForPendingLimit()
    {
        // A pending limit is not proof enough by itself, since one can be pending before the body
        // bytes are read. The loop keeps the event loop turning for 150 ms of real time first.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 150) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return waitFor([this] { return scheduler.pendingCount() > 0; });
    }

    TestSupport::ScopedAppPaths paths;
    // Declared before http, which is given its address: members are built in this order and
    // destroyed in reverse, so the client goes first.
    FakeScheduler scheduler;
    DownloadHttpClient http;
    TinyHttpServer server;
};

} // namespace

TEST_F(DownloadTest, StatusRulesDecideRetries)
{
    struct Case
    {
        int status;
        int retries;
        int expectedRequests;
    };
    // A 5xx status is tried again until the retries are used up, which makes 1 + retries requests:
    // 500 with 2 retries gives 3. 404 ends after one request, and so does 201, which counts as a
    // failure although it is a 2xx status.
    const Case cases[] = {{404, 1, 1}, {503, 1, 2}, {503, 0, 1}, {500, 2, 3}, {201, 1, 1}};
    for (const Case &c : cases) {
        // A server for each case makes the request count start at zero.
        TinyHttpServer local;
        local.setHandler([&](const TinyHttpServer::Request &, TinyHttpServer::Exchange &ex) { ex.respond(c.status, "nope"); });
        try {
            runTask(BinaryDownloadClient::download(local.url("/file.bin"), path("file.bin"), c.retries));
            ADD_FAILURE() << "status " << c.status << " did not fail";
        } catch (const HttpStatusException &error) {
            EXPECT_EQ(error.statusCode(), c.status);
            EXPECT_EQ(error.message(), QStringLiteral("HTTP %1").arg(c.status));
        }
        EXPECT_EQ(local.requestCount(), c.expectedRequests) << "status " << c.status << " retries " << c.retries;
        // The body "nope" must reach neither the target nor its part file.
        EXPECT_FALSE(QFile::exists(path("file.bin")));
        EXPECT_FALSE(QFile::exists(path("file.bin.part")));
    }
}

TEST_F(DownloadTest, DownloadWritesWholeFileOrEmptyFile)
{
    const QByteArray payload(300 * 1024, 'x');
    server.setHandler([&](const TinyHttpServer::Request &request, TinyHttpServer::Exchange &ex) {
        ex.respond(200, request.path == "/empty" ? QByteArray() : payload);
    });
    // Neither folder exists yet, so the download has to create both.
    const QString target = path("nested/dir/data.bin");
    EXPECT_EQ(runTask(BinaryDownloadClient::download(server.url("/data"), target)), payload.size());
    EXPECT_EQ(readFile(target), payload);
    EXPECT_FALSE(QFile::exists(target + ".part"));

    // A body of zero bytes is a success: the call returns 0 and an empty file is left behind.
    EXPECT_EQ(runTask(BinaryDownloadClient::download(server.url("/empty"), path("empty.bin"))), 0);
    EXPECT_TRUE(QFile::exists(path("empty.bin")));
    EXPECT_EQ(QFileInfo(path("empty.bin")).size(), 0);
}

TEST_F(DownloadTest, StalledBodyRemovesPartFileAndRetriesAtOnce)
{
    const QString target = path("audio.mp3");
    // An older file at the target shows that a finished download replaces it.
    writeFile(target, "previous");
    server.setHandler([&](const TinyHttpServer::Request &, TinyHttpServer::Exchange &ex) {
        if (server.requestCount() == 1) {
            // The head promises 1000 bytes and 10 follow, so the first attempt stays open waiting
            // for the other 990.
            ex.head(200, 1000);
            ex.body("first half");
        } else {
            ex.respond(200, "complete");
        }
    });
    auto future = start(BinaryDownloadClient::download(server.url("/audio.mp3"), target));
    // The part file shows that the first attempt has got as far as the disk, so the limit awaited
    // next belongs to the body.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target + ".part"); }));
    ASSERT_TRUE(waitForPendingLimit());
    // Stepping 59 s and then 1 s pins the limit: nothing may happen before the full 60 s without
    // data.
    scheduler.advance(59s);
    EXPECT_FALSE(future.isReady());
    EXPECT_EQ(server.requestCount(), 1);
    scheduler.advance(1s);
    // The stall ends the first attempt; the second starts without a pause and succeeds.
    ASSERT_TRUE(TestSupport::waitUntilReady(future, 5s));
    // 8 is the length of "complete"; the 10 bytes of the abandoned attempt are not counted.
    EXPECT_EQ(resultOf(future), 8);
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(readFile(target), "complete");
    EXPECT_FALSE(QFile::exists(target + ".part"));
}

TEST_F(DownloadTest, StallWithoutRetryKeepsPreviousFile)
{
    const QString target = path("timings.json");
    writeFile(target, "old timings");
    server.setHandler([&](const TinyHttpServer::Request &, TinyHttpServer::Exchange &ex) {
        ex.head(200, 100);
        ex.body("{");
    });
    // With 0 retries the stall itself becomes the result of the task.
    auto future = start(BinaryDownloadClient::download(server.url("/t.json"), target, 0));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target + ".part"); }));
    ASSERT_TRUE(waitForPendingLimit());
    scheduler.advance(60s);
    ASSERT_TRUE(TestSupport::waitUntilReady(future, 5s));
    try {
        resultOf(future);
        ADD_FAILURE() << "stall did not fail";
    } catch (const TimeoutError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Download stalled"));
        EXPECT_EQ(error.duration(), 60s);
    }
    // The body goes to the part file first, so a failed download leaves the earlier content of the
    // target untouched.
    EXPECT_EQ(readFile(target), "old timings");
    EXPECT_FALSE(QFile::exists(target + ".part"));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(DownloadTest, OpenResponseWaitsSixtySecondsForTheHead)
{
    // The handler sends nothing, so the request stays unanswered.
    server.setHandler([](const TinyHttpServer::Request &, TinyHttpServer::Exchange &) {});
    auto future = start(BinaryDownloadClient::openResponse(server.url("/slow")));
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 1; }));
    // The server can see the request before the client has processed its own "request
    // sent"; until then the connection limit is still pending and would fire first.
    TestSupport::pumpEventsFor(50ms);
    // Exactly one pending limit means that the connection limit is gone and the wait for the head
    // has begun.
    ASSERT_TRUE(waitFor([&] { return scheduler.pendingCount() == 1; }));
    scheduler.advance(59s);
    EXPECT_FALSE(future.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(future, 5s));
    EXPECT_THROW(resultOf(future), TimeoutError);
}

TEST_F(DownloadTest, ReadBytesReportsEveryChunkAndExpectedLength)
{
    server.setHandler([&](const TinyHttpServer::Request &request, TinyHttpServer::Exchange &ex) {
        if (request.path == "/nolength") {
            // A length of -1 leaves Content-Length out, so closing the connection is what ends the
            // body.
            ex.head(200, -1, "Connection: close\r\n");
            ex.body("abc");
            ex.close();
        } else {
            ex.respond(200, "hello world");
        }
    });
    int activity = 0;
    const QByteArray bytes = runTask(BinaryDownloadClient::readBytes(server.url("/doc.json"), [&] { ++activity; }));
    EXPECT_EQ(bytes, "hello world");
    // The number of chunks depends on how the bytes arrive, so at least one call is all that can
    // be required.
    EXPECT_GE(activity, 1);

    auto response = runTask(BinaryDownloadClient::openResponse(server.url("/doc.json")));
    EXPECT_EQ(BinaryDownloadClient::expectedLength(*response), 11);
    auto unknown = runTask(BinaryDownloadClient::openResponse(server.url("/nolength")));
    // The second argument is the fallback for a response without a length; when it is left out the
    // answer is -1. A length sent by the server, like the 11 above, is used as it is.
    EXPECT_EQ(BinaryDownloadClient::expectedLength(*unknown, 42), 42);
    EXPECT_EQ(BinaryDownloadClient::expectedLength(*unknown), -1);
}

TEST_F(DownloadTest, ExistsFollowsStatusRange)
{
    server.setHandler([](const TinyHttpServer::Request &request, TinyHttpServer::Exchange &ex) {
        // "/200L": the head names the length the body would have, as servers answer HEAD.
        const int status = request.path.mid(1, 3).toInt();
        ex.head(status, request.path.endsWith('L') ? 1234 : 0);
    });
    // 200 and 399 are the two ends of the accepted range; 199 and 400 below lie just outside it.
    for (int status : {200, 204, 399}) {
        EXPECT_TRUE(runTask(BinaryDownloadClient::exists(server.url("/" + QByteArray::number(status))))) << status;
    }
    EXPECT_TRUE(runTask(BinaryDownloadClient::exists(server.url("/200L"))));
    for (int status : {199, 400, 404, 500}) {
        EXPECT_FALSE(runTask(BinaryDownloadClient::exists(server.url("/" + QByteArray::number(status))))) << status;
    }
    for (const auto &request : server.requests()) {
        EXPECT_EQ(request.method, "HEAD");
    }
    // Nothing listens on the port of a closed server.
    quint16 closedPort = 0;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of the block, and
        // its number is then used for a connection that must be refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    // A connection failure is answered with false rather than an exception.
    EXPECT_FALSE(runTask(BinaryDownloadClient::exists(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)))));
}

TEST_F(DownloadTest, BrokenConnectionIsANetworkErrorAndRetried)
{
    server.setHandler([&](const TinyHttpServer::Request &, TinyHttpServer::Exchange &ex) {
        if (server.requestCount() == 1) {
            // 7 of the 100 promised bytes arrive before the connection drops, so the body is known
            // to be cut short.
            ex.head(200, 100);
            ex.body("partial");
            server.dropConnections();
        } else {
            ex.respond(200, "ok");
        }
    });
    // The 2 is the length of "ok", which comes from the second attempt.
    EXPECT_EQ(runTask(BinaryDownloadClient::download(server.url("/f"), path("f"))), 2);
    EXPECT_EQ(server.requestCount(), 2);
}

namespace {

// Counts itself as running across the sleep and records the highest number seen at once. A
// negative value makes it fail after the delay: -1 throws "task 1 failed". The scheduler and both
// counters are used through pointers and must outlive the task.
Task<int> delayedValue(FakeScheduler *scheduler, int value, int delayMs, int *running, int *peak)
{
    ++*running;
    *peak = std::max(*peak, *running);
    co_await scheduler->sleep(std::chrono::milliseconds(delayMs));
    // Lowered before the throw, so a failed task does not stay counted as running.
    --*running;
    if (value < 0) {
        throw StateError(QStringLiteral("task %1 failed").arg(-value));
    }
    co_return value;
}

} // namespace

TEST(RunPooled, KeepsOrderAndConcurrencyAndSurvivesOneFailure)
{
    FakeScheduler scheduler;
    int running = 0;
    int peak = 0;
    std::vector<int> started;
    std::vector<std::function<Task<int>()>> tasks;
    for (int i = 0; i < 10; ++i) {
        // Later tasks finish first.
        tasks.push_back([&, i] {
            // The index is captured by value because the loop variable is gone by the time the
            // pool calls the function.
            started.push_back(i);
            return delayedValue(&scheduler, i * 10, 1000 - i * 50, &running, &peak);
        });
    }
    auto future = start(BinaryDownloadClient::runPooled<int>(tasks));
    // One step has to carry the whole run, including the sleeps of tasks 6 to 9, which start when
    // earlier tasks end.
    scheduler.advance(10s);
    ASSERT_TRUE(future.isReady());
    EXPECT_EQ(resultOf(future), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    // Six tasks at a time is the limit when no second argument is given.
    EXPECT_EQ(peak, 6);

    auto empty = start(BinaryDownloadClient::runPooled<int>({}));
    // With no tasks there is nothing to wait for, so the future is ready without moving the clock.
    ASSERT_TRUE(empty.isReady());
    EXPECT_TRUE(resultOf(empty).empty());

    // Task 1 fails early; the tasks not yet started still run on the other workers.
    started.clear();
    running = peak = 0;
    std::vector<std::function<Task<int>()>> failing;
    for (int i = 0; i < 5; ++i) {
        failing.push_back([&, i] {
            started.push_back(i);
            // Task 1 fails after 10 ms, while task 0 on the other worker still sleeps until 100 ms
            // and tasks 2 to 4 have not begun.
            return delayedValue(&scheduler, i == 1 ? -1 : i, i == 1 ? 10 : 100, &running, &peak);
        });
    }
    auto failed = start(BinaryDownloadClient::runPooled<int>(failing, 2));
    scheduler.advance(10s);
    ASSERT_TRUE(failed.isReady());
    EXPECT_EQ(started.size(), 5u);
    EXPECT_EQ(peak, 2);
    try {
        resultOf(failed);
        ADD_FAILURE() << "pooled run did not fail";
    } catch (const StateError &error) {
        // The caller gets the failing task's own error in place of the list of results.
        EXPECT_EQ(error.message(), QStringLiteral("task 1 failed"));
    }
}

TEST(Gunzip, DecodesGzipAndRefusesOtherBytes)
{
    // 31 bytes repeated 2000 times make 62000 bytes that compress very well, so the output is many
    // times longer than the input.
    const QByteArray original = QByteArray("In the beginning was the Word. ").repeated(2000);
    const QByteArray compressed = gzip(original);

    EXPECT_EQ(gunzip(compressed), original);
    EXPECT_THROW(gunzip(QByteArray("not gzip at all")), FormatError);
    // A stream cut in half must throw instead of returning the part that could be decoded. Empty
    // input is refused too.
    EXPECT_THROW(gunzip(compressed.left(compressed.size() / 2)), FormatError);
    EXPECT_THROW(gunzip(QByteArray()), FormatError);
}

TEST_F(DownloadTest, DiskErrorsAreRetriedThenReported)
{
    server.setHandler([](const TinyHttpServer::Request &, TinyHttpServer::Exchange &ex) { ex.respond(200, "bytes"); });
    // The destination's folder cannot be made: a file stands where it should be.
    writeFile(path("blocked"), "a file");
    EXPECT_THROW(runTask(BinaryDownloadClient::download(server.url("/f"), path("blocked/f.bin"))), StateError);
    // Without a retry argument one retry is made, and each attempt sends its request even though
    // the folder cannot be created.
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_FALSE(QFile::exists(path("blocked/f.bin.part")));
}
