/*
 * Turns a reachability state and an epoch time into two texts ready to show, shortening the date
 * as far as the passed-in current time allows.
 */
#include "features/auth/application/account_sync_status.h"

#include <QLocale>

AccountSyncStatus accountSyncStatus(BackendReachability::State state, std::optional<qint64> lastSyncedMs, const QDateTime &now)
{
    AccountSyncStatus shown;
    shown.connected = state != BackendReachability::State::unreachable;
    shown.status = shown.connected ? QStringLiteral("Connected") : QStringLiteral("Can't reach the server");
    if (!lastSyncedMs) {
        shown.lastSynced = QStringLiteral("Not synced yet");
        return shown;
    }
    // Both times become local before their dates are compared, so the day turns at local midnight:
    // a sync at 23:50 read at 00:10 already shows its date.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(*lastSyncedMs).toLocalTime();
    const QDate today = now.toLocalTime().date();
    const QString time = at.time().toString(QStringLiteral("HH:mm"));
    if (at.date() == today) {
        shown.lastSynced = QStringLiteral("Last synced at ") + time;
    } else if (at.date().year() == today.year()) {
        // The C locale keeps month names English on any system, as in "Last synced 3 Mar at
        // 09:05".
        shown.lastSynced = QStringLiteral("Last synced ") + QLocale::c().toString(at.date(), QStringLiteral("d MMM")) + QStringLiteral(" at ") + time;
    } else {
        shown.lastSynced
            = QStringLiteral("Last synced ") + QLocale::c().toString(at.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" at ") + time;
    }
    return shown;
}
