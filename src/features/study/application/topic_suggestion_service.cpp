/*
 * Turns a passage's reference label and text into AI topic suggestions and remembers each answer.
 * On a miss in the in-memory hash, generate builds the request body, awaits the reply, has
 * fromReply read it and stores the list under the label. A throw while asking or reading leaves
 * before the store, so the next call asks again.
 */
#include "features/study/application/topic_suggestion_service.h"

#include "features/study/application/ai_suggestion_request.h"
#include "utils/errors.h"

TopicSuggestionService &TopicSuggestionService::instance()
{
    static TopicSuggestionService service;
    return service;
}

TopicSuggestionService::TopicSuggestionService()
    : TopicSuggestionService(TopicSuggestionDeps())
{ }

TopicSuggestionService::TopicSuggestionService(TopicSuggestionDeps deps)
    : m_deps(deps)
{ }

Json TopicSuggestionService::requestBody(const QString &referenceLabel, const QString &text)
{
    // The text sent repeats the label in front: "John 3:16" and "For God" go out as "John 3:16 —
    // For God".
    return Json{{"kind", "generate_topics"}, {"passage_ref", ss(referenceLabel)},
        {"passage_text", ss(referenceLabel + QStringLiteral(" \u2014 ") + text)}};
}

QList<TopicSuggestion> TopicSuggestionService::fromReply(const Json &reply)
{
    const Json &output = JsonRead::memberOrNull(reply, "output");
    const Json &topics = JsonRead::memberOrNull(output, "topics");
    if (!topics.is_array()) {
        throw StateError(kWrongShapeMessage);
    }
    QList<TopicSuggestion> suggestions;
    for (const Json &element : topics) {
        if (!element.is_object()) {
            continue;
        }
        const QString name = JsonRead::optionalString(element, "name").value_or(QString()).trimmed();
        if (name.isEmpty()) {
            continue;
        }
        const QString description = JsonRead::optionalString(element, "description").value_or(QString()).trimmed();
        suggestions.append(TopicSuggestion{name, description});
    }
    return suggestions;
}

std::optional<QList<TopicSuggestion>> TopicSuggestionService::cached(const QString &referenceLabel) const
{
    const auto found = m_cache.constFind(referenceLabel);
    if (found == m_cache.constEnd()) {
        return std::nullopt;
    }
    // An empty list here is still an answer; only nullopt means that none is held.
    return *found;
}

// Both strings are taken by value because the coroutine can be suspended after the caller's own
// strings are gone, and the label is needed again afterwards as the cache key.
Task<QList<TopicSuggestion>> TopicSuggestionService::generate(QString referenceLabel, QString text)
{
    // The label alone is the key, so a call with the same label and a different text gets the list
    // already held.
    if (const auto found = m_cache.constFind(referenceLabel); found != m_cache.constEnd()) {
        co_return *found;
    }
    auto request
        = requestAiSuggestion(m_deps.client, requestBody(referenceLabel, text), AiSuggestionSentences{kSignedOutMessage, kFailedMessage});
    const Json reply = co_await request;
    QList<TopicSuggestion> suggestions = fromReply(reply);
    m_cache.insert(referenceLabel, suggestions);
    co_return suggestions;
}
