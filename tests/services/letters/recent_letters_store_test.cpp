/*
 * Drives the recent letters store over preferences held in memory and checks both the list it
 * shows and the exact text it writes. The list is stored under a key that depends on the current
 * user, so the tests switch the session's user, which is static and outlives a test. An initialize
 * reads the list and leaves the stored text alone. A record moves its id to the front, cuts the
 * list to twelve and writes it, with or without an earlier initialize.
 */
#include "services/letters/recent_letters_store.h"

#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The key in use while the session has no user id.
const QString kRecentLettersSignedOutKey = QStringLiteral("recent_letters_user_1");

// Both ends are included: 1 to 3 gives l1, l2, l3, and a start above the end gives an empty list.
QStringList recentLetterIds(int from, int to)
{
    QStringList ids;
    for (int i = from; i <= to; ++i) {
        ids.append(QStringLiteral("l%1").arg(i));
    }
    return ids;
}

// Builds the compact form without spaces that the store writes, so stored text can be compared as
// a string. Ids are not escaped, so they must not contain quotes or backslashes.
QString recentLettersJson(const QStringList &ids)
{
    QString json = QStringLiteral("[");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        json += (i ? QStringLiteral(",\"") : QStringLiteral("\"")) + ids[i] + QLatin1Char('"');
    }
    return json + QLatin1Char(']');
}

class RecentLettersStoreTest : public ::testing::Test
{
protected:
    // The user id is static, so a test that signs in would otherwise pass its user on to the next
    // one.
    ~RecentLettersStoreTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }
};

} // namespace

TEST_F(RecentLettersStoreTest, RecordAndReadFollowTheStoredList)
{
    struct Case
    {
        const char *what;
        // None: nothing stored.
        std::optional<QString> stored;
        // Read with initialize before the record.
        bool initializeFirst;
        QString recorded;
        // The list expected right after initialize; not checked when the case records without
        // reading first.
        QStringList loaded;
        QStringList after;
    };
    const QStringList twelve = recentLetterIds(1, 12);
    // For example, l13 recorded onto l1 to l12 pushes l12 off the end. In the case with repeats,
    // l12 leaves its old place and goes to the front, making fourteen ids, and the cut to twelve
    // ends at l9. The two a entries both stay, because only the recorded id is taken out.
    for (const Case &c : std::vector<Case>{
             {"the id already first", QStringLiteral(R"(["a", "b"])"), true, "a", {"a", "b"}, {"a", "b"}},
             {"a thirteenth id", recentLettersJson(twelve), true, "l13", twelve, QStringList{"l13"} + recentLetterIds(1, 11)},
             {"an id in the middle", recentLettersJson({"a", "b", "c", "d"}), true, "c", {"a", "b", "c", "d"}, {"c", "a", "b", "d"}},
             {"numbers and texts", QStringLiteral(R"(["a", 7, "b", null, {"id": "c"}, ["d"]])"), true, "e", {"a", "b"}, {"e", "a", "b"}},
             {"a JSON object", QStringLiteral(R"({"ids": ["a"]})"), true, "e", {}, {"e"}},
             {"bad JSON", QStringLiteral(R"(["a", "b")"), true, "e", {}, {"e"}},
             {"a record before any read", recentLettersJson({"a", "b"}), false, "c", {}, {"c", "a", "b"}},
             // Read as stored: repeats and a list longer than twelve are kept until a record.
             {"repeats and a long list", recentLettersJson(QStringList{"a", "a"} + twelve), true, "l12", QStringList{"a", "a"} + twelve,
                 QStringList{"l12", "a", "a"} + recentLetterIds(1, 9)},
             {"nothing stored", std::nullopt, true, "a", {}, {"a"}},
         }) {
        SCOPED_TRACE(c.what);
        MemoryPreferenceStore prefs;
        if (c.stored) {
            prefs.setString(kRecentLettersSignedOutKey, *c.stored);
        }
        RecentLettersStore store(&prefs);
        int notified = 0;
        QObject::connect(&store, &RecentLettersStore::changed, [&] { ++notified; });
        if (c.initializeFirst) {
            runTask(store.initialize());
            EXPECT_TRUE(store.isLoaded());
            EXPECT_EQ(store.ids(), c.loaded);
            // The stored text stays as it was until the record.
            EXPECT_EQ(prefs.getString(kRecentLettersSignedOutKey), c.stored);
        }
        // Signals sent by initialize must not count towards the check on the record.
        notified = 0;
        // In the case without initialize, this call has to read the stored list itself, or a and b
        // would be overwritten by c alone.
        runTask(store.record(c.recorded));
        EXPECT_EQ(store.ids(), c.after);
        EXPECT_GE(notified, 1);
        // The first case stores its text with a space after the comma, so finding the compact form
        // shows that a record writes even when the order stays the same.
        EXPECT_EQ(prefs.getString(kRecentLettersSignedOutKey), recentLettersJson(c.after)) << "written, changed or not";
        RecentLettersStore reread(&prefs);
        runTask(reread.initialize());
        EXPECT_EQ(reread.ids(), c.after) << "the record wrote the new list";
    }
}

TEST_F(RecentLettersStoreTest, AnUnreadableValueIsKeptAsideBeforeTheRecordReplacesIt)
{
    MemoryPreferenceStore prefs;
    prefs.setString(kRecentLettersSignedOutKey, QStringLiteral("[\"a\", "));
    RecentLettersStore store(&prefs);
    runTask(store.initialize());
    // A second read of the same unreadable text must not make a second copy.
    runTask(store.initialize());
    EXPECT_TRUE(store.ids().isEmpty());
    const QList<KeptAsideCopy> copies = KeptAsideValues::copies(prefs);
    ASSERT_EQ(copies.size(), 1) << "one copy however often it is read";
    EXPECT_EQ(prefs.getString(copies[0].copyKey), QStringLiteral("[\"a\", "));
    runTask(store.record(QStringLiteral("b")));
    EXPECT_EQ(prefs.getString(kRecentLettersSignedOutKey), QStringLiteral("[\"b\"]"));

    // An empty id changes nothing and writes nothing.
    int notified = 0;
    QObject::connect(&store, &RecentLettersStore::changed, [&] { ++notified; });
    // The signal counter was connected only after the record of b, so it counts this call alone.
    runTask(store.record(QString()));
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(store.ids(), QStringList{"b"});
}

TEST_F(RecentLettersStoreTest, EveryInitializeReadsAgainAndARecordAfterAChangeOfUserStaysWithThatUser)
{
    MemoryPreferenceStore prefs;
    prefs.setString(QStringLiteral("recent_letters_user_A"), recentLettersJson({"a1", "a2"}));
    prefs.setString(QStringLiteral("recent_letters_user_B"), recentLettersJson({"b1"}));
    RecentLettersStore store(&prefs);

    UserSession::setFromSupabaseUserId(QStringLiteral("A"));
    runTask(store.initialize());
    EXPECT_EQ(store.ids(), (QStringList{"a1", "a2"}));
    EXPECT_EQ(store.loadedNamespace(), QStringLiteral("user_A"));

    // B signs in, and the reader records before anything reloads the list.
    UserSession::setFromSupabaseUserId(QStringLiteral("B"));
    // The store still holds A's list in memory. The record has to notice the new user and read B's
    // stored list first, giving b2, b1; otherwise A's ids would end up under B's key.
    runTask(store.record(QStringLiteral("b2")));
    EXPECT_EQ(store.ids(), (QStringList{"b2", "b1"}));
    EXPECT_EQ(prefs.getString(QStringLiteral("recent_letters_user_B")), recentLettersJson({"b2", "b1"}));
    EXPECT_EQ(prefs.getString(QStringLiteral("recent_letters_user_A")), recentLettersJson({"a1", "a2"}));

    // Back to A: the reload the change of user runs shows A's list again.
    UserSession::setFromSupabaseUserId(QStringLiteral("A"));
    runTask(store.initialize());
    EXPECT_EQ(store.ids(), (QStringList{"a1", "a2"}));
    // Recorded after the reload, this goes in front of A's own list and leaves B's stored text as
    // it was.
    runTask(store.record(QStringLiteral("a3")));
    EXPECT_EQ(prefs.getString(QStringLiteral("recent_letters_user_A")), recentLettersJson({"a3", "a1", "a2"}));
    EXPECT_EQ(prefs.getString(QStringLiteral("recent_letters_user_B")), recentLettersJson({"b2", "b1"}));
}
