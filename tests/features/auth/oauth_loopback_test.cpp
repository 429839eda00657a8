/*
 * Runs the local listener that catches the browser's sign-in redirect, over real sockets but with
 * its time limit on a fake scheduler. A test starts a capture, takes the address handed to the
 * launch callback and then plays the browser against it. The capture ends with the address of the
 * first return, or fails when the port is held, the browser can't be opened or the time runs out.
 * The request helpers build on the noted address, so a capture has to be started before they are
 * used.
 */
#include "features/auth/application/oauth_loopback.h"

#include "async_test_support.h"
#include "test_support.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// What a plain HTTP client gets from the listener.
struct LoopbackAnswer
{
    // Stays 0 when the reply carries no HTTP status, as after a failed connection, so such a case
    // can't pass for an answer.
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

class OAuthLoopbackTest : public ::testing::Test
{
protected:
    // Keeps a proxy set on the machine from taking requests meant for the loopback address.
    OAuthLoopbackTest() { network.setProxy(QNetworkProxy::NoProxy); }

    // Starts a capture on a free port; the launch notes the redirect address.
    SharedFuture<QUrl> startCapture(bool launchAnswer = true)
    {
        LoopbackOptions options;
        // Port 0 lets the system choose a free port. The number is then known only from the
        // address given to the launch callback.
        options.port = 0;
        options.scheduler = &scheduler;
        LoopbackLaunch launch = [this, launchAnswer](const QString &address) {
            redirectAddress = address;
            ++launches;
            return launchAnswer;
        };
        // The tests use the noted address right after this returns, so the capture has to reach
        // its launch while it is being started.
        return TestSupport::start(captureLoopbackRedirect(launch, options));
    }

    LoopbackAnswer get(const QString &target)
    {
        // The address ends at the port without a slash, so each target brings its own. Client and
        // listener share this thread, and the wait below runs the event loop for both.
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(redirectAddress + target)));
        EXPECT_TRUE(TestSupport::waitFor([&] { return reply->isFinished(); }));
        LoopbackAnswer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.contentType = reply->rawHeader("Content-Type");
        answer.body = reply->readAll();
        reply->deleteLater();
        return answer;
    }

    // Meaningful only once the launch callback has noted an address.
    quint16 port() const { return quint16(QUrl(redirectAddress).port()); }

    FakeScheduler scheduler;
    QNetworkAccessManager network;
    QString redirectAddress;
    int launches = 0;
};

// A raw connection to the listener that sends `bytes` as they are.
std::unique_ptr<QTcpSocket> rawRequest(quint16 port, const QByteArray &bytes)
{
    // The blocking waits below talk to the system and do not run the listener's handlers.
    // Connecting works all the same, since the system completes the handshake for a listening
    // port; the bytes are read once the test runs the event loop. The caller must keep the socket,
    // as destroying it closes the connection.
    auto socket = std::make_unique<QTcpSocket>();
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    EXPECT_TRUE(socket->waitForConnected(2000));
    socket->write(bytes);
    EXPECT_TRUE(socket->waitForBytesWritten(2000));
    return socket;
}

} // namespace

TEST_F(OAuthLoopbackTest, StrayRequestsGet404AndTheReturnGetsThePage)
{
    const SharedFuture<QUrl> capture = startCapture();
    ASSERT_EQ(launches, 1);
    EXPECT_TRUE(redirectAddress.startsWith(QStringLiteral("http://127.0.0.1:")));
    EXPECT_EQ(QUrl(redirectAddress).path(), QString());

    // Browsers ask for an icon on their own, so a request like this must not be taken for the
    // return and end the wait.
    const LoopbackAnswer icon = get(QStringLiteral("/favicon.ico"));
    EXPECT_EQ(icon.status, 404);
    EXPECT_TRUE(icon.body.isEmpty());
    EXPECT_EQ(icon.contentType, "text/html; charset=utf-8");
    // Gives a capture that ended by mistake time to show it before the check.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(capture.isReady());

    const LoopbackAnswer page = get(QStringLiteral("/?code=x&state=1"));
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_TRUE(page.body.contains("You're signed in"));
    EXPECT_TRUE(page.body.contains("You can close this tab and return to Vellumar."));
    EXPECT_TRUE(page.body.contains("<title>Vellumar</title>"));
    EXPECT_EQ(TestSupport::awaitResult(capture), QUrl(redirectAddress + QStringLiteral("/?code=x&state=1")));
}

TEST_F(OAuthLoopbackTest, AnErrorReturnEndsTheWaitWithThePage)
{
    const SharedFuture<QUrl> capture = startCapture();
    const LoopbackAnswer page = get(QStringLiteral("/?error=access_denied"));
    EXPECT_EQ(page.status, 200);
    // A refusal gets the same page as a success; the caller tells them apart by the query of the
    // captured address.
    EXPECT_TRUE(page.body.contains("You're signed in"));
    EXPECT_EQ(TestSupport::awaitResult(capture).query(), QStringLiteral("error=access_denied"));
}

TEST_F(OAuthLoopbackTest, TheFirstOfTwoReturnsCountsAndBothGetThePage)
{
    const SharedFuture<QUrl> capture = startCapture();
    // Both requests are sent before the event loop runs, so the second is already waiting when the
    // first is handled. Ending the capture must not cut it off.
    const auto first = rawRequest(port(), "GET /?code=first HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const auto second = rawRequest(port(), "GET /?code=second HTTP/1.1\r\nHost: evil.example\r\n\r\n");
    QByteArray firstReply;
    QByteArray secondReply;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        // Replies may come in pieces, so every pass adds what has arrived. The listener closing
        // the connection marks the end.
        firstReply += first->readAll();
        secondReply += second->readAll();
        return first->state() == QAbstractSocket::UnconnectedState && second->state() == QAbstractSocket::UnconnectedState;
    }));
    firstReply += first->readAll();
    secondReply += second->readAll();
    EXPECT_TRUE(firstReply.startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(secondReply.startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(secondReply.contains("You're signed in"));
    // The listener's own origin, never the Host a request names.
    EXPECT_EQ(TestSupport::awaitResult(capture), QUrl(redirectAddress + QStringLiteral("/?code=first")));
}

TEST_F(OAuthLoopbackTest, AnOversizedHeadIsDroppedAndTheWaitGoesOn)
{
    const SharedFuture<QUrl> capture = startCapture();
    // The padding alone is as long as the limit, so the request line and the header name take the
    // head past it.
    const QByteArray padding(kOAuthLoopbackHeadLimit, 'a');
    const auto flood = rawRequest(port(), "GET /?code=flood HTTP/1.1\r\nX-Pad: " + padding + "\r\n\r\n");
    QByteArray received;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        received += flood->readAll();
        return flood->state() == QAbstractSocket::UnconnectedState;
    }));
    // The connection is closed without any status line, and the code in the dropped request does
    // not end the capture.
    EXPECT_TRUE(received.isEmpty());
    EXPECT_FALSE(capture.isReady());
    EXPECT_EQ(get(QStringLiteral("/?code=y")).status, 200);
    EXPECT_EQ(TestSupport::awaitResult(capture).query(), QStringLiteral("code=y"));
}

TEST_F(OAuthLoopbackTest, AHeldPortFailsBeforeTheBrowserOpens)
{
    QTcpServer holder;
    // Keeps listening for the whole test, so the capture can't get the same port.
    ASSERT_TRUE(holder.listen(QHostAddress(QHostAddress::LocalHost), 0));
    LoopbackOptions options;
    options.port = holder.serverPort();
    options.scheduler = &scheduler;
    LoopbackLaunch launch = [this](const QString &) {
        ++launches;
        return true;
    };
    EXPECT_EQ(TestSupport::failureOf(captureLoopbackRedirect(launch, options)),
        QStringLiteral("Could not start the local sign-in listener on port %1. Close whatever is using that port and retry.")
            .arg(options.port));
    // The port has to be taken before the browser opens; otherwise the redirect would go to
    // whichever program holds it.
    EXPECT_EQ(launches, 0);
}

TEST_F(OAuthLoopbackTest, ABrowserThatCannotOpenClosesTheListener)
{
    const SharedFuture<QUrl> capture = startCapture(false);
    // The fake time is never moved here, so the failure has to come from the launch's answer and
    // not from the time limit.
    ASSERT_TRUE(TestSupport::waitUntilReady(capture, 1s));
    EXPECT_THROW(TestSupport::resultOf(capture), DesktopOAuthException);
    QTcpServer again;
    // Listening on the same port again works only if the capture has given it up.
    EXPECT_TRUE(again.listen(QHostAddress(QHostAddress::LocalHost), port()));
}

TEST_F(OAuthLoopbackTest, NoReturnWithinTheWaitTimesOutAndFreesThePort)
{
    const SharedFuture<QUrl> capture = startCapture();
    // A browser connection that never finishes its request.
    const auto stuck = rawRequest(port(), "GET /?code=late HTTP/1.1\r\n");
    TestSupport::pumpEventsFor(50ms);
    // The limit is 299 + 1 = 300 seconds: still open one second before it, over when it is
    // reached. Only fake time passes.
    scheduler.advance(299s);
    EXPECT_FALSE(capture.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(capture, 1s));
    try {
        TestSupport::resultOf(capture);
        // Reached only if a result came back instead of the exception.
        ADD_FAILURE() << "the wait did not time out";
    } catch (const DesktopOAuthException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Timed out waiting for sign-in to complete in the browser."));
    }
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress(QHostAddress::LocalHost), port()));
    // Closing the listener has to close the connections it accepted as well, the half-sent one
    // included.
    EXPECT_TRUE(TestSupport::waitFor([&] { return stuck->state() == QAbstractSocket::UnconnectedState; }));
}
