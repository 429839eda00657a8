#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// A verse (or a short range) that supports a quiz answer, as the why sheet opens it.
struct QuizVerseRef
{
    // The book id of the reader route ("john").
    QString book;
    int chapter = 0;
    int verse = 0;
    // Equal to `verse` for a single verse.
    int endVerse = 0;

    // The verse of a reader link "/bible?book=…&chapter=…&verse=…": the path must be exactly
    // "/bible", the book (trimmed) not empty and both numbers decimal; none otherwise.
    static std::optional<QuizVerseRef> parseBibleLink(const QString &link);

    // The verses from `verse` to `endVerse`, at most the first five; none when the range
    // runs backwards.
    QList<int> numbers() const;
    // "John 3:16", or "John 3:16–18" for a range (an en dash).
    QString reference(const QString &bookName) const;
    // "QuizVerseRef(john 3:16)".
    QString toString() const;

    bool operator==(const QuizVerseRef &) const = default;
};

size_t qHash(const QuizVerseRef &ref, size_t seed = 0);
