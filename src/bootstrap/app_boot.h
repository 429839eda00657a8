#pragma once

#include "bootstrap/boot_step.h"
#include "bootstrap/boot_stores.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class BootFailureApp;
class Clock;
class DeviceRotationPolicy;
class IncomingLinkSource;
class LazyPreferenceStore;
class MainWindow;
class Router;
class Scheduler;
class VellumarApp;
struct VellumarAppDeps;

// What one main boot hands back.
struct BootResult
{
    // Absent when building it failed (or the boot stopped after the platform phase).
    std::unique_ptr<Router> router;
    // Empty when the boot stopped after the platform phase.
    ProviderOverrides overrides;
    std::shared_ptr<BootDiagnostics> diagnostics;
    // Starts the phase after the first frame.
    std::function<Task<>()> afterFirstFrame;

    bool isUsable() const;
};

struct AppBootDeps
{
    // Required: the window whose central widget the boot installs.
    MainWindow *window = nullptr;
    // Where links arrive, for the root view's deep links.
    IncomingLinkSource *links = nullptr;
    // Times the steps and budgets; default: Scheduler::system().
    Scheduler *scheduler = nullptr;
    // Opened again by every attempt after a failed open.
    LazyPreferenceStore *preferences = nullptr;
    // The database file of `preferences`: what a fresh start moves aside.
    QString preferencesPath;
    // Dates the database a fresh start moves aside; default: Clock::system().
    const Clock *clock = nullptr;
    // Replaces the body of a named step (tests: a backend start that never finishes).
    QHash<QString, BootStepBody> stepBodies;
    // Adjusts the root view's wiring before it is made (tests switch its services off).
    std::function<void(VellumarAppDeps &)> configureApp;
};

// The guarded start-up: runs the timed boot and installs the application, or the
// failure screen whose "Try again" runs the whole boot again. A later attempt reuses
// the stores of the earlier one and loads them again, so that no two stores write the
// same keys; the failed attempt's router and listeners are replaced.
class AppBoot : public QObject
{
    Q_OBJECT

public:
    explicit AppBoot(AppBootDeps deps, QObject *parent = nullptr);
    ~AppBoot() override;

    // Boots and installs; true when the application was installed.
    Task<bool> boot();
    // Moves the preference database aside under a dated name (nothing is deleted) and
    // boots on an empty one; what the failure screen offers once the same failure came
    // twice in a row. False, with the database left where it was, when it could not be
    // moved.
    Task<bool> startWithFreshProfile();
    // The main boot alone.
    Task<BootResult> bootstrapApp();
    // Takes the app down while its stores and the preference store are still there: the
    // window's installed view, then the router with its pages (an open note saves as it
    // goes). The app's last step once its event loop has ended.
    void shutDown();

    BootStores &stores() { return m_stores; }
    VellumarApp *app() const;
    BootFailureApp *failureScreen() const;
    int attempts() const { return m_attempts; }
    // Failed attempts in a row that ended on the same failures.
    int sameFailures() const { return m_sameFailures; }
    int afterFirstFrameRuns() const { return m_afterFirstFrameRuns; }
    const BootDiagnostics *diagnostics() const { return m_diagnostics.get(); }

Q_SIGNALS:
    void afterFirstFrameFinished();

private:
    BootStepBody body(const QString &step, BootStepBody standard) const;
    Task<> bootPlatform(BootDeadline &deadline, BootDiagnostics &diagnostics);
    Task<> bootSession(BootDeadline &deadline, BootDiagnostics &diagnostics);
    Task<> afterFirstFrame(std::shared_ptr<BootDiagnostics> diagnostics, Router *router);
    void bootTelemetry();
    // The local backend's word for the user (its saved data could not be read), as a snack.
    static void showBackendNoticeOnce(QWidget *view);
    // The start notices not yet shown (StartNotices), each as a snack that stays until closed.
    static void showStartNotices(QWidget *view);
    void installFailure(std::shared_ptr<BootDiagnostics> diagnostics);
    void installApp(BootResult result);

    AppBootDeps m_deps;
    Scheduler &m_scheduler;
    BootStores m_stores;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<Router> m_pendingRouter;
    std::shared_ptr<BootDiagnostics> m_diagnostics;
    QPointer<VellumarApp> m_app;
    QPointer<BootFailureApp> m_failure;
    std::unique_ptr<DeviceRotationPolicy> m_rotation;
    bool m_windowReady = false;
    int m_attempts = 0;
    QString m_lastFailure;
    int m_sameFailures = 0;
    int m_afterFirstFrameRuns = 0;
};
