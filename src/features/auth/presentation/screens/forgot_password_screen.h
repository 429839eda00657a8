#pragma once

#include "features/auth/presentation/screens/auth_screen_deps.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class AuthErrorText;
class AuthPrimaryButton;
class AuthTextButton;
class AuthTextField;
class AuthTitleSlot;
class ElidedTextLabel;

// "/forgot-password": "Reset password" in two steps on one page. First the account's
// e-mail, to which the backend sends a reset code; then the code and a new password,
// which sign the user in with it, finish the intro and open the reader. The page never
// goes back to its first step.
class ForgotPasswordScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ForgotPasswordScreen(AuthScreenDeps deps = {}, QWidget *parent = nullptr);

    bool codeSent() const { return m_codeSent; }
    bool busy() const { return m_busy; }
    std::optional<QString> error() const { return m_error; }

    AuthTextField *emailField() const { return m_email; }
    AuthTextField *codeField() const { return m_code; }
    AuthTextField *newPasswordField() const { return m_password; }
    AuthPrimaryButton *sendButton() const { return m_send; }
    AuthPrimaryButton *resetButton() const { return m_reset; }
    AuthTextButton *resendButton() const { return m_resend; }
    ElidedTextLabel *explanation() const { return m_explanation; }

    void _sendCode();
    void _reset();

private:
    void refresh();
    // Shows `problem` and answers false; without one, marks the page busy, clears the
    // error and answers true, so the request can go.
    bool startRequest(std::optional<QString> problem);
    static Task<> runSendCode(QPointer<ForgotPasswordScreen> screen, QString email);
    static Task<> runReset(QPointer<ForgotPasswordScreen> screen, QString email, QString code, QString password);

    AuthScreenDeps m_deps;
    bool m_codeSent = false;
    bool m_busy = false;
    std::optional<QString> m_error;

    AuthTitleSlot *m_title;
    ElidedTextLabel *m_explanation;
    QWidget *m_emailStep;
    QWidget *m_codeStep;
    AuthTextField *m_email;
    AuthPrimaryButton *m_send;
    AuthTextField *m_code;
    AuthTextField *m_password;
    AuthPrimaryButton *m_reset;
    AuthTextButton *m_resend;
    AuthErrorText *m_errorText;
};
