#pragma once

#include "features/topics/domain/topic_detail_rules.h"
#include "features/topics/domain/topic_scan_result.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_scripture_ref.h"
#include "services/topics/topic_scripture_queries.h"
#include "services/topics/topic_summaries.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <optional>

class HymnStorageService;
class LetterStorageService;

// What a topic's page holds while it is shown: the topic's letters with their portraits
// and Scripture references, its hymns and the hymn catalogue, its Scripture, the scan
// result shown and the letters and hymns of its matches, the related tab and its paging.
// The same starting values come back for another topic id, all but the hymn catalogue. It watches the letter and hymn
// storage while it lives: installing or removing a collection or a hymnal calls the
// reload it was given; its destruction ends both watches.
class TopicDetailState : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 25;

    explicit TopicDetailState(QString topicId, QObject *parent = nullptr);

    struct Reloads
    {
        std::function<void()> letters;
        std::function<void()> hymns;
    };
    // Subscribes to the two storages (either may be null: nothing to watch).
    void watch(LetterStorageService *letters, HymnStorageService *hymns, Reloads reloads);

    const QString &topicId() const { return m_topicId; }
    // Back to the starting values for `topicId`, the hymn catalogue kept (a no-op for the same id).
    void setTopicId(const QString &topicId);

    QList<TopicLetterSummary> letters;
    QHash<QString, QString> portraits;
    QList<LetterScriptureRef> letterScriptureRefs;
    QList<TopicHymnSummary> hymns;
    std::optional<HymnLibrary> hymnCatalogue;
    TopicScriptureSources scripture;
    std::optional<TopicScanResult> scanResult;
    // When the matches of the last fetched scan were made; -1: none fetched.
    qint64 scanStamp = -1;
    QList<TopicLetterSummary> scanLetters;
    QList<TopicHymnSummary> scanHymns;
    TopicRelatedTab selectedTab = TopicRelatedTab::letters;
    int shownCards = kPageSize;
    // Whether reaching the end of the list may reveal another page.
    bool pagingArmed = true;

private:
    void reset();

    QString m_topicId;
};
