/*
 * Holds one entry per topic in a list, with a hash from topic id to list position, so lookups need
 * no scan and first-seen order survives.
 */
#include "features/topic_orbit/domain/verse_topic_sources.h"

int VerseTopicSources::rank(const QString &source)
{
    if (source == QLatin1String("confessional")) {
        return 0;
    }
    if (source == QLatin1String("corpus-citation")) {
        return 1;
    }
    if (source == QLatin1String("llm")) {
        return 2;
    }
    return 9;
}

void VerseTopicSources::keepStrongest(const QString &topicId, const QString &source)
{
    const auto place = m_places.constFind(topicId);
    if (place == m_places.constEnd()) {
        // The size before the append is the new entry's position, so this must come first.
        m_places.insert(topicId, m_entries.size());
        m_entries.append(Entry{topicId, source});
        return;
    }
    Entry &entry = m_entries[place.value()];
    // Equal ranks keep the earlier source: "confessional" (0) replaces "llm" (2), but two unlisted
    // sources, both 9, leave the first.
    if (rank(source) < rank(entry.source)) {
        entry.source = source;
    }
}

std::optional<QString> VerseTopicSources::sourceOf(const QString &topicId) const
{
    const auto place = m_places.constFind(topicId);
    if (place == m_places.constEnd()) {
        return std::nullopt;
    }
    return m_entries[place.value()].source;
}
