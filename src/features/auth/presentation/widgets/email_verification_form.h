#pragma once

#include "utils/scheduler.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AuthPrimaryButton;
class AuthStore;
class AuthTextButton;
class AuthTextField;
class ElidedTextLabel;

// Confirms an address with the code the backend e-mailed: the code field, "Verify" and
// "Resend code" with its 60-second countdown. Opened for a fresh sign-up it only counts
// down; opened with `sendOnOpen` (a sign-in the backend refused for an unconfirmed
// address) it asks for a code after its first frame and counts down once that went out.
// `onVerified` runs after a successful check; the form stays busy while the page moves on.
class EmailVerificationForm : public QWidget
{
    Q_OBJECT

public:
    EmailVerificationForm(
        QString email, std::function<void()> onVerified, bool sendOnOpen, AuthStore &auth, Scheduler &scheduler, QWidget *parent = nullptr);
    ~EmailVerificationForm() override;

    bool verifying() const { return m_verifying; }
    std::optional<QString> error() const { return m_error; }
    int cooldown() const { return m_cooldown; }
    AuthTextField *codeField() const { return m_code; }
    AuthPrimaryButton *verifyButton() const { return m_verify; }
    AuthTextButton *resendButton() const { return m_resend; }
    ElidedTextLabel *errorLabel() const { return m_errorLabel; }

    void _verify();
    void _resend();
    void _startCooldown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void tick();
    static Task<> runVerify(QPointer<EmailVerificationForm> form, QString code);
    static Task<> runResend(QPointer<EmailVerificationForm> form);

    QString m_email;
    std::function<void()> m_onVerified;
    AuthStore &m_auth;
    Scheduler &m_scheduler;
    bool m_verifying = false;
    std::optional<QString> m_error;
    int m_cooldown = 0;
    std::optional<Scheduler::TimerId> m_timer;
    bool m_focusedOnce = false;

    AuthTextField *m_code;
    AuthPrimaryButton *m_verify;
    AuthTextButton *m_resend;
    QWidget *m_errorBox;
    ElidedTextLabel *m_errorLabel;
};
