#pragma once

#include "features/devotional/data/devotional_state_remote.h"
#include "services/sync/store_sync_state.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>

class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;

using DevotionalSyncDeps = StoreSyncDeps;

// Mirrors the devotional streak, profile and reading plan to the user's one backend row:
// pull and merge by the stores' own rules, then push the stores' state after every
// change, one push at a time (changes during a push make one more). A failed push is not
// retried; the next change or pull sends the state again. Paused, a running push also
// stops before its next round.
class DevotionalSync : public QObject, public StoreSyncState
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
    Task<> pullAndMerge();

private:
    void queuePush();
    Task<> runPushLoop();

    DevotionalStateRemote m_remote;
    QPointer<DevotionalProfileStore> m_profile;
    QPointer<DevotionalReadingPlanStore> m_plan;
    QPointer<DevotionalStreakStore> m_streak;
    bool m_listening = false;
    bool m_dirty = false;
};
