#pragma once

#include "services/telemetry/slide_dwell_tracker.h"
#include "services/telemetry/telemetry_flush_loop.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QString>

#include <chrono>
#include <optional>

class DeviceRegistrationService;

using OnboardingTelemetryDeps = TelemetryReporterDeps;

// How far an account sign-up inside the intro got. Stages only rise: "sheet_shown",
// "provider_tapped", "submitted", "account_created".
struct OnboardingAuthFunnel
{
    std::optional<QString> stage;
    int rank = 0;
    std::optional<QString> provider;
    std::optional<QString> error;

    // Keeps `stage` when it ranks above the current one; false when nothing changed.
    bool reach(const QString &stage);
};

// How far one run of the intro got: the furthest slide and setup step, the outcome, a
// skipped tour, a restart, the sign-up funnel and the time each slide was in front. Every
// report is the whole run, sent to "record_onboarding_progress" 600 ms after the last
// change, at once on completion, restart and leaving the foreground; a report that cannot
// go is parked for the next start or the return of connectivity. Nothing is thrown,
// shown or logged.
class OnboardingTelemetry
{
public:
    static constexpr std::chrono::milliseconds kDebounce{600};
    static inline const QString kInProgress = QStringLiteral("in_progress");
    static inline const QString kCompleted = QStringLiteral("completed");
    static inline const QString kCompletedExistingAccount = QStringLiteral("completed_existing_account");

    static OnboardingTelemetry &instance();
    OnboardingTelemetry();
    explicit OnboardingTelemetry(OnboardingTelemetryDeps deps);
    OnboardingTelemetry(const OnboardingTelemetry &) = delete;
    OnboardingTelemetry &operator=(const OnboardingTelemetry &) = delete;

    // The carousel shows page `index` (its key, "welcome" first). Only a page further than
    // any before is reported; going back only moves the dwell timing. Ignored under the
    // test runner.
    void slideReached(const QString &key, int index);
    // A setup step opens ("signed_in", "profile", "notifications", "personalize",
    // "library_setup"). Only a step further than any before is reported; a name outside
    // the list is timed when it is one of the timed steps, never stored. Ignored under
    // the test runner.
    void stepReached(const QString &step);
    // The carousel's "Skip setup"; the first call counts.
    void skippedTour();
    // The run ends; only the first outcome is kept, and it is sent at once.
    void completed();
    void completedExistingAccount();
    // The intro was reset: a new run starts, carrying the restart mark until a report with
    // it went out; sent at once.
    void restarted();
    // Resends a report an earlier start parked; at once under the test runner.
    Task<> flushPendingOnBoot();

    // The sign-up funnel of the intro; each reports only a change.
    void authSheetShown();
    void authProviderTapped(const QString &provider);
    void authSubmitted();
    void authFailed(const QString &errorKind);

    // The run as held now.
    bool isEnabled() const { return m_enabled; }
    bool isFlushing() const { return m_loop.isFlushing(); }
    const std::optional<QString> &furthestSlide() const { return m_furthestSlide; }
    int furthestSlideIndex() const { return m_furthestSlideIndex; }
    const QString &furthestStep() const { return m_furthestStep; }
    const QString &status() const { return m_status; }
    bool skippedTourFlag() const { return m_skippedTour; }
    bool restartFlag() const { return m_restart; }
    const OnboardingAuthFunnel &authFunnel() const { return m_funnel; }
    SlideDwellTracker &dwell() { return m_dwell; }

    // The report of the run as it stands (banks the current slide's time).
    Json buildPayload();

private:
    void finish(const QString &status);
    void mark(bool immediate = false);

    DeviceRegistrationService &m_devices;
    TelemetrySnapshotTransport m_transport;
    bool m_enabled;
    SlideDwellTracker m_dwell;
    std::optional<QString> m_furthestSlide;
    int m_furthestSlideIndex = -1;
    QString m_furthestStep = QStringLiteral("carousel");
    QString m_status = kInProgress;
    bool m_skippedTour = false;
    bool m_restart = false;
    OnboardingAuthFunnel m_funnel;
    TelemetryFlushLoop m_loop;
};
