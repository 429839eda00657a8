/*
 * Keeps the latest weighing per reference string in a hash owned by the shared instance;
 * remembering the same string again replaces its entry, and lookups return copies.
 */
#include "services/ai/topic_verse_weight_service.h"

TopicVerseWeightService &TopicVerseWeightService::instance()
{
    static TopicVerseWeightService service;
    return service;
}

std::optional<TopicVerseWeight> TopicVerseWeightService::latestFor(const QString &reference) const
{
    const auto it = m_latest.constFind(reference);
    if (it == m_latest.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

void TopicVerseWeightService::remember(const QString &reference, const TopicVerseWeight &weight)
{
    m_latest.insert(reference, weight);
}
