/*
 * Keeps the topic ids picked for a study and assigns them to its passage once that has an id. The
 * ids are shared through a pointer while the store is only watched, so each use of the store must
 * allow for null.
 */
#include "features/study/application/passage_picker_topics.h"

#include "services/study/bible_study_store.h"

void TopicIdSet::toggle(const QString &id)
{
    if (contains(id)) {
        remove(id);
    } else {
        insert(id);
    }
}

void TopicIdSet::insert(const QString &id)
{
    if (!contains(id)) {
        m_ids.append(id);
    }
}

void TopicIdSet::remove(const QString &id)
{
    m_ids.removeAll(id);
}

PassagePickerTopics::PassagePickerTopics(BibleStudyStore &store)
    : m_store(&store)
{ }

BibleStudyStore *PassagePickerTopics::store() const
{
    // The cast down from QObject needs the full store class included above; a cleared pointer
    // stays null.
    return static_cast<BibleStudyStore *>(m_store.data());
}

QList<Topic> PassagePickerTopics::selected() const
{
    QList<Topic> topics;
    const BibleStudyStore *study = store();
    if (!study) {
        return topics;
    }
    for (const Topic &topic : study->currentSnapshot().topics) {
        if (m_ids->contains(topic.id)) {
            topics.append(topic);
        }
    }
    return topics;
}

Task<> applyPickedTopics(std::optional<QString> passageId, std::shared_ptr<PassagePickerTopics> topics)
{
    if (!passageId || !topics) {
        co_return;
    }
    // The ids as they stand now: a tick made while an assignment is saved waits for the
    // next application.
    const QStringList ids = topics->ids()->ids();
    for (const QString &topicId : ids) {
        // Fetched again for every topic, because the store may be destroyed while the previous
        // assignment is awaited. The remaining topics are then skipped.
        QPointer<BibleStudyStore> store = topics->store();
        if (!store) {
            co_return;
        }
        auto assigning = store->assignTopicToPassage(*passageId, topicId);
        co_await assigning;
    }
}
