#pragma once

#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Which topics each stored passage carries: passage id → topic ids, in insertion order
// (the order the JSON object was written in).
class PassageTopicMap
{
public:
    using Entry = QPair<QString, QStringList>;

    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    bool contains(const QString &passageId) const { return m_index.contains(passageId); }
    // The passage's topic ids, or nullptr.
    const QStringList *find(const QString &passageId) const;
    QStringList value(const QString &passageId) const;
    // Replaces the list in its place, or appends a new passage.
    void insert(const QString &passageId, QStringList topicIds);
    void remove(const QString &passageId);
    QStringList passageIds() const;

    const QList<Entry> &entries() const { return m_entries; }
    QList<Entry>::const_iterator begin() const { return m_entries.begin(); }
    QList<Entry>::const_iterator end() const { return m_entries.end(); }

    // Same passages with the same lists, in any passage order.
    bool operator==(const PassageTopicMap &other) const;

    // A JSON object of passage id → list of topic-id strings; anything else fails with
    // JsonDecodeError.
    static PassageTopicMap fromJson(const Json &json);
    Json toJson() const;

private:
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index;
};
