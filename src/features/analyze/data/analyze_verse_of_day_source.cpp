#include "features/analyze/data/analyze_verse_of_day_source.h"

#include "services/daily/daily_content_service.h"
#include "utils/clock.h"

LocalAnalyzeVerseOfDaySource::LocalAnalyzeVerseOfDaySource(const Clock *clock)
    : m_clock(clock ? *clock : Clock::system())
{ }

QCoro::Task<FeaturedVerse> LocalAnalyzeVerseOfDaySource::resolve(QList<FeaturedVerse> classicVerses, QString translationId)
{
    Q_UNUSED(translationId);
    if (classicVerses.isEmpty()) {
        co_return fixedFeaturedVerse();
    }
    const qint64 ordinal = DailyContentService::dayOrdinal(m_clock.now().toLocalTime().date());
    co_return FeaturedVerse(classicVerses.at(qsizetype(ordinal % classicVerses.size())));
}

QCoro::Task<FeaturedVerse> SharedAnalyzeVerseOfDaySource::resolve(QList<FeaturedVerse> classicVerses, QString translationId)
{
    auto resolved = resolveAnalysisOfDay(std::move(classicVerses), std::move(translationId));
    co_return co_await resolved;
}

QCoro::Task<FeaturedVerse> resolveAnalysisOfDay(QList<FeaturedVerse> classicVerses, QString translationId)
{
    LocalAnalyzeVerseOfDaySource local;
    auto resolved = local.resolve(std::move(classicVerses), std::move(translationId));
    co_return co_await resolved;
}
