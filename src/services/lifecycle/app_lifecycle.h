#pragma once

#include <QObject>
#include <QString>

// Where the application stands with the user: in front (resumed) or on its way out of
// view. Desktop windows pass through inactive when they lose focus.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

QString appLifecycleStateName(AppLifecycleState state);

// The process's one notifier of lifecycle changes. `main` feeds it from the toolkit's
// application state and from the quit signal; anything GUI-free that must react to the
// app leaving the foreground (dwell timing, flushes) listens here.
class AppLifecycle : public QObject
{
    Q_OBJECT

public:
    static AppLifecycle &instance();
    using QObject::QObject;

    AppLifecycleState state() const { return m_state; }
    // Records the new state and notifies when it differs from the current one.
    void setState(AppLifecycleState state);

    // The toolkit's application state as a lifecycle state.
    static AppLifecycleState fromApplicationState(Qt::ApplicationState state);

Q_SIGNALS:
    void stateChanged(AppLifecycleState state);

private:
    AppLifecycleState m_state = AppLifecycleState::resumed;
};
