#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The verse the commentary is on: the book, chapter and first verse of the scripture link.
struct DevotionalWalkAnchor
{
    QString bookId;
    int chapter = 0;
    int verse = 0;

    bool operator==(const DevotionalWalkAnchor &) const = default;
};

// The verse a reader link ("/bible?book=psalms&chapter=23&verse=1-4") points at: its
// "book" when not empty, its "chapter" as a number and the first number of its "verse"
// (the part before the first "-"); none when any of them is missing or no number.
std::optional<DevotionalWalkAnchor> devotionalAnchorOf(const QString &link);

// The first paragraph of a letter worth quoting, cut by devotionalExcerpt at 220: each
// paragraph with its whitespace collapsed and trimmed; none shorter than 60 characters,
// ending in "," or ":" or opening with "(" or "["; a salutation or a closing ("dear",
// "to ", "my dear", "beloved", "grace", "yours", in any case) only from 120 characters
// on. None when no paragraph qualifies.
std::optional<QString> devotionalPullQuote(const QStringList &paragraphs);

// `text` with every run of whitespace made one space and trimmed, cut to at most `n`
// characters (UTF-16 code units): whole when it fits; else at the last sentence end (".",
// "!" or "?", an optional closing quote, then a space or the end) that lies at n / 2 or
// later, keeping the mark and dropping the quote; else at the last space (at n when no
// space stands after the first character), trailing spaces removed, with "…".
QString devotionalExcerpt(const QString &text, int n);
