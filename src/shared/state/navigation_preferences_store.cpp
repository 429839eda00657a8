/*
 * Keeps the navigation preferences in memory and writes each change through to the preference
 * store. Until initialize() has run, the getters give the built-in defaults or what a setter
 * stored. Setters update the member before emitting changed(), so a listener reads the new value;
 * the one signal does not say which preference moved.
 */
#include "shared/state/navigation_preferences_store.h"

#include "services/preferences/preference_store.h"

namespace {

const QString kDrawerTabKey = QStringLiteral("nav_drawer_tab");
const QString kDrawerOnRightKey = QStringLiteral("nav_drawer_on_right");
const QString kBottomBarKey = QStringLiteral("bottom_bar_attached_to_edge");

} // namespace

NavigationPreferencesStore::NavigationPreferencesStore(PreferenceStore &prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
{ }

QString NavigationPreferencesStore::nameOf(DrawerTab tab)
{
    return tab == DrawerTab::Books ? QStringLiteral("books") : QStringLiteral("menu");
}

void NavigationPreferencesStore::initialize()
{
    // A key without a value leaves the member as it is, so a repeated call does not clear a side
    // set earlier.
    if (const auto onRight = m_prefs.getBool(kDrawerOnRightKey)) {
        m_drawerOnRight = *onRight;
    }
    // The tab, by contrast, is assigned on every call: anything but the saved name of the books
    // tab gives the menu.
    m_drawerTab = m_prefs.getString(kDrawerTabKey) == nameOf(DrawerTab::Books) ? DrawerTab::Books : DrawerTab::Menu;
    if (const auto attached = m_prefs.getBool(kBottomBarKey)) {
        m_bottomBarPreferenceSaved = true;
        m_bottomBarAttachedToEdge = *attached;
    }
    Q_EMIT changed();
}

void NavigationPreferencesStore::setDrawerTab(DrawerTab tab)
{
    if (tab == m_drawerTab) {
        return;
    }
    m_drawerTab = tab;
    Q_EMIT changed();
    m_prefs.setString(kDrawerTabKey, nameOf(tab));
}

void NavigationPreferencesStore::setDrawerOnRight(bool onRight)
{
    m_drawerOnRight = onRight;
    m_prefs.setBool(kDrawerOnRightKey, onRight);
    Q_EMIT changed();
}

void NavigationPreferencesStore::setBottomBarAttachedToEdge(bool attached)
{
    m_bottomBarPreferenceSaved = true;
    m_bottomBarAttachedToEdge = attached;
    m_prefs.setBool(kBottomBarKey, attached);
    Q_EMIT changed();
}
