#pragma once

#include "models/bible_models.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The query of a "/bible" location as the reader reads it. The values come from outside
// (links, share links, other features), so each is used only when it has the form the
// reader builds itself; anything else counts as absent and the reader's fallbacks apply.
struct ReaderRouteQuery
{
    // A translation table id (lower-cased), or an id of the downloadable form
    // `^[a-z0-9][a-z0-9-]{0,31}$`.
    std::optional<QString> translation;
    // `^[a-z0-9][a-z0-9-]{0,47}$`.
    std::optional<QString> book;
    // A decimal integer of 1 or more.
    std::optional<int> chapter;
    // A decimal integer; 0 or less asks for the chapter's first verse and reads as 1. The
    // screen holds it to the chapter's verses (clampReaderVerse). A number that does not
    // fit an int, like any text that is no number, counts as absent.
    std::optional<int> verse;
    // "drawer=open", exactly.
    bool drawerOpen = false;
    std::optional<QString> tab;
    std::optional<QString> flash;

    // Reads decoded query pairs; the first value of a repeated key wins, as links do.
    static ReaderRouteQuery fromPairs(const QList<QPair<QString, QString>> &pairs);
    // The same from a location ("/bible?book=john&chapter=3").
    static ReaderRouteQuery fromLocation(const QString &location);

    bool operator==(const ReaderRouteQuery &) const = default;
};

bool isReaderTranslationParameter(const QString &value);
bool isReaderBookParameter(const QString &value);

// A book and chapter the reader asked for.
struct ReaderChapterRef
{
    QString bookId;
    int chapter = 1;
    bool operator==(const ReaderChapterRef &) const = default;
};

// Where the reader opens: the route's book (its chapter, 1 when none); else the chapter
// the screen already asked for (a route chapter without a book is ignored); else the
// stored location, "genesis" and 1 standing in for what it lacks.
ReaderChapterRef resolveReaderChapter(const ReaderRouteQuery &query, const std::optional<ReaderChapterRef> &previous,
    const std::optional<QString> &storedBookId, std::optional<int> storedChapter);

// A chapter number held to 1 … the book's chapter count; a book that reports no chapters
// still has its first.
int clampReaderChapter(int chapter, int chapterCount);

// A verse number held to the chapter's verses: one past the last verse is the last, one
// before the first the first. Without verses (not loaded) it stays as asked.
int clampReaderVerse(int verse, const QList<BibleVerseData> &verses);

// "john|3|16" ("john|3|" without a verse): what the screen last showed.
QString readerLocationKey(const QString &bookId, int chapter, std::optional<int> verse);
// The location key, "|" and the drawer tab ("" when none).
QString readerDrawerKey(const QString &locationKey, const std::optional<QString> &tab);
// "kjv:john:3:16" ("…:0" without a verse): the reading progress last saved.
QString readerProgressKey(const QString &translationId, const QString &bookId, int chapter, std::optional<int> verse);
// "john|3|16": a verse jump; none without a verse.
std::optional<QString> readerJumpKey(const QString &bookId, int chapter, std::optional<int> verse);
