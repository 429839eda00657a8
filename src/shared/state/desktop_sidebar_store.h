#pragma once

#include <QObject>

class PreferenceStore;

// Whether the desktop sidebar is collapsed (a device-wide preference) or hidden for the
// moment by a screen that takes the whole window (never persisted).
class DesktopSidebarStore : public QObject
{
    Q_OBJECT

public:
    explicit DesktopSidebarStore(PreferenceStore &prefs, QObject *parent = nullptr);

    // Reads the key again on every call and notifies.
    void initialize();

    bool collapsed() const { return m_collapsed; }
    bool forceHidden() const { return m_forceHidden; }

    void setCollapsed(bool collapsed);
    void toggleCollapsed() { setCollapsed(!m_collapsed); }
    void setForceHidden(bool hidden);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &m_prefs;
    bool m_collapsed = false;
    bool m_forceHidden = false;
};
