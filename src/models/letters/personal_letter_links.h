#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The user's own link of a letter, or of one section of it, to a passage range.
struct PersonalLetterRef
{
    QString id;
    QString letterId;
    QString bookId;
    int chapterStart = 0;
    int verseStart = 0;
    int chapterEnd = 0;
    int verseEnd = 0;
    std::optional<QString> sectionId;
    std::optional<QString> sectionLabel; // the section's label as shown when linked
    QDateTime createdAt;

    // "id", "letterId", "bookId", the four numbers, "sectionId" and "sectionLabel" when
    // set, and "createdAt" as ISO-8601 text with milliseconds in local time.
    Json toJson() const;
    // Every key but the section's is required; a value of the wrong type or a time that
    // does not parse throws JsonDecodeError.
    static PersonalLetterRef fromJson(const Json &json);

    bool operator==(const PersonalLetterRef &) const = default;
};

// One of the user's study topics tagged on a letter section.
struct PersonalLetterTopic
{
    QString id;
    QString letterId;
    QString sectionId;
    std::optional<QString> sectionLabel;
    QString topicId;
    QDateTime createdAt;

    // "id", "letterId", "sectionId", "sectionLabel" when set, "topicId" and "createdAt".
    Json toJson() const;
    // Every key but "sectionLabel" is required; throws JsonDecodeError as above.
    static PersonalLetterTopic fromJson(const Json &json);

    bool operator==(const PersonalLetterTopic &) const = default;
};
