/*
 * Checks how the store's display name is set locally, saved to the backend and read from the
 * provider's metadata. A save goes through two writes in a fixed order, first the profile row and
 * then the user's metadata, and the tests use the emulator's request log and injected failures to
 * show that order and what a failure of either one does. The store reads the name by itself after
 * a sign-in, so a test that saves a name first waits for that read.
 */
#include "auth_store_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class AuthDisplayNameTest : public AuthStoreFixture
{
protected:
    // Signed in with the store's first read of the name landed, so that it cannot land
    // over what a test does next.
    QString signInNamed(const QString &email, const QString &name)
    {
        // The store is fetched before the sign-in, so it exists and follows the client when the
        // session appears.
        AuthStore &auth = store();
        const QString id = signInAs(email, Json{{"user_metadata", {{"display_name", name.toStdString()}}}});
        EXPECT_TRUE(TestSupport::waitFor([&] { return auth.displayName() == name; }));
        return id;
    }

    int profileWrites() const { return emulator.requestCount(QStringLiteral("PATCH"), QStringLiteral("/rest/v1/user_profiles")); }
    int userWrites() const { return emulator.requestCount(QStringLiteral("PUT"), QStringLiteral("/auth/v1/user")); }

    // Gives null when the user has no profile row.
    Json profileRow(const QString &id) const
    {
        for (const Json &row : emulator.rows(QStringLiteral("user_profiles"))) {
            if (row["user_id"] == id.toStdString()) {
                return row;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(AuthDisplayNameTest, ALocalNameIsTrimmedAndNotifiesOnlyOnAChange)
{
    AuthStore &auth = store();
    QSignalSpy changes(&auth, &AuthStore::changed);
    // Spaces alone trim to an empty name, which counts as no name. As there was none before,
    // nothing changes and nothing is notified.
    auth.setDisplayName(QStringLiteral("   "));
    EXPECT_EQ(auth.displayName(), std::nullopt);
    EXPECT_EQ(changes.count(), 0);
    auth.setDisplayName(QStringLiteral(" Ruth "));
    // " Ruth " was stored trimmed, so "Ruth" is equal to it and the count stays at 1.
    auth.setDisplayName(QStringLiteral("Ruth"));
    EXPECT_EQ(auth.displayName(), QStringLiteral("Ruth"));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AuthDisplayNameTest, SavingWritesTheRowThenTheMetadataThenShowsTheName)
{
    const QString id = signInNamed(QStringLiteral("ruth@x.test"), QStringLiteral("Ruth"));
    AuthStore &auth = store();
    TestSupport::runTask(auth.saveDisplayName(QStringLiteral("  Ruth of Moab ")));
    EXPECT_EQ(auth.displayName(), QStringLiteral("Ruth of Moab"));
    EXPECT_EQ(profileRow(id)["display_name"], "Ruth of Moab");
    const Json metadata = emulator.user(id)["user_metadata"];
    EXPECT_EQ(metadata["display_name"], "Ruth of Moab");
    EXPECT_EQ(metadata["full_name"], "Ruth of Moab");
    // The row first, then the user.
    const QList<EmuRequestRecord> log = emulator.requestLog();
    // -1 stands for a write that was not found. The loop keeps the last match of each kind.
    qsizetype patch = -1;
    qsizetype put = -1;
    for (qsizetype i = 0; i < log.size(); ++i) {
        if (log[i].method == QStringLiteral("PATCH") && log[i].path.endsWith(QStringLiteral("user_profiles"))) {
            patch = i;
        } else if (log[i].method == QStringLiteral("PUT") && log[i].path.endsWith(QStringLiteral("/auth/v1/user"))) {
            put = i;
        }
    }
    ASSERT_GE(patch, 0);
    // This fails for a missing user write too, since `put` would still be -1 and thus not greater
    // than `patch`.
    EXPECT_GT(put, patch);
    // Updated, never inserted.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_profiles")), 0);
}

TEST_F(AuthDisplayNameTest, NothingIsSentForAnEmptyNameOrWithoutASession)
{
    AuthStore &auth = store();
    // Without a session the name is not even shown locally, unlike with `setDisplayName`.
    TestSupport::runTask(auth.saveDisplayName(QStringLiteral("Ruth")));
    EXPECT_EQ(auth.displayName(), std::nullopt);
    signInNamed(QStringLiteral("ruth@x.test"), QStringLiteral("Naomi"));
    TestSupport::runTask(auth.saveDisplayName(QStringLiteral("   ")));
    EXPECT_EQ(profileWrites(), 0);
    EXPECT_EQ(userWrites(), 0);
    EXPECT_EQ(auth.displayName(), QStringLiteral("Naomi"));
}

TEST_F(AuthDisplayNameTest, AFailedWriteSkipsTheOtherButShowsTheName)
{
    const QString id = signInNamed(QStringLiteral("ruth@x.test"), QStringLiteral("Boaz"));
    AuthStore &auth = store();
    // The row is written first, so when it fails the metadata must not be sent. The name is shown
    // all the same: a failed save does not take it back from the user.
    failNext(QStringLiteral("PATCH"), QStringLiteral("user_profiles"), 500, Json{{"message", "down"}});
    TestSupport::runTask(auth.saveDisplayName(QStringLiteral("Ruth")));
    EXPECT_EQ(auth.displayName(), QStringLiteral("Ruth"));
    EXPECT_EQ(userWrites(), 0);

    // Now the second write fails: the row already holds "Naomi" and keeps it, as nothing is rolled
    // back.
    failNext(QStringLiteral("PUT"), QStringLiteral("/auth/v1/user"), 500, Json{{"msg", "down"}});
    TestSupport::runTask(auth.saveDisplayName(QStringLiteral("Naomi")));
    EXPECT_EQ(auth.displayName(), QStringLiteral("Naomi"));
    EXPECT_EQ(profileRow(id)["display_name"], "Naomi");
    // The user was created with a `display_name` alone. A `full_name` could come only from a
    // successful metadata write, so its absence shows that neither save got that far.
    EXPECT_FALSE(emulator.user(id)["user_metadata"].contains("full_name"));
}

TEST_F(AuthDisplayNameTest, TheProviderNameComesFromTheUsersMetadata)
{
    // The null `display_name` is passed over in favour of `full_name`, whose spaces are trimmed.
    signInAs(QStringLiteral("ruth@x.test"), Json{{"user_metadata", {{"display_name", nullptr}, {"full_name", "  Test Reader  "}}}});
    EXPECT_EQ(store().providerDisplayName(), QStringLiteral("Test Reader"));
}
