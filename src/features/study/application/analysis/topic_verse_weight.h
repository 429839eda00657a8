#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

// One topic handed to the topic-verse weighing.
struct TopicWeightInput
{
    QString id;
    QString name;
    // The topic's definition; empty when the topic has none.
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

// A phrase of the verse that carries a topic, and how strongly (0 to 1).
struct TopicPhrase
{
    QString text; // never empty
    double strength = 0.6;

    bool operator==(const TopicPhrase &) const = default;
};

// How much one topic is present in a verse.
struct TopicWeight
{
    QString name; // never empty in a decoded result
    int share = 0; // 0 to 100
    QString note;
    QList<TopicPhrase> highlights = {};

    bool operator==(const TopicWeight &) const = default;
};

// One weighing of a verse's topics, highest share first.
struct TopicVerseWeight
{
    QList<TopicWeight> topics;
    QString summary;

    bool operator==(const TopicVerseWeight &) const = default;

    // "name", "note", "text" and "summary" must be text or absent, else JsonDecodeError.
    // A name keeps what stands before a spaced hyphen or em dash ("Faith — trust in God"
    // is "Faith"); a share is a number rounded to the nearest or a text read as a whole
    // number (0 when it is none); a strength a number or a text read as one (0.6 when it
    // is none); both held to their ranges.
    static TopicVerseWeight fromJson(const Json &json);
};

// 32-bit FNV-1a over the UTF-16 code units (start 0x811C9DC5, prime 16777619): the
// stable hash a topic's name and definition enter the weighing's key with.
quint32 topicWeightStableHash(const QString &text);
