#pragma once

#include <QObject>

class DesktopSidebarStore;

// A hymn sheet shown full screen: the window's own chrome (the desktop sidebar) steps
// aside while it is on and comes back when it goes off, also when the sheet goes while
// it is on.
class HymnSheetFullscreen : public QObject
{
    Q_OBJECT

public:
    // Without a sidebar store, full screen changes only the flag.
    explicit HymnSheetFullscreen(DesktopSidebarStore *sidebar, QObject *parent = nullptr);
    // Leaves full screen first when it is on.
    ~HymnSheetFullscreen() override;

    bool fullscreen() const { return m_fullscreen; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!m_fullscreen); }

Q_SIGNALS:
    void changed();

private:
    void apply(bool on);

    DesktopSidebarStore *m_sidebar;
    bool m_fullscreen = false;
};
