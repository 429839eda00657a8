#pragma once

#include <QList>
#include <QString>

// One topic handed to the topic-verse weight analysis.
struct TopicWeightInput
{
    QString id;
    QString name;
    // Empty when the topic has none.
    QString description;

    bool operator==(const TopicWeightInput &) const = default;
};

// What the topic-verse weight sheet is opened on: a verse and the topics to weigh on it.
struct TopicVerseWeightRequest
{
    QString bookId;
    int chapter = 0;
    // "John 3:16".
    QString verseLabel;
    QList<TopicWeightInput> topics;
    QString translationId;
    int firstVerse = 0;
};
