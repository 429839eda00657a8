#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

class IncomingLinkSource;
class LocationNavigator;

// Ordered query parameters of a share link.
using LinkParameters = QList<QPair<QString, QString>>;

// The navigation extra of a link's arrival: {"deepLinkArrival": arrival}.
QVariant deepLinkArrivalExtra(int arrival);
// The arrival number of a navigation extra; none unless it is a map holding an integer.
std::optional<int> deepLinkArrivalOf(const QVariant &extra);
// "confession-reader|<uri>|<arrival or empty>": keys the confession reader so that every
// arriving link builds a fresh reader, even at the location already shown.
QString arrivalKey(const QString &uri, const QVariant &extra);

// The web form of a link, which opens the app where it is installed and the product's
// web site elsewhere: "https://<domain>/open?to=<target>" and the parameters in order.
QString buildShareUrl(const QString &target, const LinkParameters &parameters, const QString &webDomain);
QString buildShareUrl(const QString &target, const LinkParameters &parameters);

// Turns incoming links (the app's own "vellumar" scheme and web links to the site's
// "/open" page) into locations of the route table and navigates there. A link can only
// name one of a few destinations with checked parameters; everything else is ignored
// without a word.
class DeepLinkService : public QObject
{
    Q_OBJECT

public:
    DeepLinkService(LocationNavigator &navigator, IncomingLinkSource &links, QObject *parent = nullptr);
    DeepLinkService(LocationNavigator &navigator, IncomingLinkSource &links, QString webDomain, QObject *parent = nullptr);

    // Subscribes to arriving links (once), then handles the link the app started with.
    void initialize();
    // Navigates to the link's location, or does nothing.
    void handle(const QUrl &uri);
    // Stops listening.
    void dispose();

    int arrivals() const { return m_arrivals; }

    static std::optional<QString> locationForDeepLink(const QUrl &uri, const QString &webDomain);
    static std::optional<QString> locationForDeepLink(const QUrl &uri);

Q_SIGNALS:
    // A link was turned into this location and the app went there.
    void opened(const QString &location);

private:
    LocationNavigator &m_navigator;
    IncomingLinkSource &m_links;
    QString m_webDomain;
    QMetaObject::Connection m_subscription;
    int m_arrivals = 0;
};
