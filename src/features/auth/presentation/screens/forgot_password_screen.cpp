/*
 * Runs a password reset in two steps on one page, both built up front and shown in turn. The state
 * is m_codeSent, m_busy and m_error; code that changes them calls refresh, which copies them into
 * the widgets. A button or Enter leads to _sendCode or _reset, which check the input through
 * startRequest and then start a coroutine for the request. When the answer arrives, the coroutine
 * updates the state, or for a successful reset finishes the intro and opens the reader.
 */
#include "features/auth/presentation/screens/forgot_password_screen.h"

#include "features/auth/application/auth_screen_rules.h"
#include "features/auth/application/auth_store.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "services/onboarding/onboarding_completion.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/elided_text_label.h"
#include "utils/async.h"

#include <QVBoxLayout>

#include <functional>

namespace {

const QString kResetTag = QStringLiteral("ForgotPasswordScreen");

QVBoxLayout *resetStepColumn(QWidget *step)
{
    auto *column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// The last field of a step and the button 24 px below it; Enter in the field does what
// the button does.
AuthPrimaryButton *addResetStepAction(
    QVBoxLayout *column, AuthTextField *field, const QString &label, const std::function<void()> &submit, QWidget *step)
{
    QObject::connect(field, &AuthTextField::submitted, field, submit);
    column->addWidget(field);
    column->addSpacing(24);
    auto *button = new AuthPrimaryButton(label, submit, step);
    column->addWidget(button);
    return button;
}

} // namespace

ForgotPasswordScreen::ForgotPasswordScreen(AuthScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("ForgotPasswordScreen"));
    auto *page = AuthPageColumn::fill(this);
    QVBoxLayout *column = page->column();
    m_title = new AuthTitleSlot(
        this, QStringLiteral("Reset password"), 28, [this] { return m_deps.canPopFrom(this); }, [this] { m_deps.popFrom(this); });
    column->addLayout(m_title->layout());
    column->addSpacing(16);
    // Left empty here; refresh puts in the sentence for the current step.
    m_explanation = authExplanation(QString(), 15, page);
    column->addWidget(m_explanation);
    column->addSpacing(24);

    m_emailStep = new QWidget(page);
    QVBoxLayout *first = resetStepColumn(m_emailStep);
    m_email = new AuthTextField(QStringLiteral("Email"), {.mode = AuthTextField::Mode::email}, m_emailStep);
    m_send = addResetStepAction(
        first, m_email, QStringLiteral("Send reset code"), [this] { _sendCode(); }, m_emailStep);
    column->addWidget(m_emailStep);

    m_codeStep = new QWidget(page);
    QVBoxLayout *second = resetStepColumn(m_codeStep);
    m_code = new AuthTextField(QStringLiteral("Reset code"),
        {.mode = AuthTextField::Mode::digits, .maxDigits = AuthScreenRules::kMaxCodeDigits, .codeFontPx = 24, .letterSpacing = 8},
        m_codeStep);
    second->addWidget(m_code);
    second->addSpacing(12);
    m_password = new AuthTextField(QStringLiteral("New password"), {.mode = AuthTextField::Mode::obscured}, m_codeStep);
    m_reset = addResetStepAction(
        second, m_password, QStringLiteral("Reset password"), [this] { _reset(); }, m_codeStep);
    second->addSpacing(8);
    m_resend = new AuthTextButton(
        QStringLiteral("Resend code"), [this] { _sendCode(); }, m_codeStep);
    second->addWidget(m_resend, 0, Qt::AlignHCenter);
    column->addWidget(m_codeStep);

    m_errorText = new AuthErrorText(page);
    column->addWidget(m_errorText);
    column->addStretch(1);
    m_title->rebuild();
    // Hides the second step and fills the explanation, neither of which the code above has done.
    refresh();
}

void ForgotPasswordScreen::refresh()
{
    m_explanation->setText(m_codeSent
            ? QStringLiteral("Enter the code we emailed to ") + m_email->text().trimmed() + QStringLiteral(" and choose a new password.")
            : QStringLiteral("Enter your account email and we'll send you a reset code."));
    // The e-mail stays in its field after the first step; the explanation, the resend
    // and the reset read it there.
    m_emailStep->setVisible(!m_codeSent);
    m_codeStep->setVisible(m_codeSent);
    m_send->setBusy(m_busy);
    m_reset->setBusy(m_busy);
    m_resend->setActive(!m_busy);
    m_errorText->setMessage(m_error);
}

// The gate for both requests. A problem leaves m_busy false, as the callers return early while it
// is set, so the user can correct the input and try again at once.
bool ForgotPasswordScreen::startRequest(std::optional<QString> problem)
{
    if (problem) {
        m_error = std::move(problem);
        refresh();
        return false;
    }
    m_busy = true;
    m_error.reset();
    refresh();
    return true;
}

void ForgotPasswordScreen::_sendCode()
{
    // Enter in a field arrives here without passing through the button, so a second request has to
    // be stopped here and not just by the button's busy look.
    if (m_busy) {
        return;
    }
    const QString email = m_email->text().trimmed();
    if (!startRequest(AuthScreenRules::resetEmailError(email))) {
        return;
    }
    fireAndForget(runSendCode(this, email), kResetTag);
}

// The parameters are values because the coroutine goes on after its caller has returned, when
// references to the caller's locals would dangle. It is static and takes a QPointer so that it can
// notice that the page has been destroyed while the request was out.
Task<> ForgotPasswordScreen::runSendCode(QPointer<ForgotPasswordScreen> screen, QString email)
{
    auto sending = screen->m_deps.authStore().sendPasswordReset(email);
    const AuthMessage result = co_await sending;
    if (!screen) {
        co_return;
    }
    screen->m_busy = false;
    // A success carries no message, so this also clears the error line.
    screen->m_error = result;
    // A failed resend leaves the page on its second step.
    const bool firstCode = !result && !screen->m_codeSent;
    // firstCode has to be worked out before this sets the flag, or it would be false even for the
    // first code. First success: m_codeSent is false, so firstCode is true and the focus moves.
    // Successful resend: m_codeSent is already true, so the focus stays where the user has it.
    if (!result) {
        screen->m_codeSent = true;
    }
    // Comes before the focus change, because the code field sits in a step that is hidden until
    // now.
    screen->refresh();
    if (firstCode) {
        // The e-mail field that held the keys is gone; the code is typed next.
        screen->m_code->setFocus(Qt::OtherFocusReason);
    }
}

void ForgotPasswordScreen::_reset()
{
    if (m_busy) {
        return;
    }
    const QString code = m_code->text().trimmed();
    // The password as typed: a leading or trailing space is part of it.
    const QString password = m_password->text();
    if (!startRequest(AuthScreenRules::resetCodeAndPasswordError(code, password))) {
        return;
    }
    // The e-mail comes from the hidden first step, so it is the address the code was last
    // requested for; the user can no longer edit it there.
    fireAndForget(runReset(this, m_email->text().trimmed(), code, password), kResetTag);
}

Task<> ForgotPasswordScreen::runReset(QPointer<ForgotPasswordScreen> screen, QString email, QString code, QString password)
{
    auto resetting = screen->m_deps.authStore().resetPassword(email, code, password);
    const AuthMessage result = co_await resetting;
    if (!screen) {
        co_return;
    }
    // A refused reset frees the page for another try on the same step, with the typed code and
    // password left in their fields.
    if (result) {
        screen->m_busy = false;
        screen->m_error = result;
        screen->refresh();
        co_return;
    }
    // Busy to the end: the page gives way to the reader.
    finishIntroWithExistingAccount(screen->m_deps.onboardingTelemetry(), screen->m_deps.onboardingStore());
    // Finishing the intro may set off other code that removes this page, so the pointer is tested
    // again before its dependencies are used.
    if (!screen) {
        co_return;
    }
    if (AppRouter *router = screen->m_deps.routerFor(screen)) {
        router->go(QStringLiteral("/bible"));
    }
}
