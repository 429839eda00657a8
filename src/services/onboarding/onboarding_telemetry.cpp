/*
 * Tracks how far a user gets through setup and reports it as a snapshot of the whole run, not as
 * single events. The event methods update the furthest slide and step, the status and the sign-in
 * funnel, then call mark(), which wakes the flush loop unless reporting is off. The loop is given
 * buildPayload() to read the current state. Slide, step and sign-in stage only move forward until
 * restarted() clears the run.
 */
#include "services/onboarding/onboarding_telemetry.h"

#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "services/telemetry/telemetry_reporters.h"
#include "utils/scheduler.h"
#include "utils/test_runner.h"

#include <QStringList>

namespace {

// The setup steps in rising order; a report only ever moves forward along it.
const QStringList &onboardingStepRanks()
{
    static const QStringList steps = {
        QStringLiteral("carousel"),
        QStringLiteral("signed_in"),
        QStringLiteral("profile"),
        QStringLiteral("notifications"),
        QStringLiteral("personalize"),
        QStringLiteral("library_setup"),
    };
    return steps;
}

// The steps that are screens of their own, timed like the carousel's slides.
bool isTimedOnboardingStep(const QString &step)
{
    return step == QLatin1String("profile") || step == QLatin1String("notifications") || step == QLatin1String("personalize")
        || step == QLatin1String("library_setup");
}

// Ranks start at 1, so a stage outside the list gets 0 (indexOf gives -1); "submitted" is 3.
int onboardingAuthStageRank(const QString &stage)
{
    static const QStringList stages = {
        QStringLiteral("sheet_shown"),
        QStringLiteral("provider_tapped"),
        QStringLiteral("submitted"),
        QStringLiteral("account_created"),
    };
    return int(stages.indexOf(stage)) + 1;
}

TelemetryTransportDeps onboardingTransportDeps(const OnboardingTelemetryDeps &deps)
{
    return {deps.prefs, deps.scheduler, deps.client, deps.online};
}

// The dwell clock and the flush loop both take their scheduler from here, so one passed in through
// deps drives both.
Scheduler &onboardingScheduler(const OnboardingTelemetryDeps &deps)
{
    return deps.scheduler ? *deps.scheduler : Scheduler::system();
}

} // namespace

// Stages may be skipped but not revisited: going from "sheet_shown" (1) straight to "submitted"
// (3) is accepted, and a later "provider_tapped" (2) is refused. The result tells the caller
// whether there is anything new to report.
bool OnboardingAuthFunnel::reach(const QString &next)
{
    const int nextRank = onboardingAuthStageRank(next);
    if (nextRank == 0 || nextRank <= rank) {
        return false;
    }
    stage = next;
    rank = nextRank;
    return true;
}

OnboardingTelemetry &OnboardingTelemetry::instance()
{
    // Built on first use with empty deps, which select the shared device service and the system
    // scheduler.
    static OnboardingTelemetry telemetry;
    return telemetry;
}

OnboardingTelemetry::OnboardingTelemetry()
    : OnboardingTelemetry(OnboardingTelemetryDeps{})
{ }

// The callbacks set up here capture this, so the object must stay at its address for as long as
// they can run.
OnboardingTelemetry::OnboardingTelemetry(OnboardingTelemetryDeps deps)
    : m_devices(deps.devices ? *deps.devices : DeviceRegistrationService::instance())
    , m_transport(telemetryReporter(QStringLiteral("onboarding")).procedure, telemetryReporter(QStringLiteral("onboarding")).pendingKey,
          onboardingTransportDeps(deps))
    , m_enabled(deps.enabled.value_or(!isUnderTestRunner()))
    , m_dwell(SlideDwellOptions{}, SlideDwellDeps{&onboardingScheduler(deps).clock(), deps.lifecycle})
    , m_loop(m_transport, onboardingScheduler(deps), kDebounce,
          TelemetryFlushSteps{
              [this]() -> std::optional<Json> { return buildPayload(); },
              {},
              [this](const Json &payload) {
                  // Only a payload that carried the restart clears the flag; one built before
                  // restarted() was called leaves it raised for the next payload.
                  if (payload.value("p_restart", false)) {
                      m_restart = false;
                  }
              },
          })
{
    m_dwell.setOnPauseBanked([this] { mark(true); });
}

void OnboardingTelemetry::slideReached(const QString &key, int index)
{
    if (!m_enabled) {
        return;
    }
    // Time is kept for revisits too, while the furthest slide needs a higher index: going back
    // from slide 3 to slide 1 times slide 1, keeps 3 and marks nothing.
    m_dwell.enter(key);
    if (index > m_furthestSlideIndex) {
        m_furthestSlide = key;
        m_furthestSlideIndex = index;
        mark();
    }
}

void OnboardingTelemetry::stepReached(const QString &step)
{
    if (!m_enabled) {
        return;
    }
    // An untimed step such as "signed_in" ends the current timing, or the last slide would go on
    // gathering time behind it.
    if (isTimedOnboardingStep(step)) {
        m_dwell.enter(step);
    } else {
        m_dwell.leave();
    }
    const qsizetype rank = onboardingStepRanks().indexOf(step);
    // An unknown step has already ended the timing above, but it is not recorded.
    if (rank < 0) {
        return;
    }
    // A stored step outside the list (none can be stored today) ranks lowest.
    if (rank > onboardingStepRanks().indexOf(m_furthestStep)) {
        m_furthestStep = step;
        mark();
    }
}

void OnboardingTelemetry::skippedTour()
{
    if (m_skippedTour) {
        return;
    }
    m_skippedTour = true;
    mark();
}

void OnboardingTelemetry::completed()
{
    finish(kCompleted);
}

void OnboardingTelemetry::completedExistingAccount()
{
    finish(kCompletedExistingAccount);
}

void OnboardingTelemetry::finish(const QString &status)
{
    // Timing stops even when the run has already finished, so this comes before the status test.
    m_dwell.leave();
    // The first finish wins: after completed(), a call to completedExistingAccount() leaves the
    // status alone until restarted() sets it back.
    if (m_status != kInProgress) {
        return;
    }
    m_status = status;
    mark(true);
}

void OnboardingTelemetry::restarted()
{
    // State of the old run is cleared piece by piece, so a new field that belongs to a run needs
    // its own line here or it would leak into the next one.
    m_dwell.resetAll();
    m_funnel = OnboardingAuthFunnel{};
    m_furthestSlide.reset();
    m_furthestSlideIndex = -1;
    m_furthestStep = onboardingStepRanks().first();
    m_status = kInProgress;
    m_skippedTour = false;
    m_restart = true;
    mark(true);
}

Task<> OnboardingTelemetry::flushPendingOnBoot()
{
    if (!m_enabled) {
        co_return;
    }
    // Goes straight to the transport, past the loop, and changes nothing in the current run.
    auto flushing = m_transport.flushPending();
    co_await flushing;
}

void OnboardingTelemetry::authSheetShown()
{
    if (m_funnel.reach(QStringLiteral("sheet_shown"))) {
        mark();
    }
}

void OnboardingTelemetry::authProviderTapped(const QString &provider)
{
    // Compared before the next line overwrites it. Tapping a second provider leaves the stage
    // where it was, yet must still be reported because the provider differs.
    const bool providerChanged = m_funnel.provider != provider;
    m_funnel.provider = provider;
    const bool stageChanged = m_funnel.reach(QStringLiteral("provider_tapped"));
    if (providerChanged || stageChanged) {
        mark();
    }
}

void OnboardingTelemetry::authSubmitted()
{
    if (m_funnel.reach(QStringLiteral("submitted"))) {
        mark();
    }
}

void OnboardingTelemetry::authFailed(const QString &errorKind)
{
    // A failure does not move the stage. The last error kind stays in the payload until another
    // kind replaces it or the run restarts.
    if (m_funnel.error == errorKind) {
        return;
    }
    m_funnel.error = errorKind;
    mark();
}

void OnboardingTelemetry::mark(bool immediate)
{
    // Under the test runner the run still changes, but nothing leaves the process.
    if (!m_enabled) {
        return;
    }
    m_loop.mark(immediate);
}

Json OnboardingTelemetry::buildPayload()
{
    Json payload = Json::object();
    payload["p_device_id"] = ss(m_devices.getDeviceId());
    payload["p_platform"] = "linux";
    payload["p_slide"] = jsonOrNull(m_furthestSlide);
    // No slide yet (-1) is sent as 0, the same number as a slide at index 0, so p_slide is what
    // tells the two apart.
    payload["p_slide_index"] = m_furthestSlideIndex < 0 ? 0 : m_furthestSlideIndex;
    payload["p_step"] = ss(m_furthestStep);
    payload["p_status"] = ss(m_status);
    payload["p_restart"] = m_restart;
    payload["p_skipped_tour"] = m_skippedTour;
    // Funnel keys are left out while they have no value, unlike p_slide, which is written either
    // way.
    if (m_funnel.stage) {
        payload["p_auth_stage"] = ss(*m_funnel.stage);
    }
    if (m_funnel.provider) {
        payload["p_auth_provider"] = ss(*m_funnel.provider);
    }
    if (m_funnel.error) {
        payload["p_auth_error"] = ss(*m_funnel.error);
    }
    // Slides and timed steps share this one object, keyed by slide key or step name, so a slide
    // key must differ from the step names to keep its own total.
    const DwellTotals totals = m_dwell.snapshotMs();
    if (!totals.isEmpty()) {
        Json ms = Json::object();
        for (const auto &[key, total] : totals) {
            ms[ss(key)] = total;
        }
        payload["p_slide_ms"] = std::move(ms);
    }
    return payload;
}
