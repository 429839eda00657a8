/*
 * Tests the page where a user types the emailed code, from the check of the code to the route into
 * the reader. The flow string decides how the page starts: "signup" takes the code as already sent
 * and begins the 60 second resend countdown at once, while "signin" asks for a code itself after
 * it is shown and counts down only if that request succeeds. A correct code signs in through the
 * store, completes the intro and goes to /bible. The countdown runs on the fixture's scheduler, so
 * tests advance time by hand, whereas backend answers have to be waited for.
 */
#include "auth_screens_fixture.h"

#include "features/auth/presentation/screens/verify_email_screen.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "features/auth/presentation/widgets/email_verification_form.h"
#include "shared/widgets/auth_text_field.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

class VerifyEmailScreenTest : public AuthScreensFixture
{
protected:
    std::unique_ptr<VerifyEmailScreen> open(const QString &email, const QString &flow)
    {
        auto screen = std::make_unique<VerifyEmailScreen>(email, flow, screenDeps());
        show(screen.get());
        return screen;
    }

    // A sign-up that is waiting for its code, as the sign-up page leaves it.
    QString signUpAwaitingCode(const QString &email)
    {
        // Runs the sign-up to its end before returning, so the emulator already holds a code for
        // the address when lastCode() is read.
        const AuthResult result = TestSupport::runTask(store().signUp(email, kPassword));
        EXPECT_TRUE(result.needsConfirm);
        return emulator.lastCode(email);
    }

    // Replaces the whole content of the field, so a second call doesn't append to an earlier code.
    void typeCode(EmailVerificationForm &form, const QString &code) { form.codeField()->edit()->setText(code); }
};

} // namespace

TEST_F(VerifyEmailScreenTest, AShortCodeIsRefusedHereAndSixDigitsAreChecked)
{
    signUpAwaitingCode(QStringLiteral("new@x.test"));
    auto screen = open(QStringLiteral("new@x.test"), QStringLiteral("signup"));
    EmailVerificationForm &form = *screen->form();
    EXPECT_TRUE(form.codeField()->edit()->hasFocus());

    // Five digits are one short, so the form answers by itself: the error is there right after the
    // tap and verifying() never turns true.
    typeCode(form, QStringLiteral("12345"));
    TestSupport::tapCentre(form.verifyButton());
    EXPECT_EQ(form.error(), QStringLiteral("Enter the full code from your email."));
    EXPECT_TRUE(form.errorLabel()->isVisible());
    EXPECT_FALSE(form.verifying());
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(requests(QStringLiteral("/auth/v1/verify")), 0);

    // A wrong six-digit code reaches the backend, whose answer shows; Return runs it too.
    typeCode(form, QStringLiteral("000000"));
    TestSupport::sendKey(form.codeField()->edit(), Qt::Key_Return);
    // The form enters its verifying state within the key press, and the disabled field keeps the
    // code from changing while it is being checked.
    EXPECT_TRUE(form.verifying());
    EXPECT_FALSE(form.codeField()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !form.verifying(); }));
    EXPECT_EQ(requests(QStringLiteral("/auth/v1/verify")), 1);
    ASSERT_TRUE(form.error().has_value());
    // An error that differs from the short-code sentence shows that the text came from the
    // rejected request and isn't left over from the first attempt.
    EXPECT_NE(form.error(), QStringLiteral("Enter the full code from your email."));
    EXPECT_TRUE(form.codeField()->isEnabled());
    EXPECT_TRUE(router.calls.isEmpty());
}

TEST_F(VerifyEmailScreenTest, TheCodeFieldKeepsOnlyDigitsAndNoMoreThanTen)
{
    auto screen = open(QStringLiteral("new@x.test"), QStringLiteral("signup"));
    QLineEdit *edit = screen->form()->codeField()->edit();
    // The letter and the space are dropped and the digits close up, so a code pasted with
    // separators still works: "12a34 56" becomes "123456".
    edit->setText(QStringLiteral("12a34 56"));
    EXPECT_EQ(edit->text(), QStringLiteral("123456"));
    edit->setText(QStringLiteral("1234567890"));
    // Moves the cursor to the end without selecting anything. With a selection, insert() would
    // replace text and the limit of ten would not be tested.
    edit->end(false);
    edit->insert(QStringLiteral("1"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234567890"));
    // The mask leaves out the vertical alignment flags, which would make a plain comparison fail.
    EXPECT_EQ(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST_F(VerifyEmailScreenTest, TheSignUpFlowCountsDownAtOnceAndStopsWhenThePageGoes)
{
    auto screen = open(QStringLiteral("new@x.test"), QStringLiteral("signup"));
    EmailVerificationForm &form = *screen->form();
    EXPECT_EQ(form.resendButton()->text(), QStringLiteral("Resend code in 60s"));
    EXPECT_FALSE(form.resendButton()->isActive());
    // A tap during the countdown must do nothing; the request count of zero at the end of this
    // countdown proves it.
    TestSupport::tapCentre(form.resendButton());
    scheduler.advance(18s);
    EXPECT_EQ(form.resendButton()->text(), QStringLiteral("Resend code in 42s"));
    // 18 s and 41 s make 59 s, so one second is left. The advance after that reaches 60 s, where
    // the label loses its number and the button becomes active.
    scheduler.advance(41s);
    EXPECT_EQ(form.resendButton()->text(), QStringLiteral("Resend code in 1s"));
    scheduler.advance(1s);
    EXPECT_EQ(form.resendButton()->text(), QStringLiteral("Resend code"));
    EXPECT_TRUE(form.resendButton()->isActive());
    EXPECT_EQ(requests(QStringLiteral("/auth/v1/resend")), 0);

    // Leaving the page during a countdown leaves no tick behind.
    auto again = open(QStringLiteral("new@x.test"), QStringLiteral("signup"));
    // The first page's countdown has run out, so of the two pages only the second still has a tick
    // pending. Destroying both must therefore lower the count by exactly one.
    const int pendingWithTimer = scheduler.pendingCount();
    again.reset();
    screen.reset();
    EXPECT_EQ(scheduler.pendingCount(), pendingWithTimer - 1);
}

TEST_F(VerifyEmailScreenTest, TheSignInFlowAsksForACodeAfterItsFirstFrameAndCountsDownOnlyOnceSent)
{
    emulator.createUser(QStringLiteral("late@x.test"), kPassword, Json{{"confirmed", false}});
    // Built without open(), which would show the page at once. The test has to look between
    // construction and showing, to see that construction alone sends nothing.
    auto screen = std::make_unique<VerifyEmailScreen>(QStringLiteral("late@x.test"), QStringLiteral("signin"), screenDeps());
    EmailVerificationForm &form = *screen->form();
    EXPECT_EQ(form.cooldown(), 0);
    EXPECT_EQ(requests(QStringLiteral("/auth/v1/resend")), 0);
    show(screen.get());
    // The countdown starts only after a successful send, so a value above zero also tells that the
    // request has been answered.
    ASSERT_TRUE(waitFor([&] { return form.cooldown() > 0; }));
    EXPECT_EQ(requests(QStringLiteral("/auth/v1/resend")), 1);
    EXPECT_EQ(form.resendButton()->text(), QStringLiteral("Resend code in 60s"));

    // The code that arrived signs the user in and opens the reader, the intro finished.
    typeCode(form, emulator.lastCode(QStringLiteral("late@x.test")));
    TestSupport::tapCentre(form.verifyButton());
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("go /bible")});
    EXPECT_TRUE(store().isSignedIn());
    EXPECT_TRUE(onboarding.introCompleted());
    // Verifying stays on after success, so the form doesn't open for another attempt while the
    // route is changing.
    EXPECT_TRUE(form.verifying());
}

TEST_F(VerifyEmailScreenTest, AFailedRequestOnOpeningLeavesTheResendOpen)
{
    // Must be set before the page opens, because the sign-in flow sends its request without any
    // action by the user.
    failNext(QStringLiteral("POST"), QStringLiteral("/auth/v1/resend"), 429,
        Json{{"code", 429}, {"error_code", "over_email_send_rate_limit"}, {"msg", "Too many emails; wait a little."}});
    auto screen = open(QString(), QStringLiteral("signin"));
    EmailVerificationForm &form = *screen->form();
    ASSERT_TRUE(waitFor([&] { return form.error().has_value(); }));
    // A failed send starts no countdown, so the user can retry right away instead of waiting 60
    // seconds for a code that was not sent.
    EXPECT_EQ(form.cooldown(), 0);
    EXPECT_EQ(form.resendButton()->text(), QStringLiteral("Resend code"));
    EXPECT_TRUE(form.resendButton()->isActive());
    EXPECT_TRUE(form.errorLabel()->isVisible());
}

TEST_F(VerifyEmailScreenTest, TheSignUpFlowsCodeFinishesTheIntroAndOpensTheReader)
{
    // The code is taken before the page opens, and it stays valid because the sign-up flow doesn't
    // request a new one.
    const QString code = signUpAwaitingCode(QStringLiteral("new@x.test"));
    auto screen = open(QStringLiteral("new@x.test"), QStringLiteral("signup"));
    typeCode(*screen->form(), code);
    TestSupport::tapCentre(screen->form()->verifyButton());
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("go /bible")});
    EXPECT_TRUE(onboarding.introCompleted());
    EXPECT_TRUE(store().isSignedIn());
}
