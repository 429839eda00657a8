// The hymns opened most recently, per user: the stored list read as its texts, the record
// that moves an id first and keeps twelve, announced before it is written.

#include "services/hymns/recent_hymns_store.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Both ends are included, so (1, 12) gives h1 to h12, and an upper end below the lower one gives
// an empty list.
QStringList recentHymnIds(int from, int to)
{
    QStringList ids;
    for (int i = from; i <= to; ++i) {
        ids.append(QStringLiteral("h%1").arg(i));
    }
    return ids;
}

} // namespace

TEST(RecentHymnsStore, TheStoredListAndRecordsUnderTheUsersKey)
{
    // The store has to build this same key from the session's namespace. If the two differed, each
    // case would load an empty list and the write would go unseen.
    const QString key = QStringLiteral("recent_hymns_") + UserSession::currentNamespace();
    struct Case
    {
        const char *what;
        QString stored;
        QString recorded;
        QStringList loaded;
        QStringList after;
    };
    const QStringList twelve = recentHymnIds(1, 12);
    for (const Case &test : std::vector<Case>{
             {"texts only", QStringLiteral(R"(["a", 7, "b"])"), QString(), {"a", "b"}, {"a", "b"}},
             {"the third id moves first", QStringLiteral(R"(["a", "b", "c", "d"])"), "c", {"a", "b", "c", "d"}, {"c", "a", "b", "d"}},
             {"a thirteenth id drops the oldest", toJsonString(jsonStringList(twelve)), "h13", twelve,
                 QStringList{"h13"} + recentHymnIds(1, 11)},
             {"not a list", QStringLiteral(R"({"a": 1})"), "a", {}, {"a"}},
             {"nothing stored", QString(), "a", {}, {"a"}},
         }) {
        SCOPED_TRACE(test.what);
        MemoryPreferenceStore prefs;
        // An empty text leaves the key unset, so "nothing stored" tests an absent value and not a
        // stored empty string.
        if (!test.stored.isEmpty()) {
            prefs.setString(key, test.stored);
        }
        RecentHymnsStore store(&prefs);
        runTask(store.initialize());
        EXPECT_EQ(store.ids(), test.loaded);

        // Announced while the stored list is still the old one: the views move first.
        std::optional<QString> storedWhenAnnounced;
        int notified = 0;
        // The lambda reads the preference while the signal is being delivered, which catches the
        // order of announcing and writing. Reading it after the record has finished would show
        // only the new list.
        QObject::connect(&store, &RecentIdsStore::changed, [&] {
            ++notified;
            storedWhenAnnounced = prefs.getString(key);
        });
        // With h1 to h12 loaded, recording h13 puts it first and h12 falls off the end, leaving
        // h13 and h1 to h11.
        runTask(store.record(test.recorded));
        EXPECT_EQ(store.ids(), test.after);
        if (test.recorded.isEmpty()) {
            EXPECT_EQ(notified, 0) << "an empty id is ignored";
            // The checks below expect one signal and a rewritten list, which an ignored id does
            // not produce.
            continue;
        }
        EXPECT_EQ(notified, 1);
        // An unset key gives no value, which becomes the empty text that the "nothing stored" case
        // carries.
        EXPECT_EQ(storedWhenAnnounced.value_or(QString()), test.stored);
        EXPECT_EQ(prefs.getString(key), toJsonString(jsonStringList(test.after)));
    }
}

TEST(RecentHymnsStore, EveryInitializeReadsAgainAndARecordLoadsFirst)
{
    MemoryPreferenceStore prefs;
    const QString key = QStringLiteral("recent_hymns_") + UserSession::currentNamespace();
    prefs.setString(key, QStringLiteral(R"(["a"])"));
    RecentHymnsStore store(&prefs);
    // Nothing has called initialize yet, so the "a" expected behind "b" can only come from a load
    // made by the record itself.
    runTask(store.record(QStringLiteral("b")));
    EXPECT_EQ(store.ids(), QStringList({"b", "a"})) << "loaded before the record";
    // Written past the store, so only a fresh read can show it. The new list replaces the one in
    // memory: "b" and "a" are gone, not merged.
    prefs.setString(key, QStringLiteral(R"(["c"])"));
    runTask(store.initialize());
    EXPECT_EQ(store.ids(), QStringList({"c"})) << "read again";
}
