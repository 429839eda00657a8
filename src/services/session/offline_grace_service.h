#pragma once

#include "utils/task.h"

#include <QString>

class Clock;
class PreferenceStore;
class SupabaseClient;

// Remembers, per account and device-wide, when the backend last confirmed the sign-in,
// so that a persisted session the backend has not confirmed for 31 days is ended.
class OfflineGraceService
{
public:
    struct Deps
    {
        PreferenceStore *prefs = nullptr;
        const Clock *clock = nullptr;
    };

    static constexpr qint64 kGraceDays = 31;
    static inline const QString kKeyPrefix = QStringLiteral("last_server_auth_at_user_");

    static OfflineGraceService &instance();
    OfflineGraceService();
    explicit OfflineGraceService(Deps deps);

    // Stores now as the user's last server sign-in. An empty id does nothing.
    void recordServerAuth(const QString &userId);
    // Stores now only when nothing is stored for the user. An empty id does nothing.
    void seedIfMissing(const QString &userId);
    // False only when a stored time lies 31 or more whole days in the past.
    bool isWithinGraceWindow(const QString &userId) const;

    // The boot check for a restored session: seeds a missing time, then signs out with
    // local scope when the window has passed. Answers true when it signed out. A failure
    // of the backend part of the sign-out reaches the caller after the local sign-out.
    Task<bool> enforce(SupabaseClient &client);

private:
    static QString keyFor(const QString &userId) { return kKeyPrefix + userId; }
    // The injected store, else the app's, looked up at each use: the singleton may be
    // reached before start-up installs the store.
    PreferenceStore &prefs() const;

    PreferenceStore *m_prefs;
    const Clock &m_clock;
};
