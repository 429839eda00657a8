#include "services/desktop_update/desktop_update_controller.h"

#include "services/desktop/desktop_window.h"
#include "utils/log.h"

namespace {

const QString kUpdateTag = QStringLiteral("DesktopUpdateController");
constexpr qint64 kMebibyte = 1048576;

} // namespace

QString desktopUpdatePhaseName(DesktopUpdatePhase phase)
{
    switch (phase) {
    case DesktopUpdatePhase::idle:
        return QStringLiteral("idle");
    case DesktopUpdatePhase::checking:
        return QStringLiteral("checking");
    case DesktopUpdatePhase::upToDate:
        return QStringLiteral("upToDate");
    case DesktopUpdatePhase::downloading:
        return QStringLiteral("downloading");
    case DesktopUpdatePhase::ready:
        return QStringLiteral("ready");
    case DesktopUpdatePhase::failed:
        break;
    }
    return QStringLiteral("failed");
}

bool DesktopUpdateSchedule::isDue(const QDateTime &now, DesktopUpdateTrigger trigger) const
{
    if (lastAttempt && lastAttempt->msecsTo(now) < std::chrono::milliseconds(minimumGap).count()) {
        return false;
    }
    if (trigger == DesktopUpdateTrigger::launch || trigger == DesktopUpdateTrigger::periodic) {
        return true;
    }
    return !lastSuccess || lastSuccess->msecsTo(now) >= std::chrono::milliseconds(successInterval).count();
}

DesktopUpdateController::DesktopUpdateController()
    : DesktopUpdateController(DesktopUpdateControllerDeps{})
{ }

DesktopUpdateController::DesktopUpdateController(DesktopUpdateControllerDeps deps, QObject *parent)
    : QObject(parent)
    , m_ownBackend(deps.backend ? nullptr : std::make_unique<LiveDesktopUpdateBackend>())
    , m_backend(deps.backend ? deps.backend : m_ownBackend.get())
    , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
{ }

DesktopUpdateController::~DesktopUpdateController()
{
    dispose();
    *m_alive = false;
}

std::optional<DesktopUpdateManifest> DesktopUpdateController::shownManifest() const
{
    if (m_staged) {
        return m_staged->manifest;
    }
    return m_available;
}

Task<> DesktopUpdateController::start()
{
    if (m_started || m_disposed) {
        co_return;
    }
    if (!m_backend->isConfigured()) {
        co_return;
    }
    m_started = true;
    m_applyMode = m_backend->resolveApplyMode();
    m_backend->cleanupStaging();
    m_connectivity = connect(m_backend, &DesktopUpdateBackend::onlineChanged, this,
        [this](bool online) { runGuarded([this, online] { onConnectivity(online); }, kUpdateTag); });
    schedulePeriodic();

    m_launchWait.emplace();
    const SharedFuture<void> waited = m_launchWait->future();
    m_launchTimer = m_scheduler.schedule(kFirstCheckDelay, [this] {
        m_launchTimer = 0;
        m_launchWait->setValue();
    });
    auto alive = m_alive;
    co_await waited;
    if (!*alive || m_disposed) {
        co_return;
    }
    auto launch = check(DesktopUpdateTrigger::launch);
    co_await launch;
}

void DesktopUpdateController::schedulePeriodic()
{
    m_periodicTimer = m_scheduler.schedule(kPeriodicInterval, [this] {
        m_periodicTimer = 0;
        schedulePeriodic();
        fireAndForget(check(DesktopUpdateTrigger::periodic), kUpdateTag);
    });
}

void DesktopUpdateController::onConnectivity(bool online)
{
    const bool cameBack = online && !m_online;
    m_online = online;
    if (cameBack) {
        fireAndForget(check(DesktopUpdateTrigger::reconnect), kUpdateTag);
    }
}

void DesktopUpdateController::onResumed()
{
    fireAndForget(check(DesktopUpdateTrigger::resume), kUpdateTag);
}

Task<> DesktopUpdateController::check(DesktopUpdateTrigger trigger)
{
    if (m_disposed || !m_started || m_busy) {
        co_return;
    }
    const QDateTime now = m_scheduler.clock().now();
    if (!m_schedule.isDue(now, trigger)) {
        co_return;
    }
    m_schedule.lastAttempt = now;
    m_busy = true;
    cancelTimer(m_settleTimer);
    // A ready card stays as it is while the check runs.
    const bool visible = m_phase != DesktopUpdatePhase::ready;
    if (visible) {
        m_announce = trigger == DesktopUpdateTrigger::launch;
        setPhase(DesktopUpdatePhase::checking);
    }

    auto alive = m_alive;
    DesktopUpdateCheck result;
    try {
        auto asked = m_backend->checkForUpdate();
        result = co_await asked;
    } catch (...) {
        if (*alive) {
            m_busy = false;
        }
        throw;
    }
    if (!*alive) {
        co_return;
    }
    if (!result.reachable) {
        if (visible) {
            setPhase(DesktopUpdatePhase::idle);
        }
        m_busy = false;
        co_return;
    }
    m_schedule.lastSuccess = now;

    qint64 current = 0;
    if (m_phase == DesktopUpdatePhase::ready) {
        if (const auto shown = shownManifest()) {
            current = shown->build;
        }
    }
    if (!result.manifest || result.manifest->build <= current) {
        if (visible) {
            settle();
        }
        m_busy = false;
        co_return;
    }
    auto staging = stageManifest(*result.manifest);
    co_await staging;
    if (*alive) {
        m_busy = false;
    }
}

void DesktopUpdateController::settle()
{
    if (!m_announce) {
        setPhase(DesktopUpdatePhase::idle);
        return;
    }
    setPhase(DesktopUpdatePhase::upToDate);
    m_settleTimer = m_scheduler.schedule(kUpToDateHold, [this] {
        m_settleTimer = 0;
        if (m_phase == DesktopUpdatePhase::upToDate) {
            setPhase(DesktopUpdatePhase::idle);
        }
    });
}

Task<> DesktopUpdateController::stageManifest(DesktopUpdateManifest manifest)
{
    m_available = manifest;
    m_error.reset();
    m_dismissed = false;
    if (m_applyMode == DesktopUpdateApply::manual) {
        setPhase(DesktopUpdatePhase::ready);
        co_return;
    }
    m_received = 0;
    m_total = manifest.sizeBytes;
    m_progressKey = -1;
    setPhase(DesktopUpdatePhase::downloading);

    auto alive = m_alive;
    std::optional<StagedDesktopUpdate> staged;
    std::optional<QString> failure;
    try {
        DesktopUpdateProgress progress = [this, alive](qint64 received, std::optional<qint64> total) {
            if (*alive) {
                onProgress(received, total);
            }
        };
        auto download = m_backend->stage(manifest, std::move(progress));
        staged = co_await download;
    } catch (const std::exception &error) {
        failure = errorMessage(error);
    }
    if (!*alive || m_disposed) {
        co_return;
    }
    if (failure) {
        m_error = failure;
        setPhase(m_staged ? DesktopUpdatePhase::ready : DesktopUpdatePhase::failed);
        co_return;
    }
    m_staged = staged;
    m_dismissed = false;
    setPhase(DesktopUpdatePhase::ready);
    if (m_applyMode == DesktopUpdateApply::silent) {
        m_interceptorInstalled = true;
        setDesktopCloseInterceptor([this, alive]() -> Task<> {
            if (!*alive) {
                return []() -> Task<> { co_return; }();
            }
            return installOnQuit();
        });
    }
}

void DesktopUpdateController::onProgress(qint64 received, std::optional<qint64> total)
{
    if (total && *total <= 0) {
        total.reset();
    }
    m_received = received;
    m_total = total;
    const qint64 key = total ? received * 100 / *total : received / kMebibyte;
    if (key != m_progressKey) {
        m_progressKey = key;
        Q_EMIT changed();
    }
}

Task<> DesktopUpdateController::installOnQuit()
{
    if (!m_staged || m_applyMode != DesktopUpdateApply::silent) {
        co_return;
    }
    auto install = m_backend->apply(*m_staged, false);
    co_await install;
}

Task<> DesktopUpdateController::retry()
{
    if (!m_available || m_phase != DesktopUpdatePhase::failed || m_busy) {
        co_return;
    }
    m_busy = true;
    auto alive = m_alive;
    auto staging = stageManifest(*m_available);
    co_await staging;
    if (*alive) {
        m_busy = false;
    }
}

Task<> DesktopUpdateController::installNow()
{
    if (!m_staged || m_phase != DesktopUpdatePhase::ready) {
        co_return;
    }
    m_error.reset();
    Q_EMIT changed();
    auto alive = m_alive;
    auto install = m_backend->apply(*m_staged, true);
    const std::optional<QString> message = co_await install;
    if (message && *alive && !m_disposed) {
        m_error = message;
        Q_EMIT changed();
    }
}

void DesktopUpdateController::dismiss()
{
    m_dismissed = true;
    Q_EMIT changed();
}

void DesktopUpdateController::setPhase(DesktopUpdatePhase phase)
{
    if (m_disposed) {
        return;
    }
    m_phase = phase;
    Q_EMIT changed();
}

void DesktopUpdateController::cancelTimer(Scheduler::TimerId &id)
{
    if (id != 0) {
        m_scheduler.cancel(id);
        id = 0;
    }
}

void DesktopUpdateController::dispose()
{
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    cancelTimer(m_periodicTimer);
    cancelTimer(m_settleTimer);
    cancelTimer(m_launchTimer);
    disconnect(m_connectivity);
    if (m_interceptorInstalled) {
        m_interceptorInstalled = false;
        setDesktopCloseInterceptor({});
    }
    // Lets a start still waiting for its launch check finish.
    if (m_launchWait) {
        m_launchWait->setValue();
    }
}
