// Filling an empty study library from a study pack (the onboarding sample).

#include "services/study/bible_study_store.h"

#include "utils/clock.h"

#include <QHash>

Task<> BibleStudyStore::seedStudyPack(StudyPack pack)
{
    // Topics and verse notes may exist already; anything else means the user has begun.
    if (pack.isEmpty() || !m_data.passages.isEmpty() || !m_data.references.isEmpty() || !m_data.notes.isEmpty()
        || !m_data.markups.isEmpty()) {
        co_return;
    }
    const qint64 now = m_clock.nowMs();
    // One counter for the three kinds, from now on, so the seeded ids never meet.
    qint64 n = now;
    m_data.passages = pack.passages;
    QList<ReferenceLink> references = pack.references;
    for (ReferenceLink &link : references) {
        link = link.copyWith({.id = QStringLiteral("ref-") + QString::number(n++)});
    }
    m_data.references = std::move(references);
    QList<StudyNote> notes = pack.notes;
    for (StudyNote &note : notes) {
        note = note.copyWith({.id = QStringLiteral("note-") + QString::number(n++)});
    }
    m_data.notes = std::move(notes);
    QList<Markup> markups = pack.markups;
    for (Markup &mark : markups) {
        mark = mark.copyWith({.id = QStringLiteral("markup-") + QString::number(n++)});
    }
    m_data.markups = std::move(markups);
    m_data.passageTopics = pack.passageTopics;

    QHash<QString, int> occurrences;
    for (const PassageTopicMap::Entry &entry : m_data.passageTopics) {
        for (const QString &topicId : entry.second) {
            ++occurrences[topicId];
        }
    }
    QList<Topic> topics = m_data.topics;
    for (qsizetype i = 0; i < m_data.topics.size(); ++i) {
        const Topic &topic = m_data.topics.at(i);
        const int count = occurrences.value(topic.id);
        if (count != topic.passageCount) {
            topics[i] = topic.copyWith({.passageCount = count, .updatedAt = now});
        }
    }
    m_data.topics = std::move(topics);
    auto persisting = persist();
    co_await persisting;
}
