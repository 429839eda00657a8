/*
 * Drives the account store against the emulated backend and checks what it publishes: the session,
 * the user, the display name, the changed signal and the server sign-in time kept in preferences.
 * The order of the first two steps picks the path under test: taking the store before signing in
 * makes it follow a live event, while signing in on the client first makes it start from a session
 * that is already there. The display name comes from a profile read of its own, so tests wait for
 * it before they check anything that depends on it.
 */
#include "auth_store_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using AuthStoreTest = AuthStoreFixture;

} // namespace

TEST_F(AuthStoreTest, FollowsSignInWithTheTrimmedDisplayNameAndRecordsTheServerSignIn)
{
    AuthStore &auth = store();
    EXPECT_FALSE(auth.isSignedIn());
    // Connected before the sign-in, so the count taken below covers every signal the sign-in
    // caused.
    QSignalSpy changes(&auth, &AuthStore::changed);

    // The profile row the backend makes from the sign-up's metadata.
    const QString id = signInAs(QStringLiteral("reader@example.com"), Json{{"user_metadata", {{"display_name", "  Ruth  "}}}});
    // The name arrives after the sign-in itself has finished. This has to be an ASSERT, because
    // the optional is dereferenced below.
    ASSERT_TRUE(TestSupport::waitFor([&] { return auth.displayName().has_value(); }));
    EXPECT_TRUE(auth.isSignedIn());
    EXPECT_EQ(auth.user()->id, id);
    EXPECT_EQ(auth.user()->email, QStringLiteral("reader@example.com"));
    EXPECT_EQ(*auth.displayName(), QStringLiteral("Ruth"));
    // The stored time equals the clock's present reading exactly, which holds only while nothing
    // moves the clock between the sign-in and this line.
    EXPECT_EQ(prefs.getInt(OfflineGraceService::kKeyPrefix + id), clock.nowMs());
    // A baseline, not an expected number: how many signals one sign-in sends is left open, and
    // only the difference is checked from here on.
    const int afterSignIn = int(changes.count());

    // The same name again changes nothing; an empty one counts as none.
    TestSupport::runTask(auth.refreshDisplayName());
    EXPECT_EQ(changes.count(), afterSignIn);
    setProfileName(id, "   ");
    // Three blanks trim to an empty text, which becomes no name at all. Going from "Ruth" to none
    // is a real change, so exactly one more signal is due.
    TestSupport::runTask(auth.refreshDisplayName());
    EXPECT_EQ(auth.displayName(), std::nullopt);
    EXPECT_EQ(changes.count(), afterSignIn + 1);
}

TEST_F(AuthStoreTest, StartsFromARestoredSessionAndKeepsTheNameWhenAReadFails)
{
    const QString id = signIn(*client);
    setProfileName(id, "Naomi");
    AuthStore &auth = store();
    EXPECT_TRUE(auth.isSignedIn());
    ASSERT_TRUE(TestSupport::waitFor([&] { return auth.displayName() == QStringLiteral("Naomi"); }));
    // Taking over a restored session is no server sign-in.
    EXPECT_FALSE(prefs.contains(OfflineGraceService::kKeyPrefix + id));

    // The row is changed before the fault is set: if the read got through, the name would turn to
    // "Boaz", so a remaining "Naomi" shows that the failed read left the old value alone.
    setProfileName(id, "Boaz");
    emulator.injectFault(Json{{"match", {{"path_re", "user_profiles"}}}, {"action", {{"type", "status"}, {"status", 500}}}});
    TestSupport::runTask(auth.refreshDisplayName());
    EXPECT_EQ(auth.displayName(), QStringLiteral("Naomi"));
}

TEST_F(AuthStoreTest, SignOutClearsEverythingEvenWhenTheBackendIsGone)
{
    const QString id = signIn(*client);
    setProfileName(id, "Ruth");
    AuthStore &auth = store();
    ASSERT_TRUE(TestSupport::waitFor([&] { return auth.displayName().has_value(); }));

    // The backend goes away before the sign-out starts, so clearing the local state can't depend
    // on the server's answer.
    emulator.stop();
    QSignalSpy changes(&auth, &AuthStore::changed);
    TestSupport::runTask(auth.signOut());
    EXPECT_FALSE(auth.isSignedIn());
    EXPECT_EQ(auth.user(), std::nullopt);
    EXPECT_EQ(auth.displayName(), std::nullopt);
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_GE(changes.count(), 1);
}

TEST_F(AuthStoreTest, AuthChangesReadTheNameOnlyForANewUserOrAnUnknownName)
{
    AuthStore &auth = store();
    const QString ruth = emulator.createUser(QStringLiteral("ruth@x.test"), kPassword).id;
    setProfileName(ruth, "Ruth");
    TestSupport::runTask(client->signInWithPassword(QStringLiteral("ruth@x.test"), kPassword));
    ASSERT_TRUE(TestSupport::waitFor([&] { return auth.displayName() == QStringLiteral("Ruth"); }));

    // A refresh of the same user's token reads nothing.
    const int reads = profileReads();
    TestSupport::runTask(client->refreshSession());
    // A read that must not happen can't be waited for. Running the event loop for 200 ms gives one
    // started by mistake the time to reach the emulator and be counted.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(profileReads(), reads);
    EXPECT_EQ(auth.displayName(), QStringLiteral("Ruth"));

    // Another user replaces it with a fresh read.
    const QString naomi = emulator.createUser(QStringLiteral("naomi@x.test"), kPassword).id;
    setProfileName(naomi, "Naomi");
    TestSupport::runTask(client->signInWithPassword(QStringLiteral("naomi@x.test"), kPassword));
    ASSERT_TRUE(TestSupport::waitFor([&] { return auth.displayName() == QStringLiteral("Naomi"); }));
    // Counted from before the token refresh, so the refresh and the second user's sign-in together
    // cost a single read.
    EXPECT_EQ(profileReads(), reads + 1);

    // Signing out clears it.
    TestSupport::runTask(client->signOut(SignOutScope::local));
    // Checked without a wait: the name must be gone by the time the sign-out task ends.
    EXPECT_EQ(auth.displayName(), std::nullopt);
    EXPECT_FALSE(auth.isSignedIn());
}

TEST_F(AuthStoreTest, RecordsAServerSignInOnlyForSignInRefreshAndUserUpdate)
{
    AuthStore &auth = store();
    const QString id = signInAs(QStringLiteral("ruth@x.test"));
    const std::optional<AuthSession> session = client->currentSession();
    const QString key = OfflineGraceService::kKeyPrefix + id;
    struct Row
    {
        AuthChangeEvent event;
        bool recorded;
    };
    const Row rows[] = {
        {AuthChangeEvent::signedIn, true},
        {AuthChangeEvent::tokenRefreshed, true},
        {AuthChangeEvent::userUpdated, true},
        {AuthChangeEvent::initialSession, false},
        {AuthChangeEvent::passwordRecovery, false},
    };
    for (const Row &row : rows) {
        // The sign-in above and the rows before this one may have left the key behind, so it is
        // removed before every event. Otherwise a row that expects no record would find an old
        // one.
        prefs.remove(key);
        // Sent straight from the client's signal, so each kind of event can be tried with the same
        // session. The check follows at once, so the store has to write the record before the emit
        // returns.
        Q_EMIT client->authStateChanged(row.event, session);
        EXPECT_EQ(prefs.contains(key), row.recorded) << int(row.event);
        EXPECT_TRUE(auth.isSignedIn());
    }
    // An event without a session records nothing and signs the store out.
    prefs.remove(key);
    // The same event that recorded a time in the first row: without a session the kind of event
    // alone is not enough.
    Q_EMIT client->authStateChanged(AuthChangeEvent::signedIn, std::nullopt);
    EXPECT_FALSE(prefs.contains(key));
    EXPECT_FALSE(auth.isSignedIn());
}

TEST_F(AuthStoreTest, AnAnonymousSessionIsNotSignedIn)
{
    AuthStore &auth = store();
    // A sign-up without address or password is the backend's anonymous sign-in.
    TestSupport::runTask(client->signUp(QString(), QString()));
    // The session is there and still does not count as signed in below, so code that needs an
    // account must not take a present session as proof of one.
    ASSERT_TRUE(auth.session().has_value());
    EXPECT_TRUE(auth.user()->isAnonymous);
    EXPECT_FALSE(auth.isSignedIn());
    EXPECT_TRUE(auth.needsAccount());
}
