#pragma once

#include "services/topics/topic_data.h"
#include "services/topics/topic_summaries.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// The ties of topics to hymns and historical letters ("hymn_topics", "letter_topics"):
// how many each topic has and which topics each hymn and letter carries, and the hymns and
// letters of one topic. Online answers come from the backend; offline ones, and online
// ones after a failure, from the built-in topic assets.
//
// The four maps are read whole once per process, 1000 rows a page, and not refreshed; while
// neither the backend nor the counts asset gave them they stay absent and the next
// ensureLoaded tries again. Failures are one log line each and a fall-back; only a malformed
// built-in row reaches the caller. All calls run on the UI loop.
class TopicAssociationsService : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 1000;

    static TopicAssociationsService &instance();
    TopicAssociationsService();
    // `offline` defaults to TopicOfflineAssets::instance().
    explicit TopicAssociationsService(TopicDataDeps deps, TopicOfflineAssets *offline = nullptr);
    ~TopicAssociationsService() override;

    // Completes when the loading attempt is over; the maps may still be absent.
    Task<> ensureLoaded();

    const std::optional<QHash<QString, int>> &letterCounts() const { return m_letterCounts; }
    const std::optional<QHash<QString, int>> &hymnCounts() const { return m_hymnCounts; }
    // Hymn (letter) id -> its topic ids in row order, repeats kept.
    const std::optional<QHash<QString, QStringList>> &hymnTopicIds() const { return m_hymnTopicIds; }
    const std::optional<QHash<QString, QStringList>> &letterTopicIds() const { return m_letterTopicIds; }

    // The topic's hymns by title; online also when there are none.
    Task<QList<TopicHymnSummary>> hymnsForTopic(QString topicId);
    // The topic's letters by year (undated last), then title.
    Task<QList<TopicLetterSummary>> lettersForTopic(QString topicId);

    // Every row of a counting query, page after page until a short one.
    static Task<QList<Json>> fetchAll(BackendReader backend, QString table, QString columns);

private:
    bool isLoaded() const;
    Task<> loadCounts();

    TopicDataDeps m_deps;
    BackendReader m_backend;
    TopicOfflineAssets *m_offline;
    std::optional<QHash<QString, int>> m_letterCounts;
    std::optional<QHash<QString, int>> m_hymnCounts;
    std::optional<QHash<QString, QStringList>> m_hymnTopicIds;
    std::optional<QHash<QString, QStringList>> m_letterTopicIds;
    std::optional<SharedFuture<void>> m_load;
    std::shared_ptr<bool> m_alive;
};
