#include "features/auth/presentation/screens/verify_email_screen.h"

#include "features/auth/presentation/post_sign_in_router.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "features/auth/presentation/widgets/email_verification_form.h"
#include "shared/navigation/app_router.h"

#include <QEvent>
#include <QVBoxLayout>

VerifyEmailScreen::VerifyEmailScreen(QString email, QString flow, AuthScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_email(std::move(email))
    , m_flow(std::move(flow))
{
    setObjectName(QStringLiteral("VerifyEmailScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new AuthPageColumn(this);
    outer->addWidget(page);
    QVBoxLayout *column = page->column();
    m_titleSlot = new QVBoxLayout();
    m_titleSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_titleSlot);
    column->addSpacing(24);
    m_form = new EmailVerificationForm(
        m_email, [this] { _onVerified(); }, m_flow == QStringLiteral("signin"), m_deps.authStore(), m_deps.countdownScheduler(), page);
    column->addWidget(m_form);
    column->addStretch(1);
    rebuildTitle();
}

bool VerifyEmailScreen::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        rebuildTitle();
    }
    return QWidget::event(event);
}

void VerifyEmailScreen::rebuildTitle()
{
    const int canPop = m_deps.canPopFrom(this) ? 1 : 0;
    if (canPop == m_titleBuiltFor) {
        return;
    }
    m_titleBuiltFor = canPop;
    if (m_title) {
        m_title->hide();
        m_title->deleteLater();
    }
    m_title = authTitleRow(
        QStringLiteral("Verify your email"), 26, canPop == 1, [this] { m_deps.popFrom(this); }, nullptr);
    m_titleSlot->addWidget(m_title);
}

void VerifyEmailScreen::_onVerified()
{
    // A new account and an existing one move on alike.
    if (AppRouter *router = m_deps.routerFor(this)) {
        PostSignInRouter::routeWithRouter(*router, m_deps.onboardingStore(), &m_deps.onboardingTelemetry());
    }
}
