/*
 * Runs the desktop provider sign-in from start to end: the store listens on a loopback port, opens
 * the authorize page in the browser, waits for the redirect and then raises the window. The
 * scripted browser follows the page by itself, while a few tests put in an opener that never
 * returns, to hold the flow in its wait. Several tests bind the port afterwards or beforehand,
 * since a listener left open, or a port already taken, decides whether the next sign-in can start.
 */
#include "auth_store_fixture.h"

#include "async_test_support.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using AuthDesktopOAuthTest = AuthStoreFixture;

} // namespace

TEST_F(AuthDesktopOAuthTest, ContinueWithGoogleSignsInAndRaisesTheWindow)
{
    AuthStore &auth = store();
    QList<bool> busySeen;
    // Records the value of `busy` at each notice, so the checks below can require that the first
    // notice shows it on and the last shows it off.
    QObject::connect(&auth, &AuthStore::changed, &auth, [&] { busySeen.append(auth.busy()); });
    EXPECT_EQ(TestSupport::runTask(auth.signInWithGoogle(OAuthResumeFlow::signIn)), std::nullopt);

    ASSERT_EQ(browser.opened.size(), 1);
    const QUrl page = browser.opened[0];
    EXPECT_EQ(page.path(), QStringLiteral("/auth/v1/authorize"));
    EXPECT_EQ(browser.openedQueryValue(0, QStringLiteral("provider")), QStringLiteral("google"));
    EXPECT_EQ(browser.openedQueryValue(0, QStringLiteral("code_challenge_method")), QStringLiteral("s256"));
    // The redirect consists of the loopback host and a port and has no path. The port is chosen
    // anew for each run, so it can't be compared with a fixed value.
    const QUrl redirect(browser.openedQueryValue(0, QStringLiteral("redirect_to")));
    EXPECT_EQ(redirect.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(redirect.path(), QString());
    ASSERT_EQ(browser.visits.size(), 1);
    EXPECT_EQ(browser.visits[0].status, 200);
    EXPECT_TRUE(browser.visits[0].body.contains("You're signed in"));

    EXPECT_TRUE(auth.isSignedIn());
    EXPECT_EQ(auth.user()->email, QStringLiteral("oauth.google@example.test"));
    EXPECT_EQ(auth.authProvider(), QStringLiteral("google"));
    EXPECT_TRUE(auth.isNewlyCreatedUser());
    EXPECT_EQ(window->focused, 1);
    // The window notes the client's session at the moment it is raised. Raising it before the
    // session exists would show the user a signed-out window.
    EXPECT_TRUE(window->signedInWhenFocused);
    EXPECT_FALSE(auth.busy());
    ASSERT_FALSE(busySeen.isEmpty());
    EXPECT_TRUE(busySeen.first());
    EXPECT_FALSE(busySeen.last());

    // Nothing listens once the sign-in is over.
    const quint16 port = browser.openedRedirectPort(0);
    // Port 0 would let `listen` pick any free port, and the check below would then succeed
    // whatever the store had done.
    ASSERT_NE(port, 0);
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress(QHostAddress::LocalHost), port));
}

TEST_F(AuthDesktopOAuthTest, AnErrorReturnGivesTheClientsTextAndRaisesNothing)
{
    emulator.setNextOAuth(Json{{"error", "access_denied"}, {"error_description", "The user denied access"}});
    AuthStore &auth = store();
    // Both an error code and a description come back; the answer must be the description, not
    // "access_denied".
    EXPECT_EQ(TestSupport::runTask(auth.signInWithApple()), QStringLiteral("The user denied access"));
    // The sign-in may answer before the browser has recorded its visit, so the visit is waited
    // for.
    ASSERT_TRUE(TestSupport::waitFor([&] { return browser.visits.size() == 1; }));
    // The page is sent for a refusal too.
    EXPECT_TRUE(browser.visits[0].body.contains("You're signed in"));
    EXPECT_EQ(browser.openedQueryValue(0, QStringLiteral("provider")), QStringLiteral("apple"));
    EXPECT_FALSE(auth.isSignedIn());
    EXPECT_FALSE(auth.busy());
    EXPECT_EQ(window->focused, 0);
}

TEST_F(AuthDesktopOAuthTest, ListenerFailuresAnswerTheirMessages)
{
    // A port another program holds: the browser never opens.
    QTcpServer holder;
    // Listening on port 0 gets a free port from the system, which is then handed to the store as
    // its fixed port. This makes the collision certain without relying on a port number.
    ASSERT_TRUE(holder.listen(QHostAddress(QHostAddress::LocalHost), 0));
    AuthStoreDeps held = deps();
    held.loopbackPort = holder.serverPort();
    AuthStore heldStore(held);
    heldStore.initialize();
    EXPECT_EQ(TestSupport::runTask(heldStore.signInWithGoogle()),
        QStringLiteral("Could not start the local sign-in listener on port %1. Close whatever is using that port and retry.")
            .arg(holder.serverPort()));
    // No page was opened, so the listener has to be bound before the browser is asked. A page
    // opened first would have nowhere to return to.
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_FALSE(heldStore.busy());

    // A browser that cannot be opened.
    browser.answer = false;
    // This store uses port 0, so the port still held above does not get in its way and the browser
    // is what fails.
    AuthStore &auth = store();
    EXPECT_EQ(TestSupport::runTask(auth.signInWithGoogle()), QStringLiteral("Unable to open the browser for sign-in."));
    EXPECT_FALSE(auth.busy());
    // Without any opener at all.
    AuthStoreDeps none = deps();
    // An empty opener must be checked before it is called, since calling an empty `std::function`
    // throws. The answer is the same as for a browser that refuses.
    none.openBrowser = nullptr;
    AuthStore bare(none);
    EXPECT_EQ(TestSupport::runTask(bare.signInWithGoogle()), QStringLiteral("Unable to open the browser for sign-in."));
    EXPECT_EQ(window->focused, 0);
}

TEST_F(AuthDesktopOAuthTest, AWaitWithoutAReturnTimesOutAndFreesThePort)
{
    // A browser that opens and never comes back.
    AuthStoreDeps lost = deps();
    QList<QUrl> opened;
    // Reports success but never visits the page, so the store goes on waiting. The list is
    // captured by reference and declared before the store, so it outlives it.
    lost.openBrowser = [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    };
    AuthStore auth(lost);
    auth.initialize();
    const SharedFuture<AuthMessage> signingIn = TestSupport::start(auth.signInWithGoogle());
    // Checked without any waiting: starting the task already runs it up to the wait for the
    // browser, so `busy` is on and the page has been opened.
    EXPECT_TRUE(auth.busy());
    ASSERT_EQ(opened.size(), 1);
    // Moves the fake clock by the whole limit of 300 s, so the test itself does not take five
    // minutes.
    scheduler.advance(300s);
    ASSERT_TRUE(TestSupport::waitUntilReady(signingIn, 5s));
    EXPECT_EQ(TestSupport::resultOf(signingIn), QStringLiteral("Timed out waiting for sign-in to complete in the browser."));
    EXPECT_FALSE(auth.busy());
    const quint16 port = ScriptedBrowser::redirectPortOf(opened[0]);
    ASSERT_NE(port, 0);
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress(QHostAddress::LocalHost), port));
    EXPECT_EQ(window->focused, 0);
}

TEST_F(AuthDesktopOAuthTest, ASecondSignInWhileOneWaitsFailsOnThePort)
{
    AuthStoreDeps waiting = deps();
    QList<QUrl> opened;
    waiting.openBrowser = [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    };
    AuthStore first(waiting);
    const SharedFuture<AuthMessage> firstSignIn = TestSupport::start(first.signInWithGoogle());
    ASSERT_EQ(opened.size(), 1);
    AuthStoreDeps samePort = waiting;
    // The first store let the system choose its port, so the number is read from the redirect
    // address in the page it opened.
    samePort.loopbackPort = ScriptedBrowser::redirectPortOf(opened[0]);
    ASSERT_NE(samePort.loopbackPort, 0);
    AuthStore second(samePort);
    const AuthMessage refused = TestSupport::runTask(second.signInWithGoogle());
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->startsWith(QStringLiteral("Could not start the local sign-in listener on port")));
    // Still one page: the second attempt ended at the listener and did not disturb the first,
    // which keeps waiting.
    EXPECT_EQ(opened.size(), 1);
    // Lets the first wait run out, so that its task finishes while the store and the list it uses
    // still exist.
    scheduler.advance(300s);
    ASSERT_TRUE(TestSupport::waitUntilReady(firstSignIn, 5s));
}
