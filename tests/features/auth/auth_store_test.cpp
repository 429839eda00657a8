#include "features/auth/application/auth_store.h"

#include "backend_test_fixture.h"
#include "services/preferences/preference_store.h"
#include "services/session/offline_grace_service.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class AuthStoreTest : public BackendTest
{
protected:
    AuthStoreTest()
        : grace({&prefs, &clock})
    {
        client = makeClient(secrets);
    }

    void setProfileName(const QString &userId, const Json &name)
    {
        emulator.seed(QStringLiteral("user_profiles"), Json{{"user_id", userId.toStdString()}, {"display_name", name}});
    }

    MemoryPreferenceStore prefs;
    OfflineGraceService grace;
};

} // namespace

TEST_F(AuthStoreTest, FollowsSignInWithTheTrimmedDisplayNameAndRecordsTheServerSignIn)
{
    AuthStore store({client.get(), &grace});
    store.initialize();
    EXPECT_FALSE(store.isSignedIn());
    QSignalSpy changes(&store, &AuthStore::changed);

    // The profile row the backend makes from the sign-up's metadata.
    const QString email = QStringLiteral("reader@example.com");
    const QString password = QStringLiteral("correct horse battery");
    emulator.createUser(email, password, Json{{"user_metadata", {{"display_name", "  Ruth  "}}}});
    const QString id = TestSupport::runTask(client->signInWithPassword(email, password)).user.id;
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.displayName().has_value(); }));
    EXPECT_TRUE(store.isSignedIn());
    EXPECT_EQ(store.user()->id, id);
    EXPECT_EQ(store.user()->email, QStringLiteral("reader@example.com"));
    EXPECT_EQ(*store.displayName(), QStringLiteral("Ruth"));
    EXPECT_EQ(prefs.getInt(OfflineGraceService::kKeyPrefix + id), clock.nowMs());
    const int afterSignIn = int(changes.count());

    // The same name again changes nothing; an empty one counts as none.
    TestSupport::runTask(store.refreshDisplayName());
    EXPECT_EQ(changes.count(), afterSignIn);
    setProfileName(id, "   ");
    TestSupport::runTask(store.refreshDisplayName());
    EXPECT_EQ(store.displayName(), std::nullopt);
    EXPECT_EQ(changes.count(), afterSignIn + 1);
}

TEST_F(AuthStoreTest, StartsFromARestoredSessionAndKeepsTheNameWhenAReadFails)
{
    const QString id = signIn(*client);
    setProfileName(id, "Naomi");
    AuthStore store({client.get(), &grace});
    store.initialize();
    EXPECT_TRUE(store.isSignedIn());
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.displayName() == QStringLiteral("Naomi"); }));
    // Taking over a restored session is no server sign-in.
    EXPECT_FALSE(prefs.contains(OfflineGraceService::kKeyPrefix + id));

    setProfileName(id, "Boaz");
    emulator.injectFault(Json{{"match", {{"path_re", "user_profiles"}}}, {"action", {{"type", "status"}, {"status", 500}}}});
    TestSupport::runTask(store.refreshDisplayName());
    EXPECT_EQ(store.displayName(), QStringLiteral("Naomi"));
}

TEST_F(AuthStoreTest, SignOutClearsEverythingEvenWhenTheBackendIsGone)
{
    const QString id = signIn(*client);
    setProfileName(id, "Ruth");
    AuthStore store({client.get(), &grace});
    store.initialize();
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.displayName().has_value(); }));

    emulator.stop();
    QSignalSpy changes(&store, &AuthStore::changed);
    TestSupport::runTask(store.signOut());
    EXPECT_FALSE(store.isSignedIn());
    EXPECT_EQ(store.user(), std::nullopt);
    EXPECT_EQ(store.displayName(), std::nullopt);
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_GE(changes.count(), 1);
}
