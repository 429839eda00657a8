/*
 * Lays out the sign-in page, keeps it in step with the account store and registers the four auth
 * screens. Buttons and fields hand their actions to _SignInScreenFlow, which works on the page
 * itself. Each store change runs rebuild, which updates the widgets and decides whether the user
 * has to be sent on; m_routed records that this has been decided. The header is handled apart from
 * that, in rebuildHeader, since it depends on where the page is placed and not on the account.
 */
#include "features/auth/presentation/screens/sign_in_screen.h"

#include "features/auth/application/auth_screen_rules.h"
#include "features/auth/application/auth_store.h"
#include "features/auth/presentation/screens/forgot_password_screen.h"
#include "features/auth/presentation/screens/sign_up_screen.h"
#include "features/auth/presentation/screens/verify_email_screen.h"
#include "features/auth/presentation/widgets/auth_views.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/screen_factory.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kSignInTitle = QStringLiteral("Sign In");

// A missing argument, an invalid value and a null value all read as none, so callers can supply a
// default with value_or.
std::optional<QString> signInTextArgument(const RouteMatch &match, const QString &name)
{
    const RouteArgument *argument = match.argument(name);
    if (!argument || !argument->value.isValid() || argument->value.isNull()) {
        return std::nullopt;
    }
    return argument->value.toString();
}

} // namespace

SignInScreen::SignInScreen(std::optional<QString> notice, AuthScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("SignInScreen"));
    AuthStore &auth = m_deps.authStore();
    // Read before anything on this page can sign the user in, so that rebuild can tell someone who
    // arrived signed in from someone who signs in here.
    m_wasSignedInOnEntry = auth.isSignedIn();
    // The notice's sentence is the first message; rebuild hands the current m_message to the
    // footer each time it runs.
    m_message = AuthScreenRules::noticeMessage(notice);

    auto *page = AuthPageColumn::fill(this);
    QVBoxLayout *column = page->column();

    // An empty place at the top of the column, so that a header made later still lands above the
    // explanation.
    m_headerSlot = new QVBoxLayout();
    m_headerSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_headerSlot);
    column->addSpacing(16);
    column->addWidget(authExplanation(QStringLiteral("Use your device account first, or fall back to email and password."), 15, page));
    column->addSpacing(24);
    m_providers = new AuthProviderSection(
        false, [this] { _SignInScreenFlow::_signInWithApple(*this); }, [this] { _SignInScreenFlow::_signInWithGoogle(*this); }, page);
    column->addWidget(m_providers);
    column->addSpacing(24);
    m_fields = new AuthEmailFields(page);
    column->addWidget(m_fields);
    // Enter in the e-mail field moves on to the password; in the password field it signs
    // in, as the button does (not while a sign-in runs).
    connect(m_fields->email(), &AuthTextField::submitted, this, [this] { m_fields->password()->setFocus(Qt::TabFocusReason); });
    connect(m_fields->password(), &AuthTextField::submitted, this, [this] {
        if (!m_deps.authStore().busy() && !m_rejecting) {
            _SignInScreenFlow::_signIn(*this);
        }
    });
    column->addSpacing(24);
    m_signIn = new AuthPrimaryButton(
        QStringLiteral("Sign In with Email"), [this] { _SignInScreenFlow::_signIn(*this); }, page);
    column->addWidget(m_signIn);
    m_footer = new SignInFooter([this] { _SignInScreenFlow::_forgotPassword(*this); }, [this] { _SignInScreenFlow::_startSignUp(*this); },
        [this] { _SignInScreenFlow::_continueAsGuest(*this); }, page);
    column->addWidget(m_footer);
    column->addStretch(1);

    // The page may not be on its navigator yet, so this header is provisional; event builds
    // another if the answer changes.
    rebuildHeader();
    connect(&auth, &AuthStore::changed, this, &SignInScreen::rebuild);
    // The first pass is made by hand, and it is the one that can find a user who was signed in on
    // entry.
    rebuild();
}

bool SignInScreen::event(QEvent *event)
{
    // Whether the page is a menu destination and can go back is known only once it is
    // placed on its navigator.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        rebuildHeader();
    }
    return QWidget::event(event);
}

// Runs once from the constructor and then on each notification, so it has to bear being repeated:
// it sets the widgets from the current state and queues a navigation just when the rules ask for
// one.
void SignInScreen::rebuild()
{
    const AuthStore &auth = m_deps.authStore();
    m_providers->setBusy(auth.busy() || m_rejecting);
    m_signIn->setBusy(auth.busy());
    m_footer->setMessage(m_message);

    using AuthScreenRules::SignInRouting;
    switch (AuthScreenRules::signInRoutingAfterBuild(m_routed, m_wasSignedInOnEntry, m_attempted, auth.isSignedIn())) {
    case SignInRouting::none:
        break;
    case SignInRouting::redirectAlreadySignedIn:
        // Set now and not in the posted call, so that a notification arriving before that call
        // runs is judged with the routing already marked as done.
        m_routed = true;
        // Put off because this can run inside the constructor, before the page has been placed
        // under a router.
        FrameScheduler::instance().postFrame(this, [this] { _SignInScreenFlow::_redirectAlreadySignedIn(*this); });
        break;
    case SignInRouting::handleSignInSuccess:
        m_routed = true;
        // Put off so that leaving the page does not happen while the store is still notifying its
        // listeners.
        FrameScheduler::instance().postFrame(this, [this] { _SignInScreenFlow::_handleSignInSuccess(*this); });
        break;
    }
}

void SignInScreen::rebuildHeader()
{
    // Being a menu destination outranks having something to go back to. A menu page with history
    // gets "menu", another page with history "back", and one without "close".
    const bool menu = isMenuDestination(this);
    const bool canPop = !menu && m_deps.canPopFrom(this);
    const QString kind = menu ? QStringLiteral("menu") : canPop ? QStringLiteral("back") : QStringLiteral("close");
    // Show and parent changes can come repeatedly; as long as the kind is the same, the header and
    // its button are kept.
    if (kind == m_headerBuiltFor) {
        return;
    }
    m_headerBuiltFor = kind;
    if (m_header) {
        m_header->hide();
        // Deleted later, not at once, because a handler of the old header's button may still be
        // running.
        m_header->deleteLater();
    }
    // The old button goes with the old header, so the pointer must not outlive it; with a menu
    // header it stays null.
    m_headerButton = nullptr;
    if (menu) {
        m_header = new PageHeader(kSignInTitle, 28);
    } else {
        m_header = authCloseOrBackRow(
            kSignInTitle, canPop, [this] { closeOrBack(); }, m_headerButton);
    }
    m_headerSlot->addWidget(m_header);
}

void SignInScreen::closeOrBack()
{
    m_deps.closeOrBackFrom(this);
}

void registerAuthScreens(ScreenFactory &screens)
{
    // The router is the one dependency set for each of these screens; they look up the app's
    // stores themselves.
    screens.registerScreen(QStringLiteral("SignInScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        AuthScreenDeps deps;
        deps.router = &router;
        return new SignInScreen(signInTextArgument(match, QStringLiteral("notice")), deps);
    });
    screens.registerScreen(QStringLiteral("SignUpScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        AuthScreenDeps deps;
        deps.router = &router;
        return new SignUpScreen(deps);
    });
    screens.registerScreen(QStringLiteral("VerifyEmailScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        AuthScreenDeps deps;
        deps.router = &router;
        // Without an "email" the page gets an empty address, and without a "flow" it gets
        // "signup". The defaults stand in for absent values: a "flow" that is present but holds
        // other text is passed on as it is.
        return new VerifyEmailScreen(signInTextArgument(match, QStringLiteral("email")).value_or(QString()),
            signInTextArgument(match, QStringLiteral("flow")).value_or(QStringLiteral("signup")), deps);
    });
    screens.registerScreen(QStringLiteral("ForgotPasswordScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        AuthScreenDeps deps;
        deps.router = &router;
        return new ForgotPasswordScreen(deps);
    });
}
