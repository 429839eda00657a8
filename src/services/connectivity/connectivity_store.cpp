/*
 * Reduces the network type to one online flag, read at construction and updated on each
 * typeChanged. The signal fires only when the flag flips, so a move from wifi to cellular stays
 * silent.
 */
#include "services/connectivity/connectivity_store.h"

#include "utils/async.h"

ConnectivityStore::ConnectivityStore(ConnectivityService *service, QObject *parent)
    : QObject(parent)
{
    ConnectivityService &source = service ? *service : ConnectivityService::instance();
    m_online = isOnline(source.currentType());
    connect(&source, &ConnectivityService::typeChanged, this,
        [this](NetworkType type) { runGuarded([this, type] { setOnline(isOnline(type)); }, QStringLiteral("ConnectivityStore")); });
}

void ConnectivityStore::setOnline(bool online)
{
    if (online == m_online) {
        return;
    }
    m_online = online;
    Q_EMIT changed();
}
