#pragma once

#include "services/backend/bounded_select.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class AssetSource;
class ConnectivityService;
class Scheduler;
class SupabaseClient;

// The longest wait for one page or query of the topic tables.
inline constexpr std::chrono::seconds kTopicReadLimit{8};

// What the topic services read through.
struct TopicDataDeps
{
    // Default: the process's client once SupabaseService has one.
    SupabaseClient *client = nullptr;
    // Default: the client's scheduler.
    Scheduler *scheduler = nullptr;
    // Default: ConnectivityService::instance().
    ConnectivityService *connectivity = nullptr;
    // The application's own assets (never asset packs). Default: AssetSource::instance().
    const AssetSource *assets = nullptr;
};

// True when the build names a backend and the device is not offline: the one gate of
// every topic, hymn-score and verse-orbit query.
Task<bool> topicQueriesOnline(const BackendReader &backend, ConnectivityService *connectivity);

// The built-in topic assets: "assets/topics/counts.json" and one detail file per topic
// ("assets/topics/detail/<topic id>.json"). Each is read and decoded (on a worker) at most
// once per process, a missing or invalid file remembered as none too; concurrent callers
// share one load. A topic id that could leave the folder is none without a read.
class TopicOfflineAssets
{
public:
    static inline const QString kCountsPath = QStringLiteral("assets/topics/counts.json");
    static inline const QString kDetailFolder = QStringLiteral("assets/topics/detail/");

    static TopicOfflineAssets &instance();
    // Default: AssetSource::instance().
    explicit TopicOfflineAssets(const AssetSource *assets = nullptr);

    Task<std::optional<Json>> counts();
    Task<std::optional<Json>> detail(QString topicId);

    // Topic id -> number, for every entry with a numeric value (cut to an integer); a
    // non-object gives an empty map.
    static QHash<QString, int> intMap(const Json &value);
    // Id -> the texts of a list value (non-text elements as their JSON text).
    static QHash<QString, QStringList> stringListMap(const Json &value);

private:
    Task<std::optional<Json>> read(QString path);

    const AssetSource *m_assets;
    bool m_countsLoaded = false;
    std::optional<Json> m_counts;
    std::optional<SharedFuture<std::optional<Json>>> m_countsLoad;
    QHash<QString, std::optional<Json>> m_details;
    QHash<QString, SharedFuture<std::optional<Json>>> m_detailLoads;
};
