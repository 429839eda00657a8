#pragma once

#include "features/auth/presentation/screens/auth_screen_deps.h"

#include <QString>
#include <QWidget>

class EmailVerificationForm;
class QVBoxLayout;

// "/verify-email": "Verify your email" over the code form for `email`. The flow "signin"
// (a sign-in refused for an unconfirmed address) has the form ask for a code; "signup"
// (a sign-up that returned no session) counts down at once. Either way a verified code
// ends in the post-sign-in routing.
class VerifyEmailScreen : public QWidget
{
    Q_OBJECT

public:
    VerifyEmailScreen(QString email, QString flow, AuthScreenDeps deps = {}, QWidget *parent = nullptr);

    QString email() const { return m_email; }
    QString flow() const { return m_flow; }
    EmailVerificationForm *form() const { return m_form; }

protected:
    bool event(QEvent *event) override;

private:
    void _onVerified();
    void rebuildTitle();

    AuthScreenDeps m_deps;
    QString m_email;
    QString m_flow;
    QVBoxLayout *m_titleSlot;
    QWidget *m_title = nullptr;
    int m_titleBuiltFor = -1;
    EmailVerificationForm *m_form;
};
