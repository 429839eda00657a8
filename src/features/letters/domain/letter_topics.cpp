/*
 * Forwards letter topic ids and colour texts to the shared topic chip rules, adding nothing of its
 * own.
 */
#include "features/letters/domain/letter_topics.h"

#include "shared/state/topic_chip_rules.h"

QList<Topic> resolveLetterTopics(const QStringList &topicIds)
{
    return resolveBuiltInTopics(topicIds);
}

std::optional<Color> parseLetterTopicColor(const QString &text)
{
    return parseTopicChipColor(text);
}

Color letterTopicColor(const QString &text)
{
    return topicChipColor(text);
}
