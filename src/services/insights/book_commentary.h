#pragma once

#include <QList>
#include <QMap>
#include <QString>

// One commentator's share of a book: their directory id and how many notes they wrote on it.
struct BookCommentaryAuthor
{
    QString id;
    int notes = 0;

    bool operator==(const BookCommentaryAuthor &) const = default;
};

// How the commentary corpus covers one book, as its insights asset states it.
struct BookCommentary
{
    // Chapter -> verse -> value.
    template<typename T>
    using VerseMap = QMap<int, QMap<int, T>>;

    // How many commentators comment on the book.
    int total = 0;
    // In asset order: a row's position is its author's bit in `authorBits`.
    QList<BookCommentaryAuthor> byAuthor;
    // Per verse, century -> how many commentators of that century comment on it.
    VerseMap<QMap<int, int>> byVerse;
    // Per verse, bit i set when the author of `byAuthor` row i comments on it; only the
    // first 64 rows can be represented.
    VerseMap<qint64> authorBits;

    // The one empty commentary every index without statistics shares.
    static const BookCommentary &empty();

    // The chapters of `authorBits`, ascending.
    QList<int> chaptersWithCommentary() const;
    // The chapter's verses in `authorBits`, ascending; empty for a chapter it lacks.
    QList<int> versesWithCommentary(int chapter) const;
    // The verse's mask; 0 when it has none.
    qint64 maskAt(int chapter, int verse) const;
    // The verse's century -> commentator counts; empty when it has none.
    QMap<int, int> centuriesIn(int chapter, int verse) const;
    // How many commentators comment on the verse, over all centuries.
    int commentatorsIn(int chapter, int verse) const;

    bool operator==(const BookCommentary &) const = default;
};
