/*
 * Keeps the last known backend state and the last completed sync in memory, and announces changes
 * through one signal.
 */
#include "services/backend/backend_reachability.h"

BackendReachability &BackendReachability::instance()
{
    static BackendReachability reachability;
    return reachability;
}

BackendReachability::BackendReachability(QObject *parent)
    : QObject(parent)
{ }

std::optional<qint64> BackendReachability::lastSyncedMs(const QString &userId) const
{
    // Only the latest synced user is remembered; another id answers nullopt.
    return !userId.isEmpty() && userId == m_syncedUser ? m_syncedAtMs : std::nullopt;
}

void BackendReachability::setState(State state)
{
    if (m_state != state) {
        m_state = state;
        Q_EMIT changed();
    }
}

void BackendReachability::noteAnswered()
{
    setState(State::answered);
}

void BackendReachability::noteUnreachable()
{
    setState(State::unreachable);
}

void BackendReachability::noteSynced(const QString &userId, qint64 atMs)
{
    m_syncedUser = userId;
    m_syncedAtMs = atMs;
    // A sync that went through answered too.
    m_state = State::answered;
    // Emitted directly, because a new sync time must be announced even when the state was already
    // answered.
    Q_EMIT changed();
}
