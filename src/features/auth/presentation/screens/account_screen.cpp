/*
 * Builds the account page as a fixed scrolling frame around one replaceable view. Each change of
 * the account store goes through rebuild, which drops the old view and makes a guest view or a
 * signed-in column from what the store says at that moment. Resizes touch just the padding of the
 * frame. The card and the danger zone start their dialogs through callbacks that first check that
 * the page still exists.
 */
#include "features/auth/presentation/screens/account_screen.h"

#include "features/auth/application/auth_store.h"
#include "features/auth/presentation/widgets/account_views.h"
#include "features/auth/presentation/widgets/delete_account_sheet.h"
#include "features/auth/presentation/widgets/legal_links.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "utils/async.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

AccountScreen::AccountScreen(AuthScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("AccountScreen"));
    auto *scroll = plainScrollArea(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    m_column = new QVBoxLayout(page);
    applyPadding();
    scroll->setWidget(page);

    AuthStore &auth = m_deps.authStore();
    connect(&auth, &AuthStore::changed, this, [this] { rebuild(); });
    // Connecting brings no notification by itself, so the first view is built by hand.
    rebuild();
    // Started once the connection is in place, so that a change it announces rebuilds the view.
    fireAndForget(auth.refreshDisplayName(), QStringLiteral("[AccountScreen] refreshDisplayName"));
}

void AccountScreen::applyPadding()
{
    // 20 on every side, the top included, so the title sits clear of the window's edge; the
    // bottom grows by the bar while the window is narrow, so it is measured again on resize.
    const QMargins padding = shellContentPadding(this, 20, 20, 20, 20).toMargins();
    if (m_column->contentsMargins() != padding) {
        m_column->setContentsMargins(padding);
    }
}

void AccountScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyPadding();
}

void AccountScreen::rebuild()
{
    AuthStore &auth = m_deps.authStore();
    if (m_view) {
        m_view->hide();
        // Hidden at once so that it does not show beside its successor, but deleted later from the
        // event loop: a handler of the old view may still be on the call stack when the store
        // notifies.
        m_view->deleteLater();
        m_view = nullptr;
    }
    m_guest = auth.needsAccount();
    if (m_guest) {
        m_view = new GuestAccountView(m_deps.router);
    } else {
        m_view = new QWidget;
        m_view->setObjectName(QStringLiteral("SignedInAccountView"));
        auto *column = new QVBoxLayout(m_view);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new PageHeader(QStringLiteral("Account"), 28));
        column->addSpacing(24);
        // The user record can be absent in this branch; the card then gets no e-mail and an empty
        // id.
        const std::optional<QString> email = auth.user() ? auth.user()->email : std::nullopt;
        const QPointer<AccountScreen> self(this);
        // The callback keeps weak pointers and does nothing once the page or the store is gone.
        const QPointer<AuthStore> store(&auth);
        const QString userId = auth.user() ? auth.user()->id : QString();
        column->addWidget(new AccountIdentityCard(
            auth.displayName(), email,
            [self, store] {
                if (self && store) {
                    fireAndForget(showDisplayNameDialog(self, *store));
                }
            },
            userId));
        column->addSpacing(40);
        column->addWidget(new AccountLegalSection(QStringLiteral("Legal")));
        column->addSpacing(28);
        // The handler carries its own copy of the dependencies, so it need not reach them through
        // the page.
        const AuthScreenDeps deps = m_deps;
        column->addWidget(new AccountDangerZone([self, deps] {
            if (self) {
                fireAndForget(DeleteAccountSheet::show(self, deps));
            }
        }));
        column->addStretch(1);
    }
    // The view was made without a parent; adding it to the page's layout gives it one, which then
    // owns it.
    m_column->addWidget(m_view);
}

void registerAccountScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("AccountScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        AuthScreenDeps deps;
        // Just the router is set; the stores are the app's own, looked up when the page uses them.
        deps.router = &router;
        return new AccountScreen(deps);
    });
}
