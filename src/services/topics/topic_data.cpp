/*
 * Decides whether topic queries may go to the backend, and serves the built-in topic JSON from
 * memory after a first read. A request looks at the remembered results, then joins a running load
 * or starts one through read(); the first waiter to resume stores the result and drops the load.
 * These members have no lock, so callers must stay on one thread. The static converters turn JSON
 * objects into typed maps and skip entries of the wrong kind.
 */
#include "services/topics/topic_data.h"

#include "services/assets/asset_source.h"
#include "services/connectivity/connectivity_service.h"
#include "utils/background.h"

Task<bool> topicQueriesOnline(const BackendReader &backend, ConnectivityService *connectivity)
{
    if (!backend.isConfigured()) {
        co_return false;
    }
    ConnectivityService &network = connectivity ? *connectivity : ConnectivityService::instance();
    co_return network.currentType() != NetworkType::offline;
}

TopicOfflineAssets &TopicOfflineAssets::instance()
{
    static TopicOfflineAssets assets;
    return assets;
}

TopicOfflineAssets::TopicOfflineAssets(const AssetSource *assets)
    : m_assets(assets)
{ }

Task<std::optional<Json>> TopicOfflineAssets::read(QString path)
{
    const AssetSource &source = m_assets ? *m_assets : AssetSource::instance();
    const std::optional<QByteArray> bytes = source.read(path);
    if (!bytes) {
        co_return std::nullopt;
    }
    // The lambda holds its own QByteArray, so the worker touches neither this object nor the
    // coroutine's locals. A parse error that reaches the co_await below becomes nullopt.
    std::function<Json()> decode = [text = *bytes]() { return parseJsonObject(text); };
    try {
        auto work = runInBackground(std::move(decode));
        co_return co_await work;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

Task<std::optional<Json>> TopicOfflineAssets::counts()
{
    if (m_countsLoaded) {
        co_return std::optional<Json>(m_counts);
    }
    if (!m_countsLoad) {
        m_countsLoad = share(read(kCountsPath));
    }
    // Copied before the wait, because the first waiter to resume resets m_countsLoad while others
    // may still be waiting on the same load.
    const SharedFuture<std::optional<Json>> load = *m_countsLoad;
    std::optional<Json> value = co_await load;
    if (!m_countsLoaded) {
        m_countsLoaded = true;
        m_counts = value;
        m_countsLoad.reset();
    }
    co_return value;
}

Task<std::optional<Json>> TopicOfflineAssets::detail(QString topicId)
{
    const auto remembered = m_details.constFind(topicId);
    if (remembered != m_details.constEnd()) {
        co_return remembered.value();
    }
    if (!AssetSource::isSafeSegment(topicId)) {
        co_return std::nullopt;
    }
    auto loading = m_detailLoads.constFind(topicId);
    if (loading == m_detailLoads.constEnd()) {
        loading = m_detailLoads.insert(topicId, share(read(kDetailFolder + topicId + QStringLiteral(".json"))));
    }
    // Copied out of the hash, since a call for another topic during the wait can insert into
    // m_detailLoads and invalidate the iterator.
    const SharedFuture<std::optional<Json>> load = loading.value();
    std::optional<Json> value = co_await load;
    if (!m_details.contains(topicId)) {
        m_details.insert(topicId, value);
        m_detailLoads.remove(topicId);
    }
    co_return value;
}

QHash<QString, int> TopicOfflineAssets::intMap(const Json &value)
{
    QHash<QString, int> map;
    if (!value.is_object()) {
        return map;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it->is_number_integer()) {
            map.insert(qs(it.key()), int(it->get<qint64>()));
        } else if (it->is_number()) {
            // The cast drops the fraction, so 3.9 is stored as 3.
            map.insert(qs(it.key()), int(it->get<double>()));
        }
    }
    return map;
}

QHash<QString, QStringList> TopicOfflineAssets::stringListMap(const Json &value)
{
    QHash<QString, QStringList> map;
    if (!value.is_object()) {
        return map;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        // A value that is no list leaves its key out, while an empty list keeps the key with no
        // texts.
        if (!it->is_array()) {
            continue;
        }
        QStringList texts;
        for (const Json &element : *it) {
            texts.append(jsonText(element));
        }
        map.insert(qs(it.key()), texts);
    }
    return map;
}
