#pragma once

#include "models/commentary_entry.h"

#include <QString>

#include <optional>

// A commentary entry of the shape installed and hosted commentaries give, on John 3 by
// default; tests change the fields they are about.
inline CommentaryEntry commentaryFixtureEntry(const QString &author, const QString &text, int verse = 16,
    std::optional<QString> work = std::nullopt, CommentaryCategory category = CommentaryCategory::puritans)
{
    CommentaryEntry entry;
    entry.id = author + QLatin1Char('-') + QString::number(verse);
    entry.category = category;
    entry.author = author;
    entry.work = std::move(work);
    entry.text = text;
    entry.book = QStringLiteral("John");
    entry.chapter = 3;
    entry.verse = verse;
    return entry;
}
