/*
 * Keeps three local stores and one backend row in step. attach wires the stores' change signals to
 * queuePush and starts pullAndMerge, which merges the row into the stores and then queues a push
 * itself. queuePush marks the state dirty and starts runPushLoop unless one is running; the loop
 * sends snapshots until no new change has come. The flags are plain fields without a lock, so the
 * calls belong on one thread.
 */
#include "features/devotional/data/devotional_sync.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "services/backend/supabase_client.h"
#include "services/device/device_registration_service.h"
#include "utils/async.h"
#include "utils/log.h"

DevotionalSync &DevotionalSync::instance()
{
    static DevotionalSync sync;
    return sync;
}

DevotionalSync::DevotionalSync()
    : DevotionalSync(DevotionalSyncDeps{})
{ }

DevotionalSync::DevotionalSync(DevotionalSyncDeps deps, QObject *parent)
    : QObject(parent)
    , StoreSyncState(deps)
    , m_remote(deps.client)
{ }

void DevotionalSync::attach(DevotionalProfileStore &profile, DevotionalReadingPlanStore &plan, DevotionalStreakStore &streak)
{
    m_profile = &profile;
    m_plan = &plan;
    m_streak = &streak;
    // Without this flag a second attach of the same stores would connect them twice, and each
    // change would call queuePush twice.
    if (!m_listening) {
        m_listening = true;
        connect(&profile, &DevotionalProfileStore::changed, this, [this] { runGuarded([this] { queuePush(); }); });
        connect(&plan, &DevotionalReadingPlanStore::changed, this, [this] { runGuarded([this] { queuePush(); }); });
        connect(&streak, &DevotionalStreakStore::changed, this, [this] { runGuarded([this] { queuePush(); }); });
    }
    fireAndForget(pullAndMerge(), QStringLiteral("DevotionalSync pull"));
}

Task<> DevotionalSync::pullAndMerge()
{
    if (!m_profile || !m_plan || !m_streak || signedInUserId().isEmpty()) {
        co_return;
    }
    QString problem;
    try {
        auto pulling = m_remote.pull();
        const std::optional<DevotionalRemoteState> state = co_await pulling;
        if (state) {
            // Checked again because a store may be destroyed while the row is fetched; its
            // QPointer then reads null. The same holds for the two checks below, after each
            // further await.
            if (m_streak) {
                auto merging = m_streak->mergeRemote(
                    state->bankedDays, state->dayStepCounts, state->todayKey.value_or(QString()), state->todaySteps);
                co_await merging;
            }
            if (state->profile && m_profile) {
                auto applying = m_profile->applyRemoteProfile(DevotionalProfile::fromJson(*state->profile), state->profileUpdatedAt);
                co_await applying;
            }
            if (m_plan) {
                auto merging = m_plan->mergeRemote(state->activeBookId, state->completed);
                co_await merging;
            }
        }
        // Runs with or without a remote row: a user who has none gets one from this push,
        // otherwise the merged state goes back. An exception above skips it.
        queuePush();
        debugPrint(state ? QStringLiteral("[DevotionalSync] pull OK (remote present)")
                         : QStringLiteral("[DevotionalSync] pull OK (remote absent)"));
    } catch (const std::exception &error) {
        problem = errorMessage(error);
    }
    if (!problem.isEmpty()) {
        debugPrint(QStringLiteral("[DevotionalSync] pull failed: ") + problem);
    }
}

void DevotionalSync::queuePush()
{
    if (m_paused || signedInUserId().isEmpty()) {
        return;
    }
    // Set even while a push runs, so that its loop takes another round. Three changes during one
    // push lead to one more push, not three.
    m_dirty = true;
    if (!m_pushRunning) {
        fireAndForget(runPushLoop(), QStringLiteral("DevotionalSync push"));
    }
}

Task<> DevotionalSync::runPushLoop()
{
    m_pushRunning = true;
    DeviceRegistrationService &devices = deviceRegistrations();
    const QString deviceId = devices.getDeviceId();
    while (m_dirty) {
        // Cleared before the stores are read. A change that comes during the await below sets it
        // again; clearing it after the push would lose that change.
        m_dirty = false;
        if (m_paused || !m_profile || !m_plan || !m_streak) {
            break;
        }
        // Filled without an await in between, so the fields are read in one go and no other
        // coroutine runs on this thread midway.
        DevotionalRemoteState state;
        state.bankedDays = m_streak->bankedDays();
        state.dayStepCounts = m_streak->dayStepCounts();
        state.todayKey = m_streak->todayKey();
        state.todaySteps = m_streak->todaySteps();
        state.profileUpdatedAt = m_profile->profileChangedAt();
        // With a time of 0 the profile stays none and is sent as null; a pull that reads such a
        // row skips applyRemoteProfile.
        if (state.profileUpdatedAt >= 1) {
            state.profile = m_profile->profile().toJson();
        }
        state.completed = m_plan->completedChapters();
        state.activeBookId = m_plan->activeBookId();
        QString problem;
        try {
            auto pushing = m_remote.push(std::move(state), deviceId);
            co_await pushing;
        } catch (const std::exception &error) {
            problem = errorMessage(error);
        }
        if (!problem.isEmpty()) {
            debugPrint(QStringLiteral("[DevotionalSync] push failed: ") + problem);
            break;
        }
    }
    // Both breaks end here too. Were the flag left set, queuePush would only mark the state dirty
    // and start no loop.
    m_pushRunning = false;
}
