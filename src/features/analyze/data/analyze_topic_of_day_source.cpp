/*
 * Answers the topic analysis of the day in two ways: as a fixed list that needs only the verse
 * handed in, or as a lookup of attested topics through the shared resolver. Only the second can
 * answer with no topics.
 */
#include "features/analyze/data/analyze_topic_of_day_source.h"

FeaturedTopicVerse fixedFeaturedTopicVerse(const FeaturedVerse &verseOfDay)
{
    FeaturedTopicVerse topics;
    topics.passage = verseOfDay.passage;
    topics.hook = verseOfDay.hook;
    topics.topics = {
        FeaturedTopic{QStringLiteral("justification"), QStringLiteral("Justification"), 0xFFFF9800, true},
        FeaturedTopic{QStringLiteral("union-with-christ"), QStringLiteral("Union with Christ"), 0xFF3498DB, true},
        FeaturedTopic{QStringLiteral("sanctification"), QStringLiteral("Sanctification"), 0xFF5BBD93, false},
    };
    // Must match the number of topics listed above.
    topics.total = 3;
    return topics;
}

Task<std::optional<FeaturedTopicVerse>> LocalAnalyzeTopicOfDaySource::resolve(FeaturedVerse verseOfDay)
{
    co_return fixedFeaturedTopicVerse(verseOfDay);
}

SharedAnalyzeTopicOfDaySource::SharedAnalyzeTopicOfDaySource(AnalyzeStudyTopicLookup studyTopic, AnalyzeDayDeps deps)
    : m_studyTopic(std::move(studyTopic))
    , m_deps(std::move(deps))
{ }

Task<std::optional<FeaturedTopicVerse>> SharedAnalyzeTopicOfDaySource::resolve(FeaturedVerse verseOfDay)
{
    // The lookup and dependencies go in as copies, so one source can be asked again.
    auto resolving = resolveTopicAnalysisOfDay(std::move(verseOfDay), m_studyTopic, m_deps);
    co_return co_await resolving;
}
