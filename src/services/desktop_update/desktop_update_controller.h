#pragma once

#include "services/desktop_update/desktop_update_backend.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

enum class DesktopUpdatePhase { idle, checking, upToDate, downloading, ready, failed };

QString desktopUpdatePhaseName(DesktopUpdatePhase phase);

enum class DesktopUpdateTrigger {
    launch, // shortly after start
    periodic, // every six hours
    resume, // the app came back to the foreground
    reconnect, // the network came back
};

// When a look for a newer build is worth the request.
struct DesktopUpdateSchedule
{
    std::chrono::seconds successInterval{1800};
    std::chrono::seconds minimumGap{60};
    std::optional<QDateTime> lastAttempt;
    std::optional<QDateTime> lastSuccess;

    // The gap after any attempt holds for every trigger; launch and periodic checks are
    // then due, resume and reconnect only without a recent success.
    bool isDue(const QDateTime &now, DesktopUpdateTrigger trigger) const;
};

struct DesktopUpdateControllerDeps
{
    DesktopUpdateBackend *backend = nullptr; // not owned; null: a live backend the controller owns
    Scheduler *scheduler = nullptr; // null: the system scheduler (and its clock)
};

// Decides when to look for a newer build, follows its download and offers the install.
// Views read the getters and redraw on `changed()`.
class DesktopUpdateController : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kFirstCheckDelay{4};
    static constexpr std::chrono::seconds kPeriodicInterval{21600};
    static constexpr std::chrono::seconds kUpToDateHold{4};

    DesktopUpdateController();
    explicit DesktopUpdateController(DesktopUpdateControllerDeps deps, QObject *parent = nullptr);
    ~DesktopUpdateController() override;

    // Completes after the launch check. Does nothing once started, and nothing (not even
    // marking itself started) while the backend is not configured.
    Task<> start();
    // Completes when the check, and any download it started, has ended.
    Task<> check(DesktopUpdateTrigger trigger);
    Task<> retry();
    Task<> installNow();
    void dismiss();
    void onResumed();
    void dispose();

    DesktopUpdatePhase phase() const { return m_phase; }
    DesktopUpdateApply applyMode() const { return m_applyMode; }
    const std::optional<DesktopUpdateManifest> &availableManifest() const { return m_available; }
    const std::optional<StagedDesktopUpdate> &stagedUpdate() const { return m_staged; }
    qint64 receivedBytes() const { return m_received; }
    std::optional<qint64> totalBytes() const { return m_total; }
    const std::optional<QString> &error() const { return m_error; }
    bool dismissed() const { return m_dismissed; }
    bool announce() const { return m_announce; }
    bool started() const { return m_started; }
    bool disposed() const { return m_disposed; }
    const DesktopUpdateSchedule &schedule() const { return m_schedule; }

    // The manifest the card speaks of: the staged one, else the one offered.
    std::optional<DesktopUpdateManifest> shownManifest() const;

Q_SIGNALS:
    void changed();

private:
    Task<> stageManifest(DesktopUpdateManifest manifest);
    Task<> installOnQuit();
    void onConnectivity(bool online);
    void onProgress(qint64 received, std::optional<qint64> total);
    void settle();
    void setPhase(DesktopUpdatePhase phase);
    void schedulePeriodic();
    void cancelTimer(Scheduler::TimerId &id);

    std::unique_ptr<DesktopUpdateBackend> m_ownBackend;
    DesktopUpdateBackend *m_backend;
    Scheduler &m_scheduler;
    DesktopUpdateSchedule m_schedule;
    DesktopUpdatePhase m_phase = DesktopUpdatePhase::idle;
    DesktopUpdateApply m_applyMode = DesktopUpdateApply::manual;
    std::optional<DesktopUpdateManifest> m_available;
    std::optional<StagedDesktopUpdate> m_staged;
    qint64 m_received = 0;
    std::optional<qint64> m_total;
    qint64 m_progressKey = -1;
    std::optional<QString> m_error;
    bool m_dismissed = false;
    bool m_announce = false;
    bool m_online = true;
    bool m_started = false;
    bool m_busy = false;
    bool m_disposed = false;
    bool m_interceptorInstalled = false;
    Scheduler::TimerId m_periodicTimer = 0;
    Scheduler::TimerId m_settleTimer = 0;
    Scheduler::TimerId m_launchTimer = 0;
    std::optional<Promise<void>> m_launchWait;
    QMetaObject::Connection m_connectivity;
    // Coroutines still suspended when the controller goes check this before touching it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
