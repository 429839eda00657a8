#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

// What the insights page shows of a book: the whole of it or one chapter. Every insights
// card and the providers behind them are keyed by it.
struct InsightsScope
{
    // A canonical book id.
    QString bookId;
    // None: the whole book.
    std::optional<int> chapter;

    // The whole-book scope of the same book.
    InsightsScope book() const { return InsightsScope{bookId, std::nullopt}; }
    InsightsScope withChapter(int number) const { return InsightsScope{bookId, number}; }
    // The same scope with its chapter (if any) within the book: `chapterWithin`.
    InsightsScope withinBook(int chapterCount) const;
    // A chapter a link or a caller named, within its book: at least 1, and at most the
    // book's chapter count once that is known (0: not yet).
    static int chapterWithin(int chapter, int chapterCount);
    bool isWholeBook() const { return !chapter.has_value(); }

    // "john" for the whole book, "john 3" for a chapter.
    QString text() const;

    bool operator==(const InsightsScope &) const = default;
};

size_t qHash(const InsightsScope &scope, size_t seed = 0);
