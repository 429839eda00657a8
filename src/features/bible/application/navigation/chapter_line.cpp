/*
 * Turns a list of books into one run of chapter numbers around an anchor book, and finds the
 * chapter before or after a given one. The constructor works out an offset per book once; a
 * chapter's number is its book's offset plus the chapter, and the reverse lookup searches for the
 * book whose range holds the number. Stepping to a neighbour needs no line and works straight from
 * an index.
 */
#include "features/bible/application/navigation/chapter_line.h"

namespace {

qsizetype indexOfBook(const QList<BibleBookMeta> &books, const QString &bookId)
{
    const auto found = std::find_if(books.cbegin(), books.cend(), [&bookId](const BibleBookMeta &book) { return book.id == bookId; });
    return found == books.cend() ? -1 : qsizetype(found - books.cbegin());
}

} // namespace

ChapterLine::ChapterLine(const QString &anchorBookId, QList<BibleBookMeta> books)
    : m_anchor(anchorBookId)
    , m_books(std::move(books))
{
    const qsizetype anchorAt = indexOfBook(m_books, m_anchor);
    if (anchorAt < 0) {
        return;
    }
    m_offsetByIndex.resize(m_books.size());
    m_offsetByIndex[anchorAt] = 0;
    // With books of 50, 40 and 27 chapters anchored at the second, the offsets are -50, 0 and 40:
    // chapter 1 of the third book is number 41, and chapter 50 of the first is number 0.
    for (qsizetype i = anchorAt + 1; i < m_books.size(); ++i) {
        m_offsetByIndex[i] = m_offsetByIndex[i - 1] + m_books[i - 1].chapterCount;
    }
    // Going back subtracts the book's own count, not its neighbour's, so its last chapter falls
    // right before the following book's first.
    for (qsizetype i = anchorAt - 1; i >= 0; --i) {
        m_offsetByIndex[i] = m_offsetByIndex[i + 1] - m_books[i].chapterCount;
    }
    m_offsets.reserve(m_books.size());
    for (qsizetype i = 0; i < m_books.size(); ++i) {
        // A book listed twice keeps its first place, as the walk of placeOf finds it first.
        if (!m_offsets.contains(m_books[i].id)) {
            m_offsets.insert(m_books[i].id, m_offsetByIndex[i]);
        }
    }
}

std::optional<int> ChapterLine::numberOf(const QString &bookId, int chapter) const
{
    const auto found = m_offsets.constFind(bookId);
    if (found == m_offsets.constEnd()) {
        return std::nullopt;
    }
    return *found + chapter;
}

std::optional<ChapterPlace> ChapterLine::placeOf(int number) const
{
    for (qsizetype i = 0; i < m_offsetByIndex.size(); ++i) {
        const int offset = m_offsetByIndex[i];
        // The offset itself belongs to the book before, so it is excluded: offset 40 with 27
        // chapters covers 41 to 67. A book with no chapters never matches.
        if (offset < number && number <= offset + m_books[i].chapterCount) {
            return ChapterPlace{m_books[i], number - offset};
        }
    }
    return std::nullopt;
}

QString ChapterStep::label() const
{
    return bookName + QLatin1Char(' ') + QString::number(chapter);
}

std::optional<ChapterStep> ChapterStep::from(const BibleIndex &index, const QString &bookId, int chapter, Direction direction)
{
    const auto &books = index.books;
    const qsizetype at = indexOfBook(books, bookId);
    if (at < 0) {
        return std::nullopt;
    }
    const BibleBookMeta &book = books[at];
    if (direction == Direction::Forward) {
        // A chapter beyond the book's count also moves on to the next book.
        if (chapter >= book.chapterCount) {
            if (at + 1 >= books.size()) {
                return std::nullopt;
            }
            const BibleBookMeta &next = books[at + 1];
            return ChapterStep{next.id, next.name, 1, true};
        }
        return ChapterStep{book.id, book.name, chapter + 1, false};
    }
    // Chapter 1, and any number below it, goes to the last chapter of the book before.
    if (chapter < 2) {
        if (at == 0) {
            return std::nullopt;
        }
        const BibleBookMeta &previous = books[at - 1];
        return ChapterStep{previous.id, previous.name, previous.chapterCount, true};
    }
    return ChapterStep{book.id, book.name, chapter - 1, false};
}
