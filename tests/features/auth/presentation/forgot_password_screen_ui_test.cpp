/*
 * Takes the password reset page through its two steps, asking for a code by address and then
 * sending the code with a new password, against the emulated account backend. The tests type and
 * tap as a reader would, wait for the page to go idle or for a navigation, then compare the page's
 * error with the emulator's requests and mail and the router's record. Tests that begin at the
 * second step get there through openAtCodeStep.
 */
#include "auth_screens_fixture.h"

#include "features/auth/presentation/screens/forgot_password_screen.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/elided_text_label.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

class ForgotPasswordScreenTest : public AuthScreensFixture
{
protected:
    // Runs the first step and returns when the page is idle again; whether the second step was
    // reached is left to the caller to check. The blanks around the address must be trimmed by the
    // page, since the tests look for the bare address afterwards. EXPECT is used because ASSERT
    // needs a function returning void.
    std::unique_ptr<ForgotPasswordScreen> openAtCodeStep(const QString &email)
    {
        auto screen = std::make_unique<ForgotPasswordScreen>(screenDeps());
        show(screen.get());
        screen->emailField()->setText(QStringLiteral("  ") + email + QStringLiteral(" "));
        TestSupport::tapCentre(screen->sendButton());
        EXPECT_TRUE(screen->busy());
        EXPECT_TRUE(waitFor([&] { return !screen->busy(); }));
        return screen;
    }
};

} // namespace

TEST_F(ForgotPasswordScreenTest, AnEmptyAddressIsRefusedWithoutARequest)
{
    auto screen = std::make_unique<ForgotPasswordScreen>(screenDeps());
    show(screen.get());
    EXPECT_EQ(screen->explanation()->text(), QStringLiteral("Enter your account email and we'll send you a reset code."));
    screen->emailField()->setText(QStringLiteral("   "));
    TestSupport::tapCentre(screen->sendButton());
    EXPECT_EQ(screen->error(), QStringLiteral("Enter your account email."));
    EXPECT_FALSE(screen->busy());
    EXPECT_FALSE(screen->codeSent());
    // A request sent by mistake would need the event loop to reach the emulator, so the loop runs
    // for a while before the count.
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(requests(QStringLiteral("/auth/v1/recover")), 0);
}

TEST_F(ForgotPasswordScreenTest, TheCodeAndPasswordAreCheckedInOrderBeforeAnythingIsSent)
{
    emulator.createUser(QStringLiteral("reader@x.test"), kPassword);
    auto screen = openAtCodeStep(QStringLiteral("reader@x.test"));
    ASSERT_TRUE(screen->codeSent());
    EXPECT_FALSE(screen->emailField()->isVisible());
    EXPECT_TRUE(screen->codeField()->isVisible());
    EXPECT_EQ(screen->explanation()->text(), QStringLiteral("Enter the code we emailed to reader@x.test and choose a new password."));

    // Five digits with an 11-character password, so the code alone is at fault. Then six digits
    // pass and the 7-character password falls one short of the minimum.
    screen->codeField()->setText(QStringLiteral("12345"));
    screen->newPasswordField()->setText(QStringLiteral("long enough"));
    TestSupport::tapCentre(screen->resetButton());
    EXPECT_EQ(screen->error(), QStringLiteral("Enter the full code from your email."));
    screen->codeField()->setText(QStringLiteral("123456"));
    screen->newPasswordField()->setText(QStringLiteral("seven77"));
    TestSupport::tapCentre(screen->resetButton());
    EXPECT_EQ(screen->error(), QStringLiteral("New password must be at least 8 characters."));
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(requests(QStringLiteral("/auth/v1/verify")), 0);
}

TEST_F(ForgotPasswordScreenTest, AResetFinishesTheIntroOpensTheReaderAndTheNewPasswordSignsIn)
{
    emulator.createUser(QStringLiteral("reader@x.test"), kPassword);
    auto screen = openAtCodeStep(QStringLiteral("reader@x.test"));
    const QString code = emulator.lastCode(QStringLiteral("reader@x.test"));
    ASSERT_FALSE(code.isEmpty());
    screen->codeField()->setText(code);
    // A leading space is part of the new password.
    const QString newPassword = QStringLiteral(" 2345678");
    // With its space the password has exactly 8 characters; the 7 left after trimming would be
    // refused by the length check.
    screen->newPasswordField()->setText(newPassword);
    TestSupport::tapCentre(screen->resetButton());
    // The wait is on the navigation, because the page stays busy after a successful reset and a
    // wait for it to go idle would run out.
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("go /bible")});
    EXPECT_TRUE(screen->busy());
    EXPECT_TRUE(onboarding.introCompleted());
    EXPECT_EQ(flagPrefs.getBool(OnboardingStore::kIntroCompletedKey), true);
    EXPECT_EQ(telemetry.status(), OnboardingTelemetry::kCompletedExistingAccount);
    EXPECT_TRUE(store().isSignedIn());

    // Signed out first, so that the session left by the reset cannot pass for a sign-in. The
    // trimmed password must then fail, which shows that the space was stored.
    TestSupport::runTask(store().signOut());
    EXPECT_EQ(TestSupport::runTask(store().signIn(QStringLiteral("reader@x.test"), newPassword)), AuthResult::success());
    EXPECT_NE(TestSupport::runTask(store().signIn(QStringLiteral("reader@x.test"), newPassword.trimmed())), AuthResult::success());
}

TEST_F(ForgotPasswordScreenTest, ResendOnTheSecondStepSendsAgainAndAFailureStaysThere)
{
    emulator.createUser(QStringLiteral("reader@x.test"), kPassword);
    auto screen = openAtCodeStep(QStringLiteral("reader@x.test"));
    ASSERT_EQ(emulator.outbox(QStringLiteral("reader@x.test")).size(), 1);

    TestSupport::tapCentre(screen->resendButton());
    EXPECT_FALSE(screen->resendButton()->isActive());
    ASSERT_TRUE(waitFor([&] { return !screen->busy(); }));
    EXPECT_EQ(emulator.outbox(QStringLiteral("reader@x.test")).size(), 2);
    EXPECT_EQ(screen->error(), std::nullopt);

    // Set after the good resend, so that the 429 meets the third request for a code and not an
    // earlier one.
    failNext(QStringLiteral("POST"), QStringLiteral("/auth/v1/recover"), 429,
        Json{{"code", 429}, {"error_code", "over_email_send_rate_limit"}, {"msg", "Too many emails; wait a little."}});
    TestSupport::tapCentre(screen->resendButton());
    ASSERT_TRUE(waitFor([&] { return !screen->busy(); }));
    ASSERT_TRUE(screen->error().has_value());
    EXPECT_TRUE(screen->codeSent());
    EXPECT_TRUE(screen->codeField()->isVisible());
    EXPECT_TRUE(router.calls.isEmpty());
}
