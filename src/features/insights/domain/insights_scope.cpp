#include "features/insights/domain/insights_scope.h"

QString InsightsScope::text() const
{
    return chapter ? bookId + QLatin1Char(' ') + QString::number(*chapter) : bookId;
}

size_t qHash(const InsightsScope &scope, size_t seed)
{
    // A whole-book scope hashes apart from every chapter: chapters start at 1.
    return qHashMulti(seed, scope.bookId, scope.chapter.value_or(0));
}
