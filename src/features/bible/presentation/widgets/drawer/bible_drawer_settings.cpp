// The drawer's settings dock: the scrim, the panel of settings and account links that grows
// up from the settings button, and what the links do.

#include "features/bible/presentation/widgets/drawer/bible_drawer.h"

#include "features/auth/application/auth_store.h"
#include "features/bible/presentation/widgets/drawer/bible_drawer_settings_rail.h"
#include "features/bible/presentation/widgets/drawer/drawer_tab_switch.h"
#include "services/navigation/location_navigator.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/menu_destination.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The opening time is the controller's main duration; the closing time is passed separately as its
// reverseDuration.
constexpr auto kDrawerDockOpenMs = std::chrono::milliseconds(280);
constexpr auto kDrawerDockCloseMs = std::chrono::milliseconds(260);

// Black at 35 % of the dock's value over the drawer; a tap closes the dock.
class DrawerDockScrim : public QWidget
{
public:
    // The scrim stores a function rather than a number and calls it on each paint. It therefore
    // needs an update() whenever the dock moves, which the valueChanged handler in settingsDock()
    // provides.
    DrawerDockScrim(std::function<double()> value, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_value(std::move(value))
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("drawer-settings-scrim"));
    }

protected:
    // The alpha is rounded to a whole number: a dock value of 1 gives 89 (from 89.25), 0.5 gives
    // 45 and 0 paints nothing visible. The value must stay within 0 to 1 for the alpha to be
    // valid, and settingsDockValue() clamps its input for that.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * 0.35 * m_value())))); }
    // Accepting the press keeps it from passing on to the drawer underneath, which is what Qt does
    // with an ignored mouse event.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (m_onTap) {
            m_onTap();
        }
    }

private:
    std::function<double()> m_value;
    std::function<void()> m_onTap;
};

// The panel's card: surface colour, a border, corners rounded 18 and a shadow; it fades
// in with the dock.
class DrawerSettingsCard : public QWidget
{
public:
    DrawerSettingsCard(std::function<double()> value, QWidget *parent)
        : QWidget(parent)
        , m_value(std::move(value))
    {
        setObjectName(QStringLiteral("drawer-settings-card"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The opacity belongs to this painter alone, so it fades the card's box. The rows are
        // child widgets that paint themselves, and they are not faded by it.
        painter.setOpacity(std::clamp(m_value(), 0.0, 1.0));
        // Insetting by half a pixel puts a one-pixel outline on pixel centres, so it stays sharp
        // and inside the widget under antialiasing.
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 18);
    }

private:
    std::function<double()> m_value;
};

} // namespace

// Creates the controller on first use, with the drawer as its parent; m_ticker must be set by
// then. Each change of value places the dock again and repaints the scrim and the card, as both
// read the value only while painting.
AnimationController &BibleDrawer::settingsDock()
{
    if (!m_settingsDock) {
        AnimationController::Options options;
        options.reverseDuration = kDrawerDockCloseMs;
        m_settingsDock = new AnimationController(*m_ticker, kDrawerDockOpenMs, options, this);
        connect(m_settingsDock, &AnimationController::valueChanged, this, [this] {
            placeDock();
            if (m_scrim) {
                m_scrim->update();
            }
            // The card can be missing here, because buildSettingsPanel() makes none for a docked
            // drawer.
            if (m_settingsCard) {
                m_settingsCard->update();
            }
        });
    }
    return *m_settingsDock;
}

// The eased position that the scrim, the card and the panel's visibility work from. It reads 0
// before the controller exists and does not create it. The curve depends on direction: opening
// moves fast and then settles, closing eases at both ends. Both curves map 0 to 0 and 1 to 1, so
// the choice makes no difference at rest.
double BibleDrawer::settingsDockValue() const
{
    if (!m_settingsDock) {
        return 0.0;
    }
    const bool closing = m_settingsDock->status() == AnimationStatus::Reverse;
    return (closing ? Curves::easeInOutCubic() : Curves::easeOutCubic()).transform(std::clamp(m_settingsDock->value(), 0.0, 1.0));
}

void BibleDrawer::toggleSettingsDock()
{
    // The flag has to change before the panel is rebuilt, because buildSettingsPanel() uses it to
    // decide whether the panel shows. On opening, the value is still 0 and the flag alone makes it
    // visible.
    m_settingsDockOpen = !m_settingsDockOpen;
    buildSettingsPanel();
    // The dock runs even with animations off: the panel needs its growth to read.
    if (m_settingsDockOpen) {
        settingsDock().forward();
    } else {
        settingsDock().reverse();
    }
    // The panel has just been replaced by a new widget, so it is placed at once rather than at the
    // next animation step.
    placeDock();
}

void BibleDrawer::closeSettingsDock()
{
    // Without this check, a call on a closed dock would rebuild the panel and start a closing run
    // for nothing.
    if (!m_settingsDockOpen) {
        return;
    }
    m_settingsDockOpen = false;
    buildSettingsPanel();
    settingsDock().reverse();
    placeDock();
}

// Shuts the dock with no animation, for when the drawer itself is leaving. The animation is
// stopped first so that it cannot move the value on from 0. Value and flag are both cleared before
// the rebuild, so the new panel starts hidden.
void BibleDrawer::resetSettingsDock()
{
    settingsDock().stop();
    settingsDock().setValue(0.0);
    m_settingsDockOpen = false;
    buildSettingsPanel();
    setRailLabelsShown(false);
    placeDock();
}

// Makes the scrim once and the panel afresh on each call. A docked drawer gets neither, so other
// code has to allow for both being absent. The scrim and panel are siblings, and a new child
// starts on top in Qt, so the panel lies above the scrim and its rows receive the clicks.
void BibleDrawer::buildSettingsPanel()
{
    if (m_options.docked) {
        return;
    }
    const QPointer<BibleDrawer> self(this);
    auto value = [self] { return self ? self->settingsDockValue() : 0.0; };
    if (!m_scrim) {
        m_scrim = new DrawerDockScrim(
            value,
            [self] {
                if (self) {
                    self->closeSettingsDock();
                }
            },
            this);
        m_scrim->hide();
    }
    // The links are made again on every build, so the last follows sign-in at once.
    delete m_settingsPanel;
    m_settingsPanel = new QWidget(this);
    m_settingsPanel->setObjectName(QStringLiteral("drawer-settings-panel"));
    auto *outer = new QVBoxLayout(m_settingsPanel);
    outer->setContentsMargins(12, 0, 12, 8);
    outer->setSpacing(0);
    // The stretch sits above the card and pushes it to the foot of the panel, so extra panel
    // height opens up over the card and not below it.
    outer->addStretch(1);
    m_settingsCard = new DrawerSettingsCard(value, m_settingsPanel);
    auto *column = new QVBoxLayout(m_settingsCard);
    column->setContentsMargins(14, 0, 14, 0);
    column->setSpacing(0);
    const QList<SettingsLink> links = settingsLinks();
    for (int i = 0; i < links.size(); ++i) {
        // Every row but the last has a divider: with five links, rows 0 to 3 draw the line and row
        // 4 ends the card without one.
        QAbstractButton *row = buildDrawerMenuRow(
            links[i].icon, links[i].label, links[i].tap, links[i].accented, i < links.size() - 1, QString(), m_settingsCard);
        row->setObjectName(links[i].objectName);
        column->addWidget(row);
    }
    outer->addWidget(m_settingsCard);
    // An opening panel shows because of the flag, and a closing one because its value is still
    // above 0, which lets the animation play out. Only a closed dock at 0 hides it.
    m_settingsPanel->setVisible(m_settingsDockOpen || settingsDockValue() > 0);
}

QList<BibleDrawer::SettingsLink> BibleDrawer::settingsLinks()
{
    const QPointer<BibleDrawer> self(this);
    // Returns a tap handler for one route. The inner lambda copies the string, since the parameter
    // is only a reference that ends with this call.
    auto route = [self](const QString &to) {
        return [self, to] {
            if (self) {
                self->openUtilityRoute(to);
            }
        };
    };
    // The session is read when the list is built and settles just the icon and label of the last
    // link. signInOrOut() reads it again at the tap, so the action follows the session at that
    // moment.
    const bool signedIn = m_options.auth->session().has_value();
    return {
        {QStringLiteral("settings"), QStringLiteral("Settings"), false, route(QStringLiteral("/settings")),
            QStringLiteral("drawer-link-settings")},
        {QStringLiteral("person_outline"), QStringLiteral("Account"), false, route(QStringLiteral("/account")),
            QStringLiteral("drawer-link-account")},
        {QStringLiteral("text_fields"), QStringLiteral("Reading & Text"), false, route(QStringLiteral("/settings/reading")),
            QStringLiteral("drawer-link-reading")},
        {QStringLiteral("link"), QStringLiteral("Customize Links"), false, route(QStringLiteral("/settings/bottom-links")),
            QStringLiteral("drawer-link-bottom-links")},
        {signedIn ? QStringLiteral("logout") : QStringLiteral("login"), signedIn ? QStringLiteral("Sign Out") : QStringLiteral("Sign In"),
            true,
            [self] {
                if (self) {
                    self->signInOrOut();
                }
            },
            QStringLiteral("drawer-link-auth")},
    };
}

// Shared by the SAVED rows of the menu and the settings links. The dock is reset before the drawer
// closes, so the drawer next opens without the panel. An AppRouter opens the route as a menu
// destination, another navigator gets a plain go(), and with none the drawer only closes.
void BibleDrawer::openUtilityRoute(const QString &route)
{
    resetSettingsDock();
    m_options.animation->closeDrawer();
    if (auto *router = dynamic_cast<AppRouter *>(m_options.navigator)) {
        openMenuDestination(*router, route);
    } else if (m_options.navigator) {
        m_options.navigator->go(route, QVariant());
    }
}

// Signs out, and only then opens the reader; a failed sign-out opens nothing and goes to
// the handler of uncaught asynchronous errors.
static Task<> drawerSignOut(AuthStore *auth, LocationNavigator *navigator)
{
    auto out = auth->signOut();
    co_await out;
    if (navigator) {
        navigator->go(QStringLiteral("/bible"), QVariant());
    }
}

void BibleDrawer::signInOrOut()
{
    resetSettingsDock();
    m_options.animation->closeDrawer();
    if (!m_options.auth->session()) {
        if (auto *router = dynamic_cast<AppRouter *>(m_options.navigator)) {
            openMenuDestination(*router, QStringLiteral("/sign-in"));
        } else if (m_options.navigator) {
            m_options.navigator->go(QStringLiteral("/sign-in"), QVariant());
        }
        return;
    }
    // The coroutine is handed the store and the navigator instead of the drawer, so it does not
    // touch the drawer after its wait. Both objects must outlive the sign-out. The drawer is
    // already closing while it runs.
    fireAndForget(drawerSignOut(m_options.auth, m_options.navigator), QStringLiteral("BibleDrawer"));
}

// Lists the menu's buttons first, then those of the settings card, leaving out whichever part has
// not been built. The settings buttons are destroyed at the next buildSettingsPanel(), so the
// pointers should not be kept across a toggle, close or reset.
QList<QAbstractButton *> BibleDrawer::destinations() const
{
    QList<QAbstractButton *> buttons;
    if (m_menuScroll && m_menuScroll->widget()) {
        buttons.append(m_menuScroll->widget()->findChildren<QAbstractButton *>());
    }
    if (m_settingsCard) {
        buttons.append(m_settingsCard->findChildren<QAbstractButton *>());
    }
    return buttons;
}

// Matches the whole label, case included, and returns the first hit or null. For a label used
// twice, such as "Studies", the order of destinations() decides. "Sign In" is found only if the
// panel was last built without a session.
QAbstractButton *BibleDrawer::destination(const QString &label) const
{
    for (QAbstractButton *button : destinations()) {
        if (button->text() == label) {
            return button;
        }
    }
    return nullptr;
}
