/*
 * Gives progress sync tests a fixed starting point and direct access to both ends of a sync. Rows
 * are written to and read from the emulator's table without going through the code under test, and
 * pulls and posts are counted from the captured log and the emulator's requests. A test typically
 * seeds rows, runs a store, and then compares rows, times and counts.
 */
#pragma once

#include "backend_test_fixture.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "test_support.h"
#include "utils/iso_time.h"
#include "utils/log.h"

#include <gtest/gtest.h>

// A signed-in reader on the emulator with an in-memory preference store and a streak store
// on the test's clock, for the trivia and path progress stores and their synced rows.
class PathsProgressSyncTest : public BackendTest
{
protected:
    void SetUp() override
    {
        // The refresh registry is static and so shared by the tests of one process. It is cleared
        // before and after each test so that no registration reaches the next one.
        UserRowSyncRefresh::clearForTesting();
        signInAsServiceClient();
        // Local noon leaves twelve hours to midnight on either side, so small clock steps stay
        // within the same day in any time zone.
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime));
    }
    void TearDown() override { UserRowSyncRefresh::clearForTesting(); }

    // Preferences of a signed-in user carry the session namespace as a suffix, so this depends on
    // who is signed in at the time of the call.
    QString userKey(const QString &base) const { return base + QLatin1Char('_') + UserSession::currentNamespace(); }

    qsizetype pulls(const QString &collection) const
    {
        return log.linesStartingWith(QStringLiteral("[RowSync:") + collection + QStringLiteral("] pull OK")).size();
    }
    void seedRow(const QString &collection, const QString &id, const Json &data, qint64 updatedAtMs, bool tombstone = false)
    {
        // A tombstone gets the same instant for deletion and update, and a live row gets an
        // explicit null.
        const QString at = IsoTime::utcMs(QDateTime::fromMSecsSinceEpoch(updatedAtMs));
        emulator.seed(UserRowSync::kTable,
            Json{{"user_id", ss(userId)}, {"collection", ss(collection)}, {"id", ss(id)}, {"data", data}, {"updated_at", ss(at)},
                {"deleted_at", tombstone ? Json(ss(at)) : Json(nullptr)}});
    }
    Json row(const QString &collection, const QString &id) const
    {
        for (const Json &value : emulator.rows(UserRowSync::kTable)) {
            if (value["collection"] == ss(collection) && value["id"] == ss(id)) {
                return value;
            }
        }
        // A missing row is a null Json, which rowTimeMs turns into -1, a value that no row dated
        // after 1970 can have.
        return nullptr;
    }
    qint64 rowTimeMs(const QString &collection, const QString &id) const
    {
        const Json found = row(collection, id);
        return found.is_null() ? -1 : IsoTime::parseLocal(qs(found["updated_at"].get<std::string>()))->toMSecsSinceEpoch();
    }
    int rowPosts() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_synced_rows")); }
    // The next read of the synced rows answers after half a second.
    void slowNextFetch()
    {
        emulator.injectFault(Json{{"match", {{"method", "GET"}, {"path_re", "user_synced_rows"}}}, {"times", 1},
            {"action", {{"type", "delay_head_ms"}, {"ms", 500}}}});
    }

    LogCapture log;
    MemoryPreferenceStore prefs;
    // Declared after prefs, whose address it takes, and therefore destroyed before it.
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
};
