#pragma once

#include "services/word_study/lexicon_sources.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/json_table.h"
#include "utils/task.h"
#include "utils/value_stream.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class AssetPackChanges;
class AssetSource;
class ConnectivityService;
class Scheduler;
class SupabaseClient;

struct LexiconServiceDeps
{
    // Built-in lexicons, read through the asset-pack reader. Default: AssetSource::instance().
    const AssetSource *assets = nullptr;
    // The backend. Default: the process's client once SupabaseService has one. Without a
    // client, or with one whose build has no backend, only built-in lexicons answer.
    SupabaseClient *client = nullptr;
    // Default: ConnectivityService::instance().
    ConnectivityService *connectivity = nullptr;
    // Times the backend reads. Default: the client's scheduler.
    Scheduler *scheduler = nullptr;
    // Default: AssetPackChanges::instance().
    AssetPackChanges *packChanges = nullptr;
};

// Which lexicon entries exist for a Strong's number ("G26", "H7225"). Seven sources:
// five with a built-in lexicon (an asset-pack file or the app's own asset, decoded once on
// a worker and then answered from memory), two only at the backend; every source also
// has a backend table. A number is read as given, trimmed and upper-cased, and never
// padded: the built-in data writes numbers padded ("G0025").
//
// Nothing here fails outward or logs: a missing or malformed lexicon, a backend error,
// an empty table and a time-out all mean "this source has no entry". Every backend read
// gives up after kOnlineReadLimit.
//
// All calls run on the UI loop.
class LexiconService : public QObject
{
    Q_OBJECT

public:
    // The longest wait for one backend row.
    static constexpr std::chrono::seconds kOnlineReadLimit{15};

    static LexiconService &instance();
    LexiconService();
    explicit LexiconService(LexiconServiceDeps deps);
    ~LexiconService() override;

    // The seven sources in their fixed order, which is also the default preferred order.
    static const QList<LexiconSourceConfig> &availableSources();
    // Source id -> built-in asset path, for the five sources that have one.
    static const QHash<QString, QString> &lexiconAssetPaths();

    // The single best entry: the candidates in preferred order (sources not in the list
    // after the listed ones, by rank; no list: by rank), the ones with a built-in lexicon
    // asked first, then the online-only ones; the first entry wins. Without a preferred
    // order, answers (entries and misses) are remembered for the process; a miss is
    // remembered only when every source answered, so a failed read is tried again.
    Task<std::optional<LexiconEntryRecord>> lookupByStrong(QString strongNumber, QStringList preferredSourceIds = {});

    // The entries of every source, in stages: first what the built-in lexicons hold, then,
    // with a backend, `pending`, followed after the online reads by `answered` or `failed`
    // (or at once by `skippedOffline` when the device is offline). Without a backend, or
    // when no candidate is online-only, exactly one value (`none`). An empty or unknown
    // number gives one value without entries. The stream ends after its last value.
    ValueStream<LexiconSources> lookupSourcesStaged(QString strongNumber, std::optional<QStringList> preferredSourceIds = std::nullopt);

    // The entries of the last staged value, without a preferred order (rank order).
    Task<QList<LexiconEntryRecord>> lookupAllForStrong(QString strongNumber);

    // Forgets the lexicons that failed to load and the numbers no source had, so that
    // they are tried again. Runs on every asset-pack change.
    void invalidateOfflineCaches();

    // The candidates for a key's prefix letter in the order described at lookupByStrong
    // (before the built-in/online split).
    static QList<LexiconSourceConfig> orderedCandidates(const QStringList &preferredSourceIds, QChar prefix);
    // A backend or built-in row as an entry of `source`, `key` standing in for a missing
    // number.
    static LexiconEntryRecord rowToRecord(const LexiconSourceConfig &source, const Json &row, const QString &key);

private:
    // A built-in lexicon, keyed by number, its entries kept as text until one is read.
    using LexiconTable = std::shared_ptr<const JsonRowTable>;
    // What one source says: an entry, a definite "no entry", or no answer (error, time-out).
    struct SourceAnswer
    {
        std::optional<LexiconEntryRecord> entry;
        bool answered = true;
    };

    static bool isBundled(const QString &sourceId);
    bool isBackendConfigured() const;
    SupabaseClient *client() const;
    Scheduler &scheduler() const;

    Task<SourceAnswer> lookupInSource(LexiconSourceConfig source, QString key);
    Task<LexiconTable> bundledSource(QString sourceId, QString assetPath);
    Task<LexiconTable> loadBundled(QString sourceId, QString assetPath);
    Task<SourceAnswer> fetchOnlineRowLimited(LexiconSourceConfig source, QString key);
    Task<> produceStaged(StreamSink<LexiconSources> sink, QString key, QStringList preferred);

    LexiconServiceDeps m_deps;
    // Number -> entry, or none when no source had one.
    QHash<QString, std::optional<LexiconEntryRecord>> m_entryCache;
    // Source id -> decoded lexicon, or null after a failed load.
    QHash<QString, LexiconTable> m_lexiconData;
    QHash<QString, SharedFuture<LexiconTable>> m_lexiconLoads;
    // Ends reads still in flight that outlive the service (tests build their own).
    std::shared_ptr<bool> m_alive;
};
