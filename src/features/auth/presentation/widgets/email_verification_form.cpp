/*
 * Checks an e-mailed code and lets the user request another one at a limited pace. _verify() and
 * _resend() each start a static coroutine that awaits the account store and holds the form through
 * a QPointer, since the page may close meanwhile. A chain of one-second timers counts m_cooldown
 * down. These paths share m_error and change the state first, then call refresh() to bring the
 * widgets in line with it.
 */
#include "features/auth/presentation/widgets/email_verification_form.h"

#include "features/auth/application/auth_screen_rules.h"
#include "features/auth/application/auth_store.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <chrono>

namespace {

const QString kVerifyFormTag = QStringLiteral("EmailVerificationForm");

} // namespace

// The store and the scheduler are kept as references, so both must outlive the form; the
// destructor still uses the scheduler.
EmailVerificationForm::EmailVerificationForm(
    QString email, std::function<void()> onVerified, bool sendOnOpen, AuthStore &auth, Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_email(std::move(email))
    , m_onVerified(std::move(onVerified))
    , m_auth(auth)
    , m_scheduler(scheduler)
{
    setObjectName(QStringLiteral("EmailVerificationForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(authExplanation(QStringLiteral("Enter the code we emailed to ") + m_email + QStringLiteral("."), 14, this));
    column->addSpacing(20);
    m_code = new AuthTextField(QString(),
        {.mode = AuthTextField::Mode::digits, .maxDigits = AuthScreenRules::kMaxCodeDigits, .codeFontPx = 28, .letterSpacing = 8}, this);
    m_code->edit()->setAccessibleName(QStringLiteral("Code from your email"));
    connect(m_code, &AuthTextField::submitted, this, &EmailVerificationForm::_verify);
    column->addWidget(m_code);
    column->addSpacing(16);
    m_verify = new AuthPrimaryButton(
        QStringLiteral("Verify"), [this] { _verify(); }, this);
    column->addWidget(m_verify);
    column->addSpacing(12);
    m_resend = new AuthTextButton(
        AuthScreenRules::resendLabel(0), [this] { _resend(); }, this);
    column->addWidget(m_resend, 0, Qt::AlignHCenter);
    // The box wraps the label together with its top margin, so hiding it removes the gap as well
    // as the text.
    m_errorBox = new QWidget(this);
    auto *errorColumn = new QVBoxLayout(m_errorBox);
    errorColumn->setContentsMargins(0, 4, 0, 0);
    m_errorLabel = new ElidedTextLabel(QString(), fontPx(13), toQColor(AppColors::textSecondary()), 12, 1.3, m_errorBox);
    m_errorLabel->setCentred(true);
    errorColumn->addWidget(m_errorLabel);
    column->addWidget(m_errorBox);
    m_errorBox->hide();

    if (sendOnOpen) {
        // The cooldown is still 0 on this path, so the guard in _resend() lets the request
        // through. Starting the countdown here first would block it.
        FrameScheduler::instance().postFrame(this, [this] { _resend(); });
    } else {
        _startCooldown();
    }
    refresh();
}

EmailVerificationForm::~EmailVerificationForm()
{
    // A timer may still be pending when the form goes; m_timer holds an id only between scheduling
    // and firing.
    if (m_timer) {
        m_scheduler.cancel(*m_timer);
    }
}

void EmailVerificationForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag keeps later ones from
    // pulling the focus back to the code field.
    if (!m_focusedOnce) {
        m_focusedOnce = true;
        m_code->edit()->setFocus(Qt::OtherFocusReason);
    }
}

// Has to follow each change to m_verifying, m_cooldown or m_error, as the widgets don't observe
// them. Resending is possible only with the countdown at zero and no check under way.
void EmailVerificationForm::refresh()
{
    m_code->setEnabled(!m_verifying);
    m_verify->setBusy(m_verifying);
    m_resend->setText(AuthScreenRules::resendLabel(m_cooldown));
    m_resend->setActive(m_cooldown <= 0 && !m_verifying);
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorBox->setVisible(m_error.has_value());
}

void EmailVerificationForm::_verify()
{
    if (m_verifying) {
        return;
    }
    // Surrounding blanks are dropped before the length is judged, and a code of the wrong length
    // never reaches the store.
    const QString code = m_code->text().trimmed();
    if (std::optional<QString> problem = AuthScreenRules::codeLengthError(code)) {
        m_error = problem;
        refresh();
        return;
    }
    // Set before the coroutine starts, since the field and the button both lead here and a second
    // submit must find the guard closed.
    m_verifying = true;
    m_error.reset();
    refresh();
    fireAndForget(runVerify(this, code), kVerifyFormTag);
}

Task<> EmailVerificationForm::runVerify(QPointer<EmailVerificationForm> form, QString code)
{
    auto verifying = form->m_auth.verifyEmailOtp(form->m_email, code);
    const AuthMessage result = co_await verifying;
    // The form may have been destroyed during the wait, so no member is touched before this test.
    if (!form) {
        co_return;
    }
    if (!result) {
        // Still verifying while the page gives way to the reader.
        if (form->m_onVerified) {
            // The callback may replace the page that holds this form; nothing here uses the form
            // after it.
            form->m_onVerified();
        }
        co_return;
    }
    form->m_verifying = false;
    form->m_error = result;
    form->refresh();
}

void EmailVerificationForm::_resend()
{
    if (m_cooldown >= 1 || m_verifying) {
        return;
    }
    m_error.reset();
    refresh();
    fireAndForget(runResend(this), kVerifyFormTag);
}

Task<> EmailVerificationForm::runResend(QPointer<EmailVerificationForm> form)
{
    auto sending = form->m_auth.resendEmailOtp(form->m_email);
    const AuthMessage result = co_await sending;
    if (!form) {
        co_return;
    }
    if (!result) {
        form->_startCooldown();
        co_return;
    }
    // The countdown stays as it was, so the user may try again at once.
    form->m_error = result;
    form->refresh();
}

// Cancels a running countdown first: two timer chains would each call tick() and take two seconds
// off per second.
void EmailVerificationForm::_startCooldown()
{
    if (m_timer) {
        m_scheduler.cancel(*m_timer);
        m_timer.reset();
    }
    m_cooldown = AuthScreenRules::kResendCooldownSeconds;
    refresh();
    QPointer<EmailVerificationForm> form(this);
    m_timer = m_scheduler.schedule(std::chrono::seconds(1), [form] {
        if (form) {
            form->tick();
        }
    });
}

void EmailVerificationForm::tick()
{
    // This timer has fired, so its id is forgotten before anything else; the destructor then has
    // no spent id to cancel.
    m_timer.reset();
    m_cooldown -= 1;
    refresh();
    // At 2 the counter drops to 1 and another timer is set; at 1 it drops to 0, refresh() has just
    // enabled the resend button, and the chain ends.
    if (m_cooldown <= 0) {
        return;
    }
    QPointer<EmailVerificationForm> form(this);
    m_timer = m_scheduler.schedule(std::chrono::seconds(1), [form] {
        if (form) {
            form->tick();
        }
    });
}
