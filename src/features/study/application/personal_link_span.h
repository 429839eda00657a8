#pragma once

#include <QList>
#include <QString>

#include <optional>

// A passage range of a personal link inside one book, inclusive at both ends; places are
// compared as (chapter, verse) pairs, chapter first.
struct PersonalLinkSpan
{
    int chapterStart = 0;
    int verseStart = 0;
    int chapterEnd = 0;
    int verseEnd = 0;

    // Chapters strictly between the first and the last hold every verse.
    bool covers(int chapter, int verse) const
    {
        if (chapter < chapterStart || chapter > chapterEnd) {
            return false;
        }
        if (chapter == chapterStart && verse < verseStart) {
            return false;
        }
        return !(chapter == chapterEnd && verse > verseEnd);
    }
    // One range's start lies within the other: ranges that share a single verse overlap.
    bool overlaps(const PersonalLinkSpan &other) const
    {
        return other.covers(chapterStart, verseStart) || covers(other.chapterStart, other.verseStart);
    }

    template<typename Link>
    static PersonalLinkSpan of(const Link &link)
    {
        return PersonalLinkSpan{link.chapterStart, link.verseStart, link.chapterEnd, link.verseEnd};
    }
};

// The links of a list whose range in the book (its id compared exactly) holds the verse,
// in list order.
template<typename Link>
QList<Link> personalLinksCovering(const QList<Link> &links, const QString &bookId, int chapter, int verse)
{
    QList<Link> found;
    for (const Link &link : links) {
        if (link.bookId == bookId && PersonalLinkSpan::of(link).covers(chapter, verse)) {
            found.append(link);
        }
    }
    return found;
}

// The first link of the book for the same target (`sameTarget`) whose range overlaps the
// span.
template<typename Link, typename SameTarget>
std::optional<Link> firstOverlappingPersonalLink(const QList<Link> &links, const QString &bookId, const PersonalLinkSpan &span, SameTarget sameTarget)
{
    for (const Link &link : links) {
        if (link.bookId == bookId && sameTarget(link) && PersonalLinkSpan::of(link).overlaps(span)) {
            return link;
        }
    }
    return std::nullopt;
}
