/*
 * Picks the featured verse either from the classic list by the local day's ordinal or by handing
 * over to the shared day resolver.
 */
#include "features/analyze/data/analyze_verse_of_day_source.h"

#include "services/daily/daily_content_service.h"
#include "utils/clock.h"

// The clock is held by reference, so one passed in must outlive this source.
LocalAnalyzeVerseOfDaySource::LocalAnalyzeVerseOfDaySource(const Clock *clock)
    : m_clock(clock ? *clock : Clock::system())
{ }

Task<FeaturedVerse> LocalAnalyzeVerseOfDaySource::resolve(QList<FeaturedVerse> classicVerses, QString translationId)
{
    Q_UNUSED(translationId);
    if (classicVerses.isEmpty()) {
        co_return fixedFeaturedVerse();
    }
    // The remainder wraps the ordinal round the list: ordinal 10 with 4 verses gives index 2.
    const qint64 ordinal = DailyContentService::dayOrdinal(m_clock.now().toLocalTime().date());
    co_return FeaturedVerse(classicVerses.at(qsizetype(ordinal % classicVerses.size())));
}

SharedAnalyzeVerseOfDaySource::SharedAnalyzeVerseOfDaySource(AnalyzeDayDeps deps)
    : m_deps(std::move(deps))
{ }

Task<FeaturedVerse> SharedAnalyzeVerseOfDaySource::resolve(QList<FeaturedVerse> classicVerses, QString translationId)
{
    auto resolved = resolveAnalysisOfDay(std::move(classicVerses), std::move(translationId), std::nullopt, m_deps);
    co_return co_await resolved;
}
