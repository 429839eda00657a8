#pragma once

#include "features/study/application/analysis/analysis_service_deps.h"
#include "features/study/application/analysis/topic_verse_weight.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The weighing of one verse against up to six of the user's topics, kept by its exact
// inputs in this object's memory (the app's object lives for the process) and on the
// device as the function's raw output under "tvw_cache_v1:" + key; and the latest
// weighing of each verse, by the reference as passed, for the study's passage cards. The
// topics are sorted by id (UTF-16 code units) and the first six kept; the key is
// "<translation>:<source>⇒" + "<id>@<hash of name, U+0000, definition>" joined by "|", so
// editing a topic asks again. Two calls for one key at once both ask the function.
class TopicVerseWeightService
{
public:
    static inline const QString kKind = QStringLiteral("topic_verse_weight");
    static inline const QString kCachePrefix = QStringLiteral("tvw_cache_v1");
    static inline const QString kNoTopicsMessage = QStringLiteral("No topics to weigh on this verse.");
    static inline const QString kSignedOutMessage = QStringLiteral("Sign in to weigh topics.");
    static inline const QString kFallbackMessage = QStringLiteral("Couldn't weigh these topics — try again.");
    static constexpr int kMaxTopics = 6;

    static TopicVerseWeightService &instance();
    TopicVerseWeightService();
    explicit TopicVerseWeightService(AnalysisServiceDeps deps);

    // StateError(kNoTopicsMessage) without topics. Else the memory entry, the device entry
    // that decodes (used as it is), or the function asked with the key and the lines
    // "SOURCE (<ref>): <text>", "TOPIC <n>: <name> — <definition>" (" — (no definition
    // provided)" without one). Each preview with a topic reaches `onPartial` (whatever it
    // throws is swallowed). A result without topics throws StateError(kFallbackMessage)
    // and is kept nowhere; the client's errors pass as they are. Every answer becomes the
    // latest of `sourceRef`. A failed device write is logged and the result still answered.
    Task<TopicVerseWeight> generate(std::function<void(const TopicVerseWeight &)> onPartial, QString sourceRef, QString verseText,
        QList<TopicWeightInput> topics, QString translationId) const;

    // The last weighing answered in this run for the reference, as printed; none when none.
    std::optional<TopicVerseWeight> latestFor(const QString &reference) const;

    // The topics that are sent: sorted by id, the first six.
    static QList<TopicWeightInput> sentTopics(QList<TopicWeightInput> topics);
    static QString cacheKey(const QString &translationId, const QString &sourceRef, const QList<TopicWeightInput> &sentTopics);

    // Makes `weight` the latest of `reference`, as a weighing would.
    void setLatestForTesting(const QString &reference, const TopicVerseWeight &weight);

    struct Memory
    {
        QHash<QString, TopicVerseWeight> results;
        QHash<QString, TopicVerseWeight> latest;
    };

private:
    AnalysisServiceDeps m_deps;
    std::shared_ptr<Memory> m_memory;
};
