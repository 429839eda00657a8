/*
 * Holds the decisions of the sign-in, verify-email and reset pages as plain functions of their
 * arguments, plus one coroutine that completes a provider sign-in without its page. The validators
 * return the sentence to show, or nothing when the input passes. The coroutine and noticeMessage
 * are two ends of one path: the first writes a rejection's name into the "/sign-in" location, the
 * second turns that name back into a sentence.
 */
#include "features/auth/application/auth_screen_rules.h"

#include "features/auth/application/auth_store.h"
#include "features/auth/application/oauth_account_rejection.h"
#include "services/onboarding/onboarding_completion.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "shared/navigation/app_router.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>
#include <QUrl>

#include <exception>

namespace AuthScreenRules {

namespace {

const QString kNoAccountForLogin = QStringLiteral("No account found for that login. Tap Sign Up to create one.");

} // namespace

QString rejectionMessage(OAuthAccountRejection rejection)
{
    switch (rejection) {
    case OAuthAccountRejection::removed:
        return kNoAccountForLogin;
    case OAuthAccountRejection::cleanupFailed:
        return kNoAccountForLogin
            + QStringLiteral(" (We could not finish cleaning up the empty account — if the next attempt signs you in, use "
                             "Delete account in Settings.)");
    }
    // Each case above returns; this line serves a value outside the named ones, which would
    // otherwise run off the end of the function.
    return kNoAccountForLogin;
}

std::optional<QString> noticeMessage(const std::optional<QString> &notice)
{
    if (!notice) {
        return std::nullopt;
    }
    // Names are compared through the same function that writes them into the route, so the two
    // cannot drift apart. A new rejection must be added to this list, or its notice shows nothing.
    for (const OAuthAccountRejection rejection : {OAuthAccountRejection::removed, OAuthAccountRejection::cleanupFailed}) {
        if (*notice == oauthAccountRejectionName(rejection)) {
            return rejectionMessage(rejection);
        }
    }
    return std::nullopt;
}

std::optional<QString> shownMessage(const std::optional<QString> &message)
{
    if (!message || *message == kSignInCanceled) {
        return std::nullopt;
    }
    return message;
}

QString verifyEmailLocation(const QString &email, const QString &flow)
{
    // As a URI component: "+" would otherwise read back as a space.
    const QByteArray encoded = QUrl::toPercentEncoding(email.trimmed(), QByteArrayLiteral("!'()*"));
    return QStringLiteral("/verify-email?flow=") + flow + QStringLiteral("&email=") + QString::fromLatin1(encoded);
}

QString filterCodeDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // Comparing with ASCII 0 to 9 drops digits of other scripts, which QChar::isDigit would
        // keep. "12-34 56" gives "123456", and a longer paste is cut after the tenth digit.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
            if (digits.size() == kMaxCodeDigits) {
                break;
            }
        }
    }
    return digits;
}

QString resendLabel(int secondsLeft)
{
    if (secondsLeft < 1) {
        return QStringLiteral("Resend code");
    }
    return QStringLiteral("Resend code in %1s").arg(secondsLeft);
}

std::optional<QString> codeLengthError(const QString &code)
{
    if (code.trimmed().size() < kMinCodeLength) {
        return kCodeTooShort;
    }
    return std::nullopt;
}

std::optional<QString> resetEmailError(const QString &email)
{
    if (email.trimmed().isEmpty()) {
        return kEmailMissing;
    }
    return std::nullopt;
}

std::optional<QString> resetCodeAndPasswordError(const QString &code, const QString &newPassword)
{
    if (std::optional<QString> codeError = codeLengthError(code)) {
        return codeError;
    }
    if (newPassword.size() < kMinPasswordLength) {
        return kPasswordTooShort;
    }
    return std::nullopt;
}

SignInRouting signInRoutingAfterBuild(bool routed, bool wasSignedInOnEntry, bool attempted, bool signedIn)
{
    // The order of the tests is the rule. A page that has already routed does nothing on later
    // builds, and a user who was signed in on entry is redirected even if an attempt was made
    // since.
    if (routed) {
        return SignInRouting::none;
    }
    if (wasSignedInOnEntry) {
        return SignInRouting::redirectAlreadySignedIn;
    }
    if (attempted && signedIn) {
        return SignInRouting::handleSignInSuccess;
    }
    return SignInRouting::none;
}

GuestExit guestExit(bool introCompleted, bool canPop)
{
    if (introCompleted) {
        return GuestExit::openReader;
    }
    return canPop ? GuestExit::pop : GuestExit::openWelcome;
}

} // namespace AuthScreenRules

Task<> _finishProviderSignInWithoutScreen(
    AppRouter *router, AuthStore *auth, OnboardingStore *onboarding, OnboardingTelemetry *telemetry)
{
    // The page is gone and these objects may go too while the rejection is awaited, so they are
    // held by guarded pointers and tested before use. The telemetry pointer stays raw because it
    // is read only on the path that does not suspend.
    QPointer<AppRouter> heldRouter(router);
    QPointer<AuthStore> heldAuth(auth);
    QPointer<OnboardingStore> heldOnboarding(onboarding);
    if (!heldAuth || !heldAuth->isSignedIn()) {
        co_return;
    }
    if (heldAuth->isNewlyCreatedUser()) {
        // Starting from the worse outcome means that an exception below leaves cleanupFailed in
        // place, and the notice then tells the user that the empty account may remain.
        OAuthAccountRejection rejection = OAuthAccountRejection::cleanupFailed;
        try {
            std::function<Task<AuthMessage>()> deleteAccount
                = [heldAuth]() -> Task<AuthMessage> { return heldAuth->deleteAccount(); };
            std::function<Task<>()> signOut = [heldAuth]() -> Task<> { return heldAuth->signOut(); };
            auto rejecting = rejectOAuthCreatedAccount(std::move(deleteAccount), std::move(signOut));
            rejection = co_await rejecting;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[SignInScreen] signing out the rejected account failed: ") + errorMessage(error));
        }
        if (heldRouter) {
            heldRouter->go(QStringLiteral("/sign-in?notice=") + oauthAccountRejectionName(rejection));
        }
        // Returns even when the router is gone, so an account that was just rejected never goes on
        // to finish the intro.
        co_return;
    }
    if (!heldRouter || !heldOnboarding) {
        co_return;
    }
    finishIntroWithExistingAccount(telemetry ? *telemetry : OnboardingTelemetry::instance(), *heldOnboarding);
    heldRouter->go(QStringLiteral("/bible"));
}
