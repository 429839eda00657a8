#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

// The user's own link of a hymn to a passage range. The store that keeps and syncs
// these links is the study store's; this is the record and its JSON.
struct PersonalHymnRef
{
    QString id;
    QString hymnId;
    QString bookId;
    int chapterStart = 0;
    int verseStart = 0;
    int chapterEnd = 0;
    int verseEnd = 0;
    QDateTime createdAt;

    // Exactly "id", "hymnId", "bookId", "chapterStart", "verseStart", "chapterEnd",
    // "verseEnd", "createdAt"; the time as ISO-8601 text with milliseconds, local time
    // without a zone suffix.
    Json toJson() const;
    // Throws JsonDecodeError for a missing key or a value of the wrong type (a time that
    // does not parse included).
    static PersonalHymnRef fromJson(const Json &json);

    bool operator==(const PersonalHymnRef &) const = default;
};
