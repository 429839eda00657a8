#pragma once

#include "models/study_records.h"
#include "utils/task.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class BibleStudyStore;

// Topic ids in the order they were picked, each once. The picker's topic row and the
// topic selection picker share one set: the picker adds and removes ids in it, the row
// reads it again when the picker closes.
class TopicIdSet
{
public:
    bool contains(const QString &id) const { return m_ids.contains(id); }
    // Adds a missing id at the end, removes a present one.
    void toggle(const QString &id);
    void insert(const QString &id);
    void remove(const QString &id);
    const QStringList &ids() const { return m_ids; }
    bool isEmpty() const { return m_ids.isEmpty(); }

private:
    QStringList m_ids;
};

// The topics a new study will get, picked beside the passage: the study store and the set
// of picked ids (empty at first).
class PassagePickerTopics
{
public:
    explicit PassagePickerTopics(BibleStudyStore &store);

    // None once the store is gone.
    BibleStudyStore *store() const;
    const std::shared_ptr<TopicIdSet> &ids() const { return m_ids; }
    // The store's topics whose id was picked, in the store's order; ids of topics that are
    // gone are passed over.
    QList<Topic> selected() const;

private:
    // Held as a QObject so that this header needs no more of the store than its name.
    QPointer<QObject> m_store;
    std::shared_ptr<TopicIdSet> m_ids = std::make_shared<TopicIdSet>();
};

// Assigns each picked topic to the passage, in the order picked; an assignment that exists
// changes nothing. Nothing without a passage id or a topic selection.
Task<> applyPickedTopics(std::optional<QString> passageId, std::shared_ptr<PassagePickerTopics> topics);
