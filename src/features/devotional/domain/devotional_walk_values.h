#pragma once

#include "models/commentary_entry.h"
#include "models/hymns/hymn.h"
#include "models/letters/letter.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the stops of the devotional walk show, as their providers answer it.

// The walk's commentary for the day's verse: "Psalm 23:1" and the first entry on it.
struct DevotionalWalkCommentary
{
    QString citation;
    CommentaryEntry entry;

    bool operator==(const DevotionalWalkCommentary &) const = default;
};

// The day's pull quote from a letter, with where its author's portrait lies.
struct DevotionalWalkQuote
{
    Letter letter;
    std::optional<QString> portraitPath;
    QString text;

    bool operator==(const DevotionalWalkQuote &) const = default;
};

// The hymn of the day with the traditions of its hymnals.
struct DevotionalWalkHymn
{
    Hymn hymn;
    QStringList traditions;

    bool operator==(const DevotionalWalkHymn &) const = default;
};
