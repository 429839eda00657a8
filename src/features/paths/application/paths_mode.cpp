/*
 * Holds the page's current mode in memory and notifies watchers when it changes. The stored name
 * is read later from the event loop, while writing it is a separate call, so a caller that wants a
 * choice kept must both set and remember it.
 */
#include "features/paths/application/paths_mode.h"

#include "services/preferences/preference_store.h"
#include "utils/async.h"

#include <QMetaObject>

QString pathsModeName(PathsMode mode)
{
    return mode == PathsMode::catechism ? QStringLiteral("catechism") : QStringLiteral("trivia");
}

PathsModeValue::PathsModeValue(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
{
    // Off the caller's turn: the first watcher builds with trivia, then hears the stored mode.
    QMetaObject::invokeMethod(
        this, [this] { runGuarded([this] { readStored(); }); }, Qt::QueuedConnection);
}

void PathsModeValue::setMode(PathsMode mode)
{
    // Marked even when the mode is unchanged: choosing trivia before the read must still keep a
    // stored catechism from replacing it.
    m_set = true;
    if (mode != m_mode) {
        m_mode = mode;
        Q_EMIT changed();
    }
}

void PathsModeValue::readStored()
{
    if (m_set) {
        return;
    }
    PreferenceStore &prefs = m_prefs ? *m_prefs : PreferenceStore::instance();
    if (prefs.getString(kModeKey) == QLatin1String("catechism")) {
        m_mode = PathsMode::catechism;
        Q_EMIT changed();
    }
}

PathsModeValue &pathsModeProvider()
{
    static PathsModeValue value;
    return value;
}

void rememberPathsMode(PathsMode mode, PreferenceStore *prefs)
{
    PreferenceStore &store = prefs ? *prefs : PreferenceStore::instance();
    store.setString(PathsModeValue::kModeKey, pathsModeName(mode));
}
