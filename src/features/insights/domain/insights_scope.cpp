/*
 * Gives a book-or-chapter scope its text form, its limits and its hash.
 */
#include "features/insights/domain/insights_scope.h"

#include <algorithm>

QString InsightsScope::text() const
{
    return chapter ? bookId + QLatin1Char(' ') + QString::number(*chapter) : bookId;
}

InsightsScope InsightsScope::withinBook(int chapterCount) const
{
    return chapter ? withChapter(chapterWithin(*chapter, chapterCount)) : *this;
}

int InsightsScope::chapterWithin(int chapter, int chapterCount)
{
    // While the count is 0 the upper limit is skipped; applying it would turn chapter 3 into 1.
    // With 21 chapters, 30 becomes 21.
    return std::max(1, chapterCount > 0 ? std::min(chapter, chapterCount) : chapter);
}

size_t qHash(const InsightsScope &scope, size_t seed)
{
    // A whole-book scope hashes apart from every chapter: chapters start at 1.
    return qHashMulti(seed, scope.bookId, scope.chapter.value_or(0));
}
