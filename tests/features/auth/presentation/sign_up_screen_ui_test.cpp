/*
 * Drives the sign-up page through its own widgets and checks what comes out: requests at the
 * emulator, calls on the router, and the state of the auth and onboarding stores. A test first
 * prepares the emulator (existing users, OAuth answers, delays), then opens the page, turns the
 * consent switch on where signing up should be possible, and acts through the form, a provider
 * button or a link. Sign-up runs asynchronously, so tests wait for a router call, an error or the
 * busy flag before they judge the outcome. The consent switch gates the email form and the
 * provider buttons alike, but not the link to sign in.
 */
#include "auth_screens_fixture.h"

#include "bootstrap/feature_views.h"
#include "features/auth/presentation/screens/sign_up_screen.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "features/auth/presentation/widgets/legal_links.h"
#include "features/onboarding/presentation/widgets/email_password_section.h"
#include "shared/navigation/route_match.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/input_lock_fade.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/settings_switch_row.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

// Has to pass the form's own validation, because the first test asserts formValid() with it and
// the other email tests need a create button that acts.
const QString kSignUpStrongPassword = QStringLiteral("Abcdefg1!");
const QString kSignUpTaken = QStringLiteral("This email already has an account. Sign in instead.");

class SignUpScreenTest : public AuthScreensFixture
{
protected:
    SignUpScreenTest()
        : AuthScreensFixture()
    {
        installFeatureViews();
        // Two entries let SignInReplacesThePage tell a replace from a push: afterwards /welcome
        // must still lie underneath and the depth must still be two.
        router.setStack({QStringLiteral("/welcome"), QStringLiteral("/sign-up")});
    }

    // The caller owns the page, so its lifetime is the test's to decide;
    // ANewProviderAccountIsWelcomeButNotRoutedOnceThePageWent ends it early on purpose.
    std::unique_ptr<SignUpScreen> open()
    {
        auto screen = std::make_unique<SignUpScreen>(screenDeps());
        markRouterRoot(screen.get(), &router);
        show(screen.get());
        return screen;
    }

    static EmailPasswordSection &form(SignUpScreen &screen)
    {
        auto *section = qobject_cast<EmailPasswordSection *>(screen.form());
        EXPECT_NE(section, nullptr);
        return *section;
    }

    // Writes the same password into both password fields so that the confirmation matches. It sets
    // the text directly and therefore works while the block is locked, which the tests that fill
    // before accepting rely on.
    void fill(SignUpScreen &screen, const QString &email, const QString &password = kSignUpStrongPassword)
    {
        EmailPasswordSection &section = form(screen);
        section.email()->setText(email);
        section.password()->setText(password);
        section.confirmation()->setText(password);
    }

    // A tap flips the switch, so a second call withdraws consent again.
    // TurningTheSwitchOffLocksTheFormButLetsARunningSignUpFinish uses it that way.
    void accept(SignUpScreen &screen) { TestSupport::tapCentre(screen.consent()->toggle()); }

    int signUps() const { return requests(QStringLiteral("/auth/v1/signup")); }
};

} // namespace

TEST_F(SignUpScreenTest, WhileTheSwitchIsOffNeitherWayToSignUpReacts)
{
    auto screen = open();
    EXPECT_FALSE(screen->accepted());
    EXPECT_TRUE(screen->signUpBlock()->isLocked());
    // The dimmed value is there as soon as the page opens, with no wait; only the later change to
    // 1.0 is a fade that has to be waited for.
    EXPECT_DOUBLE_EQ(screen->signUpBlock()->opacity(), 0.4);
    fill(*screen, QStringLiteral("ruth@x.test"));
    // With a valid form, the lock is the only thing left that can explain why the taps below do
    // nothing.
    ASSERT_TRUE(form(*screen).formState().formValid());

    TestSupport::tapCentre(screen->providers()->googleButton());
    TestSupport::tapCentre(form(*screen).createButton());
    // Nothing signals that a request was not sent, so the test gives a wrongly started one 50 ms
    // to show up before it counts.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(signUps(), 0);
    EXPECT_FALSE(screen->attempted());
    EXPECT_FALSE(store().busy());
    EXPECT_TRUE(router.calls.isEmpty());

    // A tap on the sentence itself leaves the switch alone.
    TestSupport::tapAt(screen->consent()->sentence(), QPointF(2, 2));
    EXPECT_FALSE(screen->accepted());
    accept(*screen);
    EXPECT_TRUE(screen->accepted());
    EXPECT_FALSE(screen->signUpBlock()->isLocked());
    // The lock is released at once, while the opacity takes several frames to climb from 0.4 to
    // 1.0.
    ASSERT_TRUE(waitFor([&] { return screen->signUpBlock()->opacity() == 1.0; }));
}

TEST_F(SignUpScreenTest, AnEmailSignUpWithoutSessionOpensTheVerifyPageWithTheEncodedAddress)
{
    auto screen = open();
    accept(*screen);
    fill(*screen, QStringLiteral(" a+b@x.test "));
    TestSupport::tapCentre(form(*screen).createButton());
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("push /verify-email?flow=signup&email=a%2Bb%40x.test")});
    const auto sent = emulator.requests(QStringLiteral("POST"), QStringLiteral("/auth/v1/signup"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].bodyJson()["email"], "a+b@x.test");
    EXPECT_EQ(screen->error(), std::nullopt);
}

TEST_F(SignUpScreenTest, ATakenAddressShowsTheSentenceAndStays)
{
    // The account must exist before the form is sent, so that the backend's answer is that the
    // address is taken.
    emulator.createUser(QStringLiteral("ruth@x.test"), kPassword);
    auto screen = open();
    accept(*screen);
    fill(*screen, QStringLiteral("ruth@x.test"));
    TestSupport::tapCentre(form(*screen).createButton());
    ASSERT_TRUE(waitFor([&] { return screen->error().has_value(); }));
    EXPECT_EQ(screen->error(), kSignUpTaken);
    // The page's state and the visible label are checked separately, as one could be set without
    // the other.
    EXPECT_EQ(screen->errorText()->message(), kSignUpTaken);
    EXPECT_TRUE(router.calls.isEmpty());
    EXPECT_FALSE(store().isSignedIn());
}

TEST_F(SignUpScreenTest, AProviderSignUpOfAKnownAccountSignsInAndRoutesOnce)
{
    emulator.createUser(QStringLiteral("known@x.test"), kPassword, Json{{"provider", "google"}});
    // Puts 30 seconds of scheduler time between the creation of the account and the provider
    // sign-up, so the account is not a fresh one when the user comes back to it.
    scheduler.advance(30s);
    emulator.setNextOAuth(Json{{"email", "known@x.test"}});
    auto screen = open();
    accept(*screen);
    TestSupport::tapCentre(screen->providers()->googleButton());
    // Set by the tap itself, before any answer arrives; in the locked case above the same tap
    // leaves it false.
    EXPECT_TRUE(screen->attempted());
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
    // Further store signals after the sign-in must not route again. Three of them, each followed
    // by a frame, would add up to three more entries to router.calls if the page reacted every
    // time.
    for (int i = 0; i < 3; ++i) {
        Q_EMIT store().changed();
        TestSupport::pumpFrame();
    }
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("go /bible")});
    EXPECT_TRUE(store().isSignedIn());
    EXPECT_TRUE(onboarding.introCompleted());
    EXPECT_EQ(screen->error(), std::nullopt);
}

TEST_F(SignUpScreenTest, ANewProviderAccountIsWelcomeButNotRoutedOnceThePageWent)
{
    emulator.setNextOAuth(Json{{"new_user", true}});
    {
        // The inner scope destroys the page right after the tap, so the sign-in finishes with no
        // page left to route.
        auto screen = open();
        accept(*screen);
        TestSupport::tapCentre(screen->providers()->googleButton());
    }
    // The sign-in belongs to the store and outlives the page. Waiting for busy to drop as well
    // makes sure the whole operation is over, not just the session set.
    ASSERT_TRUE(waitFor([&] { return store().isSignedIn() && !store().busy(); }));
    TestSupport::pumpEventsFor(50ms);
    EXPECT_TRUE(router.calls.isEmpty());
    // The new account has to stay: losing the page must not be treated as a reason to delete it.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/delete-account")), 0);
}

TEST_F(SignUpScreenTest, SignInReplacesThePage)
{
    auto screen = open();
    // Consent is left off here, because the link to sign in has to work without it.
    TestSupport::tapCentre(screen->signInLink());
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("replace /sign-in")});
    EXPECT_EQ(router.stack(), (QStringList{QStringLiteral("/welcome"), QStringLiteral("/sign-in")}));
}

TEST_F(SignUpScreenTest, ADocumentOpenedFromTheSentenceLeavesTheSwitchAsItWas)
{
    auto screen = open();
    accept(*screen);
    // Emitting the label's signal stands in for a click on the link, so the test doesn't depend on
    // where the words are laid out.
    Q_EMIT screen->consent()->sentence()->linkActivated(QStringLiteral("terms"));
    EXPECT_EQ(router.location(), QStringLiteral("/legal/terms"));
    // Returns to the sign-up page first, so that the second document is opened from the same place
    // as the first.
    router.pop();
    Q_EMIT screen->consent()->sentence()->linkActivated(QStringLiteral("privacy"));
    EXPECT_EQ(
        router.calls, (QStringList{QStringLiteral("push /legal/terms"), QStringLiteral("pop"), QStringLiteral("push /legal/privacy")}));
    EXPECT_TRUE(screen->accepted());
    EXPECT_TRUE(screen->consent()->toggle()->value());
    EXPECT_EQ(LegalConsentToggle::plainSentence(),
        QStringLiteral("I am 16 or older, and agree to the Terms & Conditions. I acknowledge this is a faith-based app, and more "
                       "information on religious related personal data can be found in the Privacy Policy."));
}

TEST_F(SignUpScreenTest, TurningTheSwitchOffLocksTheFormButLetsARunningSignUpFinish)
{
    // Holds back the head of one sign-up answer for 400 ms, which keeps the request in flight
    // while the test looks at the busy button and turns the switch off.
    emulator.injectFault(Json{{"match", {{"method", "POST"}, {"path_re", "/auth/v1/signup"}}}, {"times", 1},
        {"action", {{"type", "delay_head_ms"}, {"ms", 400}}}});
    auto screen = open();
    accept(*screen);
    fill(*screen, QStringLiteral("ruth@x.test"));
    TestSupport::tapCentre(form(*screen).createButton());
    ASSERT_TRUE(waitFor([&] { return store().busy(); }));
    // Busy: full opacity, the ring instead of the label, no second press.
    EXPECT_TRUE(form(*screen).createButton()->isBusy());
    EXPECT_TRUE(form(*screen).createButton()->ring()->isVisible());
    ASSERT_TRUE(waitFor([&] { return form(*screen).createButton()->opacity() == 1.0; }));
    // Confirms that the request is still running after the wait for the fade; otherwise the next
    // tap would meet an idle button and prove nothing.
    EXPECT_TRUE(store().busy());
    TestSupport::tapCentre(form(*screen).createButton());
    // This second tap turns consent off while the request runs. The form locks at once, yet the
    // answer must still open the verify page.
    accept(*screen);
    EXPECT_FALSE(screen->accepted());
    EXPECT_TRUE(screen->signUpBlock()->isLocked());
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
    // One request in total shows that the press on the busy button sent nothing.
    EXPECT_EQ(signUps(), 1);
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("push /verify-email?flow=signup&email=ruth%40x.test")});
}

// Return in any field of the form creates the account as the button does, and does
// nothing while the consent switch is off.
TEST_F(SignUpScreenTest, ReturnInTheFormSignsUpOnlyOnceTheSwitchIsOn)
{
    auto screen = open();
    fill(*screen, QStringLiteral("ruth@x.test"));
    TestSupport::sendKey(form(*screen).confirmation()->edit(), Qt::Key_Return);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(signUps(), 0) << "locked";

    accept(*screen);
    TestSupport::sendKey(form(*screen).confirmation()->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
    // A count of one, not two, also shows that the Return pressed while locked was dropped and not
    // kept for later.
    EXPECT_EQ(signUps(), 1);
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("push /verify-email?flow=signup&email=ruth%40x.test")});
}
