#pragma once

#include "data/bible_study_snapshot.h"
#include "data/study_row_ids.h"
#include "data/supabase_bible_study_repository.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class BackendReachability;
class DeviceRegistrationService;
class OfflineGraceService;
class PreferenceStore;
class Scheduler;
class SupabaseClient;
class SyncedStudyStore;

struct SyncServiceDeps
{
    // Default: the process's backend client, resolved at each call.
    SupabaseClient *client = nullptr;
    DeviceRegistrationService *devices = nullptr;
    OfflineGraceService *offlineGrace = nullptr;
    // Where the repository keeps the known deletions; default: the process's store.
    PreferenceStore *prefs = nullptr;
    // Times the pull retries and the push retry; default: Scheduler::system().
    Scheduler *scheduler = nullptr;
    // Told of each pull and push that went through; default: the process's.
    BackendReachability *reachability = nullptr;
};

// Keeps the account's study tables and the device in step. A pull loads the remote
// snapshot (three attempts, 400 and 900 ms apart), merges it into the study store and
// refreshes the store when the merge changed something; it never pushes. Pushes go
// through one loop that sends the latest snapshot, holds it while nobody is signed in
// and retries a failure every 20 seconds. Deletions reach the backend only after a pull
// for the signed-in user in this process; until then pushes only add and update.
//
// Beyond that:
// - A snapshot waiting to be pushed belongs to the user it was queued for; taken while
//   another user is signed in, it is dropped (its data stays in its own namespace).
// - A push deletes only rows this process has seen live for the user (at its last pull
//   or in its own pushes), never one another device made since.
// - A deletion this device already knew of does not remove the local record at a pull:
//   that record was re-created here and goes back to the backend at the next push.
class SyncService
{
public:
    static constexpr std::chrono::seconds kPushRetryDelay{20};

    static SyncService &instance();
    SyncService();
    explicit SyncService(SyncServiceDeps deps);
    ~SyncService();
    SyncService(const SyncService &) = delete;
    SyncService &operator=(const SyncService &) = delete;

    // Registers this device for the signed-in user.
    Task<> initialize();
    // Signed in: holds the store's syncing flag while it pulls for that user (cleared
    // when the pull throws too, which is then rethrown). Signed out: nothing.
    Task<> pullAndRefresh(SyncedStudyStore &store);
    // Accepts the newest local snapshot for upload and returns at once.
    void queuePush(BibleStudySnapshot snapshot);
    // Starts the push loop for a held snapshot (on sign-in).
    void resumePendingPush();

    SupabaseBibleStudyRepository &repository() { return m_repository; }

    bool isPushRunning() const { return m_pushRunning; }
    bool hasPendingPush() const { return m_pending.has_value(); }
    bool isRetryScheduled() const { return m_retryTimer != 0; }
    std::optional<QString> pulledUser() const { return m_pulledUser; }

private:
    struct PendingPush
    {
        BibleStudySnapshot snapshot;
        QString userId;
        QString userNamespace;
    };

    QString signedInUserId() const;
    Task<> pull(SyncedStudyStore &store, QString userId);
    Task<BibleStudySnapshot> loadWithRetry();
    Task<RemoteDeletedIds> loadDeletedWithRetry();
    // Logs a failed attempt and waits before the next; rethrows when it may not retry.
    Task<> afterFailedAttempt(int attempt, std::exception_ptr error);
    Task<> runPushLoop();
    void startPushLoop();
    void scheduleRetry();

    SyncServiceDeps m_deps;
    Scheduler &m_scheduler;
    BackendReachability &m_reachability;
    SupabaseBibleStudyRepository m_repository;
    bool m_pushRunning = false;
    std::optional<PendingPush> m_pending;
    quint64 m_retryTimer = 0;
    std::optional<QString> m_pulledUser;
    // Per user: the rows this process knows to be live on the backend.
    QHash<QString, StudyRowIds> m_seenLive;
};
