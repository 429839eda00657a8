/*
 * Lays the desktop window out as a row of rail, page card, assistant column and now-playing
 * column, and turns the rail's menu actions into routes, a dialog or a sign-out. Window resizes,
 * the rail's width signal, the sidebar store and both reveal animations lead to relayout(), which
 * works out the whole row from current values, so no width is kept here. setState() opens and
 * closes the columns: it builds a panel when needed and starts the reveal, and the reveal's
 * Dismissed status deletes the panel again.
 */
#include "app/shell/desktop_shell.h"

#include "app/shell/desktop_navigation_rail.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/audio/presentation/widgets/desktop_now_playing_panel.h"
#include "features/auth/application/auth_store.h"
#include "routes/router.h"
#include "services/navigation/tab_index.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/menu_destination.h"
#include "shared/navigation/opened_from_menu.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/kept_aside_dialog.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Asked afresh at each call; the card's geometry and its painting both branch on it, so their
// insets have to agree.
bool gradientPalette()
{
    return !AppColors::themeGradient().empty();
}

// The painted card within its widget: under a gradient an 800 x 600 area gives a 768 x 568 box at
// (16, 16), otherwise the area itself.
QRect cardBox(const QRect &area)
{
    return gradientPalette() ? area.adjusted(16, 16, -16, -16) : area;
}

// Signs out, then shows the reader.
Task<> signOutToReader(QPointer<AuthStore> auth, QPointer<AppRouter> router)
{
    // The pointers are guarded copies because the coroutine can outlive its caller. The router is
    // tested after the await, since it may go away while the sign-out runs.
    if (auth) {
        co_await auth->signOut();
    }
    if (router) {
        router->go(QStringLiteral("/bible"));
    }
}

} // namespace

// --- DesktopContentCard --------------------------------------------------------------

DesktopContentCard::DesktopContentCard(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    // setParent() hides a widget, so the content has to be shown again explicitly.
    if (content) {
        content->setParent(this);
        content->show();
    }
}

// The card's box less its border, so the content does not cover the line: an 800 x 600 widget
// yields 764 x 564 at (18, 18) under a gradient, else 798 x 598 at (1, 1).
QRect DesktopContentCard::contentRect() const
{
    const QRect box = cardBox(rect());
    return gradientPalette() ? box.adjusted(2, 2, -2, -2) : box.adjusted(1, 1, -1, -1);
}

void DesktopContentCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_content) {
        return;
    }
    const QRect inner = contentRect();
    m_content->setGeometry(inner);
    if (gradientPalette()) {
        // Clipped to the card's corners.
        QPainterPath path;
        // A mask is in the content's own coordinates, hence the origin at 0, 0. The radius of 26
        // is the card's 28 less the 2 px border, which keeps the two curves parallel.
        path.addRoundedRect(QRectF(0, 0, inner.width(), inner.height()), 26, 26);
        m_content->setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else {
        // A mask set under a gradient would otherwise stay and keep cutting the corners.
        m_content->clearMask();
    }
}

void DesktopContentCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px border on whole pixels instead of smearing it over two.
    const QRectF box = QRectF(cardBox(rect())).adjusted(0.5, 0.5, -0.5, -0.5);
    // The card's shadow: 0x22000000, 16 px down, blurred 28.
    painter.setPen(Qt::NoPen);
    // The blur is imitated by five stacked rectangles, growing the box by 14, 11.2, 8.4, 5.6 and
    // 2.8 px. Each has alpha 5 (0x22 / 6 in whole numbers), so where all overlap the shadow
    // reaches about 24 of 255 and fades outwards in steps.
    for (int i = 5; i >= 1; --i) {
        const double grow = 14.0 * i / 5;
        painter.setBrush(QColor(0, 0, 0, 0x22 / 6));
        painter.drawRoundedRect(box.translated(0, 16).adjusted(-grow, -grow, grow, grow), 28 + grow, 28 + grow);
    }
    painter.setBrush(toQColor(AppColors::scaffold()));
    if (gradientPalette()) {
        painter.setPen(QPen(QColor(255, 255, 255, 77), 2));
    } else {
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
    }
    painter.drawRoundedRect(box, 28, 28);
}

// --- DesktopShell --------------------------------------------------------------------

DesktopShell::DesktopShell(const ShellStores &stores, AppRouter &router, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_stores(stores)
    , m_router(&router)
    , m_rail(new DesktopNavigationRail(*stores.sidebar, stores.auth, stores.ticker ? *stores.ticker : TickerProvider::system(), this))
    , m_card(new DesktopContentCard(content, this))
    , m_assistantColumn(new QWidget(this))
    , m_nowPlayingColumn(new QWidget(this))
    , m_assistantReveal(stores.ticker ? *stores.ticker : TickerProvider::system(), kColumnAnimation)
    , m_nowPlayingReveal(stores.ticker ? *stores.ticker : TickerProvider::system(), kColumnAnimation)
{
    connect(m_rail, &DesktopNavigationRail::tabSelected, this, &DesktopShell::tabTapped);
    connect(m_rail, &DesktopNavigationRail::assistantToggled, this, &DesktopShell::assistantToggled);
    connect(m_rail, &DesktopNavigationRail::widthChanged, this, &DesktopShell::relayout);
    // The shell's header only forward-declares the rail, so it cannot name the nested enum; the
    // action crosses as an int and is cast back in onUtilityAction().
    connect(m_rail, &DesktopNavigationRail::utilityActionTriggered, this,
        [this](DesktopNavigationRail::UtilityAction action) { onUtilityAction(int(action)); });
    connect(stores.sidebar, &DesktopSidebarStore::changed, this, &DesktopShell::relayout);
    if (stores.tabConfig) {
        // The creeds pinned in the bottom bar's slots have their place on the rail too.
        const auto pinned = [this, tabs = stores.tabConfig] {
            QList<NavSlotOption> creeds;
            for (int slot : TabConfigStore::customizableSlots()) {
                const int tab = tabs->tabForSlot(slot);
                if (isPinnedCreedTab(tab)) {
                    creeds << TabConfigStore::optionFor(tab, tab);
                }
            }
            m_rail->setPinnedCreeds(creeds);
        };
        connect(stores.tabConfig, &TabConfigStore::changed, this, pinned);
        // The signal reports only later changes, so the rail is filled once by hand.
        pinned();
    }
    for (AnimationController *reveal : {&m_assistantReveal, &m_nowPlayingReveal}) {
        connect(reveal, &AnimationController::valueChanged, this, &DesktopShell::relayout);
        connect(reveal, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
            // Deleting waits for Dismissed so that the panel is still drawn while its column
            // shrinks. The guarded pointer then turns null, which is what makes setState() build a
            // new panel next time.
            if (status != AnimationStatus::Dismissed) {
                return;
            }
            // A closed column lets its panel go.
            if (m_assistantReveal.isDismissed() && m_assistant) {
                delete m_assistant.data();
            }
            if (m_nowPlayingReveal.isDismissed() && m_nowPlaying) {
                delete m_nowPlaying.data();
            }
        });
    }
    for (QWidget *part : {static_cast<QWidget *>(m_rail), static_cast<QWidget *>(m_card), m_assistantColumn, m_nowPlayingColumn}) {
        part->show();
    }
}

DesktopShell::~DesktopShell() = default;

// Defined here because the guarded pointer casts from QObject, which needs the panel's full class.
DesktopAssistantPanel *DesktopShell::assistantPanel() const
{
    return m_assistant;
}

DesktopNowPlayingPanel *DesktopShell::nowPlayingPanel() const
{
    return m_nowPlaying;
}

void DesktopShell::setState(int railIndex, bool assistantOpen, bool nowPlaying)
{
    m_rail->setSelectedIndex(railIndex);
    m_rail->setAssistantActive(assistantOpen);
    if (assistantOpen && !m_assistant) {
        // The panel's close callback only emits a request; the column shrinks once setState() is
        // called with assistantOpen false.
        m_assistant = new DesktopAssistantPanel([this] { Q_EMIT assistantCloseRequested(); }, m_assistantColumn);
        m_assistant->show();
    }
    if (nowPlaying && !m_nowPlaying && m_stores.audio) {
        m_nowPlaying = new DesktopNowPlayingPanel(*m_stores.audio, m_nowPlayingColumn);
        m_nowPlaying->show();
    }
    const double assistantTarget = assistantOpen ? 1.0 : 0.0;
    // A column at rest on its target is left alone, so repeating the same state starts no
    // animation.
    if (m_assistantReveal.value() != assistantTarget) {
        MotionPolicy::animate(m_assistantReveal, assistantTarget, kColumnAnimation);
    }
    const double nowPlayingTarget = nowPlaying ? 1.0 : 0.0;
    if (m_nowPlayingReveal.value() != nowPlayingTarget) {
        MotionPolicy::animate(m_nowPlayingReveal, nowPlayingTarget, kColumnAnimation);
    }
    // A panel built above has no place yet, and the reveal may not have ticked.
    relayout();
}

void DesktopShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// The card takes what the others leave: with both columns closed and the rail at 224, a 1280 px
// window gives it 1056. Since it gets the remainder, rounding the columns leaves no gap.
void DesktopShell::relayout()
{
    const bool railShown = !m_stores.sidebar->forceHidden();
    m_rail->setVisible(railShown);
    const int railWidth = railShown ? m_rail->currentWidth() : 0;
    m_rail->setGeometry(0, 0, railWidth, height());
    const int assistantWidth = int(std::lround(DesktopAssistantPanel::kWidth * std::clamp(m_assistantReveal.value(), 0.0, 1.0)));
    const int nowPlayingWidth = int(std::lround(DesktopNowPlayingPanel::kWidth * std::clamp(m_nowPlayingReveal.value(), 0.0, 1.0)));
    // In a window narrower than rail and columns together the card shrinks to 0 instead of going
    // negative.
    const int cardWidth = std::max(0, width() - railWidth - assistantWidth - nowPlayingWidth);
    m_card->setGeometry(railWidth, 0, cardWidth, height());
    // Each column shows the left part of its panel while it grows from its right edge.
    m_assistantColumn->setGeometry(railWidth + cardWidth, 0, assistantWidth, height());
    m_nowPlayingColumn->setGeometry(railWidth + cardWidth + assistantWidth, 0, nowPlayingWidth, height());
    // The panel keeps its full width whatever the reveal, and the column clips it, so its content
    // is not laid out anew at each tick.
    if (m_assistant) {
        m_assistant->setGeometry(0, 0, DesktopAssistantPanel::kWidth, height());
    }
    if (m_nowPlaying) {
        m_nowPlaying->setGeometry(0, 0, DesktopNowPlayingPanel::kWidth, height());
    }
}

void DesktopShell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}

// The cast yields null for a router of another kind and for one that is gone; the second test
// tells these apart.
void DesktopShell::openSavedPage(const QString &location)
{
    if (auto *router = qobject_cast<Router *>(m_router.data())) {
        openMenuDestination(*router, location);
    } else if (m_router) {
        m_router->push(location, openedFromMenuExtra());
    }
}

void DesktopShell::onUtilityAction(int action)
{
    if (!m_router) {
        return;
    }
    switch (DesktopNavigationRail::UtilityAction(action)) {
    case DesktopNavigationRail::UtilityAction::Settings:
        m_router->push(QStringLiteral("/settings"));
        break;
    case DesktopNavigationRail::UtilityAction::ReadingText:
        m_router->push(QStringLiteral("/settings/reading"));
        break;
    case DesktopNavigationRail::UtilityAction::Account:
        m_router->push(QStringLiteral("/account"));
        break;
    case DesktopNavigationRail::UtilityAction::Notes:
        openSavedPage(QStringLiteral("/notes"));
        break;
    case DesktopNavigationRail::UtilityAction::Highlights:
        openSavedPage(QStringLiteral("/highlights"));
        break;
    case DesktopNavigationRail::UtilityAction::History:
        openSavedPage(QStringLiteral("/history"));
        break;
    case DesktopNavigationRail::UtilityAction::SyncBackup:
        openSavedPage(QStringLiteral("/sync-backup"));
        break;
    case DesktopNavigationRail::UtilityAction::KeptAside:
        fireAndForget(showKeptAsideDialog(this, &PreferenceStore::instance()), QStringLiteral("DesktopShell"));
        break;
    case DesktopNavigationRail::UtilityAction::Auth:
        // Signing in or out is decided by the state at the click, not by the one the menu was
        // built for.
        if (m_stores.auth && m_stores.auth->isSignedIn()) {
            fireAndForget(signOutToReader(m_stores.auth, m_router), QStringLiteral("DesktopShell"));
        } else {
            m_router->push(QStringLiteral("/sign-in"));
        }
        break;
    }
}
