#pragma once

#include "features/devotional/data/devotional_state_remote.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

class DeviceRegistrationService;
class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;
class SupabaseClient;

struct DevotionalSyncDeps
{
    // Default: the process's backend client, resolved at each call.
    SupabaseClient *client = nullptr;
    DeviceRegistrationService *devices = nullptr;
};

// Mirrors the devotional streak, profile and reading plan to the user's one backend row:
// pull and merge by the stores' own rules, then push the stores' state after every
// change, one push at a time (changes during a push make one more). A failed push is not
// retried; the next change or pull sends the state again.
class DevotionalSync : public QObject
{
    Q_OBJECT

public:
    static DevotionalSync &instance();
    DevotionalSync();
    explicit DevotionalSync(DevotionalSyncDeps deps, QObject *parent = nullptr);

    // Takes the stores (every call replaces them; listeners go on the first ones only)
    // and starts a pull.
    void attach(DevotionalProfileStore &profile, DevotionalReadingPlanStore &plan, DevotionalStreakStore &streak);
    // Nothing unless attached and signed in. Never throws: failures are logged.
    QCoro::Task<> pullAndMerge();

    bool isPushRunning() const { return m_pushRunning; }
    // While paused (a change of user reloads the stores), changes queue no push and a
    // running push stops before its next round; the pull after the switch sends the state.
    void setPushesPaused(bool paused) { m_paused = paused; }
    bool pushesPaused() const { return m_paused; }

private:
    QString signedInUserId() const;
    void queuePush();
    QCoro::Task<> runPushLoop();

    DevotionalSyncDeps m_deps;
    DevotionalStateRemote m_remote;
    QPointer<DevotionalProfileStore> m_profile;
    QPointer<DevotionalReadingPlanStore> m_plan;
    QPointer<DevotionalStreakStore> m_streak;
    bool m_listening = false;
    bool m_pushRunning = false;
    bool m_dirty = false;
    bool m_paused = false;
};
