/*
 * Works the sign-in page by e-mail and by provider against the emulated backend, and checks where
 * it sends the reader and what it leaves in the intro flag, the telemetry status and the footer.
 * Answers come in through the event loop, so the tests wait for a navigation or a state of the
 * page before they look. A provider account that is new at sign-in is deleted again and the notice
 * shown, while a known one goes on to the reader. Moving the scheduler on by 30 seconds makes a
 * created account count as known.
 */
#include "auth_screens_fixture.h"

#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "shared/navigation/route_match.h"
#include "shared/widgets/auth_text_field.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

// Shown for the route notice "removed" and after a new provider account was deleted; when the
// deletion fails, a second sentence follows it.
const QString kSignInRemoved = QStringLiteral("No account found for that login. Tap Sign Up to create one.");

class SignInScreenTest : public AuthScreensFixture
{
protected:
    // The notice is the value from the route, such as "removed", not the text shown. show() also
    // runs a frame, so work the page puts off until after its first frame is done on return.
    std::unique_ptr<SignInScreen> open(std::optional<QString> notice = std::nullopt)
    {
        auto screen = std::make_unique<SignInScreen>(notice, screenDeps());
        show(screen.get());
        return screen;
    }

    void typeCredentials(SignInScreen &screen, const QString &email, const QString &password)
    {
        screen.fields()->email()->setText(email);
        screen.fields()->password()->setText(password);
    }

    // A provider account that signed in before, well outside the new-account window.
    void seedKnownProviderUser(const QString &email)
    {
        emulator.createUser(email, kPassword, Json{{"provider", "google"}});
        scheduler.advance(30s);
        emulator.setNextOAuth(Json{{"email", email.toStdString()}});
    }
};

} // namespace

TEST_F(SignInScreenTest, TheRouteNoticeShowsInTheFooterOnlyForARejection)
{
    auto removed = open(QStringLiteral("removed"));
    EXPECT_EQ(removed->footer()->message(), kSignInRemoved);
    EXPECT_TRUE(removed->footer()->errorText()->isVisible());

    auto other = open(QStringLiteral("other"));
    EXPECT_EQ(other->footer()->message(), std::nullopt);
    EXPECT_FALSE(other->footer()->errorText()->isVisible());
}

TEST_F(SignInScreenTest, AnUnconfirmedAddressOpensTheVerifyPageWithItsAddressIntact)
{
    emulator.createUser(QStringLiteral("a+b@x.test"), kPassword, Json{{"confirmed", false}});
    auto screen = open();
    typeCredentials(*screen, QStringLiteral(" a+b@x.test "), kPassword);
    TestSupport::tapCentre(screen->signInButton());
    EXPECT_TRUE(screen->attempted());
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));

    EXPECT_EQ(router.calls, QStringList{QStringLiteral("push /verify-email?flow=signin&email=a%2Bb%40x.test")});
    EXPECT_FALSE(screen->attempted());
    // Read as the route table reads it, the plus is still there.
    const QList<QPair<QString, QString>> query = routeQueryOf(router.location());
    EXPECT_TRUE(query.contains(qMakePair(QStringLiteral("email"), QStringLiteral("a+b@x.test"))));
    EXPECT_TRUE(query.contains(qMakePair(QStringLiteral("flow"), QStringLiteral("signin"))));
}

TEST_F(SignInScreenTest, AFailedSignInShowsTheBackendsAnswerAndEmptyFieldsAreSentAsTheyAre)
{
    // Opened with a notice so that the wait below can tell the backend's answer from the text that
    // was there before.
    auto screen = open(QStringLiteral("removed"));
    TestSupport::tapCentre(screen->signInButton());
    ASSERT_TRUE(waitFor([&] { return !store().busy() && screen->message() != kSignInRemoved; }));
    // One request although both fields are empty: the page leaves that check to the backend.
    EXPECT_EQ(requests(QStringLiteral("/auth/v1/token")), 1);
    // An empty optional also differs from the notice and would end the wait, hence this separate
    // check.
    ASSERT_TRUE(screen->message().has_value());
    EXPECT_FALSE(screen->message()->isEmpty());
    EXPECT_EQ(screen->footer()->message(), screen->message());
    EXPECT_TRUE(router.calls.isEmpty());
}

TEST_F(SignInScreenTest, AnEmailSignInRoutesOnceThoughTheStoreNotifiesAgain)
{
    emulator.createUser(QStringLiteral("reader@x.test"), kPassword);
    // Past the window in which a sign-in counts as the account's first.
    scheduler.advance(30s);
    auto screen = open();
    typeCredentials(*screen, QStringLiteral("reader@x.test"), kPassword);
    // The password goes as typed.
    ASSERT_EQ(screen->fields()->password()->edit()->displayText(), QString(kPassword.size(), QChar(0x2022)));
    TestSupport::tapCentre(screen->signInButton());
    EXPECT_TRUE(screen->signInButton()->isBusy());
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
    // The store is signed in during these signals, so a page that went by that state alone would
    // add another "go /bible" for each.
    for (int i = 0; i < 3; ++i) {
        Q_EMIT store().changed();
        TestSupport::pumpFrame();
    }
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("go /bible")});
    EXPECT_TRUE(screen->routed());
    EXPECT_TRUE(onboarding.introCompleted());
    EXPECT_EQ(telemetry.status(), OnboardingTelemetry::kCompletedExistingAccount);
}

TEST_F(SignInScreenTest, ArrivingSignedInFinishesTheIntroAfterTheFirstFrameWithoutSigningIn)
{
    signInAs(QStringLiteral("reader@x.test"));
    const int signIns = requests(QStringLiteral("/auth/v1/token"));
    ASSERT_TRUE(store().isSignedIn());
    // Built by hand, because open() would run the frame before the record could be seen empty.
    auto screen = std::make_unique<SignInScreen>(std::nullopt, screenDeps());
    EXPECT_TRUE(screen->wasSignedInOnEntry());
    // Not before the frame.
    EXPECT_TRUE(router.calls.isEmpty());
    TestSupport::pumpFrame();
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("go /bible")});
    EXPECT_TRUE(onboarding.introCompleted());
    EXPECT_EQ(telemetry.status(), OnboardingTelemetry::kCompletedExistingAccount);
    EXPECT_EQ(requests(QStringLiteral("/auth/v1/token")), signIns);
}

TEST_F(SignInScreenTest, ANewAccountFromTheProviderIsRemovedWhileTheButtonsRest)
{
    emulator.setNextOAuth(Json{{"new_user", true}});
    // The deletion answers late, so the page can be seen while it removes the account.
    emulator.injectFault(Json{{"match", {{"method", "POST"}, {"path_re", "delete-account"}}}, {"times", 1},
        {"action", {{"type", "delay_head_ms"}, {"ms", 150}}}});
    auto screen = open();
    TestSupport::tapCentre(screen->providers()->googleButton());
    ASSERT_TRUE(waitFor([&] { return screen->rejecting(); }));
    EXPECT_FALSE(screen->providers()->googleButton()->isEnabled());
    EXPECT_TRUE(screen->providers()->isBusy());

    ASSERT_TRUE(waitFor([&] { return !screen->rejecting(); }));
    EXPECT_FALSE(store().isSignedIn());
    EXPECT_EQ(screen->message(), kSignInRemoved);
    EXPECT_EQ(screen->footer()->message(), kSignInRemoved);
    EXPECT_TRUE(screen->providers()->googleButton()->isEnabled());
    EXPECT_FALSE(screen->routed());
    EXPECT_TRUE(router.calls.isEmpty());
    EXPECT_FALSE(onboarding.introCompleted());
}

TEST_F(SignInScreenTest, ANewProviderAccountThatCannotBeDeletedGivesTheLongNotice)
{
    emulator.setNextOAuth(Json{{"new_user", true}});
    failNext(QStringLiteral("POST"), QStringLiteral("delete-account"), 500, Json{{"error", "boom"}});
    auto screen = open();
    TestSupport::tapCentre(screen->providers()->googleButton());
    ASSERT_TRUE(waitFor([&] { return screen->message() && screen->message()->contains(QStringLiteral("cleaning up")); }));
    EXPECT_EQ(screen->message(),
        kSignInRemoved
            + QStringLiteral(" (We could not finish cleaning up the empty account — if the next attempt signs you in, use Delete "
                             "account in Settings.)"));
    // The session is ended even though the account could not be deleted, which is why the text
    // speaks of a next attempt that signs in.
    EXPECT_FALSE(store().isSignedIn());
    EXPECT_FALSE(screen->rejecting());
}

TEST_F(SignInScreenTest, AProviderSignInFinishedAfterThePageWentStillRoutes)
{
    // A known account goes on to the reader.
    seedKnownProviderUser(QStringLiteral("known@x.test"));
    {
        // The page is destroyed at the end of this block, right after the tap and with no wait for
        // the answer, so the routing cannot rely on it.
        auto screen = open();
        TestSupport::tapCentre(screen->providers()->googleButton());
    }
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("go /bible")});
    EXPECT_TRUE(store().isSignedIn());
    EXPECT_TRUE(onboarding.introCompleted());

    // A new one is removed and the sign-in page opened with the notice.
    TestSupport::runTask(store().signOut());
    router.calls.clear();
    emulator.setNextOAuth(Json{{"new_user", true}});
    {
        auto screen = open();
        TestSupport::tapCentre(screen->providers()->googleButton());
    }
    ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
    // With no page left to show the text, the outcome travels in the route; "removed" is the value
    // a new page turns into the notice.
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("go /sign-in?notice=removed")});
    EXPECT_FALSE(store().isSignedIn());
}

TEST_F(SignInScreenTest, AnEmailSignInAnsweredAfterThePageWentIsDropped)
{
    emulator.createUser(QStringLiteral("reader@x.test"), kPassword);
    {
        auto screen = open();
        typeCredentials(*screen, QStringLiteral("reader@x.test"), kPassword);
        TestSupport::tapCentre(screen->signInButton());
    }
    // The store completes the sign-in without the page. Waiting for that shows that the missing
    // navigation is due to the page being gone and not to a request still under way.
    ASSERT_TRUE(waitFor([&] { return store().isSignedIn() && !store().busy(); }));
    TestSupport::pumpEventsFor(50ms);
    EXPECT_TRUE(router.calls.isEmpty());
}

TEST_F(SignInScreenTest, ContinueAsGuestFollowsTheIntro)
{
    // A starting point for the guest button and the navigation it must give. The stack is listed
    // from the bottom up, so its last entry is the page on show.
    struct Case
    {
        bool introCompleted;
        QStringList stack;
        QStringList calls;
    };
    // With the intro open, the button goes back if a page lies beneath and opens /welcome if not.
    // With the intro done it opens the reader even over another page, which the third case shows
    // by repeating the first one's stack.
    const QList<Case> cases = {
        {false, {QStringLiteral("/welcome"), QStringLiteral("/sign-in")}, {QStringLiteral("pop")}},
        {false, {QStringLiteral("/sign-in")}, {QStringLiteral("go /welcome")}},
        {true, {QStringLiteral("/welcome"), QStringLiteral("/sign-in")}, {QStringLiteral("go /bible")}},
    };
    for (const Case &c : cases) {
        MemoryPreferenceStore flag;
        OnboardingStore intro(flag, [] {});
        if (c.introCompleted) {
            intro.markComplete();
        }
        AuthPagesRouter pages(c.stack);
        AuthScreenDeps deps = screenDeps();
        deps.onboarding = &intro;
        deps.router = &pages;
        // screenDeps() bound these two to the fixture's router. They are replaced along with
        // deps.router, or the page would ask one stack and move another.
        deps.canPop = [&pages] { return pages.canPop(); };
        deps.pop = [&pages] { pages.pop(); };
        // Declared last, so that it is destroyed before the store and the router it points to.
        SignInScreen screen(std::nullopt, deps);
        show(&screen);
        TestSupport::tapCentre(screen.footer()->guest());
        EXPECT_EQ(pages.calls, c.calls) << c.stack.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(SignInScreenTest, SignUpReplacesThePageAndForgotPasswordPushes)
{
    auto screen = open();
    TestSupport::tapCentre(screen->footer()->signUp());
    // The router records the replacement without taking the page away, so the same page can take
    // this second tap.
    TestSupport::tapCentre(screen->footer()->forgotPassword());
    EXPECT_EQ(router.calls, (QStringList{QStringLiteral("replace /sign-up"), QStringLiteral("push /forgot-password")}));
}

TEST_F(SignInScreenTest, TheHeaderClosesToTheReaderOrGoesBack)
{
    auto alone = open();
    ASSERT_NE(alone->headerButton(), nullptr);
    EXPECT_EQ(alone->headerButton()->toolTip(), QStringLiteral("Close"));
    TestSupport::tapCentre(alone->headerButton());
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("go /bible")});

    router.calls.clear();
    // Closing left /bible as the whole stack, so this push makes it two pages and canPop() true.
    // The record is cleared again afterwards to drop the push itself.
    router.push(QStringLiteral("/sign-in"));
    router.calls.clear();
    auto above = open();
    EXPECT_EQ(above->headerButton()->toolTip(), QStringLiteral("Back"));
    TestSupport::tapCentre(above->headerButton());
    EXPECT_EQ(router.calls, QStringList{QStringLiteral("pop")});
}

// Enter works the form as the button does: in the e-mail field it moves on to the
// password, in the password field (Return or the keypad's Enter) it signs in, once.
TEST_F(SignInScreenTest, EnterInThePasswordFieldSignsInAndInTheEmailFieldMovesToThePassword)
{
    emulator.createUser(QStringLiteral("reader@x.test"), kPassword);
    scheduler.advance(30s);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(int(key));
        // The first pass leaves the store signed in, and a page opened in that state would route
        // by itself, without the Enter.
        if (store().isSignedIn()) {
            TestSupport::runTask(store().signOut());
        }
        router.calls.clear();
        // The count runs on from one pass to the next, so the checks compare with its value at the
        // start of this one.
        const int before = requests(QStringLiteral("/auth/v1/token"));
        auto screen = open();
        typeCredentials(*screen, QStringLiteral("reader@x.test"), kPassword);
        screen->fields()->email()->edit()->setFocus();
        TestSupport::sendKey(screen->fields()->email()->edit(), key);
        TestSupport::pumpEventsFor(30ms);
        EXPECT_EQ(requests(QStringLiteral("/auth/v1/token")), before) << "the address alone sends nothing";
        EXPECT_TRUE(waitFor([&] { return screen->fields()->password()->edit()->hasFocus(); }));

        TestSupport::sendKey(screen->fields()->password()->edit(), key);
        EXPECT_TRUE(screen->attempted());
        EXPECT_TRUE(screen->signInButton()->isBusy());
        // A second Enter while it runs starts nothing more.
        TestSupport::sendKey(screen->fields()->password()->edit(), key);
        ASSERT_TRUE(waitFor([&] { return !router.calls.isEmpty(); }));
        EXPECT_EQ(requests(QStringLiteral("/auth/v1/token")), before + 1);
        EXPECT_EQ(router.calls, QStringList{QStringLiteral("go /bible")});
    }
}
