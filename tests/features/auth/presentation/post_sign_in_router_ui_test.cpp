/*
 * Checks how the step after a sign-in finishes the intro and opens the reader, above all its
 * order: telemetry status, then stored flag, then navigation. The order matters because the route
 * table answers /bible with /welcome while the flag is unset. The fixture hooks the flag store and
 * the router so that both append to one list of steps, which the tests compare as a whole.
 */
#include "telemetry_emulator_test.h"

#include "features/auth/presentation/post_sign_in_router.h"
#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "shared/navigation/app_redirect.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/router_scope.h"

#include "recording_preference_store.h"

#include <QWidget>

using TestSupport::waitFor;

namespace {

// A signed-in screen's last step over a page stack, a real flag store and a reporting
// telemetry; every write of the flag and every navigation notes what had happened by then.
class PostSignInRouterTest : public TelemetryEmulatorTest
{
protected:
    PostSignInRouterTest()
        : devices({&prefs, nullptr, nullptr})
        , telemetry(OnboardingTelemetryDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, true})
        , onboarding(flagPrefs, [] {})
        , router(QStringLiteral("/sign-in"))
    {
        // Returning false lets the write go through; the hook just notes the telemetry status at
        // that moment. Telemetry was given prefs, a different store, so its own writes leave no
        // step here.
        flagPrefs.failWrite = [this](const QString &key) {
            steps.append(QStringLiteral("write %1: %2").arg(key, telemetry.status()));
            return false;
        };
        QObject::connect(&router, &AppRouter::locationChanged, [this] {
            // Read from the store and not from onboarding, so a flag set in memory but not yet
            // written would show as a redirect to /welcome.
            const bool stored = flagPrefs.getBool(QStringLiteral("intro_completed_v1")).value_or(false);
            steps.append(QStringLiteral("go %1, redirected to %2")
                             .arg(router.location(), resolveAppRedirect(router.path(), stored).value_or(QStringLiteral("nothing"))));
        });
    }

    Json reports() const { return rpcCalls(QStringLiteral("record_onboarding_progress")); }

    // The order counts: telemetry takes the addresses of devices and lifecycle, and onboarding is
    // built over flagPrefs, so those are declared first.
    DeviceRegistrationService devices;
    AppLifecycle lifecycle;
    OnboardingTelemetry telemetry;
    RecordingPreferenceStore flagPrefs;
    OnboardingStore onboarding;
    StackRouter router;
    QStringList steps;
};

} // namespace

TEST_F(PostSignInRouterTest, AnOpenIntroIsReportedAndStoredBeforeTheReaderOpens)
{
    // Before the flag is stored, the route table would send the reader back to the carousel.
    ASSERT_EQ(resolveAppRedirect(QStringLiteral("/bible"), onboarding.introCompleted()), QStringLiteral("/welcome"));

    PostSignInRouter::routeWithRouter(router, onboarding, &telemetry);
    EXPECT_EQ(steps, QStringList({"write intro_completed_v1: completed_existing_account", "go /bible, redirected to nothing"}));
    EXPECT_EQ(router.location(), QStringLiteral("/bible"));
    ASSERT_TRUE(waitFor([&] { return reports().size() == 1 && !telemetry.isFlushing(); }));
    EXPECT_EQ(reports().back()["params"]["p_status"], "completed_existing_account");

    // From then on the carousel is out of reach.
    EXPECT_EQ(resolveAppRedirect(QStringLiteral("/welcome"), onboarding.introCompleted()), QStringLiteral("/bible"));
}

TEST_F(PostSignInRouterTest, ACompletedIntroReportsNothingAndOpensTheReader)
{
    onboarding.markComplete();
    // Drops the step that storing the flag has just left.
    steps.clear();
    PostSignInRouter::routeWithRouter(router, onboarding, &telemetry);
    EXPECT_EQ(steps, QStringList({"go /bible, redirected to nothing"}));
    EXPECT_EQ(telemetry.status(), QStringLiteral("in_progress"));
    // Gives a report sent by mistake time to arrive before the count.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(30));
    EXPECT_EQ(reports().size(), 0u);
}

TEST_F(PostSignInRouterTest, AViewRoutesThroughTheRouterThatShowsIt)
{
    onboarding.markComplete();
    router.push(QStringLiteral("/verify-email"));
    QWidget page;
    QWidget *form = new QWidget(&page);
    markRouterRoot(&page, &router);
    steps.clear();
    // The call gets the form and not the page that carries the mark, so the router has to be found
    // through the form's parent.
    PostSignInRouter::route(form, onboarding);
    EXPECT_EQ(steps, QStringList({"go /bible, redirected to nothing"}));

    // Shown by no router, a view routes nowhere.
    QWidget loose;
    PostSignInRouter::route(&loose, onboarding);
    EXPECT_EQ(router.location(), QStringLiteral("/bible"));
}
