#include "telemetry_emulator_test.h"

#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/onboarding/onboarding_completion.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "services/onboarding/welcome_carousel_memory.h"

#include "recording_preference_store.h"

using TestSupport::waitFor;

namespace {

const QString kCompletionFlagKey = QStringLiteral("intro_completed_v1");

// The finishing sequences over a reporting telemetry, a carousel memory that was used and
// a flag store whose every write notes what the earlier steps had done by then.
class OnboardingCompletionTest : public TelemetryEmulatorTest
{
protected:
    OnboardingCompletionTest()
        : devices({&prefs, nullptr, nullptr})
        , telemetry(OnboardingTelemetryDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, true})
        , onboarding(flagPrefs, [this] { telemetry.restarted(); })
    {
        memory.setPage(2);
        memory.setThemePickerOffset(480);
        memory.setThemeTeaserPlayed(true);
        flagPrefs.failWrite = [this](const QString &key) {
            steps.append(QStringLiteral("write %1: %2, %3page %4")
                             .arg(key, telemetry.status(), telemetry.restartFlag() ? QStringLiteral("restart, ") : QString())
                             .arg(memory.page()));
            return failFlagWrite;
        };
    }

    IntroExit recordedExit()
    {
        return IntroExit{
            [this] {
                steps.append(QStringLiteral("still shown"));
                return shown;
            },
            [this] { steps.append(QStringLiteral("go, flag stored %1").arg(flagPrefs.getBool(kCompletionFlagKey).value_or(false))); },
        };
    }

    Json reports() const { return rpcCalls(QStringLiteral("record_onboarding_progress")); }

    DeviceRegistrationService devices;
    AppLifecycle lifecycle;
    OnboardingTelemetry telemetry;
    RecordingPreferenceStore flagPrefs;
    OnboardingStore onboarding;
    WelcomeCarouselMemory memory;
    QStringList steps;
    bool shown = true;
    bool failFlagWrite = false;
};

} // namespace

TEST_F(OnboardingCompletionTest, TheCarouselReportsForgetsItsPageStoresTheFlagThenNavigates)
{
    telemetry.slideReached(QStringLiteral("appearance"), 1);
    finishIntroFromCarousel(telemetry, memory, onboarding, recordedExit());
    EXPECT_EQ(steps, QStringList({"write intro_completed_v1: completed, page 0", "still shown", "go, flag stored 1"}));
    EXPECT_EQ(memory.themePickerOffset(), 0);
    EXPECT_FALSE(memory.themeTeaserPlayed());
    EXPECT_TRUE(onboarding.introCompleted());
    ASSERT_TRUE(waitFor([&] { return reports().size() == 1 && !telemetry.isFlushing(); }));
    EXPECT_EQ(reports().back()["params"]["p_status"], "completed") << "sent at once, not after the quiet period";

    // A reset reports the restart before the flag changes.
    steps.clear();
    onboarding.reset();
    EXPECT_EQ(steps, QStringList({"write intro_completed_v1: in_progress, restart, page 0"}));
}

TEST_F(OnboardingCompletionTest, AScreenTheRedirectReplacedIsNotNavigatedFrom)
{
    // Storing the flag re-runs the router's redirect, which takes the carousel away.
    QObject::connect(&onboarding, &OnboardingStore::changed, [this] { shown = false; });
    finishIntroFromCarousel(telemetry, memory, onboarding, recordedExit());
    EXPECT_EQ(steps, QStringList({"write intro_completed_v1: completed, page 0", "still shown"}));
    EXPECT_EQ(flagPrefs.getBool(kCompletionFlagKey), true);
}

TEST_F(OnboardingCompletionTest, AFlagThatCannotBeStoredLeavesNoNavigation)
{
    failFlagWrite = true;
    EXPECT_THROW(finishIntroFromCarousel(telemetry, memory, onboarding, recordedExit()), std::runtime_error);
    EXPECT_EQ(steps, QStringList({"write intro_completed_v1: completed, page 0"}));
    EXPECT_EQ(memory.page(), 0);
}

TEST_F(OnboardingCompletionTest, AnExistingAccountReportsOnlyWhileTheIntroIsOpen)
{
    finishIntroWithExistingAccount(telemetry, onboarding);
    EXPECT_EQ(steps, QStringList({"write intro_completed_v1: completed_existing_account, page 2"}));
    EXPECT_EQ(memory.page(), 2) << "the account paths leave the carousel's memory alone";
    ASSERT_TRUE(waitFor([&] { return reports().size() == 1 && !telemetry.isFlushing(); }));
    EXPECT_EQ(reports().back()["params"]["p_status"], "completed_existing_account");

    // Already completed: nothing is reported and nothing written.
    OnboardingTelemetry fresh(OnboardingTelemetryDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, true});
    steps.clear();
    finishIntroWithExistingAccount(fresh, onboarding);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(fresh.status(), QStringLiteral("in_progress"));
    TestSupport::pumpEventsFor(std::chrono::milliseconds(30));
    EXPECT_EQ(reports().size(), 1u);
}
