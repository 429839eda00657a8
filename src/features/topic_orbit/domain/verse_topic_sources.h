#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The topics of one verse with the strongest source each came from ("confessional",
// "corpus-citation", "llm" or any other text the backend holds), in the order the topics
// were first seen.
class VerseTopicSources
{
public:
    struct Entry
    {
        QString topicId;
        QString source;

        bool operator==(const Entry &) const = default;
    };

    // "confessional" 0, "corpus-citation" 1, "llm" 2, anything else 9: lower is stronger.
    static int rank(const QString &source);

    // Stores the source of a topic not seen yet; for a known topic, replaces its source
    // only with a strictly stronger one, keeping the topic's place.
    void keepStrongest(const QString &topicId, const QString &source);

    const QList<Entry> &entries() const { return m_entries; }
    std::optional<QString> sourceOf(const QString &topicId) const;
    bool isEmpty() const { return m_entries.isEmpty(); }

    bool operator==(const VerseTopicSources &other) const { return m_entries == other.m_entries; }

private:
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_places;
};
