/*
 * Parses the trivia index and the chapter headings from JSON and answers lookups on them. Both
 * readers work alike: they require an object, accept missing books as empty, then walk books and
 * chapters, passing each chapter key through triviaChapterKey. The value under a rejected key is
 * not checked, whereas one of the wrong shape under a valid key throws. Lookups for an unlisted
 * book give an empty result instead of failing.
 */
#include "features/paths/domain/trivia_index.h"

std::optional<int> triviaChapterKey(const QString &key)
{
    // Nine digits always fit an int, as 999999999 is below 2147483647; ten could overflow in the
    // loop. An empty key must be refused here, or it would come out as 0.
    if (key.isEmpty() || key.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (const QChar c : key) {
        // A sign, a space, a point or a digit of another script rejects the whole key. Leading
        // zeros pass, so 07 reads as 7.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

TriviaIndex TriviaIndex::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "trivia index");
    TriviaIndex index;
    const Json *books = JsonRead::optionalObject(json, "books");
    if (!books) {
        return index;
    }
    for (auto book = books->begin(); book != books->end(); ++book) {
        const QString bookId = qs(book.key());
        JsonRead::requireObject(*book, "trivia index book");
        TriviaChapterCounts chapters;
        for (auto chapter = book->begin(); chapter != book->end(); ++chapter) {
            const std::optional<int> number = triviaChapterKey(qs(chapter.key()));
            if (!number) {
                continue;
            }
            chapters.append({*number, int(JsonRead::asTruncatedInt(*chapter, "trivia index chapter"))});
        }
        // The hash has no order of its own, so bookOrder records it, each id once. The test must
        // run before the insert below, or it would always find the book and bookOrder would stay
        // empty.
        if (!index.books.contains(bookId)) {
            index.bookOrder.append(bookId);
        }
        index.books.insert(bookId, chapters);
    }
    return index;
}

TriviaChapterCounts TriviaIndex::chaptersOf(const QString &bookId) const
{
    return books.value(bookId);
}

QList<int> TriviaIndex::chapterNumbersOf(const QString &bookId) const
{
    QList<int> numbers;
    const auto found = books.constFind(bookId);
    if (found != books.constEnd()) {
        numbers.reserve(found->size());
        for (const auto &[chapter, count] : *found) {
            numbers.append(chapter);
        }
    }
    return numbers;
}

int TriviaIndex::chapterCount() const
{
    int count = 0;
    for (const TriviaChapterCounts &chapters : books) {
        // Adds up entries, not the numbers stored with them: a book holding (1, 5) and (2, 4) adds
        // 2, not 9.
        count += int(chapters.size());
    }
    return count;
}

TriviaHeadings TriviaHeadings::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "trivia headings");
    TriviaHeadings headings;
    const Json *books = JsonRead::optionalObject(json, "books");
    if (!books) {
        return headings;
    }
    for (auto book = books->begin(); book != books->end(); ++book) {
        JsonRead::requireObject(*book, "trivia headings book");
        QHash<int, TriviaChapterHeading> chapters;
        for (auto chapter = book->begin(); chapter != book->end(); ++chapter) {
            const std::optional<int> number = triviaChapterKey(qs(chapter.key()));
            if (!number) {
                continue;
            }
            JsonRead::requireObject(*chapter, "trivia heading");
            TriviaChapterHeading heading;
            heading.title = JsonRead::stringOr(*chapter, "t", QString()).trimmed();
            heading.verse = int(JsonRead::truncatedIntOr(*chapter, "v", 0));
            // Two keys for one number, such as 1 and 01, leave only the later heading.
            chapters.insert(*number, heading);
        }
        headings.books.insert(qs(book.key()), chapters);
    }
    return headings;
}

std::optional<QString> TriviaHeadings::levelTitle(const QString &bookId, const QList<int> &chapters) const
{
    const auto book = books.constFind(bookId);
    if (book == books.constEnd()) {
        return std::nullopt;
    }
    std::optional<QString> first;
    for (const int chapter : chapters) {
        const auto heading = book->constFind(chapter);
        if (heading == book->constEnd()) {
            continue;
        }
        // A heading at verse 1 beats an earlier one held in first: with chapter 4's heading at
        // verse 3 and chapter 5's at verse 1, chapter 5's title is returned.
        if (heading->verse == 1) {
            return heading->title;
        }
        if (!first) {
            first = heading->title;
        }
    }
    return first;
}
