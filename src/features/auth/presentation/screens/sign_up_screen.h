#pragma once

#include "features/auth/domain/auth_result.h"
#include "features/auth/presentation/screens/auth_screen_deps.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AuthErrorText;
class AuthProviderSection;
class InputLockFade;
class LegalConsentToggle;
class QVBoxLayout;
class SignUpScreen;
class TickerProvider;

// The sign-up page's operations: an e-mail or provider sign-up, its answer, and moving on
// once somebody is signed in.
class _SignUpScreenFlow
{
public:
    static void _signUp(SignUpScreen &screen, const QString &email, const QString &password);
    static void _signUpWithGoogle(SignUpScreen &screen);
    static void _signUpWithApple(SignUpScreen &screen);
    static void _signUpWithProvider(SignUpScreen &screen, std::function<Task<AuthMessage>()> run);
    // Shows the text under the form; the cancel marker and none clear it.
    static void _showErrorIfNeeded(SignUpScreen &screen, const std::optional<QString> &text);
    static void _routeAccountIn(SignUpScreen &screen);
    static void _startSignIn(SignUpScreen &screen);

private:
    static Task<> runSignUp(QPointer<SignUpScreen> screen, QString email, QString password);
    static Task<> runProvider(QPointer<SignUpScreen> screen, std::function<Task<AuthMessage>()> run);
};

// "/sign-up": the consent switch, then provider sign-up and the e-mail and password form,
// both locked (and faded) until the switch is on. The switch starts off on every visit and
// is kept nowhere. A sign-up that needs its address confirmed goes on to the verify page; a
// signed-in account goes through the post-sign-in routing once. Unlike the sign-in page, a
// provider account made here is welcome, and an answer that comes after the page went is
// dropped.
class SignUpScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SignUpScreen(AuthScreenDeps deps = {}, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    bool accepted() const { return m_accepted; }
    bool attempted() const { return m_attempted; }
    bool routed() const { return m_routed; }
    std::optional<QString> error() const { return m_error; }

    LegalConsentToggle *consent() const { return m_consent; }
    InputLockFade *signUpBlock() const { return m_block; }
    AuthProviderSection *providers() const { return m_providers; }
    // The e-mail form; null when the app lends none.
    QWidget *form() const { return m_form; }
    AuthErrorText *errorText() const { return m_errorText; }
    QWidget *signInLink() const { return m_signIn; }
    // The header's back or close button.
    QWidget *headerButton() const { return m_headerButton; }

protected:
    bool event(QEvent *event) override;

private:
    friend class _SignUpScreenFlow;

    void setAccepted(bool accepted);
    // Brings the views up to the store and the state, then schedules the onward routing.
    void rebuild();
    void rebuildHeader();
    void closeOrBack();

    AuthScreenDeps m_deps;
    bool m_accepted = false;
    bool m_attempted = false;
    bool m_routed = false;
    std::optional<QString> m_error;

    QVBoxLayout *m_headerSlot = nullptr;
    QWidget *m_header = nullptr;
    QPointer<QWidget> m_headerButton;
    int m_headerBuiltFor = -1;
    LegalConsentToggle *m_consent = nullptr;
    InputLockFade *m_block = nullptr;
    AuthProviderSection *m_providers = nullptr;
    QWidget *m_form = nullptr;
    std::function<void(bool)> m_setFormBusy;
    AuthErrorText *m_errorText = nullptr;
    QWidget *m_signIn = nullptr;
};
