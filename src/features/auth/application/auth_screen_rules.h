#pragma once

#include "features/auth/domain/oauth_flow.h"
#include "utils/task.h"

#include <QString>

#include <optional>

class AppRouter;
class AuthStore;
class OnboardingStore;
class OnboardingTelemetry;

// What the sign-in, verify-email and password-reset pages decide, apart from their views.
namespace AuthScreenRules {

// A code is at least this long once trimmed; the code fields take at most kMaxCodeDigits.
constexpr int kMinCodeLength = 6;
constexpr int kMaxCodeDigits = 10;
// A new password counts its characters as typed, spaces included.
constexpr int kMinPasswordLength = 8;
// Seconds between two codes sent from the verify form.
constexpr int kResendCooldownSeconds = 60;

inline const QString kSignInCanceled = QStringLiteral("__sign_in_canceled__");
inline const QString kCodeTooShort = QStringLiteral("Enter the full code from your email.");
inline const QString kEmailMissing = QStringLiteral("Enter your account email.");
inline const QString kPasswordTooShort = QStringLiteral("New password must be at least 8 characters.");

// The sentence the sign-in page shows for the route's `notice`: one for each rejection of
// an account a provider sign-in created, none for any other value or none.
std::optional<QString> noticeMessage(const std::optional<QString> &notice);
QString rejectionMessage(OAuthAccountRejection rejection);

// What the message line shows for an operation's answer: the cancel marker and none
// clear it.
std::optional<QString> shownMessage(const std::optional<QString> &message);

// "/verify-email?flow=<flow>&email=<the e-mail trimmed, encoded as a URI component>".
QString verifyEmailLocation(const QString &email, const QString &flow);

// What a code field keeps of an edit: its digits, at most kMaxCodeDigits of them.
QString filterCodeDigits(const QString &text);

// "Resend code" once the countdown is over, else "Resend code in <seconds>s".
QString resendLabel(int secondsLeft);

// The verify form's check: the code trimmed is long enough, else the sentence.
std::optional<QString> codeLengthError(const QString &code);
// The reset page's first step: an e-mail that is empty once trimmed.
std::optional<QString> resetEmailError(const QString &email);
// The reset page's second step: the code, then the new password; the first failure.
std::optional<QString> resetCodeAndPasswordError(const QString &code, const QString &newPassword);

// What a build of the sign-in page does about onward routing.
enum class SignInRouting { none, redirectAlreadySignedIn, handleSignInSuccess };
SignInRouting signInRoutingAfterBuild(bool routed, bool wasSignedInOnEntry, bool attempted, bool signedIn);

// Where "Continue as guest" leads: the reader after the intro, else back (when the page
// can go back) or the welcome carousel.
enum class GuestExit { openReader, pop, openWelcome };
GuestExit guestExit(bool introCompleted, bool canPop);

} // namespace AuthScreenRules

// Finishes a provider sign-in whose page has gone: nothing without a signed-in user; an
// account the sign-in created is undone and the router goes to "/sign-in?notice=<the
// rejection's name>"; any other account finishes the intro and opens the reader.
// `telemetry` is the app's when null.
Task<> _finishProviderSignInWithoutScreen(
    AppRouter *router, AuthStore *auth, OnboardingStore *onboarding, OnboardingTelemetry *telemetry = nullptr);
