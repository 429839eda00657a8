#include "features/analyze/data/analyze_verse_of_day_source.h"

#include "services/daily/daily_content_service.h"
#include "utils/clock.h"

FeaturedVerse fixedFeaturedVerse()
{
    FeaturedVerse verse;
    verse.passage = PassageRef{QStringLiteral("john"), QStringLiteral("John"), 1, 1, std::nullopt};
    verse.kindLabel = QStringLiteral("Topic Analysis");
    verse.hook = QStringLiteral("Four doctrinal threads in eighteen words \u2014 the density of the prologue, measured.");
    verse.distribution = {
        ThemeShare{QStringLiteral("The Word"), AnalyzeHue::sky, 40},
        ThemeShare{QStringLiteral("Creation"), AnalyzeHue::amber, 32},
        ThemeShare{QStringLiteral("Deity"), AnalyzeHue::periwinkle, 28},
    };
    verse.kind = FeaturedAnalysisKind::verse;
    return verse;
}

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
