/*
 * Holds the application's current lifecycle state and signals its changes. Toolkit states are
 * translated by fromApplicationState() and then passed to setState(), which drops repeats.
 */
#include "services/lifecycle/app_lifecycle.h"

QString appLifecycleStateName(AppLifecycleState state)
{
    // No default branch, so compilers that check enum switches can report a newly added state.
    switch (state) {
    case AppLifecycleState::resumed:
        return QStringLiteral("resumed");
    case AppLifecycleState::inactive:
        return QStringLiteral("inactive");
    case AppLifecycleState::hidden:
        return QStringLiteral("hidden");
    case AppLifecycleState::paused:
        return QStringLiteral("paused");
    case AppLifecycleState::detached:
        break;
    }
    return QStringLiteral("detached");
}

AppLifecycle &AppLifecycle::instance()
{
    static AppLifecycle lifecycle;
    return lifecycle;
}

void AppLifecycle::setState(AppLifecycleState state)
{
    if (state == m_state) {
        return;
    }
    // Stored before the signal, so a directly connected slot that calls state() reads the new
    // value.
    m_state = state;
    Q_EMIT stateChanged(state);
}

AppLifecycleState AppLifecycle::fromApplicationState(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
        return AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
        return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended:
        // Suspended maps to paused; no toolkit state maps to detached.
        break;
    }
    return AppLifecycleState::paused;
}
