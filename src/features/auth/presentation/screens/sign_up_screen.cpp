/*
 * Builds the sign-up page and runs its two ways in, provider and e-mail. State flows one way: a
 * callback or a store change updates the flags, and rebuild() pushes them into the views. A
 * provider sign-up is routed by rebuild() when the store reports a session, whereas an e-mail
 * sign-up is routed from its own answer. The answers arrive in detached coroutines that hold the
 * page through a QPointer and stop if it is gone.
 */
#include "features/auth/presentation/screens/sign_up_screen.h"

#include "features/auth/application/auth_screen_rules.h"
#include "features/auth/application/auth_store.h"
#include "features/auth/presentation/post_sign_in_router.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "features/auth/presentation/widgets/legal_links.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/onboarding_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/input_lock_fade.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kSignUpTitle = QStringLiteral("Sign Up");
const QString kSignUpFlowTag = QStringLiteral("SignUpScreen");

} // namespace

// Creates the widgets from top to bottom, then connects the store and calls rebuild(). That order
// matters, because rebuild() uses the consent switch, the block, the providers and the error text
// without null checks.
SignUpScreen::SignUpScreen(AuthScreenDeps deps, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("SignUpScreen"));
    AuthStore &auth = m_deps.authStore();

    auto *page = AuthPageColumn::fill(this);
    QVBoxLayout *column = page->column();

    // An empty slot keeps the header's place at the top, so rebuildHeader() can swap the row
    // without touching the rest of the column.
    m_headerSlot = new QVBoxLayout();
    m_headerSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_headerSlot);
    column->addSpacing(24);
    m_consent = new LegalConsentToggle(
        m_accepted, [this](bool accepted) { setAccepted(accepted); }, page);
    column->addWidget(m_consent);
    column->addSpacing(16);

    // Both ways to sign up share one block, so a single lock covers them. The error text and the
    // "Sign In" link stay outside it and work without consent.
    auto *block = new QWidget;
    auto *blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 0, 0, 0);
    blockColumn->setSpacing(0);
    m_providers = new AuthProviderSection(
        false, [this] { _SignUpScreenFlow::_signUpWithApple(*this); }, [this] { _SignUpScreenFlow::_signUpWithGoogle(*this); }, block);
    blockColumn->addWidget(m_providers);
    blockColumn->addSpacing(24);
    // The form comes from a factory, so its callback goes through a guarded pointer and does
    // nothing once the page is destroyed.
    const QPointer<SignUpScreen> self(this);
    EmailPasswordSectionView::Form form = ViewFactory<EmailPasswordSectionView>::make([self](QString email, QString password) {
        if (self) {
            _SignUpScreenFlow::_signUp(*self, email, password);
        }
    });
    m_form = form.widget;
    m_setFormBusy = std::move(form.setBusy);
    // The factory may supply no form; the page then offers the providers alone.
    if (m_form) {
        m_form->setParent(block);
        blockColumn->addWidget(m_form);
    }
    m_block = new InputLockFade(block, !m_accepted, 0.4, page, ticker);
    column->addWidget(m_block);

    m_errorText = new AuthErrorText(page);
    column->addWidget(m_errorText);
    column->addSpacing(16);

    auto *footer = new QWidget(page);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(0, 0, 0, 0);
    footerRow->setSpacing(0);
    footerRow->addStretch(1);
    footerRow->addWidget(plainTextLabel(QStringLiteral("Already have an account?"), fontPx(14), AppColors::textSecondary(), footer));
    auto *signIn = new AuthTextButton(
        QStringLiteral("Sign In"), [this] { _SignUpScreenFlow::_startSignIn(*this); }, footer);
    m_signIn = signIn;
    footerRow->addWidget(signIn);
    footerRow->addStretch(1);
    column->addWidget(footer);
    column->addStretch(1);

    rebuildHeader();
    connect(&auth, &AuthStore::changed, this, &SignUpScreen::rebuild);
    rebuild();
}

bool SignUpScreen::event(QEvent *event)
{
    // Whether the page can go back is known only once it is placed on its navigator.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        // Cheap to call on each of these events, since it returns early when the answer has not
        // changed.
        rebuildHeader();
    }
    return QWidget::event(event);
}

void SignUpScreen::setAccepted(bool accepted)
{
    m_accepted = accepted;
    rebuild();
}

// Runs after the constructor, on every store change and after each change of consent or error, so
// it has to be repeatable: it sets values and creates nothing.
void SignUpScreen::rebuild()
{
    const AuthStore &auth = m_deps.authStore();
    m_consent->setValue(m_accepted);
    // Turning the switch off locks the block; a sign-up already running goes on.
    m_block->setLocked(!m_accepted);
    m_providers->setBusy(auth.busy());
    if (m_setFormBusy) {
        m_setFormBusy(auth.busy());
    }
    m_errorText->setMessage(m_error);

    // Needs an attempt from this page, so a session that was already there does not trigger
    // routing.
    if (!m_routed && m_attempted && auth.isSignedIn()) {
        // Set before the frame is scheduled, because further store changes can call rebuild()
        // first and would queue the routing again.
        m_routed = true;
        FrameScheduler::instance().postFrame(this, [this] { _SignUpScreenFlow::_routeAccountIn(*this); });
    }
}

void SignUpScreen::rebuildHeader()
{
    const bool canPop = m_deps.canPopFrom(this);
    // The field starts at -1, which matches neither 0 (cannot go back) nor 1 (can), so the first
    // call builds a header and later calls do so only when the answer flips.
    if (int(canPop) == m_headerBuiltFor) {
        return;
    }
    m_headerBuiltFor = int(canPop);
    if (m_header) {
        m_header->hide();
        // Deletion waits for the event loop, since this runs inside event handling; hiding the old
        // row keeps it from showing beside the new one until then.
        m_header->deleteLater();
    }
    m_header = authCloseOrBackRow(
        kSignUpTitle, canPop, [this] { closeOrBack(); }, m_headerButton);
    m_headerSlot->addWidget(m_header);
}

void SignUpScreen::closeOrBack()
{
    m_deps.closeOrBackFrom(this);
}

// ---- _SignUpScreenFlow ----

void _SignUpScreenFlow::_signUp(SignUpScreen &screen, const QString &email, const QString &password)
{
    // Leaves m_attempted alone: that flag belongs to the provider path, and runSignUp() moves on
    // from its own answer.
    fireAndForget(runSignUp(&screen, email, password), kSignUpFlowTag);
}

// Takes the strings by value, because the references given to _signUp() may not outlive the first
// suspension.
Task<> _SignUpScreenFlow::runSignUp(QPointer<SignUpScreen> screen, QString email, QString password)
{
    auto signingUp = screen->m_deps.authStore().signUp(email, password);
    const AuthResult result = co_await signingUp;
    if (!screen) {
        co_return;
    }
    if (result.error) {
        _showErrorIfNeeded(*screen, result.error);
    } else if (result.needsConfirm) {
        // No session exists yet, so the address goes along to the verify page. The "signup" flow
        // tells that page which case it is in.
        if (AppRouter *router = screen->m_deps.routerFor(screen)) {
            router->push(AuthScreenRules::verifyEmailLocation(email, QStringLiteral("signup")));
        }
    } else {
        _routeAccountIn(*screen);
    }
}

void _SignUpScreenFlow::_signUpWithGoogle(SignUpScreen &screen)
{
    // The store lives for the process; the run starts before anything is awaited.
    AuthStore *auth = &screen.m_deps.authStore();
    _signUpWithProvider(screen, [auth]() -> Task<AuthMessage> { return auth->signInWithGoogle(OAuthResumeFlow::signUp); });
}

void _SignUpScreenFlow::_signUpWithApple(SignUpScreen &screen)
{
    AuthStore *auth = &screen.m_deps.authStore();
    _signUpWithProvider(screen, [auth]() -> Task<AuthMessage> { return auth->signInWithApple(OAuthResumeFlow::signUp); });
}

void _SignUpScreenFlow::_signUpWithProvider(SignUpScreen &screen, std::function<Task<AuthMessage>()> run)
{
    screen.m_attempted = true;
    fireAndForget(runProvider(&screen, std::move(run)), kSignUpFlowTag);
}

Task<> _SignUpScreenFlow::runProvider(QPointer<SignUpScreen> screen, std::function<Task<AuthMessage>()> run)
{
    auto signingUp = run();
    const AuthMessage result = co_await signingUp;
    // The page went: the answer is dropped, and a new session is not routed from here.
    if (screen) {
        // On success this clears the message, and its rebuild() also picks up the new session if a
        // store change has not done so already.
        _showErrorIfNeeded(*screen, result);
    }
}

void _SignUpScreenFlow::_showErrorIfNeeded(SignUpScreen &screen, const std::optional<QString> &text)
{
    screen.m_error = AuthScreenRules::shownMessage(text);
    screen.rebuild();
}

void _SignUpScreenFlow::_routeAccountIn(SignUpScreen &screen)
{
    if (AppRouter *router = screen.m_deps.routerFor(&screen)) {
        PostSignInRouter::routeWithRouter(*router, screen.m_deps.onboardingStore(), &screen.m_deps.onboardingTelemetry());
    }
}

void _SignUpScreenFlow::_startSignIn(SignUpScreen &screen)
{
    if (AppRouter *router = screen.m_deps.routerFor(&screen)) {
        router->pushReplacement(QStringLiteral("/sign-in"));
    }
}
