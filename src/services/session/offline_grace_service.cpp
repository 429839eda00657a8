/*
 * Limits how long a restored session may go without a recorded server sign-in, using one stored
 * time per user id. recordServerAuth renews the time, seedIfMissing starts it, and enforce reads
 * it to decide on a local sign-out.
 */
#include "services/session/offline_grace_service.h"

#include "services/backend/supabase_client.h"
#include "services/preferences/preference_store.h"
#include "utils/clock.h"

OfflineGraceService &OfflineGraceService::instance()
{
    static OfflineGraceService service;
    return service;
}

OfflineGraceService::OfflineGraceService()
    : OfflineGraceService(Deps{})
{ }

OfflineGraceService::OfflineGraceService(Deps deps)
    : m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{ }

PreferenceStore &OfflineGraceService::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

void OfflineGraceService::recordServerAuth(const QString &userId)
{
    if (userId.isEmpty()) {
        return;
    }
    prefs().setInt(keyFor(userId), m_clock.nowMs());
}

void OfflineGraceService::seedIfMissing(const QString &userId)
{
    if (userId.isEmpty() || prefs().getInt(keyFor(userId))) {
        return;
    }
    prefs().setInt(keyFor(userId), m_clock.nowMs());
}

bool OfflineGraceService::isWithinGraceWindow(const QString &userId) const
{
    if (userId.isEmpty()) {
        return true;
    }
    const auto stored = prefs().getInt(keyFor(userId));
    if (!stored) {
        return true;
    }
    constexpr qint64 kMicrosPerDay = 86'400'000'000LL;
    // The stored time is in milliseconds, hence the factor 1000. A span of 30 days and 23 hours
    // divides to 30 and is inside the window; exactly 31 days is outside.
    const qint64 elapsedUs = m_clock.nowUs() - *stored * 1000;
    // Truncation toward zero: a clock set back gives a negative span and keeps the session.
    return elapsedUs / kMicrosPerDay < kGraceDays;
}

Task<bool> OfflineGraceService::enforce(SupabaseClient &client)
{
    const QString userId = client.currentUserId();
    if (userId.isEmpty()) {
        co_return false;
    }
    // A missing time counts as inside the window, so without this step such a session would have
    // no start to count from and would not run out.
    seedIfMissing(userId);
    if (isWithinGraceWindow(userId)) {
        co_return false;
    }
    co_await client.signOut(SignOutScope::local);
    co_return true;
}
