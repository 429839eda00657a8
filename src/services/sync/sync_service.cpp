/*
 * Pulls the remote study data into a store and pushes local snapshots back, with both sides
 * sharing a few fields that decide what may be deleted. A pull loads rows and deletions with
 * retries, merges them against the store's current snapshot and records the user and the rows seen
 * live. The push loop reads that record: without a pull for the user it only adds and updates.
 * Pushes pass through a single pending slot, so a newer snapshot replaces a waiting one. State is
 * compared again after waits, because the user, the store or the pending snapshot may have changed
 * meanwhile.
 */
#include "services/sync/sync_service.h"

#include "services/backend/backend_reachability.h"
#include "services/backend/supabase_client.h"
#include "services/device/device_registration_service.h"
#include "services/session/offline_grace_service.h"
#include "services/session/user_session.h"
#include "services/sync/snapshot_merge.h"
#include "services/sync/synced_study_store.h"
#include "services/sync/sync_client.h"
#include "utils/async.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QPointer>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

using namespace std::chrono_literals;

namespace {

const QString kSyncTag = QStringLiteral("[SyncService] ");

// C++ exceptions carry no stack trace; the line that would hold one names the error's
// type instead, which is what tells a network failure from a bad row.
QString errorTypeName(std::exception_ptr error)
{
    // An exception_ptr can't be inspected directly; rethrowing it is the way to reach the object
    // and, through typeid, its dynamic type.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        const char *mangled = typeid(caught).name();
        int status = 0;
        // The demangler allocates its result with malloc, hence free rather than delete. The name
        // is copied into a QString before that, and on failure the mangled name is used and free
        // receives null.
        char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
        std::free(demangled);
        return name;
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

void logTypeLine(std::exception_ptr error)
{
    debugPrint(kSyncTag + QStringLiteral("no stack trace in this build; error type: ") + errorTypeName(error));
}

// Recognised by type and message text together: a StateError worded differently counts as
// transient and is retried.
bool isNotAuthenticated(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const StateError &state) {
        return state.message().contains(QStringLiteral("not authenticated"));
    } catch (...) {
        return false;
    }
}

QString counts(const BibleStudySnapshot &snapshot)
{
    return QStringLiteral("%1 passages, %2 notes, %3 refs, %4 topics")
        .arg(snapshot.passages.size())
        .arg(snapshot.notes.size())
        .arg(snapshot.references.size())
        .arg(snapshot.topics.size());
}

QString localOnly(const BibleStudySnapshot &snapshot)
{
    return QStringLiteral("%1 notes / %2 refs").arg(snapshot.notes.size()).arg(snapshot.references.size());
}

} // namespace

SyncService &SyncService::instance()
{
    static SyncService service;
    return service;
}

SyncService::SyncService()
    : SyncService(SyncServiceDeps{})
{ }

// The scheduler and reachability references are bound once here, so whatever is passed in must
// outlive the service. The client stays a pointer in m_deps and is resolved later, since the
// process's client may not exist yet.
SyncService::SyncService(SyncServiceDeps deps)
    : m_deps(deps)
    , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
    , m_reachability(deps.reachability ? *deps.reachability : BackendReachability::instance())
    , m_repository(SupabaseBibleStudyRepositoryDeps{deps.client, deps.devices, deps.prefs})
{ }

SyncService::~SyncService()
{
    // The timer's callback captures `this`, so it must not fire after destruction.
    if (m_retryTimer != 0) {
        m_scheduler.cancel(m_retryTimer);
    }
}

QString SyncService::signedInUserId() const
{
    return signedInSyncUserId(m_deps.client);
}

Task<> SyncService::initialize()
{
    DeviceRegistrationService &devices = m_deps.devices ? *m_deps.devices : DeviceRegistrationService::instance();
    auto registering = devices.registerDevice();
    co_await registering;
}

Task<> SyncService::pullAndRefresh(SyncedStudyStore &store)
{
    const QString userId = signedInUserId();
    if (userId.isEmpty()) {
        co_return;
    }
    // The service outlives any one store: a store closed while its pull waits is left alone.
    const QPointer<SyncedStudyStore> guarded(&store);
    store.setSyncing(true);
    try {
        auto pulling = pull(store, userId);
        co_await pulling;
    } catch (...) {
        if (guarded) {
            guarded->setSyncing(false);
        }
        throw;
    }
    if (guarded) {
        guarded->setSyncing(false);
    }
}

// Shared by both load loops. Attempt 1 waits 400 ms, attempt 2 waits 900 ms and attempt 3
// rethrows, so a load that keeps failing adds 1.3 s of waiting to its requests. The rethrow is
// what ends the caller's endless loop; a missing sign-in rethrows at once, as waiting would not
// cure it.
Task<> SyncService::afterFailedAttempt(int attempt, std::exception_ptr error)
{
    if (attempt >= 3 || isNotAuthenticated(error)) {
        std::rethrow_exception(error);
    }
    debugPrint(kSyncTag + QStringLiteral("transient pull error (attempt %1), retrying: ").arg(attempt) + errorMessage(error));
    co_await m_scheduler.sleep(attempt == 1 ? 400ms : 900ms);
}

Task<BibleStudySnapshot> SyncService::loadWithRetry()
{
    for (int attempt = 1;; ++attempt) {
        // Carried out of the handler because co_await is not allowed inside a catch block.
        std::exception_ptr failure;
        try {
            auto loading = m_repository.load();
            co_return co_await loading;
        } catch (...) {
            failure = std::current_exception();
        }
        auto waiting = afterFailedAttempt(attempt, failure);
        co_await waiting;
    }
}

Task<RemoteDeletedIds> SyncService::loadDeletedWithRetry()
{
    // Counts its own attempts, so retries spent on loading the snapshot don't shorten this load.
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            auto loading = m_repository.loadDeletedIds();
            co_return co_await loading;
        } catch (...) {
            failure = std::current_exception();
        }
        auto waiting = afterFailedAttempt(attempt, failure);
        co_await waiting;
    }
}

Task<> SyncService::pull(SyncedStudyStore &store, QString userId)
{
    const KnownStudyDeletions &known = m_repository.knownDeletions();
    // Both sets are copied before the first wait. Subtracting them at the end isolates what pushes
    // added while this pull was loading.
    const StudyRowIds knownAtStart = known.load(userId);
    const StudyRowIds seenAtStart = m_seenLive.value(userId);

    const QPointer<SyncedStudyStore> guarded(&store);
    BibleStudySnapshot remote;
    RemoteDeletedIds deleted;
    std::exception_ptr failure;
    try {
        auto loading = loadWithRetry();
        remote = co_await loading;
        // The user changed during the load: stop before these rows are merged or recorded under
        // the wrong account.
        if (signedInUserId() != userId) {
            co_return;
        }
        auto loadingDeleted = loadDeletedWithRetry();
        deleted = co_await loadingDeleted;
        debugPrint(kSyncTag + QStringLiteral("pull OK for %1: remote has ").arg(userId) + counts(remote));
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed load ends here without throwing, so pullAndRefresh completes normally. m_pulledUser
    // and m_seenLive keep their earlier values, and a user never pulled for still gets pushes
    // without deletes.
    if (failure) {
        if (isNotAuthenticated(failure)) {
            debugPrint(kSyncTag + QStringLiteral("pull skipped for %1: ").arg(userId) + errorMessage(failure));
        } else {
            debugPrint(kSyncTag + QStringLiteral("pull FAILED for %1: ").arg(userId) + errorMessage(failure));
            logTypeLine(failure);
        }
        co_return;
    }
    if (!guarded) {
        debugPrint(kSyncTag + QStringLiteral("pull for %1 dropped: its study store has closed").arg(userId));
        co_return;
    }

    // From here pushes for this user may delete. Nothing is awaited before m_seenLive is updated
    // below, so a push loop on this thread can't find the permission without the rows that limit
    // it.
    m_pulledUser = userId;
    m_reachability.noteSynced(userId, m_scheduler.clock().nowMs());
    OfflineGraceService &grace = m_deps.offlineGrace ? *m_deps.offlineGrace : OfflineGraceService::instance();
    grace.recordServerAuth(userId);

    // Read after the loads, so edits made while they ran take part in the merge.
    const BibleStudySnapshot local = store.currentSnapshot();
    // For example, with A and B known as deleted, A present locally again and the backend
    // reporting A and C deleted, only C is passed on as a new deletion and A survives the merge.
    const StudyRowIds knownNow = known.load(userId);
    // A deletion known before whose record is in the local data again was undone here.
    const RemoteDeletedIds newDeletions = subtract(deleted, intersect(knownNow, studyRowIdsOf(local)));
    const BibleStudySnapshot merged = mergeSnapshots(&newDeletions, local, remote);

    // What this device knows from now on; what its own saves added meanwhile stays.
    known.store(userId, unite(deleted, subtract(knownNow, knownAtStart)));
    // For example, if A was seen at the start, a push added B during the wait and the remote
    // snapshot holds A and C, the result is A, B and C. Storing the remote rows alone would forget
    // B, and a later push could not delete it.
    m_seenLive.insert(userId, unite(studyRowIdsOf(remote), subtract(m_seenLive.value(userId), seenAtStart)));

    // Awaited, so the store's syncing flag stays up until the merged data has been taken over.
    if (snapshotHasChanges(local, merged)) {
        auto refreshing = store.refreshFromSync(merged);
        co_await refreshing;
    }
}

void SyncService::queuePush(BibleStudySnapshot snapshot)
{
    const QString userId = signedInUserId();
    if (userId.isEmpty()) {
        debugPrint(
            kSyncTag + QStringLiteral("push SKIPPED: no auth session (") + localOnly(snapshot) + QStringLiteral(" staying local-only)"));
        return;
    }
    // Replaces any snapshot still waiting. The user is stored with it because the loop may reach
    // it after a switch of account; the namespace serves the message logged if it is then dropped.
    m_pending = PendingPush{std::move(snapshot), userId, UserSession::currentNamespace()};
    startPushLoop();
}

void SyncService::resumePendingPush()
{
    if (m_pending) {
        startPushLoop();
    }
}

void SyncService::startPushLoop()
{
    // The running loop picks up a new snapshot by itself. A second loop could save an older
    // snapshot after a newer one.
    if (!m_pushRunning) {
        fireAndForget(runPushLoop(), QStringLiteral("SyncService push"));
    }
}

Task<> SyncService::runPushLoop()
{
    m_pushRunning = true;
    while (m_pending) {
        // The slot is emptied before saving, so a snapshot queued during the save lands in it and
        // is sent on the next turn. The reset is needed because an optional that was moved from
        // still holds a value.
        PendingPush job = std::move(*m_pending);
        m_pending.reset();
        const QString userId = signedInUserId();
        if (userId.isEmpty()) {
            // No timer is set here: resumePendingPush or the next queuePush starts the loop again.
            m_pending = std::move(job);
            debugPrint(kSyncTag + QStringLiteral("push HELD: no auth session; ") + localOnly(m_pending->snapshot)
                + QStringLiteral(" waiting for sign-in"));
            break;
        }
        if (userId != job.userId) {
            debugPrint(kSyncTag
                + QStringLiteral("push DROPPED: snapshot of %1 held while %2 is signed in; it stays local in %3")
                      .arg(job.userId, userId, job.userNamespace));
            continue;
        }
        // A pull for another user doesn't count, so after a switch deletes wait until the new user
        // has been pulled.
        const bool propagate = m_pulledUser == userId;
        if (!propagate) {
            debugPrint(kSyncTag + QStringLiteral("push: upsert-only (no pull yet this session for %1); deletes deferred").arg(userId));
        }
        // Stays unset for an upsert-only push. Otherwise it bounds the deletes: with A, B and C
        // seen live and a snapshot of A and B, C may go, while a row D made elsewhere since the
        // pull is not in the set and stays.
        std::optional<StudyRowIds> deletable;
        if (propagate) {
            deletable = m_seenLive.value(userId);
        }
        std::exception_ptr failure;
        try {
            auto saving = m_repository.save(job.snapshot, propagate, std::move(deletable));
            co_await saving;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // A snapshot queued during the failed save is newer and stands for the whole state, so
            // the failed one returns only to an empty slot.
            if (!m_pending) {
                m_pending = std::move(job);
            }
            // While signed out a timed retry would only be held again, so the snapshot waits for
            // sign-in. Both branches then leave the loop, which keeps a failure from being retried
            // without pause.
            if (signedInUserId().isEmpty()) {
                debugPrint(kSyncTag + QStringLiteral("push HELD: session dropped mid-push, waiting for sign-in (") + errorMessage(failure)
                    + QStringLiteral(")"));
            } else {
                debugPrint(kSyncTag + QStringLiteral("push failed: ") + errorMessage(failure));
                logTypeLine(failure);
                scheduleRetry();
            }
            break;
        }
        // An upsert-only push removed nothing, so its rows join those already seen: A, B and C
        // seen with A and B pushed leaves all three, and C can still be deleted by a later push.
        const StudyRowIds pushed = studyRowIdsOf(job.snapshot);
        // After a push with deletes, the backend's live rows known here are the snapshot's.
        m_seenLive.insert(userId, propagate ? pushed : unite(m_seenLive.value(userId), pushed));
        m_reachability.noteSynced(userId, m_scheduler.clock().nowMs());
        debugPrint(kSyncTag + QStringLiteral("push OK for %1: ").arg(userId) + counts(job.snapshot));
    }
    // Each way out of the loop arrives here; while the flag is set, startPushLoop does nothing.
    m_pushRunning = false;
}

void SyncService::scheduleRetry()
{
    // One timer serves all failures until it fires; a later failure doesn't push it back.
    if (m_retryTimer != 0) {
        return;
    }
    m_retryTimer = m_scheduler.schedule(kPushRetryDelay, [this] {
        // Cleared before the loop restarts, so that a new failure can schedule the next retry. The
        // snapshot may have been sent meanwhile, hence the check that follows.
        m_retryTimer = 0;
        if (m_pending && !m_pushRunning) {
            startPushLoop();
        }
    });
}
