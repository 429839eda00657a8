#include "services/hymns/recent_hymns_store.h"

RecentHymnsStore &RecentHymnsStore::instance()
{
    static RecentHymnsStore store;
    return store;
}

RecentHymnsStore::RecentHymnsStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("RecentHymnsStore"), {kKey}, Reads::everyCall, prefs, parent)
{ }

QStringList RecentHymnsStore::ids() const
{
    QStringList ids;
    const Json stored = value(kKey);
    if (!stored.is_array()) {
        return ids;
    }
    for (const Json &item : stored) {
        if (item.is_string()) {
            ids.append(qs(item.get<std::string>()));
        }
    }
    return ids;
}

QCoro::Task<> RecentHymnsStore::record(QString hymnId)
{
    if (hymnId.isEmpty()) {
        co_return;
    }
    if (!isLoaded()) {
        auto loading = initialize();
        co_await loading;
    }
    QStringList next{hymnId};
    for (const QString &id : ids()) {
        if (id != hymnId && next.size() < kCapacity) {
            next.append(id);
        }
    }
    Json list = Json::array();
    for (const QString &id : next) {
        list.push_back(ss(id));
    }
    setValue(kKey, std::move(list));
}
