/*
 * Keeps two independent flags behind one changed() signal and passes the collapsed one through to
 * the preferences; until initialize() runs, collapsed() doesn't reflect what was stored.
 */
#include "shared/state/desktop_sidebar_store.h"

#include "services/preferences/preference_store.h"

namespace {

const QString kCollapsedKey = QStringLiteral("desktop_sidebar_collapsed");

} // namespace

DesktopSidebarStore::DesktopSidebarStore(PreferenceStore &prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
{ }

void DesktopSidebarStore::initialize()
{
    m_collapsed = m_prefs.getBool(kCollapsedKey).value_or(false);
    Q_EMIT changed();
}

void DesktopSidebarStore::setCollapsed(bool collapsed)
{
    // An equal value returns before the write, so repeating the current state neither touches the
    // preferences nor signals.
    if (collapsed == m_collapsed) {
        return;
    }
    m_collapsed = collapsed;
    m_prefs.setBool(kCollapsedKey, collapsed);
    Q_EMIT changed();
}

void DesktopSidebarStore::setForceHidden(bool hidden)
{
    if (hidden == m_forceHidden) {
        return;
    }
    m_forceHidden = hidden;
    Q_EMIT changed();
}
