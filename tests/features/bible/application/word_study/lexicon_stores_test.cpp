/*
 * Checks three small stores that keep their state in preferences: the order of lexicon sources,
 * the underline switch with its one-time hint, and a coachmark's seen flag. The two lexicon stores
 * take the preference store at construction, read it in initialize and announce changes through a
 * signal. The coachmark flag is used without an object; its static functions work on the
 * preferences directly. A recording preference store stands underneath, so the tests can also look
 * at the writes or make them fail.
 */
#include "features/bible/application/bible_coachmark_flag.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/lexicon/application/lexicon_preferences_store.h"

#include "recording_preference_store.h"
#include "services/session/user_session.h"

#include <gtest/gtest.h>

namespace {

const QStringList kDefault
    = {"greek-primary", "greek-thayer", "greek-backup", "greek-lsj", "hebrew-primary", "hebrew-bdb", "hebrew-backup"};
const QStringList kOlderDefault
    = {"greek-backup", "greek-thayer", "greek-primary", "greek-lsj", "hebrew-backup", "hebrew-bdb", "hebrew-primary"};

struct UnderlineState
{
    bool pinned;
    bool suspended;
    bool hintShowing;
    bool operator==(const UnderlineState &) const = default;
};

UnderlineState stateOf(const LexiconUnderlineStore &store)
{
    return {store.isPinned(), store.isSuspendedByAudio(), store.isHintShowing()};
}

} // namespace

TEST(LexiconPreferencesStoreTest, TheStoredOrderIsCleanedAgainstTheSources)
{
    const QStringList customOlder = {"hebrew-bdb", "greek-lsj"};
    // Known, distinct stored ids are dealt out again, in stored order, over the default positions
    // they occupy; ids that are not stored keep their place. With hebrew-bdb and greek-lsj stored,
    // positions 3 and 5 of the default are open, so hebrew-bdb goes to 3 and greek-lsj to 5, while
    // hebrew-primary stays at 4.
    const struct
    {
        const char *name;
        std::optional<QStringList> v4;
        // Counts only when the newer key is absent. An empty list under the newer key is still a
        // stored value and gives the default order, even beside a custom older list. An older list
        // equal to kOlderDefault is passed over, though the same list under the newer key is
        // honoured.
        std::optional<QStringList> v3;
        QStringList expected;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, kDefault},
        {"duplicates and strangers", QStringList{"hebrew-bdb", "not-a-source", "greek-lsj", "hebrew-bdb"}, std::nullopt,
            {"greek-primary", "greek-thayer", "greek-backup", "hebrew-bdb", "hebrew-primary", "greek-lsj", "hebrew-backup"}},
        {"empty list", QStringList{}, customOlder, kDefault},
        {"whole custom order", QStringList(kOlderDefault), std::nullopt, kOlderDefault},
        {"older default ignored", std::nullopt, kOlderDefault, kDefault},
        {"older custom used", std::nullopt, customOlder,
            {"greek-primary", "greek-thayer", "greek-backup", "hebrew-bdb", "hebrew-primary", "greek-lsj", "hebrew-backup"}},
        {"newer key wins", QStringList{"greek-lsj", "greek-primary"}, customOlder,
            {"greek-lsj", "greek-thayer", "greek-backup", "greek-primary", "hebrew-primary", "hebrew-bdb", "hebrew-backup"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPreferenceStore prefs;
        if (c.v4) {
            prefs.setStringList(LexiconPreferencesStore::kOrderKey, *c.v4);
        }
        if (c.v3) {
            prefs.setStringList(LexiconPreferencesStore::kOlderOrderKey, *c.v3);
        }
        // Forgets the writes made by the setup, so that the check at the end sees only what the
        // store writes itself: loading and cleaning an order must not save it back.
        prefs.writes.clear();
        LexiconPreferencesStore store(prefs);
        EXPECT_EQ(store.preferredSourceIds(), kDefault);
        int notified = 0;
        QObject::connect(&store, &LexiconPreferencesStore::changed, [&] { ++notified; });
        store.initialize();
        EXPECT_EQ(store.preferredSourceIds(), c.expected);
        EXPECT_EQ(notified, 1);
        EXPECT_TRUE(prefs.writes.isEmpty());
    }
}

TEST(LexiconUnderlineStoreTest, TheHintShowsOnceAndNarrationSuspendsOnlyUnderlinesThatWereOn)
{
    RecordingPreferenceStore prefs;
    LexiconUnderlineStore store(prefs);
    int notified = 0;
    QObject::connect(&store, &LexiconUnderlineStore::changed, [&] { ++notified; });
    store.initialize();
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(store.isHintSeen());

    store.setPinned(true);
    EXPECT_EQ(stateOf(store), (UnderlineState{true, false, true}));
    EXPECT_EQ(prefs.getBool(UserSession::key(LexiconUnderlineStore::kHintSeenKey)), true);
    // After going off and on again the hint is gone, since it has been seen. The three changes
    // send one signal each; showing the hint adds none of its own.
    store.toggle();
    store.toggle();
    EXPECT_EQ(stateOf(store), (UnderlineState{true, false, false}));
    EXPECT_EQ(notified, 3);

    // Narration takes the underlines away and gives them back.
    store.setAudioActive(true);
    // While suspended, isPinned itself answers false, so a caller need not ask about narration
    // separately.
    EXPECT_EQ(stateOf(store), (UnderlineState{false, true, false}));
    store.setAudioActive(false);
    EXPECT_EQ(stateOf(store), (UnderlineState{true, false, false}));

    // Off before narration: off after it, and nobody hears of either end.
    store.setPinned(false);
    notified = 0;
    store.setAudioActive(true);
    store.setAudioActive(false);
    EXPECT_EQ(stateOf(store), (UnderlineState{false, false, false}));
    EXPECT_EQ(notified, 0);

    // Setting the current value still ends a suspension, silently: narration's end then
    // brings nothing back.
    store.setPinned(true);
    store.setAudioActive(true);
    notified = 0;
    store.setPinned(false);
    EXPECT_EQ(stateOf(store), (UnderlineState{false, false, false}));
    EXPECT_EQ(notified, 0);
    store.setAudioActive(false);
    EXPECT_FALSE(store.isPinned());

    // Another store of the same user has seen it already.
    LexiconUnderlineStore later(prefs);
    later.initialize();
    later.setPinned(true);
    EXPECT_FALSE(later.isHintShowing());
}

TEST(LexiconUnderlineStoreTest, DismissingHidesTheHintAndALostWriteIsSwallowed)
{
    RecordingPreferenceStore prefs;
    prefs.failWrite = [](const QString &) { return true; };
    LexiconUnderlineStore store(prefs);
    store.initialize();
    store.setPinned(true);
    EXPECT_TRUE(store.isHintShowing());
    // The failed write neither escapes from setPinned nor stops the hint; the store remembers it
    // as seen in memory while the key stays absent.
    EXPECT_TRUE(store.isHintSeen());
    int notified = 0;
    QObject::connect(&store, &LexiconUnderlineStore::changed, [&] { ++notified; });
    store.dismissHint();
    store.dismissHint();
    EXPECT_FALSE(store.isHintShowing());
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(prefs.contains(UserSession::key(LexiconUnderlineStore::kHintSeenKey)));
}

TEST(BibleCoachmarkFlagTest, AnyUsersOlderFlagCountsAndMovesToTheDevice)
{
    const QString deviceKey = BibleCoachmarkFlag::kSeenKey;
    const struct
    {
        const char *name;
        std::map<QString, bool> stored;
        bool seen;
    } cases[] = {
        {"nothing", {}, false},
        {"device-wide", {{deviceKey, true}}, true},
        {"a user's older flag", {{deviceKey + "_user_7", true}}, true},
        {"a user's flag that is false", {{deviceKey + "_user_7", false}}, false},
        {"a similar key", {{deviceKey + "x_user_7", true}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPreferenceStore prefs;
        for (const auto &[key, value] : c.stored) {
            prefs.setBool(key, value);
        }
        // isSeen must run before the device key is read, because it is what copies a user's flag
        // there. A key counts as a user's only when the _user_ part directly follows the device
        // key, so the x in between rules the last case out.
        EXPECT_EQ(BibleCoachmarkFlag::isSeen(prefs), c.seen);
        EXPECT_EQ(prefs.getBool(deviceKey).value_or(false), c.seen);
    }

    RecordingPreferenceStore prefs;
    BibleCoachmarkFlag::markSeen(prefs);
    EXPECT_TRUE(BibleCoachmarkFlag::isSeen(prefs));
}
