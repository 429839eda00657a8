#pragma once

#include "features/topics/domain/topic_scan_result.h"
#include "services/backend/paged_select.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class PreferenceStore;
class SupabaseClient;

// The signed-in user's topic scan results, one per topic: kept on the device under the
// per-user key "topic_scan_results_v1" (an object of topic id -> result) and mirrored to
// "user_topic_scans" and "user_topic_scan_items", so that a scan made on one device reaches
// the others. A new scan of a topic is merged over the earlier one: what it covered
// replaces, what it did not is kept.
//
// Remote work is started after the local write and notification and never awaited by the
// caller; its failures are one debug line each ("TopicScanResultsStore: pull failed: ",
// "push failed: ", "delete failed: "), the local copy staying authoritative. One topic's
// pushes and deletes run one at a time, in order: a newer pending push or delete replaces
// the pending one, so a save and a removal started together never interleave their rows.
class TopicScanResultsStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kBaseKey = QStringLiteral("topic_scan_results_v1");
    static inline const QString kScansTable = QStringLiteral("user_topic_scans");
    static inline const QString kItemsTable = QStringLiteral("user_topic_scan_items");
    static constexpr int kInsertBatch = 500;

    struct Deps
    {
        // Default: the app's preference store, looked up at each use.
        PreferenceStore *prefs = nullptr;
        // Default: the process's backend client (syncClient).
        SupabaseClient *client = nullptr;
        // Rows per page of the item pull.
        int pageSize = kBackendPageSize;
    };

    explicit TopicScanResultsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    explicit TopicScanResultsStore(Deps deps, QObject *parent = nullptr);
    ~TopicScanResultsStore() override;

    // Loads once (a later call returns at once), notifies, then starts a pull. A stored
    // value that is not all readable (not an object, an entry that is not a result, a list
    // of the wrong kind) is kept aside whole first; its readable entries are loaded.
    Task<> initialize();
    // Empties the store and loads the current user's results.
    Task<> reload();
    bool isLoaded() const { return m_loaded; }

    std::optional<TopicScanResult> resultFor(const QString &topicId) const;
    // The topic ids in the order they were first stored.
    QStringList topicIds() const;

    // Merges the result (its topic id set) over the topic's prior one, stores, persists,
    // notifies, then starts its push.
    Task<> save(TopicScanResult result, TopicScanCoverage coverage);
    // When the topic has a result: removes it, persists, notifies, starts the remote delete.
    Task<> removeForTopic(QString topicId);

    // Whether a pull, push or delete is still running (for tests and benchmarks).
    bool remoteBusy() const;

    // The prior verses of books the coverage lacks, then the new ones, in canonical order
    // (a book outside the table last); letters and hymns replaced when complete, else
    // united by id; the header fields the new result's. No prior: the new result.
    static TopicScanResult mergedOverPrior(
        const std::optional<TopicScanResult> &prior, const TopicScanResult &next, const TopicScanCoverage &coverage);
    // A pulled result: the scan row's header fields and its item rows in row order; a verse
    // key that is not three parts with a numeric chapter and verse is skipped, as is a row
    // of another type.
    static TopicScanResult resultFromRows(const QString &topicId, const Json &scanRow, const QList<Json> &itemRows);

Q_SIGNALS:
    void changed();

private:
    struct Results
    {
        QStringList ids;
        QHash<QString, TopicScanResult> byId;
    };
    // A topic's result as last written, with its text.
    struct EncodedResult
    {
        TopicScanResult result;
        QByteArray text;
    };
    struct RemoteOp
    {
        QString topicId;
        std::optional<TopicScanResult> push; // none: delete
    };

    PreferenceStore &prefs() const;
    SupabaseClient *remoteClient() const;
    void replace(Results results);
    Task<> persist();
    void queueRemote(RemoteOp op);
    Task<> drainRemote(QString topicId);
    Task<> pullRemote();
    Task<> pushRemote(SupabaseClient *client, TopicScanResult result);
    Task<> deleteRemote(SupabaseClient *client, QString topicId);

    Deps m_deps;
    bool m_loaded = false;
    std::shared_ptr<const Results> m_results;
    QHash<QString, EncodedResult> m_encoded;
    // Per topic: the operation waiting behind the one in flight.
    QHash<QString, std::optional<RemoteOp>> m_pending;
    int m_remoteRunning = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
