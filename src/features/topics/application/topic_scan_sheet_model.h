#pragma once

#include "features/topics/application/topic_scan_service.h"
#include "features/topics/domain/topic_scan_scope.h"
#include "models/study_records.h"
#include "utils/task.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BibleStudyStore;
class TopicScanResultsStore;

// The state of the topic scan sheet apart from its views: which face it shows (configure,
// run, summary), the scope being edited, the catalogue figures once loaded, the latest
// progress and the finished run, and the save into a topic. Every step that waits checks
// that the model still lives before it changes anything, so a run left behind by a closed
// sheet ends without touching it; writes to the stores go ahead regardless.
class TopicScanSheetModel : public QObject
{
    Q_OBJECT

public:
    enum class Phase { config, running, summary };
    // What a refused back action leads to.
    enum class BlockedPop {
        // The scan runs: ask whether to keep scanning, stop and review, or discard.
        confirmAbandon,
        // Unsaved matches: ask before dropping them.
        confirmDiscard,
        // Nothing to lose: close at once.
        close,
    };

    static inline const QString kNewTopicColor = QStringLiteral("#00D4AA");

    using RunScan = std::function<Task<TopicScanRun>(std::shared_ptr<TopicScanCancelToken>, TopicScanCatalogInfo, QString, QString,
        std::function<void(const TopicScanProgress &)>, TopicScanScope)>;
    using LoadContext = std::function<Task<TopicScanCatalogInfo>()>;

    struct Deps
    {
        BibleStudyStore *study = nullptr;
        TopicScanResultsStore *results = nullptr;
        // Default: TopicScanService::instance().runScan.
        RunScan runScan;
        // Default: loadTopicScanContext (the canon, then the catalogue figures).
        LoadContext loadContext;
    };

    TopicScanSheetModel(QString name, QString definition, std::optional<Topic> sourceTopic, Deps deps, QObject *parent = nullptr);
    // Cancels the run in flight, which stops before its next request.
    ~TopicScanSheetModel() override;

    // Starts waiting for the catalogue figures; they are kept only while the model lives.
    void loadCatalog();

    Phase phase() const { return m_phase; }
    const TopicScanScope &scope() const { return m_scope; }
    void setScope(const TopicScanScope &scope);
    const QString &name() const { return m_name; }
    const QString &definition() const { return m_definition; }
    // The fields' texts as typed; start and save trim them.
    void setName(const QString &name);
    void setDefinition(const QString &definition);
    const std::optional<TopicScanCatalogInfo> &catalogInfo() const { return m_catalogInfo; }
    const std::optional<TopicScanProgress> &progress() const { return m_progress; }
    const std::optional<TopicScanRun> &run() const { return m_run; }
    bool saving() const { return m_saving; }
    const std::optional<Topic> &sourceTopic() const { return m_source; }

    // A save updates the source topic in place: it is one of the user's own.
    bool scanInPlace() const;
    // How many requests the scope makes; none while the figures load.
    std::optional<int> estimate() const;
    bool canStart() const;
    int matchCount() const;

    // Runs the scan when the configuration allows it: the summary when it ends, the
    // configuration and `startFailed` with "Scan couldn't start: " + the error when it fails.
    Task<> start();
    // Saves the run into a topic (the source when it is the user's own, else a new one) and
    // its result under that topic; `saved` with the id, or `saveFailed` with "Couldn't
    // save the topic: " + the error, after which a save may be tried again. A retry after
    // the result failed to store reuses the topic the first attempt created.
    Task<> saveResults();
    // Asks the run to stop before its next request; the request in flight still ends.
    void stop();

    // The back action closes the sheet only while configuring.
    bool canPop() const { return m_phase == Phase::config; }
    BlockedPop blockedPop() const;

Q_SIGNALS:
    // The phase, the figures, the scope or the saving flag changed.
    void changed();
    // A new progress report; only the run view follows it.
    void progressChanged();
    void startFailed(const QString &message);
    void saved(const QString &topicId);
    void saveFailed(const QString &message);

private:
    Task<> loadCatalogNow();

    Deps m_deps;
    std::optional<Topic> m_source;
    QString m_name;
    QString m_definition;
    TopicScanScope m_scope = TopicScanScope::opening();
    std::optional<TopicScanCatalogInfo> m_catalogInfo;
    Phase m_phase = Phase::config;
    std::optional<TopicScanProgress> m_progress;
    std::optional<TopicScanRun> m_run;
    std::shared_ptr<TopicScanCancelToken> m_token;
    bool m_saving = false;
    // The topic an earlier save created before storing its result failed.
    std::optional<QString> m_createdTopicId;
};
