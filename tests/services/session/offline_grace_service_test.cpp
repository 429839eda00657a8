/*
 * Checks how long a session holds without the server: the time of the last server sign-in is
 * stored per user and compared with an injected clock, so the tests move time instead of sleeping.
 */
#include "services/preferences/preference_store.h"
#include "services/session/offline_grace_service.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(OfflineGraceServiceTest, WindowCountsWholeDaysPerAccount)
{
    MemoryPreferenceStore prefs;
    FakeClock clock;
    OfflineGraceService grace({&prefs, &clock});
    const QString user = QStringLiteral("u-1");

    // Nothing stored, or no id: the window holds.
    EXPECT_TRUE(grace.isWithinGraceWindow(user));
    EXPECT_TRUE(grace.isWithinGraceWindow(QString()));
    // An empty id must store nothing, or all callers without an id would share one timestamp.
    grace.recordServerAuth(QString());
    grace.seedIfMissing(QString());
    EXPECT_TRUE(prefs.keys().isEmpty());

    grace.recordServerAuth(user);
    // Device-wide key, not namespaced.
    EXPECT_EQ(prefs.getInt(QStringLiteral("last_server_auth_at_user_u-1")), clock.nowMs());

    struct Case
    {
        std::chrono::milliseconds age;
        bool within;
    };
    // The age is cut down to whole days and 30 is the last that passes: 31 days less 1 ms counts
    // as 30 and holds, exactly 31 days does not.
    const Case cases[] = {
        {30 * 24h + 23h, true}, {31 * 24h - 1ms, true}, {31 * 24h, false}, {40 * 24h, false},
        {-5 * 24h, true}, // a clock set back keeps the session
    };
    const qint64 stored = clock.nowMs();
    for (const Case &c : cases) {
        FakeClock later(QDateTime::fromMSecsSinceEpoch(stored + c.age.count(), Qt::UTC));
        OfflineGraceService atLater({&prefs, &later});
        EXPECT_EQ(atLater.isWithinGraceWindow(user), c.within) << c.age.count();
        // This user has no stored time, so the answer stays true even where the first user's
        // window has run out.
        EXPECT_TRUE(atLater.isWithinGraceWindow(QStringLiteral("someone-else")));
    }

    // seedIfMissing never overwrites.
    clock.advance(10 * 24h);
    grace.seedIfMissing(user);
    EXPECT_EQ(prefs.getInt(QStringLiteral("last_server_auth_at_user_u-1")), stored);
    grace.recordServerAuth(user);
    EXPECT_EQ(prefs.getInt(QStringLiteral("last_server_auth_at_user_u-1")), clock.nowMs());
}
