#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// How the device is connected, as features need to know it: skip network calls while
// offline, ask before large downloads on a cellular connection.
enum class NetworkType { offline, wifi, cellular, other };

QString networkTypeName(NetworkType type);

// One active connection kind as the platform reports it.
enum class ConnectionKind { none, wifi, ethernet, mobile, bluetooth, vpn, other };

// The platform's connectivity facility. `activeKinds` answers nullopt when the platform
// cannot tell; `changed` fires whenever the answer may differ.
class ConnectivitySource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual std::optional<QList<ConnectionKind>> activeKinds() = 0;
    // Begins asking the platform, for a source that waits to be told; again does nothing.
    virtual void start() { }

Q_SIGNALS:
    void changed();
};

// The Linux source over QNetworkInformation: the default backend (NetworkManager) when
// it loads, else the "glib" backend. Loading a backend costs a plugin load and a bus
// round trip, so it waits for `start` (the app calls it after its first frame), or for
// `kStartFallback` when nothing calls it; until then the source cannot tell.
class QtConnectivitySource final : public ConnectivitySource
{
    Q_OBJECT

public:
    static constexpr int kStartFallbackMs = 3000;

    explicit QtConnectivitySource(QObject *parent = nullptr);
    std::optional<QList<ConnectionKind>> activeKinds() override;
    void start() override;
    // The backend that loaded, or empty when none did.
    QString backendName() const;

private:
    bool m_started = false;
    bool m_loaded = false;
};

// A source that answers whatever the test sets.
class FakeConnectivitySource final : public ConnectivitySource
{
    Q_OBJECT

public:
    using ConnectivitySource::ConnectivitySource;
    std::optional<QList<ConnectionKind>> activeKinds() override { return m_kinds; }
    void setKinds(std::optional<QList<ConnectionKind>> kinds)
    {
        m_kinds = std::move(kinds);
        Q_EMIT changed();
    }

private:
    std::optional<QList<ConnectionKind>> m_kinds = QList<ConnectionKind>{ConnectionKind::wifi};
};

class ConnectivityService : public QObject
{
    Q_OBJECT

public:
    static ConnectivityService &instance();
    // Takes ownership of `source`; without one, the Qt source is used.
    explicit ConnectivityService(ConnectivitySource *source = nullptr, QObject *parent = nullptr);

    NetworkType currentType() const;
    // Lets the source ask the platform (see `ConnectivitySource::start`); a change it
    // finds reaches `typeChanged`.
    void start();

    // The classification of a list of kinds (nullopt: the platform failed).
    static NetworkType classify(const std::optional<QList<ConnectionKind>> &kinds);

Q_SIGNALS:
    // Fires with the new type whenever the platform reports a change.
    void typeChanged(NetworkType type);

private:
    ConnectivitySource *m_source;
};
