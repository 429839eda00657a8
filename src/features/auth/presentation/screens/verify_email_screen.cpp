/*
 * Places the code form under a title and sends a verified user into the post-sign-in routing. The
 * page keeps the address and flow it was opened with, and the form calls back when the code is
 * accepted.
 */
#include "features/auth/presentation/screens/verify_email_screen.h"

#include "features/auth/presentation/post_sign_in_router.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "features/auth/presentation/widgets/email_verification_form.h"
#include "shared/navigation/app_router.h"

#include <QVBoxLayout>

VerifyEmailScreen::VerifyEmailScreen(QString email, QString flow, AuthScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_email(std::move(email))
    , m_flow(std::move(flow))
{
    setObjectName(QStringLiteral("VerifyEmailScreen"));
    auto *page = AuthPageColumn::fill(this);
    QVBoxLayout *column = page->column();
    // Going back is asked through a callback and not fixed here, as the answer depends on where
    // the page is placed.
    m_title = new AuthTitleSlot(
        this, QStringLiteral("Verify your email"), 26, [this] { return m_deps.canPopFrom(this); }, [this] { m_deps.popFrom(this); });
    column->addLayout(m_title->layout());
    column->addSpacing(24);
    // Only the exact text "signin" passes true; "signup", an empty flow or anything else passes
    // false.
    m_form = new EmailVerificationForm(
        m_email, [this] { _onVerified(); }, m_flow == QStringLiteral("signin"), m_deps.authStore(), m_deps.countdownScheduler(), page);
    column->addWidget(m_form);
    column->addStretch(1);
    m_title->rebuild();
}

void VerifyEmailScreen::_onVerified()
{
    // A new account and an existing one move on alike.
    if (AppRouter *router = m_deps.routerFor(this)) {
        PostSignInRouter::routeWithRouter(*router, m_deps.onboardingStore(), &m_deps.onboardingTelemetry());
    }
}
