/*
 * Runs what the sign-in page does after a tap: it reads the fields or picks a provider, starts the
 * store's sign-in as a detached coroutine, and turns the answer into page state or navigation. The
 * static methods keep nothing themselves; the flags and the message live on the page, and
 * rebuild() is called once they have changed. Coroutines hold the page through a QPointer and
 * check it after an await, because the user can leave while the backend or the browser is busy. An
 * account that turns out to be new takes a detour through deletion and sign-out before the page is
 * usable again.
 */
#include "features/auth/application/auth_screen_rules.h"
#include "features/auth/application/auth_store.h"
#include "features/auth/application/oauth_account_rejection.h"
#include "features/auth/presentation/post_sign_in_router.h"
#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "services/onboarding/onboarding_completion.h"
#include "services/onboarding/onboarding_store.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/auth_text_field.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <exception>

namespace {

const QString kSignInFlowTag = QStringLiteral("SignInScreen");

} // namespace

void _SignInScreenFlow::_signIn(SignInScreen &screen)
{
    // No rebuild: the store's own notification shows the busy button.
    screen.m_attempted = true;
    // Empty fields go to the backend as they are; its answer is what the user sees.
    const QString email = screen.m_fields->email()->text().trimmed();
    const QString password = screen.m_fields->password()->text();
    fireAndForget(runSignIn(&screen, email, password), kSignInFlowTag);
}

// The strings are taken by value so that they live in the coroutine frame; the locals in _signIn()
// are gone by the time the answer arrives.
Task<> _SignInScreenFlow::runSignIn(QPointer<SignInScreen> screen, QString email, QString password)
{
    auto signingIn = screen->m_deps.authStore().signIn(email, password);
    const AuthResult result = co_await signingIn;
    if (!screen) {
        co_return;
    }
    // Checked before the error, so an unconfirmed address leads to the verify page and not to a
    // message.
    if (result.needsConfirm) {
        // This attempt is over. A session that appears later, through the verify page, must not
        // count as a sign-in started here.
        screen->m_attempted = false;
        if (AppRouter *router = screen->m_deps.routerFor(screen)) {
            router->push(AuthScreenRules::verifyEmailLocation(email, QStringLiteral("signin")));
        }
        co_return;
    }
    // Also runs on success, where no error clears the old message and the rebuild brings the page
    // up to the new session.
    _showErrorIfNeeded(*screen, result.error);
}

void _SignInScreenFlow::_signInWithGoogle(SignInScreen &screen)
{
    // The store lives for the process; the run starts before anything is awaited.
    AuthStore *auth = &screen.m_deps.authStore();
    _signInWithProvider(screen, [auth]() -> Task<AuthMessage> { return auth->signInWithGoogle(OAuthResumeFlow::signIn); });
}

void _SignInScreenFlow::_signInWithApple(SignInScreen &screen)
{
    // The store lives for the process; the run starts before anything is awaited.
    AuthStore *auth = &screen.m_deps.authStore();
    _signInWithProvider(screen, [auth]() -> Task<AuthMessage> { return auth->signInWithApple(OAuthResumeFlow::signIn); });
}

void _SignInScreenFlow::_signInWithProvider(SignInScreen &screen, std::function<Task<AuthMessage>()> run)
{
    // Set before the run starts, so the store's first notification already finds the attempt
    // recorded.
    screen.m_attempted = true;
    // Taken now: the page may be gone when the browser comes back.
    QPointer<AppRouter> router(screen.m_deps.routerFor(&screen));
    QPointer<AuthStore> auth(&screen.m_deps.authStore());
    QPointer<OnboardingStore> onboarding(&screen.m_deps.onboardingStore());
    // A plain pointer, unlike the guarded ones above, so the telemetry has to outlive the provider
    // run.
    OnboardingTelemetry *telemetry = &screen.m_deps.onboardingTelemetry();
    fireAndForget(runProvider(&screen, std::move(run), router, auth, onboarding, telemetry), kSignInFlowTag);
}

// `run` is a by-value parameter for a reason: the lambda is itself a coroutine and reads its
// captured store from the closure, which therefore has to live as long as the task it returned.
Task<> _SignInScreenFlow::runProvider(QPointer<SignInScreen> screen, std::function<Task<AuthMessage>()> run,
    QPointer<AppRouter> router, QPointer<AuthStore> auth, QPointer<OnboardingStore> onboarding, OnboardingTelemetry *telemetry)
{
    auto signingIn = run();
    const AuthMessage result = co_await signingIn;
    // No message means success. With the page gone, a success is still finished through the
    // pointers taken at the start, while an error or a cancel has nowhere to be shown and is
    // dropped.
    if (!result && !screen) {
        auto finishing = _finishProviderSignInWithoutScreen(router, auth, onboarding, telemetry);
        co_await finishing;
        co_return;
    }
    if (screen) {
        _showErrorIfNeeded(*screen, result);
    }
}

void _SignInScreenFlow::_showErrorIfNeeded(SignInScreen &screen, const std::optional<QString> &text)
{
    screen.m_message = AuthScreenRules::shownMessage(text);
    screen.rebuild();
}

void _SignInScreenFlow::_handleSignInSuccess(SignInScreen &screen)
{
    AuthStore &auth = screen.m_deps.authStore();
    // Whatever the method: the page signs existing accounts in, it never makes one.
    if (auth.isNewlyCreatedUser()) {
        screen.m_rejecting = true;
        screen.rebuild();
        fireAndForget(runRejection(&screen, &auth), kSignInFlowTag);
        return;
    }
    if (AppRouter *router = screen.m_deps.routerFor(&screen)) {
        PostSignInRouter::routeWithRouter(*router, screen.m_deps.onboardingStore(), &screen.m_deps.onboardingTelemetry());
    }
}

Task<> _SignInScreenFlow::runRejection(QPointer<SignInScreen> screen, QPointer<AuthStore> auth)
{
    // Starts at the failure value, so an exception below still yields a rejection message.
    OAuthAccountRejection rejection = OAuthAccountRejection::cleanupFailed;
    try {
        std::function<Task<AuthMessage>()> deleteAccount = [auth]() -> Task<AuthMessage> { return auth->deleteAccount(); };
        std::function<Task<>()> signOut = [auth]() -> Task<> { return auth->signOut(); };
        auto rejecting = rejectOAuthCreatedAccount(std::move(deleteAccount), std::move(signOut));
        rejection = co_await rejecting;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[SignInScreen] signing out the rejected account failed: ") + errorMessage(error));
    }
    if (!screen) {
        co_return;
    }
    screen->m_rejecting = false;
    // Lets the page route again: without this reset, a second sign-in with an existing account
    // would succeed but stay here.
    screen->m_routed = false;
    screen->m_message = AuthScreenRules::rejectionMessage(rejection);
    screen->rebuild();
}

void _SignInScreenFlow::_redirectAlreadySignedIn(SignInScreen &screen)
{
    // No new-account check: whoever arrives signed in got the session elsewhere.
    finishIntroWithExistingAccount(screen.m_deps.onboardingTelemetry(), screen.m_deps.onboardingStore());
    if (AppRouter *router = screen.m_deps.routerFor(&screen)) {
        router->go(QStringLiteral("/bible"));
    }
}

void _SignInScreenFlow::_continueAsGuest(SignInScreen &screen)
{
    using AuthScreenRules::GuestExit;
    AppRouter *router = screen.m_deps.routerFor(&screen);
    // The exit depends on whether the intro was completed and whether there is a page to go back
    // to. Without a router the two `go` cases do nothing.
    switch (AuthScreenRules::guestExit(screen.m_deps.onboardingStore().introCompleted(), screen.m_deps.canPopFrom(&screen))) {
    case GuestExit::openReader:
        if (router) {
            router->go(QStringLiteral("/bible"));
        }
        break;
    case GuestExit::pop:
        screen.m_deps.popFrom(&screen);
        break;
    case GuestExit::openWelcome:
        if (router) {
            router->go(QStringLiteral("/welcome"));
        }
        break;
    }
}

void _SignInScreenFlow::_startSignUp(SignInScreen &screen)
{
    if (AppRouter *router = screen.m_deps.routerFor(&screen)) {
        router->pushReplacement(QStringLiteral("/sign-up"));
    }
}

void _SignInScreenFlow::_forgotPassword(SignInScreen &screen)
{
    if (AppRouter *router = screen.m_deps.routerFor(&screen)) {
        router->push(QStringLiteral("/forgot-password"));
    }
}
