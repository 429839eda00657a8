/*
 * Awaits a book's index, ranks the scope's verses over it and returns the landscape, logging how
 * many references the ranking dropped. Past the await the code works from its by-value parameters
 * and locals, which live in the coroutine frame.
 */
#include "features/insights/application/verse_landscape_service.h"

#include "utils/log.h"

VerseLandscapeService::VerseLandscapeService(BookInsightsIndex::Loader index)
    : m_index(std::move(index))
{
    if (!m_index) {
        m_index = &BookInsightsIndex::load;
    }
}

VerseLandscapeService &VerseLandscapeService::instance()
{
    static VerseLandscapeService service;
    return service;
}

Task<VerseLandscape> VerseLandscapeService::build(
    VerseLandscapeRanking::VerseCount localCount, InsightsScope scope, VerseLandscapeRanking::VerseCheck verseExists) const
{
    auto loading = m_index(scope.bookId);
    const BookInsightsIndex::Ptr index = co_await loading;
    // A load that yields a null pointer gives the empty landscape, not an error.
    if (!index) {
        co_return VerseLandscape::empty();
    }
    VerseLandscapeRanking::Ranked ranked = VerseLandscapeRanking::rank(*index, scope, localCount, verseExists);
    if (ranked.dropped > 0) {
        debugPrint(QStringLiteral("VerseLandscape: dropped ") + QString::number(ranked.dropped) + QStringLiteral(" reference(s) in ")
            + scope.bookId + QStringLiteral(" pointing at verses the translation does not have"));
    }
    // The explicit move is needed: a member of a local is not moved implicitly.
    co_return std::move(ranked.landscape);
}
