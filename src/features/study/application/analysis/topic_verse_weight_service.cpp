/*
 * Gets the weighing of a verse's topics from memory, from persisted output or, failing both, from
 * the AI client. The topics are first put in a fixed order and cut to a limit, and the cache key
 * is built from that list, so key and prompt describe the same topics. A fresh reply is decoded
 * and checked before it is remembered and persisted. Memory also tracks the latest weighing per
 * reference, which latestFor() answers from.
 */
#include "features/study/application/analysis/topic_verse_weight_service.h"

#include "services/ai/ai_generation_client.h"
#include "services/ai/analysis_output_store.h"
#include "utils/errors.h"

#include <algorithm>

namespace {

const QString kTopicVerseTag = QStringLiteral("[TopicVerseWeight]");

// Stored output that no longer decodes counts as a miss, so the topics are weighed again and the
// entry is overwritten on success.
std::optional<TopicVerseWeight> readPersistedTopicWeight(PreferenceStore &prefs, const QString &key)
{
    const std::optional<Json> stored = AnalysisOutputStore::read(prefs, key, kTopicVerseTag);
    if (!stored) {
        return std::nullopt;
    }
    try {
        return TopicVerseWeight::fromJson(*stored);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Builds one SOURCE line and then a line for each topic, numbered from 1 in the order sent. A
// second topic "Grace" with a blank description becomes "TOPIC 2: Grace — (no definition
// provided)".
QString topicWeighingPassageText(const QString &sourceRef, const QString &verseText, const QList<TopicWeightInput> &sent)
{
    static const QString dash = QStringLiteral(" \u2014 ");
    QStringList lines{QStringLiteral("SOURCE (") + sourceRef + QStringLiteral("): ") + verseText};
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const QString definition = sent[i].description.trimmed();
        lines.append(QStringLiteral("TOPIC %1: ").arg(i + 1) + sent[i].name + dash
            + (definition.isEmpty() ? QStringLiteral("(no definition provided)") : definition));
    }
    return lines.join(QLatin1Char('\n')).trimmed();
}

// The coroutine holds its own copies: the service object may go before the reply comes.
Task<TopicVerseWeight> generateTopicWeighing(AnalysisServiceDeps deps, std::shared_ptr<TopicVerseWeightService::Memory> memory,
    std::function<void(const TopicVerseWeight &)> onPartial, QString sourceRef, QString verseText, QList<TopicWeightInput> topics,
    QString translationId)
{
    // Inside a coroutine this reaches the caller through the awaited task, as a failed request
    // does.
    if (topics.isEmpty()) {
        throw StateError(TopicVerseWeightService::kNoTopicsMessage);
    }
    // Ordering must precede the key: the same topics handed over in another order then find the
    // same cached weighing.
    const QList<TopicWeightInput> sent = TopicVerseWeightService::sentTopics(std::move(topics));
    const QString key = TopicVerseWeightService::cacheKey(translationId, sourceRef, sent);
    const QString persistKey = TopicVerseWeightService::kCachePrefix + QLatin1Char(':') + key;
    if (const auto remembered = memory->results.constFind(key); remembered != memory->results.constEnd()) {
        // A cache hit also updates the latest entry, so latestFor() reflects what was last asked
        // for, not what was last fetched.
        memory->latest.insert(sourceRef, *remembered);
        co_return TopicVerseWeight(*remembered);
    }
    if (std::optional<TopicVerseWeight> stored = readPersistedTopicWeight(deps.prefsOrApp(), persistKey)) {
        // Copied into memory so that the next request with this key does not have to read and
        // decode the stored output.
        memory->results.insert(key, *stored);
        memory->latest.insert(sourceRef, *stored);
        co_return *stored;
    }
    AnalysisRequestOptions options;
    options.signedOutMessage = TopicVerseWeightService::kSignedOutMessage;
    options.fallbackError = TopicVerseWeightService::kFallbackMessage;
    options.onPartial = [onPartial = std::move(onPartial)](const Json &partial) {
        if (!onPartial) {
            return;
        }
        try {
            const TopicVerseWeight preview = TopicVerseWeight::fromJson(partial);
            // Early fragments may decode without a usable topic; they are held back so that a
            // preview has at least one.
            if (!preview.topics.isEmpty()) {
                onPartial(preview);
            }
        } catch (...) {
            // A half-written reply, or the caller's own failure, never ends the stream.
        }
    };
    const QString passageText = topicWeighingPassageText(sourceRef, verseText, sent);
    auto fetching = deps.aiOrApp().fetchAnalysisOutput(TopicVerseWeightService::kKind, key, passageText, std::move(options));
    const Json output = co_await fetching;
    TopicVerseWeight weight = TopicVerseWeight::fromJson(output);
    // This check stands before the writes below, so an empty weighing is not cached and a new
    // attempt asks the AI client again.
    if (weight.topics.isEmpty()) {
        throw StateError(TopicVerseWeightService::kFallbackMessage);
    }
    memory->results.insert(key, weight);
    memory->latest.insert(sourceRef, weight);
    // The raw reply is stored, not the decoded weight. Reading it back goes through the same
    // TopicVerseWeight::fromJson(), so stored and fresh replies follow the same rules.
    AnalysisOutputStore::write(deps.prefsOrApp(), persistKey, output, kTopicVerseTag);
    co_return weight;
}

} // namespace

TopicVerseWeightService &TopicVerseWeightService::instance()
{
    static TopicVerseWeightService service;
    return service;
}

TopicVerseWeightService::TopicVerseWeightService()
    : TopicVerseWeightService(AnalysisServiceDeps{})
{ }

// Every service built this way starts with a memory of its own; callers that want to share
// remembered weighings need the same service, such as instance().
TopicVerseWeightService::TopicVerseWeightService(AnalysisServiceDeps deps)
    : m_deps(deps)
    , m_memory(std::make_shared<Memory>())
{ }

Task<TopicVerseWeight> TopicVerseWeightService::generate(std::function<void(const TopicVerseWeight &)> onPartial, QString sourceRef,
    QString verseText, QList<TopicWeightInput> topics, QString translationId) const
{
    // The coroutine receives the shared pointer to the memory, which therefore outlives the
    // service if need be. That is why a service held in a local variable is enough.
    return generateTopicWeighing(
        m_deps, m_memory, std::move(onPartial), std::move(sourceRef), std::move(verseText), std::move(topics), std::move(translationId));
}

std::optional<TopicVerseWeight> TopicVerseWeightService::latestFor(const QString &reference) const
{
    // The lookup uses the reference alone, so the answer may come from any translation or set of
    // topics last weighed for it.
    const auto it = m_memory->latest.constFind(reference);
    if (it == m_memory->latest.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QList<TopicWeightInput> TopicVerseWeightService::sentTopics(QList<TopicWeightInput> topics)
{
    // Code-unit order: QString's operator<, never a locale's.
    std::stable_sort(topics.begin(), topics.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    // The cut follows the sort, so above the limit the topics with the lowest ids are kept,
    // whatever order the caller used. Ids compare as text: "10" comes before "9".
    return topics.mid(0, kMaxTopics);
}

// The verse text is not in the key; translation and reference stand for it. For "kjv", "John 3:16"
// and topics t1 and t2, the key is "kjv:John 3:16⇒", then "t1@" with its hash, "|", and "t2@" with
// its hash.
QString TopicVerseWeightService::cacheKey(const QString &translationId, const QString &sourceRef, const QList<TopicWeightInput> &sentTopics)
{
    static const QChar doubleArrow(0x21D2);
    QString key = translationId + QLatin1Char(':') + sourceRef + doubleArrow;
    for (qsizetype i = 0; i < sentTopics.size(); ++i) {
        if (i > 0) {
            key += QLatin1Char('|');
        }
        const TopicWeightInput &topic = sentTopics[i];
        // Hashing name and description makes an edited definition miss the old entry. The null
        // character between them keeps "ab" with "c" apart from "a" with "bc".
        key += topic.id + QLatin1Char('@') + QString::number(topicWeightStableHash(topic.name + QChar(0) + topic.description));
    }
    return key;
}

void TopicVerseWeightService::setLatestForTesting(const QString &reference, const TopicVerseWeight &weight)
{
    m_memory->latest.insert(reference, weight);
}
