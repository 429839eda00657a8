/*
 * Reduces what the platform says about the network to one NetworkType and announces changes. The
 * source loads a Qt backend in start and then emits changed; the service answers that signal by
 * asking the source again, classifying the kinds and emitting typeChanged. Before a backend has
 * loaded the source answers nullopt, which becomes "other" and not "offline".
 */
#include "services/connectivity/connectivity_service.h"

#include "utils/async.h"

#include <QNetworkInformation>
#include <QTimer>

QString networkTypeName(NetworkType type)
{
    switch (type) {
    case NetworkType::offline:
        return QStringLiteral("offline");
    case NetworkType::wifi:
        return QStringLiteral("wifi");
    case NetworkType::cellular:
        return QStringLiteral("cellular");
    // Leaves the switch for the shared return below, which also covers a value outside the
    // enumerators.
    case NetworkType::other:
        break;
    }
    return QStringLiteral("other");
}

QtConnectivitySource::QtConnectivitySource(QObject *parent)
    : ConnectivitySource(parent)
{
    // With this as the context object, the timer does nothing if the source is destroyed first. An
    // earlier explicit start turns the late call into a no-op.
    QTimer::singleShot(kStartFallbackMs, this, [this] { start(); });
}

void QtConnectivitySource::start()
{
    if (m_started) {
        return;
    }
    // Set before loading, so a failed load is final: later calls return at once and do not try
    // again.
    m_started = true;
    // NetworkManager is the default on Linux; without it on the bus, glib's network
    // monitor still tells online from offline.
    m_loaded = QNetworkInformation::loadDefaultBackend() || QNetworkInformation::loadBackendByName(QStringLiteral("glib"));
    // The instance is null while no backend is loaded.
    if (auto *info = QNetworkInformation::instance()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this, &ConnectivitySource::changed);
        connect(info, &QNetworkInformation::transportMediumChanged, this, &ConnectivitySource::changed);
    }
    if (m_loaded) {
        // The answer has just moved from nullopt to a real one, so anyone who asked before the
        // load has to ask again.
        Q_EMIT changed();
    }
}

QString QtConnectivitySource::backendName() const
{
    auto *info = QNetworkInformation::instance();
    return m_loaded && info ? info->backendName() : QString();
}

std::optional<QList<ConnectionKind>> QtConnectivitySource::activeKinds()
{
    auto *info = QNetworkInformation::instance();
    if (!m_loaded || !info) {
        return std::nullopt;
    }
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Unknown:
        return std::nullopt;
    case QNetworkInformation::Reachability::Disconnected:
        return QList<ConnectionKind>{ConnectionKind::none};
    // Local, Site and Online all count as connected, so a network without internet access is not
    // reported as none.
    default:
        break;
    }
    // Without this feature the medium carries no information; the device is known to be connected,
    // but not how.
    if (!info->supports(QNetworkInformation::Feature::TransportMedium)) {
        return QList<ConnectionKind>{ConnectionKind::other};
    }
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        return QList<ConnectionKind>{ConnectionKind::wifi};
    case QNetworkInformation::TransportMedium::Ethernet:
        return QList<ConnectionKind>{ConnectionKind::ethernet};
    case QNetworkInformation::TransportMedium::Cellular:
        return QList<ConnectionKind>{ConnectionKind::mobile};
    case QNetworkInformation::TransportMedium::Bluetooth:
        return QList<ConnectionKind>{ConnectionKind::bluetooth};
    default:
        return QList<ConnectionKind>{ConnectionKind::other};
    }
}

ConnectivityService &ConnectivityService::instance()
{
    static ConnectivityService service;
    return service;
}

ConnectivityService::ConnectivityService(ConnectivitySource *source, QObject *parent)
    : QObject(parent)
    , m_source(source ? source : new QtConnectivitySource())
{
    // The service owns the source from here on, even one that came with another parent.
    m_source->setParent(this);
    connect(m_source, &ConnectivitySource::changed, this,
        [this] { runGuarded([this] { Q_EMIT typeChanged(currentType()); }, QStringLiteral("ConnectivityService")); });
}

NetworkType ConnectivityService::classify(const std::optional<QList<ConnectionKind>> &kinds)
{
    if (!kinds) {
        return NetworkType::other;
    }
    // all_of is true for an empty list, so no kinds at all means offline. A list such as {none,
    // wifi} is not all none and goes on to the checks below.
    const bool allNone = std::all_of(kinds->begin(), kinds->end(), [](ConnectionKind k) { return k == ConnectionKind::none; });
    if (allNone) {
        return NetworkType::offline;
    }
    // Ethernet shares the wifi type, and this test comes before mobile: {mobile, wifi} is wifi,
    // while {vpn, mobile} falls through to cellular.
    if (kinds->contains(ConnectionKind::wifi) || kinds->contains(ConnectionKind::ethernet)) {
        return NetworkType::wifi;
    }
    if (kinds->contains(ConnectionKind::mobile)) {
        return NetworkType::cellular;
    }
    // Reached by lists with just bluetooth, vpn or other, with or without none among them.
    return NetworkType::other;
}

void ConnectivityService::start()
{
    m_source->start();
}

NetworkType ConnectivityService::currentType() const
{
    try {
        return classify(m_source->activeKinds());
    } catch (...) {
        // A source that throws is treated like one that cannot tell.
        return NetworkType::other;
    }
}
