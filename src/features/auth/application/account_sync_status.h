#pragma once

#include "services/backend/backend_reachability.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the account page's sync status reads: whether the backend answered the last
// request ("Connected", else that it cannot be reached) and when the sync last went
// through this run.
struct AccountSyncStatus
{
    bool connected = true;
    QString status;
    QString lastSynced;

    bool operator==(const AccountSyncStatus &) const = default;
};

// Before any request has ended the page says "Connected", as it always did: only an
// answer that did not come says otherwise. `lastSyncedMs` is epoch ms; `now` is local time.
AccountSyncStatus accountSyncStatus(BackendReachability::State state, std::optional<qint64> lastSyncedMs, const QDateTime &now);
