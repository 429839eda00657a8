/*
 * Runs the starter kit, the samples job and the category walks, and announces each step through
 * the one signal changed. A start is refused while the same work is downloading, and that state is
 * set before the work's first await. The categories keep separate entries in the maps, so
 * different ones can run side by side; run and installAll share beginWalk and walkItems.
 * Exceptions of the standard kind are logged and become a failed state or a failure count.
 */
#include "services/library/library_bulk_install_controller.h"

#include "services/library/library_bulk_install_walks.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

void logBulkError(const QString &what, const std::exception &error)
{
    debugPrint(QStringLiteral("[LibraryBulkInstall] ") + what + QStringLiteral(": ") + errorMessage(error));
}

// One item of a walk; false when it failed. Apart from the loop so that no await sits in
// a try the loop goes round.
Task<bool> installWalkItem(std::function<Task<>(int index)> installOne, int index)
{
    // Covers both making the task and awaiting it, so either kind of failure becomes false and the
    // walk goes on.
    try {
        auto installing = installOne(index);
        co_await installing;
        co_return true;
    } catch (const std::exception &error) {
        logBulkError(QStringLiteral("item %1 not installed").arg(index), error);
        co_return false;
    }
}

} // namespace

LibraryBulkInstallController::LibraryBulkInstallController(std::shared_ptr<KitServices> services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{ }

// Builds the app's services on first need and keeps them, so later runs use the same set.
std::shared_ptr<KitServices> LibraryBulkInstallController::sharedServices()
{
    if (!m_services) {
        m_services = makeAppKitServices(nullptr);
    }
    return m_services;
}

KitServices &LibraryBulkInstallController::services()
{
    return *sharedServices();
}

void LibraryBulkInstallController::reset()
{
    // Emptied maps make the getters fall back to idle and 0.
    m_states.clear();
    m_progress.clear();
    m_completed.clear();
    m_totals.clear();
    m_failed.clear();
    m_samplesState = BulkInstallState::idle;
    m_starterKitState = BulkInstallState::idle;
    m_starterKitProgress.reset();
    Q_EMIT changed();
}

void LibraryBulkInstallController::startStarterKit(LibraryKitTier tier)
{
    // A failed kit passes this test and can be started again; a finished one stays refused until
    // reset.
    if (m_starterKitState == BulkInstallState::downloading || m_starterKitState == BulkInstallState::done) {
        return;
    }
    fireAndForget(runStarterKit(std::move(tier)), QStringLiteral("LibraryBulkInstall"));
}

Task<> LibraryBulkInstallController::runStarterKit(LibraryKitTier tier)
{
    m_starterKitState = BulkInstallState::downloading;
    m_starterKitProgress.reset();
    Q_EMIT changed();
    // Lives in this coroutine's frame, so it outlasts the install awaited below.
    LibraryStarterKit kit(sharedServices());
    try {
        auto installing = kit.install(
            [this](double fraction) {
                m_starterKitProgress = fraction;
                Q_EMIT changed();
            },
            std::move(tier));
        co_await installing;
        // Done means that the kit ran to its end, not that each item was installed: the kit logs
        // failures of single tasks and catalogues itself and goes on.
        m_starterKitState = BulkInstallState::done;
    } catch (const std::exception &error) {
        logBulkError(QStringLiteral("starter kit failed"), error);
        m_starterKitState = BulkInstallState::failed;
    }
    // Reached after success and failure alike, so only the state tells the two apart.
    m_starterKitProgress = 1.0;
    Q_EMIT changed();
}

void LibraryBulkInstallController::startSamples(std::function<Task<>()> job)
{
    if (m_samplesState == BulkInstallState::downloading || m_samplesState == BulkInstallState::done) {
        return;
    }
    fireAndForget(runSamples(std::move(job)), QStringLiteral("LibraryBulkInstall"));
}

Task<> LibraryBulkInstallController::runSamples(std::function<Task<>()> job)
{
    m_samplesState = BulkInstallState::downloading;
    Q_EMIT changed();
    try {
        auto running = job();
        co_await running;
        m_samplesState = BulkInstallState::done;
    } catch (const std::exception &error) {
        logBulkError(QStringLiteral("samples failed"), error);
        m_samplesState = BulkInstallState::failed;
    }
    Q_EMIT changed();
}

// Wipes the counts of the category's previous walk, so that failures do not add up over several
// walks.
void LibraryBulkInstallController::beginWalk(LibraryCategory category, int total)
{
    m_states[category] = BulkInstallState::downloading;
    m_totals[category] = total;
    m_completed[category] = 0;
    m_failed[category] = 0;
    m_progress[category] = 0.0;
    Q_EMIT changed();
}

Task<> LibraryBulkInstallController::run(LibraryCategory category)
{
    // Unlike the starter kit, a finished category may run again, since the catalogue can have
    // newer entries by then.
    if (stateOf(category) == BulkInstallState::downloading) {
        co_return;
    }
    // Claims the category before the catalogue is awaited, so a second call during the fetch is
    // turned away. The total stays 0 until it is known.
    beginWalk(category, 0);
    _LibraryBulkInstallWalks walks(sharedServices());
    PendingInstalls pending;
    try {
        auto finding = walks.pending(category);
        pending = co_await finding;
    } catch (const std::exception &error) {
        logBulkError(QStringLiteral("catalogue or installed list unavailable"), error);
        m_states[category] = BulkInstallState::failed;
        Q_EMIT changed();
        co_return;
    }
    m_totals[category] = pending.total;
    Q_EMIT changed();
    // With nothing pending the loop is skipped, and the category goes straight to done with
    // progress 1.0.
    auto walking = walkItems(category, pending.total, pending.installOne);
    co_await walking;
}

Task<bool> LibraryBulkInstallController::installAll(
    LibraryCategory category, int total, std::function<Task<>(int index)> installOne)
{
    if (stateOf(category) == BulkInstallState::downloading) {
        co_return false;
    }
    beginWalk(category, total);
    auto walking = walkItems(category, total, std::move(installOne));
    co_await walking;
    co_return true;
}

Task<> LibraryBulkInstallController::walkItems(
    LibraryCategory category, int total, std::function<Task<>(int index)> installOne)
{
    // Of 4 items with the second failing, the state after it is failed 1, completed 2 and progress
    // 0.5. The walk still ends as done, so callers look at failedOf for losses.
    for (int i = 0; i < total; ++i) {
        auto installing = installWalkItem(installOne, i);
        if (!co_await installing) {
            m_failed[category] = m_failed.value(category) + 1;
        }
        m_completed[category] = i + 1;
        m_progress[category] = double(i + 1) / total;
        Q_EMIT changed();
    }
    m_states[category] = BulkInstallState::done;
    m_progress[category] = 1.0;
    Q_EMIT changed();
}
