/*
 * Checks a per-user map from removed ids to times, kept in the preference store as one JSON
 * object. load() settles the key from the map's name and the user's id and reads what is stored
 * there; add() and forget() then write changes back under that key.
 */
#include "features/bible/application/pending_removals.h"

#include "services/preferences/preference_store.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("bible_bookmarks_removed_user_42");

TEST(PendingRemovalsTest, EntriesLiveUnderTheirUsersKeyUntilTheLastIsForgotten)
{
    MemoryPreferenceStore prefs;
    PendingRemovals removals(QStringLiteral("bible_bookmarks"));
    removals.load(prefs, QStringLiteral("user_42"));
    EXPECT_EQ(removals.key(), kKey);

    const QHash<QString, qint64> before = removals.removedAt();
    removals.add(QStringLiteral("john.3.16"), 100);
    removals.add(QStringLiteral("ruth.1.1"), 200);
    // Adding an id again replaces its time: john.3.16 goes from 100 to 300 and remains one entry.
    removals.add(QStringLiteral("john.3.16"), 300);
    EXPECT_TRUE(before.isEmpty()) << "a snapshot does not follow later changes";
    EXPECT_EQ(prefs.getString(kKey), QStringLiteral(R"({"john.3.16":300,"ruth.1.1":200})"));

    int writes = 0;
    // Connected after the adds, so the count checked below covers only the forget() that follows.
    QObject::connect(&prefs, &PreferenceStore::changed, [&writes] { ++writes; });
    removals.forget({QStringLiteral("acts.2.1")});
    EXPECT_EQ(writes, 0) << "forgetting ids none of which are pending writes nothing";

    removals.forget({QStringLiteral("john.3.16")});
    EXPECT_EQ(prefs.getString(kKey), QStringLiteral(R"({"ruth.1.1":200})"));
    removals.forget({QStringLiteral("ruth.1.1")});
    EXPECT_FALSE(prefs.contains(kKey)) << "an empty map removes the key";

    PendingRemovals other(QStringLiteral("bible_bookmarks"));
    // An entry added before load() does not carry over: user_7 has nothing stored, so the map is
    // empty after loading.
    other.add(QStringLiteral("x"), 1);
    other.load(prefs, QStringLiteral("user_7"));
    EXPECT_TRUE(other.isEmpty());
}

TEST(PendingRemovalsTest, UnreadableStoredValuesLoadAsFewerEntries)
{
    // Bad entries are dropped one by one while their neighbours stay: a quoted number, a fraction
    // and a null are refused, so a and e remain. Text that is not a JSON object gives an empty
    // map.
    const struct
    {
        const char *stored;
        QStringList ids;
    } cases[] = {
        {R"([["john.3.16",1]])", {}},
        {R"({"a":1,"b":"2","c":1.5,"d":null,"e":7})", {"a", "e"}},
        {"not json", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        MemoryPreferenceStore prefs;
        prefs.setString(kKey, QString::fromUtf8(c.stored));
        PendingRemovals removals(QStringLiteral("bible_bookmarks"));
        removals.load(prefs, QStringLiteral("user_42"));
        QStringList ids = removals.removedAt().keys();
        // A hash gives its keys in no fixed order, so they are sorted before the comparison.
        ids.sort();
        EXPECT_EQ(ids, c.ids);
    }
}

} // namespace
