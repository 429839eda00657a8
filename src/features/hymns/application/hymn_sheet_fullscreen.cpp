/*
 * Holds the full-screen flag and passes each change of it to the sidebar store, if there is one.
 */
#include "features/hymns/application/hymn_sheet_fullscreen.h"

#include "shared/state/desktop_sidebar_store.h"

HymnSheetFullscreen::HymnSheetFullscreen(DesktopSidebarStore *sidebar, QObject *parent)
    : QObject(parent)
    , m_sidebar(sidebar)
{ }

HymnSheetFullscreen::~HymnSheetFullscreen()
{
    // Uses `apply` rather than `setFullscreen`, so the sidebar is released without emitting
    // `changed` during destruction.
    if (m_fullscreen) {
        apply(false);
    }
}

void HymnSheetFullscreen::setFullscreen(bool on)
{
    if (on == m_fullscreen) {
        return;
    }
    apply(on);
    m_fullscreen = on;
    Q_EMIT changed();
}

void HymnSheetFullscreen::apply(bool on)
{
    if (m_sidebar) {
        m_sidebar->setForceHidden(on);
    }
}
