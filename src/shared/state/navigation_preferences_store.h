#pragma once

#include <QObject>

#include <optional>

class PreferenceStore;

enum class DrawerTab { Menu, Books };

// The device-wide navigation chrome preferences: the side drawer's tab and side, and
// whether the floating bottom bar sits attached to the window edge.
class NavigationPreferencesStore : public QObject
{
    Q_OBJECT

public:
    explicit NavigationPreferencesStore(PreferenceStore &prefs, QObject *parent = nullptr);

    // Reads the keys again on every call (not only the first) and notifies once.
    void initialize();

    DrawerTab drawerTab() const { return m_drawerTab; }
    // None: no saved side, the drawer host's default applies.
    std::optional<bool> drawerOnRight() const { return m_drawerOnRight; }
    // True once a bottom bar value was read or written.
    bool bottomBarPreferenceSaved() const { return m_bottomBarPreferenceSaved; }
    // The saved value when one was saved, else false.
    bool bottomBarAttachedToEdge() const { return m_bottomBarPreferenceSaved && m_bottomBarAttachedToEdge; }

    // Notifies before the write; the current tab does nothing.
    void setDrawerTab(DrawerTab tab);
    // These two write and notify also for the current value (the settings toggles rely
    // on hearing back).
    void setDrawerOnRight(bool onRight);
    void setBottomBarAttachedToEdge(bool attached);

    static QString nameOf(DrawerTab tab);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &m_prefs;
    DrawerTab m_drawerTab = DrawerTab::Menu;
    std::optional<bool> m_drawerOnRight;
    bool m_bottomBarPreferenceSaved = false;
    bool m_bottomBarAttachedToEdge = false;
};
