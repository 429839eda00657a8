#pragma once

#include "models/bible_models.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Where a bookmark's excerpt comes from. Left out, each is the app's own text services.
struct BookmarkExcerptReads
{
    // A chapter only from memory (a translation delivered online is never fetched for it).
    std::function<std::optional<QList<BibleVerseData>>(const QString &bookId, int chapter, const QString &translationId)> chapterInMemory;
    // The chapter's verse texts with section headings taken out.
    std::function<QList<std::pair<int, QString>>(
        const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses)>
        withoutHeadings;
    std::function<Task<QString>(QString bookId, int chapter, int verse, QString translationId)> getVerse;

    BookmarkExcerptReads withDefaults() const;
};

// The cleaned, trimmed text of a bookmarked verse; empty for an unknown translation, a
// missing verse, an online translation's chapter that is not in memory, or any failure.
Task<QString> loadBookmarkExcerpt(QString translationId, QString bookId, int chapter, int verse, BookmarkExcerptReads reads);
