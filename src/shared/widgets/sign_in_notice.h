#pragma once

#include "utils/color.h"

#include <QString>
#include <QWidget>

class QLabel;

// What an action that needs a session shows while nobody is signed in: the feature's own
// sentence ("Sign in to use AI analysis.") and, under it, where to sign in. It offers no
// retry, since asking again cannot help until a session exists; the view that shows it
// offers its action again once one does.
class SignInNotice : public QWidget
{
    Q_OBJECT

public:
    // The sign-in entry of the Account menu (the sidebar's on the desktop, the reader
    // drawer's settings on narrow windows).
    static inline const QString kWhere = QStringLiteral("Choose Sign In in the Account menu.");

    SignInNotice(const QString &message, Color messageColor, QWidget *parent = nullptr);

    QString message() const;
    QString where() const;

private:
    QLabel *m_message;
    QLabel *m_where;
};
