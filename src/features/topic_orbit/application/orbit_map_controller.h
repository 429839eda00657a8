#pragma once

#include <QObject>
#include <QString>

#include <optional>

// How a host steers its orbit map from outside (a trail step, a card's link): it asks
// for a node, and the map takes the request at its next notification, flies there and
// reports the node through its selection callback. One controller per map, owned by the
// host for the map's life.
class OrbitMapController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Stores the id as the one pending request (replacing an earlier one) and notifies.
    void focus(const QString &id);
    const std::optional<QString> &pendingId() const { return m_pending; }
    // The pending id, cleared.
    std::optional<QString> takePending();

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_pending;
};
