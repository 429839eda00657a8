/*
 * Keeps the pairs in a list, which fixes their order, and beside it a hash from passage id to the
 * position in that list. Lookups go through the hash, while iteration, passageIds and toJson
 * follow the list. insert and remove must change both together, since a stale position would
 * answer with another passage's topics.
 */
#include "data/passage_topic_map.h"

const QStringList *PassageTopicMap::find(const QString &passageId) const
{
    const auto it = m_index.constFind(passageId);
    // The pointer leads into m_entries, so use it before the map is next changed.
    return it == m_index.constEnd() ? nullptr : &m_entries[*it].second;
}

QStringList PassageTopicMap::value(const QString &passageId) const
{
    const QStringList *found = find(passageId);
    return found ? *found : QStringList();
}

void PassageTopicMap::insert(const QString &passageId, QStringList topicIds)
{
    const auto it = m_index.constFind(passageId);
    if (it != m_index.constEnd()) {
        // The position stays the same, so the hash needs no update.
        m_entries[*it].second = std::move(topicIds);
        return;
    }
    m_index.insert(passageId, m_entries.size());
    m_entries.append({passageId, std::move(topicIds)});
}

void PassageTopicMap::remove(const QString &passageId)
{
    const auto it = m_index.constFind(passageId);
    if (it == m_index.constEnd()) {
        return;
    }
    m_entries.removeAt(*it);
    // Entries behind the removed one move up, so the positions are counted anew: after removing A
    // from A, B, C, B goes from 1 to 0.
    m_index.clear();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        m_index.insert(m_entries[i].first, i);
    }
}

QStringList PassageTopicMap::passageIds() const
{
    QStringList ids;
    ids.reserve(m_entries.size());
    for (const Entry &entry : m_entries) {
        ids.append(entry.first);
    }
    return ids;
}

bool PassageTopicMap::operator==(const PassageTopicMap &other) const
{
    if (m_entries.size() != other.m_entries.size()) {
        return false;
    }
    // Ids are unique in each map, so equal sizes and a match for each entry here rule out extra
    // passages there.
    for (const Entry &entry : m_entries) {
        const QStringList *theirs = other.find(entry.first);
        if (!theirs || *theirs != entry.second) {
            return false;
        }
    }
    return true;
}

PassageTopicMap PassageTopicMap::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "passage topics");
    PassageTopicMap map;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it->is_array()) {
            throw JsonDecodeError(qs(it.key()), QStringLiteral("expected a list of topic ids"));
        }
        QStringList topicIds;
        for (const Json &topicId : *it) {
            topicIds.append(JsonRead::asString(topicId, it.key()));
        }
        map.insert(qs(it.key()), std::move(topicIds));
    }
    return map;
}

Json PassageTopicMap::toJson() const
{
    Json json = Json::object();
    for (const Entry &entry : m_entries) {
        json[ss(entry.first)] = jsonStringList(entry.second);
    }
    return json;
}
