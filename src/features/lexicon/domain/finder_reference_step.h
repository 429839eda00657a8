#pragma once

#include "services/bible_canon.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// What the word finder's verse search asks next while a reference is being typed. Every
// step carries `others`: the further books that match what was typed, offered beside it.
struct FinderPickBook
{
    QList<CanonBook> others;
    QList<CanonBook> books;

    bool operator==(const FinderPickBook &) const = default;
};

struct FinderPickChapter
{
    QList<CanonBook> others;
    CanonBook book;

    bool operator==(const FinderPickChapter &) const = default;
};

struct FinderPickVerse
{
    QList<CanonBook> others;
    CanonBook book;
    int chapter = 0;

    bool operator==(const FinderPickVerse &) const = default;
};

using FinderReferenceStep = std::variant<FinderPickBook, FinderPickChapter, FinderPickVerse>;

const QList<CanonBook> &othersOf(const FinderReferenceStep &step);

// "john" asks for a chapter of John (with 1, 2 and 3 John beside it), "1 John 2" and "Jude"
// for a verse; none when the text names a verse already, or a book or chapter that the
// list does not hold. `books` is the canonical list (none without it).
std::optional<FinderReferenceStep> finderReferenceStep(const QString &text, const QList<CanonBook> &books);
