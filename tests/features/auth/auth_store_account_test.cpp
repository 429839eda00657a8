/*
 * Drives the account store's deletion, the rejection of a new provider account and
 * re-authentication against the emulator, the scripted browser and the fake clock. The tests check
 * both sides of an operation: the message it answers, where nullopt stands for success, and what
 * is left of the session in the store, the client and the backend. Time limits are tested by
 * starting the task, waiting until its request or browser visit is really done, and then moving
 * the scheduler to one second before the limit and onto it. Table rows that share one client or
 * browser depend on the state the row before them left.
 */
#include "auth_store_fixture.h"

#include "features/auth/application/oauth_account_rejection.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class AuthAccountTest : public AuthStoreFixture
{
protected:
    // The emulator then answers with the scripted reply and deletes nothing, which is why the
    // failure tests can expect the user to be there still. Calling it again puts the new reply in
    // force for the next request.
    void scriptDeleteReply(const Json &reply) { emulator.scriptFunction(QStringLiteral("delete-account"), Json{{"reply", reply}}); }

    // The store's session and user once the provider flow has given them.
    bool providerSignInDone() { return !store().busy() && store().isSignedIn(); }
};

} // namespace

TEST_F(AuthAccountTest, DeletingRemovesTheUserAndSignsOutThroughTheEvent)
{
    const QString id = signInAs(QStringLiteral("ruth@x.test"));
    // Gives the user a row of synced data, so that the later check for an empty table proves the
    // data went with the account.
    emulator.seed(QStringLiteral("user_synced_rows"),
        Json{{"user_id", id.toStdString()}, {"collection", "bookmarks"}, {"id", "b1"}, {"data", Json::object()}});
    // The store is made after the client has signed in, so it has to take over the existing
    // session in `initialize()` instead of hearing a sign-in event.
    AuthStore &auth = store();
    ASSERT_TRUE(auth.isSignedIn());
    EXPECT_EQ(TestSupport::runTask(auth.deleteAccount()), std::nullopt);
    EXPECT_TRUE(emulator.user(id).is_null());
    EXPECT_TRUE(emulator.rows(QStringLiteral("user_synced_rows")).empty());
    // The client must drop its session and the store must follow; a store that still showed the
    // user would point at an account that no longer exists.
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_FALSE(auth.isSignedIn());
}

TEST_F(AuthAccountTest, DeletionFailuresAnswerTheirMessagesAndStaySignedIn)
{
    const QString id = signInAs(QStringLiteral("ruth@x.test"));
    AuthStore &auth = store();
    struct Row
    {
        const char *name;
        Json reply;
        QString expected;
    };
    // The rows pin where the reason comes from: the body's `error`, else its `message`, else the
    // HTTP reason phrase. A 500 with an empty body therefore ends in "Internal Server Error".
    const Row rows[] = {
        {"the function's error", Json{{"status", 500}, {"body", {{"error", "quota"}}}},
            QStringLiteral("Could not delete your account: quota")},
        {"the function's message", Json{{"status", 403}, {"body", {{"message", "Not allowed"}}}},
            QStringLiteral("Could not delete your account: Not allowed")},
        {"no body: the reason phrase", Json{{"mode", "raw"}, {"status", 500}, {"body_text", ""}},
            QStringLiteral("Could not delete your account: Internal Server Error")},
    };
    // One store and one session serve all rows. That works because a failed deletion must leave
    // both untouched, which the last two checks of each pass confirm.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        scriptDeleteReply(row.reply);
        EXPECT_EQ(TestSupport::runTask(auth.deleteAccount()), row.expected);
        EXPECT_TRUE(auth.isSignedIn());
        EXPECT_FALSE(emulator.user(id).is_null());
    }
    emulator.stop();
    // The text of a network failure is taken from the client itself by making the same call
    // directly, so the test does not fix wording that may differ between systems. The store has to
    // add its prefix and change nothing else.
    const QString offline = TestSupport::failureOf(client->invokeFunction(QStringLiteral("delete-account")));
    EXPECT_EQ(TestSupport::runTask(auth.deleteAccount()), QStringLiteral("Could not delete your account: ") + offline);
    EXPECT_TRUE(auth.isSignedIn());
}

TEST_F(AuthAccountTest, ADeletionThatTakesLongerThan45SecondsGivesUp)
{
    signInAs(QStringLiteral("ruth@x.test"));
    AuthStore &auth = store();
    // The reply is held back for 46000 ms, one second beyond the 45 s limit, so the store's own
    // limit ends the wait and not an answer.
    emulator.injectFault(Json{
        {"match", {{"path_re", "/functions/v1/delete-account"}}}, {"times", 1}, {"action", {{"type", "delay_head_ms"}, {"ms", 46000}}}});
    const SharedFuture<AuthMessage> deleting = TestSupport::start(auth.deleteAccount());
    // The clock may move only once the request has arrived. Advancing earlier could spend the time
    // before the deletion is under way.
    ASSERT_TRUE(TestSupport::waitFor([&] { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/")) == 1; }));
    // 44 s leaves the task pending and one more second reaches exactly 45 s, so both a shorter and
    // a longer limit would fail here.
    scheduler.advance(44s);
    EXPECT_FALSE(deleting.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(deleting, 5s));
    EXPECT_EQ(TestSupport::resultOf(deleting),
        QStringLiteral("The delete request is taking longer than expected. Check your connection, then reopen this screen to confirm."));
    // After a timeout nobody knows whether the backend deleted the account, so the session is kept
    // and the message asks the user to look again.
    EXPECT_TRUE(auth.isSignedIn());
    EXPECT_TRUE(client->isSignedIn());
}

TEST_F(AuthAccountTest, RejectingANewAccountSignsOutOnlyWhenDeletionFailed)
{
    struct Row
    {
        AuthMessage deletion;
        OAuthAccountRejection expected;
        int signOuts;
    };
    // A null deletion message means the account is gone and its session with it, so no sign-out is
    // wanted. With a message the account still exists, and signing out is what remains to be done.
    const Row rows[] = {
        {std::nullopt, OAuthAccountRejection::removed, 0},
        {QStringLiteral("Could not delete your account: quota"), OAuthAccountRejection::cleanupFailed, 1},
    };
    for (const Row &row : rows) {
        int deletions = 0;
        int signOuts = 0;
        const AuthMessage answer = row.deletion;
        // The outer lambda is no coroutine: it counts the call at once and returns a task. The
        // inner coroutine captures nothing and takes the message as a parameter, because
        // parameters are copied into the coroutine frame while captures stay in the lambda object,
        // which is destroyed at the end of the statement.
        std::function<Task<AuthMessage>()> remove = [&deletions, answer]() -> Task<AuthMessage> {
            ++deletions;
            return [](AuthMessage message) -> Task<AuthMessage> { co_return message; }(answer);
        };
        std::function<Task<>()> signOut = [&signOuts]() -> Task<> {
            ++signOuts;
            return []() -> Task<> { co_return; }();
        };
        EXPECT_EQ(TestSupport::runTask(rejectOAuthCreatedAccount(remove, signOut)), row.expected);
        // Exactly one attempt is expected in both rows, so a failed deletion is not retried.
        EXPECT_EQ(deletions, 1);
        EXPECT_EQ(signOuts, row.signOuts);
    }
}

TEST_F(AuthAccountTest, RejectingWithTheStoreDeletesTheNewAccount)
{
    const QString id = signInAs(QStringLiteral("new@x.test"));
    AuthStore &auth = store();
    // Both callbacks hold the fixture's store by reference. It outlives them, and the same pair
    // serves the two rejections below.
    std::function<Task<AuthMessage>()> remove = [&auth] { return auth.deleteAccount(); };
    std::function<Task<>()> signOut = [&auth] { return auth.signOut(); };
    EXPECT_EQ(TestSupport::runTask(rejectOAuthCreatedAccount(remove, signOut)), OAuthAccountRejection::removed);
    EXPECT_TRUE(emulator.user(id).is_null());

    // The second round needs a new account, since the first one is deleted. The failing reply is
    // scripted only now because the first round relied on the emulator really deleting.
    signInAs(QStringLiteral("other@x.test"));
    scriptDeleteReply(Json{{"status", 500}, {"body", {{"error", "quota"}}}});
    EXPECT_EQ(TestSupport::runTask(rejectOAuthCreatedAccount(remove, signOut)), OAuthAccountRejection::cleanupFailed);
    // A failed deletion by itself keeps the session, so being signed out here shows that the
    // `signOut` callback ran.
    EXPECT_FALSE(auth.isSignedIn());
    EXPECT_FALSE(client->isSignedIn());
}

TEST_F(AuthAccountTest, ReauthenticatingAGoogleAccountSignsItInAgain)
{
    AuthStore &auth = store();
    ASSERT_EQ(TestSupport::runTask(auth.signInWithGoogle()), std::nullopt);
    ASSERT_EQ(auth.authProvider(), QStringLiteral("google"));
    // The id is noted before the second sign-in, so that the final check can tell the same account
    // from another one of the same provider.
    const QString id = auth.user()->id;
    EXPECT_EQ(TestSupport::runTask(auth.reauthenticate()), std::nullopt);
    // The first page belongs to the initial sign-in and the second to the re-authentication, hence
    // index 1 in the next check.
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.openedQueryValue(1, QStringLiteral("provider")), QStringLiteral("google"));
    EXPECT_EQ(client->currentUserId(), id);
}

TEST_F(AuthAccountTest, AnotherProviderRunsTheAppleFlowAndAnotherAccountChangesNothing)
{
    struct Row
    {
        const char *name;
        QString email;
        Json options;
        QString expected;
    };
    // None of these accounts is a Google one, so each takes the Apple flow. The emulator's Apple
    // sign-in yields a different account, which leads to the refusal. The message names the
    // original address, or "the original account" when there is none, as in the last row.
    const Row rows[] = {
        {"an e-mail account", QStringLiteral("a@x.test"), Json::object(),
            QStringLiteral("You signed in as a different account, so nothing was changed. Sign in as a@x.test and try again.")},
        {"an apple account", QStringLiteral("b@x.test"), Json{{"provider", "apple"}},
            QStringLiteral("You signed in as a different account, so nothing was changed. Sign in as b@x.test and try again.")},
        {"no provider, no address", QString(), Json{{"app_metadata", {{"provider", nullptr}}}},
            QStringLiteral("You signed in as a different account, so nothing was changed. Sign in as the original account and try "
                           "again.")},
    };
    // The browser is shared by the rows and keeps its list of pages, so row n finds its own page
    // at index n and n + 1 pages in all.
    int index = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A session for the account, as the client would have restored it.
        const BackendEmulator::Account account = emulator.createUser(row.email, kPassword, row.options);
        // Writing the session to the secret store and restoring it also works for the row without
        // an address, which has nothing to sign in with by password.
        TestSupport::runTask(secrets.write(SupabaseClient::kSessionSecretKey, toJsonString(account.session)));
        TestSupport::runTask(client->restoreSession());
        // A new store for each row, made after the restore, so that it starts from that row's
        // account.
        AuthStore auth(deps());
        auth.initialize();
        ASSERT_TRUE(auth.isSignedIn());
        EXPECT_NE(auth.authProvider(), QStringLiteral("google"));

        EXPECT_EQ(TestSupport::runTask(auth.reauthenticate()), row.expected);
        ASSERT_EQ(browser.opened.size(), index + 1);
        EXPECT_EQ(browser.openedQueryValue(index, QStringLiteral("provider")), QStringLiteral("apple"));
        // The other account stays signed in.
        EXPECT_NE(client->currentUserId(), account.id);
        EXPECT_TRUE(auth.isSignedIn());
        // The rows share the client, so the other account's session is ended before the next row
        // restores its own.
        TestSupport::runTask(client->signOut(SignOutScope::local));
        ++index;
    }
}

TEST_F(AuthAccountTest, ReauthenticationWithoutASignInEventTimesOut)
{
    AuthStore &auth = store();
    ASSERT_EQ(TestSupport::runTask(auth.signInWithGoogle()), std::nullopt);
    // The sign-in completes, but its event never reaches anyone.
    client->blockSignals(true);
    const SharedFuture<AuthMessage> reauthenticating = TestSupport::start(auth.reauthenticate());
    // The second visit together with `busy` being off means that the provider flow is over. What
    // still runs is the wait for the sign-in event, so the clock steps below measure that wait
    // alone: 119 s pending, 120 s timed out.
    ASSERT_TRUE(TestSupport::waitFor([&] { return browser.visits.size() == 2 && !auth.busy(); }));
    scheduler.advance(119s);
    EXPECT_FALSE(reauthenticating.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(reauthenticating, 5s));
    client->blockSignals(false);
    EXPECT_EQ(TestSupport::resultOf(reauthenticating), QStringLiteral("Re-authentication timed out. Please try again."));
}

TEST_F(AuthAccountTest, ReauthenticationPassesOnTheProviderFlowsMessage)
{
    AuthStore &auth = store();
    // The first sign-in needs a working browser, because it sets the provider that
    // `reauthenticate()` then uses. The browser is made to refuse only afterwards, and the flow's
    // message must come through without a prefix.
    ASSERT_EQ(TestSupport::runTask(auth.signInWithGoogle()), std::nullopt);
    browser.answer = false;
    EXPECT_EQ(TestSupport::runTask(auth.reauthenticate()), QStringLiteral("Unable to open the browser for sign-in."));
}
