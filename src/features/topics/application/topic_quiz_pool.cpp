#include "features/topics/application/topic_quiz_pool.h"

#include "features/topics/application/topic_quiz_engine.h"

QString topicQuizDeckId(const QString &topicId)
{
    return QStringLiteral("topic:") + topicId;
}

QString topicQuizCardId(const QString &topicId, const TopicVerseRef &verse)
{
    return topicQuizDeckId(topicId) + QLatin1Char(':') + verse.bookId + QLatin1Char('.') + QString::number(verse.chapter) + QLatin1Char('.')
        + QString::number(verse.verse);
}

ReviewCard topicQuizCard(const Topic &topic, const TopicVerseRef &verse)
{
    ReviewCard card;
    card.id = topicQuizCardId(topic.id, verse);
    card.deck = topicQuizDeckId(topic.id);
    card.title = topic.name;
    const QString citation = topicQuizCitation(verse);
    card.text = citation + QStringLiteral(" is cited by the Reformed confessions for ") + topic.name + QLatin1Char('.');
    card.extra = citation;
    card.link = QStringLiteral("/bible?book=") + verse.bookId + QStringLiteral("&chapter=") + QString::number(verse.chapter)
        + QStringLiteral("&verse=") + QString::number(verse.verse);
    card.source = QStringLiteral("Confessional proof-text");
    return card;
}

QList<TopicQuizItem> topicQuizItems(const TopicQuizPool &pool)
{
    QList<TopicQuizItem> items;
    for (const TopicQuizEntry &entry : pool.quizzable) {
        for (const TopicVerseRef &verse : entry.proofTexts) {
            items.append(TopicQuizItem{topicQuizCard(entry.topic, verse), entry, verse});
        }
    }
    return items;
}
