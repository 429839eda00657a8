#pragma once

#include "features/review/application/review_card.h"
#include "features/topics/domain/topic_quiz_records.h"

#include <QList>
#include <QString>

// The topic quiz's review cards: one per quizzable entry and proof text.

// "topic:<topic id>".
QString topicQuizDeckId(const QString &topicId);
// "topic:<topic id>:<book>.<chapter>.<verse>".
QString topicQuizCardId(const QString &topicId, const TopicVerseRef &verse);
// The card of a topic's proof text: "Romans 3:24 is cited by the Reformed confessions for
// Grace.", its citation as the extra, the reader link, "Confessional proof-text".
ReviewCard topicQuizCard(const Topic &topic, const TopicVerseRef &verse);
// Every proof text of every quizzable entry, in order, with its card.
QList<TopicQuizItem> topicQuizItems(const TopicQuizPool &pool);
