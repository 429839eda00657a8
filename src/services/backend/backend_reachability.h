#pragma once

#include <QObject>
#include <QString>

#include <optional>

// Whether the backend answered the app's last request, and when the study sync last went
// through, for the account page's sync status. The app's backend client reports every
// request's outcome here and the sync service every round it completed; nothing here
// sends a request of its own.
class BackendReachability : public QObject
{
    Q_OBJECT

public:
    enum class State {
        unknown, // no request has ended yet in this run
        answered, // the last request got the backend's answer
        unreachable, // the last request got none (no connection, a time-out) or a gateway failure
    };

    static BackendReachability &instance();
    explicit BackendReachability(QObject *parent = nullptr);

    State state() const { return m_state; }
    // When the last sync of `userId`'s data went through in this run (epoch ms), if one did.
    std::optional<qint64> lastSyncedMs(const QString &userId) const;

    void noteAnswered();
    void noteUnreachable();
    void noteSynced(const QString &userId, qint64 atMs);

Q_SIGNALS:
    void changed();

private:
    void setState(State state);

    State m_state = State::unknown;
    QString m_syncedUser;
    std::optional<qint64> m_syncedAtMs;
};
