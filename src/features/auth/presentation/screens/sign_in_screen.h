#pragma once

#include "features/auth/domain/auth_result.h"
#include "features/auth/presentation/screens/auth_screen_deps.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AuthEmailFields;
class AuthPrimaryButton;
class AuthProviderSection;
class QVBoxLayout;
class ScreenFactory;
class SignInFooter;
class SignInScreen;

// The sign-in page's operations: starting a sign-in, showing its answer, and moving on
// once it succeeded. Each takes the page; those that await take what they need first.
class _SignInScreenFlow
{
public:
    static void _signIn(SignInScreen &screen);
    static void _signInWithGoogle(SignInScreen &screen);
    static void _signInWithApple(SignInScreen &screen);
    static void _signInWithProvider(SignInScreen &screen, std::function<Task<AuthMessage>()> run);
    // Shows the text in the message line; the cancel marker and none clear it.
    static void _showErrorIfNeeded(SignInScreen &screen, const std::optional<QString> &text);
    static void _handleSignInSuccess(SignInScreen &screen);
    static void _redirectAlreadySignedIn(SignInScreen &screen);
    static void _continueAsGuest(SignInScreen &screen);
    static void _startSignUp(SignInScreen &screen);
    static void _forgotPassword(SignInScreen &screen);

private:
    static Task<> runSignIn(QPointer<SignInScreen> screen, QString email, QString password);
    static Task<> runProvider(QPointer<SignInScreen> screen, std::function<Task<AuthMessage>()> run,
        QPointer<AppRouter> router, QPointer<AuthStore> auth, QPointer<OnboardingStore> onboarding, OnboardingTelemetry *telemetry);
    static Task<> runRejection(QPointer<SignInScreen> screen, QPointer<AuthStore> auth);
};

// "/sign-in": provider sign-in first, e-mail and password below it, links to the reset,
// sign-up and guest use, and one message line for answers and the route's notice. Once a
// sign-in started here succeeds it moves on once, after the frame: an account the
// sign-in has just created is removed again and the user told to sign up; any other goes
// through the post-sign-in routing. Somebody already signed in on arrival goes straight
// to the reader.
class SignInScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SignInScreen(std::optional<QString> notice = std::nullopt, AuthScreenDeps deps = {}, QWidget *parent = nullptr);

    bool wasSignedInOnEntry() const { return m_wasSignedInOnEntry; }
    bool attempted() const { return m_attempted; }
    bool routed() const { return m_routed; }
    bool rejecting() const { return m_rejecting; }
    std::optional<QString> message() const { return m_message; }

    AuthProviderSection *providers() const { return m_providers; }
    AuthEmailFields *fields() const { return m_fields; }
    AuthPrimaryButton *signInButton() const { return m_signIn; }
    SignInFooter *footer() const { return m_footer; }
    // The header's back or close button; null while the shared page header is shown.
    QWidget *headerButton() const { return m_headerButton; }

protected:
    bool event(QEvent *event) override;

private:
    friend class _SignInScreenFlow;

    // Brings the views up to the store and the state, then schedules the onward routing.
    void rebuild();
    void rebuildHeader();
    void closeOrBack();

    AuthScreenDeps m_deps;
    bool m_wasSignedInOnEntry = false;
    bool m_attempted = false;
    bool m_routed = false;
    bool m_rejecting = false;
    std::optional<QString> m_message;

    QVBoxLayout *m_headerSlot = nullptr;
    QWidget *m_header = nullptr;
    QPointer<QWidget> m_headerButton;
    QString m_headerBuiltFor;
    AuthProviderSection *m_providers = nullptr;
    AuthEmailFields *m_fields = nullptr;
    AuthPrimaryButton *m_signIn = nullptr;
    SignInFooter *m_footer = nullptr;
};

// The account pages for their route rows: "SignInScreen" (query `notice`), "SignUpScreen",
// "VerifyEmailScreen" (`email`, `flow`) and "ForgotPasswordScreen".
void registerAuthScreens(ScreenFactory &screens);
