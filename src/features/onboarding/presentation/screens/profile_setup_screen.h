#pragma once

#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AuthStore;
class AuthTextField;
class CircularProgress;
class PaintedPressable;
class QLabel;

// The signed-in user's e-mail, shown and never edited: "Email" over a box with the address
// (or "—" without one) and a lock. It takes no focus.
class ReadOnlyEmail : public QWidget
{
    Q_OBJECT

public:
    explicit ReadOnlyEmail(const QString &email, QWidget *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    // What the box shows.
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_email;
};

// What the profile step works with; each left out is the app's own.
struct ProfileSetupScreenDeps
{
    AuthStore *auth = nullptr;
    // The onboarding telemetry's step report when empty.
    std::function<void(const QString &step)> stepReached;
    // Opens a location, replacing the stack; the showing router's `go` when empty.
    std::function<void(const QString &location)> go;
};

// The onboarding step that asks for the name the app greets the user by: "Set up your
// profile", the name field (prefilled with the provider's name), the e-mail read-only and
// "Continue", which saves the name to the account and opens "/welcome".
class ProfileSetupScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileSetupScreen(ProfileSetupScreenDeps deps = {}, QWidget *parent = nullptr);
    ~ProfileSetupScreen() override;

    AuthTextField *nameField() const { return m_name; }
    QLabel *errorLabel() const { return m_error; }
    ReadOnlyEmail *emailView() const { return m_email; }
    PaintedPressable *continueButton() const { return m_continue; }
    bool saving() const { return m_saving; }
    bool canContinue() const;

    void _continue();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Task<> _persistName(QString name);
    void nameChanged();
    // The signed-in user's address, or empty.
    QString userEmail() const;

    ProfileSetupScreenDeps m_deps;
    AuthTextField *m_name;
    QLabel *m_error;
    ReadOnlyEmail *m_email;
    PaintedPressable *m_continue;
    bool m_saving = false;
};
