#pragma once

#include "shared/widgets/painted_pressable.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AuthTextField;
class CircularProgress;
class ElidedTextLabel;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The views the sign-in, sign-up and password-reset pages share.

// A full-width card with a provider's icon and label; inert without an action or while
// disabled.
class AuthProviderButton : public PaintedPressable
{
    Q_OBJECT

public:
    AuthProviderButton(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    bool takesTaps() const override { return hasAction() && isEnabled(); }
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_icon;
    QString m_label;
};

// The provider buttons ("Continue with Apple" only when asked for, then "Continue with
// Google"), none taking taps while busy, then the "or use email" divider row.
class AuthProviderSection : public QWidget
{
    Q_OBJECT

public:
    AuthProviderSection(bool showApple, std::function<void()> onApple, std::function<void()> onGoogle, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // Null when Apple is not offered.
    AuthProviderButton *appleButton() const { return m_apple; }
    AuthProviderButton *googleButton() const { return m_google; }

private:
    bool m_busy = false;
    AuthProviderButton *m_apple = nullptr;
    AuthProviderButton *m_google;
};

// The divider row's label, in the muted text colour.
class _OrUseEmailLabel : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kText = QStringLiteral("or use email");

    explicit _OrUseEmailLabel(QWidget *parent = nullptr);
};

// "Email" and, 16 below, "Password" (obscured).
class AuthEmailFields : public QWidget
{
    Q_OBJECT

public:
    explicit AuthEmailFields(QWidget *parent = nullptr);

    AuthTextField *email() const { return m_email; }
    AuthTextField *password() const { return m_password; }

private:
    AuthTextField *m_email;
    AuthTextField *m_password;
};

// A full-width button in the primary colour with its label in the background colour;
// while busy it takes no presses, fades to half the primary's alpha and shows a small
// ring in place of the label.
class AuthPrimaryButton : public PaintedPressable
{
    Q_OBJECT

public:
    AuthPrimaryButton(const QString &label, std::function<void()> onPressed, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    CircularProgress *ring() const { return m_ring; }
    QSize sizeHint() const override;

protected:
    bool takesTaps() const override { return hasAction() && !m_busy && isEnabled(); }
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_label;
    bool m_busy = false;
    CircularProgress *m_ring;
};

// A text-only button in the primary colour, muted while it takes no presses: the pages'
// links ("Forgot password?", "Sign Up", "Resend code").
class AuthTextButton : public PaintedPressable
{
    Q_OBJECT

public:
    AuthTextButton(const QString &text, std::function<void()> onTap, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // Whether presses reach the action; the look follows.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    QSize sizeHint() const override;

protected:
    bool takesTaps() const override { return hasAction() && m_active; }
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    bool m_active = true;
};

// The message line under a form: centred, 13 px, in the fixed error red, 14 below what
// precedes it; hidden without a message.
class AuthErrorText : public QWidget
{
    Q_OBJECT

public:
    explicit AuthErrorText(QWidget *parent = nullptr);

    void setMessage(const std::optional<QString> &message);
    std::optional<QString> message() const { return m_message; }

private:
    std::optional<QString> m_message;
    ElidedTextLabel *m_text;
};

// Under the sign-in form: "Forgot password?", the message line, "No account? Sign Up ·
// Continue as guest" (wrapping, centred) and the social links.
class SignInFooter : public QWidget
{
    Q_OBJECT

public:
    SignInFooter(
        std::function<void()> onForgotPassword, std::function<void()> onSignUp, std::function<void()> onGuest, QWidget *parent = nullptr);

    void setMessage(const std::optional<QString> &message);
    std::optional<QString> message() const;
    AuthTextButton *forgotPassword() const { return m_forgot; }
    AuthTextButton *signUp() const { return m_signUp; }
    AuthTextButton *guest() const { return m_guest; }
    AuthErrorText *errorText() const { return m_error; }

private:
    AuthTextButton *m_forgot;
    AuthErrorText *m_error;
    AuthTextButton *m_signUp;
    AuthTextButton *m_guest;
};

// The account pages' column: at most 480 wide, centred, 20 around it clear of the shell's
// chrome, scrolling; the page adds its rows to `column()`.
class AuthPageColumn : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 480;

    explicit AuthPageColumn(QWidget *parent = nullptr);

    // A new page column filling `screen` edge to edge.
    static AuthPageColumn *fill(QWidget *screen);

    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QHBoxLayout *m_centring;
    QVBoxLayout *m_column;
};

// The title row of the verify and reset pages: a back arrow ("Back") only when `canPop`,
// then the bold title.
QWidget *authTitleRow(const QString &title, double fontSize, bool canPop, std::function<void()> onBack, QWidget *parent);

// The title row of the sign-in and sign-up pages: a back arrow ("Back") when `canPop`, else
// a close cross ("Close"), then the bold 28 px title. `button` is set to the arrow or cross.
QWidget *authCloseOrBackRow(const QString &title, bool canPop, std::function<void()> onPress, QPointer<QWidget> &button);

// The slot at the top of the verify and reset pages that holds their title row. Whether
// the page can go back is known only once it sits in a router, so the row is built again
// when the page is shown or moved, and only when the answer changed.
class AuthTitleSlot : public QObject
{
    Q_OBJECT

public:
    AuthTitleSlot(QWidget *page, QString title, double fontSize, std::function<bool()> canPop, std::function<void()> onBack);

    QVBoxLayout *layout() const { return m_slot; }
    void rebuild();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_page;
    QString m_title;
    double m_fontSize;
    std::function<bool()> m_canPop;
    std::function<void()> m_onBack;
    QVBoxLayout *m_slot;
    QWidget *m_row = nullptr;
    int m_builtFor = -1;
};
// A plain wrapped line of the secondary text colour at `px` with line height 1.45.
ElidedTextLabel *authExplanation(const QString &text, double px, QWidget *parent);
