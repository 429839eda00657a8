/*
 * Builds a topic's quiz entry from its scripture lists and picks out the entries of other topics
 * by id, with verses reduced to text keys so that four lists can merge into one set.
 */
#include "features/topics/domain/topic_quiz_records.h"

#include "services/topics/topic_scripture_queries.h"

QString topicVerseKeyOf(const TopicVerseRef &verse)
{
    return verse.bookId + QLatin1Char('|') + QString::number(verse.chapter) + QLatin1Char('|') + QString::number(verse.verse);
}

TopicQuizEntry TopicQuizEntry::fromSources(const Topic &topic, const TopicScriptureSources &sources)
{
    TopicQuizEntry entry;
    entry.topic = topic;
    entry.proofTexts = sources.confessional;
    // A verse named by several lists gives one key here, while proofTexts keeps the confessional
    // list as it came, repeats included.
    for (const QList<TopicVerseRef> *list : {&sources.confessional, &sources.citations, &sources.scanLetters, &sources.suggested}) {
        for (const TopicVerseRef &ref : *list) {
            entry.verseKeys.insert(topicVerseKeyOf(ref));
        }
    }
    return entry;
}

QList<TopicQuizEntry> TopicQuizPool::othersThan(const TopicQuizEntry &entry) const
{
    QList<TopicQuizEntry> others;
    for (const TopicQuizEntry &candidate : entries) {
        if (candidate.topic.id != entry.topic.id) {
            others.append(candidate);
        }
    }
    return others;
}
