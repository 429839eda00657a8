/*
 * Keeps topic tags as (letter, section, topic) triples in one list, held in memory and rewritten
 * whole on each change. Lookups answer only while the loaded namespace is the current one; add and
 * remove first switch to the current user's list, then edit a copy, swap it in, save it and emit
 * changed().
 */
#include "features/study/application/personal_letter_topics_store.h"

#include <algorithm>

PersonalLetterTopicsStore::PersonalLetterTopicsStore(PreferenceStore *prefs, QObject *parent)
    : PersonalLetterTopicsStore(PersonalRecordsStoreDeps{prefs, nullptr}, parent)
{ }

PersonalLetterTopicsStore::PersonalLetterTopicsStore(PersonalRecordsStoreDeps deps, QObject *parent)
    : PersonalRecordsStore(QStringLiteral("PersonalLetterTopicsStore"), kKey, deps, parent)
{ }

Task<> PersonalLetterTopicsStore::initialize()
{
    if (isLoaded() && isCurrentUser()) {
        co_return;
    }
    load();
}

void PersonalLetterTopicsStore::load()
{
    // Reading also takes the current namespace as the store's, which makes isCurrentUser() true
    // again for the lookups.
    m_topics = readStoredRecords<PersonalLetterTopic>();
    setLoaded(true);
    Q_EMIT changed();
}

void PersonalLetterTopicsStore::followCurrentUser()
{
    if (!isLoaded() || !isCurrentUser()) {
        load();
    }
}

QList<PersonalLetterTopic> PersonalLetterTopicsStore::topics() const
{
    return isCurrentUser() ? m_topics : QList<PersonalLetterTopic>();
}

QStringList PersonalLetterTopicsStore::topicIdsForAnchor(const QString &letterId, const QString &sectionId) const
{
    QStringList ids;
    if (!isCurrentUser()) {
        return ids;
    }
    for (const PersonalLetterTopic &entry : m_topics) {
        if (entry.letterId == letterId && entry.sectionId == sectionId) {
            ids.append(entry.topicId);
        }
    }
    return ids;
}

bool PersonalLetterTopicsStore::has(const QString &letterId, const QString &sectionId, const QString &topicId) const
{
    if (!isCurrentUser()) {
        return false;
    }
    return std::any_of(m_topics.cbegin(), m_topics.cend(), [&](const PersonalLetterTopic &entry) {
        return entry.letterId == letterId && entry.sectionId == sectionId && entry.topicId == topicId;
    });
}

Task<> PersonalLetterTopicsStore::add(QString letterId, QString sectionId, std::optional<QString> sectionLabel, QString topicId)
{
    // Must come before has(): for another user's list has() answers false, so the duplicate check
    // would let an existing tag through. A load here emits changed() even when nothing is added
    // afterwards.
    followCurrentUser();
    if (has(letterId, sectionId, topicId)) {
        co_return;
    }
    PersonalLetterTopic entry;
    entry.id = newId(QStringLiteral("plt_"));
    entry.letterId = letterId;
    entry.sectionId = sectionId;
    entry.sectionLabel = sectionLabel;
    entry.topicId = topicId;
    entry.createdAt = nowLocal();
    QList<PersonalLetterTopic> topics = m_topics;
    topics.append(entry);
    m_topics = std::move(topics);
    // Written before the signal, so a listener is told only after the new list was handed to
    // storage.
    writeStoredRecords(m_topics);
    Q_EMIT changed();
}

Task<> PersonalLetterTopicsStore::remove(QString letterId, QString sectionId, QString topicId)
{
    followCurrentUser();
    QList<PersonalLetterTopic> topics = m_topics;
    // Takes out every entry with the same three ids, so duplicates in the stored list go together.
    const qsizetype removed = topics.removeIf([&](const PersonalLetterTopic &entry) {
        return entry.letterId == letterId && entry.sectionId == sectionId && entry.topicId == topicId;
    });
    if (removed == 0) {
        co_return;
    }
    m_topics = std::move(topics);
    writeStoredRecords(m_topics);
    Q_EMIT changed();
}
