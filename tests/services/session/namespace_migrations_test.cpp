/*
 * Checks how stored preferences change namespace: legacy keys without a suffix move to the
 * signed-out "_user_1" suffix, and "_user_1" keys move on to the suffix of an account that signs
 * in. Both moves leave a marker in the same store, so the tests seed keys, migrate, and migrate
 * again to see that the marker holds. The last test lets the store throw halfway through a move
 * and expects a rerun to finish the rest. The session's namespace is static state, which is why
 * tests put it back to signed out.
 */
#include "services/preferences/preference_store.h"
#include "services/session/namespace_migrations.h"
#include "services/session/user_session.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

// Both constants are whole namespaces with "user_" already in front, so a test joins them straight
// to a key's base, as in "bible_notes_" + kAccount.
const QString kAccount = QStringLiteral("user_0b4c1f7e-8d2a-4e55-9a61-2f3c4d5e6f70");
const QString kSecondAccount = QStringLiteral("user_7a1d2c3b-0000-4111-8222-333344445555");

// The namespace outlives a test object, so it is reset on the way in and on the way out: no
// account set by an earlier test leaks in, and none leaks on. GoogleTest builds a new fixture for
// each test, so prefs starts empty.
class NamespaceMigrationTest : public ::testing::Test
{
protected:
    NamespaceMigrationTest() { UserSession::setFromSupabaseUserId(std::nullopt); }
    ~NamespaceMigrationTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    MemoryPreferenceStore prefs;
};

} // namespace

TEST(UserSessionTest, KeysFollowTheNamespace)
{
    UserSession::setFromSupabaseUserId(std::nullopt);
    // With no account id the namespace falls back to "user_1" rather than to an empty suffix, so
    // signed-out data has a namespace of its own.
    EXPECT_EQ(UserSession::currentNamespace(), QStringLiteral("user_1"));
    EXPECT_EQ(UserSession::key(QStringLiteral("reading_progress")), QStringLiteral("reading_progress_user_1"));
    // The id goes in bare and the session adds "user_": "abc-123" gives the namespace
    // "user_abc-123", and a key is its base, an underscore and that namespace.
    UserSession::setFromSupabaseUserId(QStringLiteral("abc-123"));
    EXPECT_EQ(UserSession::key(QStringLiteral("bible_notes")), QStringLiteral("bible_notes_user_abc-123"));
    UserSession::setFromSupabaseUserId(std::nullopt);
    EXPECT_EQ(UserSession::currentNamespace(), QStringLiteral("user_1"));
}

TEST_F(NamespaceMigrationTest, LegacyKeysMoveOnceKeepingTheirKinds)
{
    // Pins the length of the legacy list, so a key added or dropped there has to be matched here.
    // The absence of "bible_passages" is what the later check on that key rests on.
    ASSERT_EQ(NamespaceMigrations::legacyKeys().size(), 13);
    EXPECT_FALSE(NamespaceMigrations::legacyKeys().contains(QStringLiteral("bible_passages")));

    // A string, a list and an integer: a move that turned values into text on the way would fail
    // the typed reads below.
    prefs.setString(QStringLiteral("bible_topics"), QStringLiteral("[topics]"));
    prefs.setStringList(QStringLiteral("confession_reader.recent"), {QStringLiteral("wcf"), QStringLiteral("hc")});
    prefs.setInt(QStringLiteral("reading_progress"), 42);
    // Legacy value and target both present: the target keeps its value.
    prefs.setString(QStringLiteral("bible_notes"), QStringLiteral("legacy notes"));
    prefs.setString(QStringLiteral("bible_notes_user_1"), QStringLiteral("current notes"));
    prefs.setString(QStringLiteral("bible_passages"), QStringLiteral("[passages]"));

    migrateLegacyDataToAdminUser(prefs);

    EXPECT_EQ(prefs.getString(QStringLiteral("bible_topics_user_1")), QStringLiteral("[topics]"));
    EXPECT_EQ(
        prefs.getStringList(QStringLiteral("confession_reader.recent_user_1")), (QStringList{QStringLiteral("wcf"), QStringLiteral("hc")}));
    EXPECT_EQ(prefs.getInt(QStringLiteral("reading_progress_user_1")), 42);
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_notes_user_1")), QStringLiteral("current notes"));
    // The old key goes in every case, also for "bible_notes", whose legacy value was dropped in
    // favour of the one already at the target.
    for (const QString &key : {QStringLiteral("bible_topics"), QStringLiteral("confession_reader.recent"),
             QStringLiteral("reading_progress"), QStringLiteral("bible_notes")}) {
        EXPECT_FALSE(prefs.contains(key)) << key.toStdString();
    }
    // Not a legacy key: stays where it is.
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_passages")), QStringLiteral("[passages]"));
    EXPECT_FALSE(prefs.contains(QStringLiteral("bible_passages_user_1")));
    // The run leaves this flag behind, and the second call below starts with it set.
    EXPECT_EQ(prefs.getBool(QStringLiteral("multi_user_migrated_v1")), true);

    // A second start does nothing, even with a legacy key back.
    prefs.setString(QStringLiteral("bible_topics"), QStringLiteral("[reappeared]"));
    // "bible_topics" exists again and so does its target. Judged by the keys alone this would be
    // the "both present" case and the old key would be deleted; its survival shows that the run
    // stopped at the flag.
    migrateLegacyDataToAdminUser(prefs);
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_topics")), QStringLiteral("[reappeared]"));
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_topics_user_1")), QStringLiteral("[topics]"));
}

TEST_F(NamespaceMigrationTest, SignedOutDataMovesToEachAccountOnce)
{
    prefs.setString(QStringLiteral("bible_notes_user_1"), QStringLiteral("guest notes"));
    // Doubles and booleans complete the kinds of value covered. 0.75 has an exact binary form, so
    // the plain equality check further down is sound.
    prefs.setDouble(QStringLiteral("lexicon_depth_user_1"), 0.75);
    prefs.setBool(QStringLiteral("widget_enabled_user_1"), true);
    // Target already there: the "_user_1" key goes, the target stays as it was.
    prefs.setString(QStringLiteral("bible_topics_user_1"), QStringLiteral("guest topics"));
    prefs.setString(QStringLiteral("bible_topics_") + kAccount, QStringLiteral("account topics"));
    // Has no "_user_1" ending, so it belongs to no namespace and must keep its name.
    prefs.setString(QStringLiteral("device_id_v1"), QStringLiteral("device"));

    migrateAdminNamespaceTo(kAccount, prefs);

    EXPECT_EQ(prefs.getString(QStringLiteral("bible_notes_") + kAccount), QStringLiteral("guest notes"));
    EXPECT_EQ(prefs.getDouble(QStringLiteral("lexicon_depth_") + kAccount), 0.75);
    EXPECT_EQ(prefs.getBool(QStringLiteral("widget_enabled_") + kAccount), true);
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_topics_") + kAccount), QStringLiteral("account topics"));
    // Goes through the whole store rather than the seeded names, so a signed-out key left over
    // under any base fails the test.
    for (const QString &key : prefs.keys()) {
        EXPECT_FALSE(key.endsWith(QStringLiteral("_user_1"))) << key.toStdString();
    }
    EXPECT_EQ(prefs.getString(QStringLiteral("device_id_v1")), QStringLiteral("device"));
    // The marker carries the account in its name. One flag for all accounts would block the second
    // account's move below.
    EXPECT_EQ(prefs.getBool(QStringLiteral("admin_to_uuid_v1_") + kAccount), true);

    // Signed out again, then a second account: it receives only what was stored meanwhile.
    prefs.setString(QStringLiteral("recent_hymns_user_1"), QStringLiteral("[hymn]"));
    migrateAdminNamespaceTo(kSecondAccount, prefs);
    EXPECT_EQ(prefs.getString(QStringLiteral("recent_hymns_") + kSecondAccount), QStringLiteral("[hymn]"));
    // The notes were moved, not copied, to the first account, so nothing was left under "_user_1"
    // for the second one to take.
    EXPECT_FALSE(prefs.contains(QStringLiteral("bible_notes_") + kSecondAccount));

    // The first account's marker holds: nothing moves to it again.
    prefs.setString(QStringLiteral("bible_markups_user_1"), QStringLiteral("[m]"));
    // The value stays under "_user_1", so it is neither lost nor given to an account whose one
    // move is already done.
    migrateAdminNamespaceTo(kAccount, prefs);
    EXPECT_TRUE(prefs.contains(QStringLiteral("bible_markups_user_1")));
    EXPECT_FALSE(prefs.contains(QStringLiteral("bible_markups_") + kAccount));
}

TEST_F(NamespaceMigrationTest, SignedOutNamespaceIsNoTarget)
{
    prefs.setString(QStringLiteral("bible_notes_user_1"), QStringLiteral("guest notes"));
    // Source and target would be the same key here, and a move that writes the target and then
    // removes the source would delete the value. Comparing the full key list also shows that no
    // marker is written.
    migrateAdminNamespaceTo(QStringLiteral("user_1"), prefs);
    EXPECT_EQ(prefs.keys(), QStringList{QStringLiteral("bible_notes_user_1")});
}

namespace {

// A store whose writes start failing after a number of them, like a full disk.
class FailingMigrationStore final : public PreferenceStore
{
public:
    // The number of writes that still succeed. The default is far more than the tests seed, and a
    // test lowers it once its data is in place.
    int writesLeft = 1000;
    MemoryPreferenceStore inner;

    std::optional<PreferenceValue> value(const QString &key) const override { return inner.value(key); }
    void setValue(const QString &key, const PreferenceValue &value) override
    {
        // The old count is compared and then lowered: with 1 left, the first call sees 1 and
        // stores, the second sees 0 and throws. The throw comes before inner is touched, so a
        // failed write changes nothing.
        if (writesLeft-- <= 0) {
            throw StateError(QStringLiteral("disk full"));
        }
        inner.setValue(key, value);
    }
    // Goes through setValue() so that each pair uses up one write. A batch can therefore fail
    // partway with its earlier pairs already stored.
    void setValues(const PreferenceWrites &values) override
    {
        for (const auto &[key, value] : values) {
            setValue(key, value);
        }
    }
    // Removals use up no writes and do not fail here, so an old key can still be deleted after the
    // last permitted write.
    void remove(const QString &key) override { inner.remove(key); }
    bool contains(const QString &key) const override { return inner.contains(key); }
    QStringList keys() const override { return inner.keys(); }
    void clear() override { inner.clear(); }
};

} // namespace

TEST_F(NamespaceMigrationTest, InterruptedMigrationRunsAgainWithoutMovingTwice)
{
    FailingMigrationStore store;
    store.setString(QStringLiteral("a_user_1"), QStringLiteral("A"));
    store.setString(QStringLiteral("b_user_1"), QStringLiteral("B"));
    // Set after the seeding, which would otherwise use it up. The single write goes to the
    // account's copy of "a", and the next write throws.
    store.writesLeft = 1;
    EXPECT_THROW(migrateAdminNamespaceTo(kAccount, store), StateError);
    // The marker may be written only after the last key has moved. Had it been stored before the
    // failure, the rerun would skip "b" for good.
    EXPECT_FALSE(store.contains(QStringLiteral("admin_to_uuid_v1_") + kAccount));
    EXPECT_EQ(store.getString(QStringLiteral("a_") + kAccount), QStringLiteral("A"));
    // "a" is already gone from its old name although "b" failed: a key is copied and removed
    // before the next one is begun.
    EXPECT_FALSE(store.contains(QStringLiteral("a_user_1")));

    store.writesLeft = 1000;
    // Only "b_user_1" is left as a source, so the rerun moves that one key and then sets the
    // marker.
    migrateAdminNamespaceTo(kAccount, store);
    EXPECT_EQ(store.getString(QStringLiteral("b_") + kAccount), QStringLiteral("B"));
    EXPECT_EQ(store.getBool(QStringLiteral("admin_to_uuid_v1_") + kAccount), true);
}
