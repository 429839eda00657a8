#pragma once

#include "features/auth/presentation/screens/auth_screen_deps.h"

#include <QString>
#include <QWidget>

class EmailVerificationForm;
class AuthTitleSlot;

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

private:
    void _onVerified();

    AuthScreenDeps m_deps;
    QString m_email;
    QString m_flow;
    AuthTitleSlot *m_title;
    EmailVerificationForm *m_form;
};
