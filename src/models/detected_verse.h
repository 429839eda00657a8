#pragma once

#include <QString>

// A verse or verse range found in a text or named by a query: the one value by which the
// assistant and the pages that offer verse actions hand a reference around.
struct DetectedVerse
{
    // "John 3:16" or "John 3:16-18" (always a hyphen), or the text as written when no
    // loaded index names the book.
    QString label;
    // The parser's canonical id: lower case, words joined by "-" ("1-john").
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    // Equal to verseStart for one verse.
    int verseEnd = 0;

    bool operator==(const DetectedVerse &) const = default;
};

// Where a reference stands in the text it was found in: [start, end) in UTF-16 units.
struct DetectedVerseSpan
{
    qsizetype start = 0;
    qsizetype end = 0;
    DetectedVerse verse;

    bool operator==(const DetectedVerseSpan &) const = default;
};
