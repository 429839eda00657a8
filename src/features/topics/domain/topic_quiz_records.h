#pragma once

#include "features/review/application/review_card.h"
#include "models/study_records.h"
#include "models/topic_verse_ref.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

struct TopicScriptureSources;

// "1-john|4|8".
QString topicVerseKeyOf(const TopicVerseRef &verse);

// One doctrine of the topic quiz: the topic, the verses the confessions cite for it (in
// source order), and the keys of every verse any source links to it.
struct TopicQuizEntry
{
    Topic topic;
    QList<TopicVerseRef> proofTexts;
    QSet<QString> verseKeys;

    // The confessional verses as proof texts; the keys of all four lists.
    static TopicQuizEntry fromSources(const Topic &topic, const TopicScriptureSources &sources);
};

// The doctrines a quiz draws from: every loaded entry (the distractors' source), those whose
// proof texts become cards, and the topic's name when the pool is for one topic.
struct TopicQuizPool
{
    QList<TopicQuizEntry> entries;
    QList<TopicQuizEntry> quizzable;
    std::optional<QString> topicName;

    // The entries of other topics than `entry`'s, in order.
    QList<TopicQuizEntry> othersThan(const TopicQuizEntry &entry) const;

    static TopicQuizPool empty() { return {}; }
};

// One proof text of a quizzable entry, with its review card.
struct TopicQuizItem
{
    ReviewCard card;
    TopicQuizEntry entry;
    TopicVerseRef verse;
};
