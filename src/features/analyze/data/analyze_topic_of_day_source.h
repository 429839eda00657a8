#pragma once

#include "features/analyze/data/analyze_day_resolvers.h"
#include "features/analyze/domain/analyze_home_data.h"
#include "models/featured_verse.h"
#include "utils/task.h"

#include <optional>

// Where the analyze hub's topic analysis of the day comes from, given the verse of the day.
class AnalyzeTopicOfDaySource
{
public:
    virtual ~AnalyzeTopicOfDaySource() = default;
    virtual Task<std::optional<FeaturedTopicVerse>> resolve(FeaturedVerse verseOfDay) = 0;
};

// Justification and Union with Christ (confessional) and Sanctification on the verse's
// passage and hook, total 3: the hub's topics without devotional or backend data.
FeaturedTopicVerse fixedFeaturedTopicVerse(const FeaturedVerse &verseOfDay);

// Always the fixed topics above.
class LocalAnalyzeTopicOfDaySource final : public AnalyzeTopicOfDaySource
{
public:
    Task<std::optional<FeaturedTopicVerse>> resolve(FeaturedVerse verseOfDay) override;
};

// The topics confessions and the citation corpus attest on the verse
// (`resolveTopicAnalysisOfDay`), named by the user's study topics where the lookup knows them.
class SharedAnalyzeTopicOfDaySource final : public AnalyzeTopicOfDaySource
{
public:
    explicit SharedAnalyzeTopicOfDaySource(AnalyzeStudyTopicLookup studyTopic = {}, AnalyzeDayDeps deps = {});

    Task<std::optional<FeaturedTopicVerse>> resolve(FeaturedVerse verseOfDay) override;

private:
    AnalyzeStudyTopicLookup m_studyTopic;
    AnalyzeDayDeps m_deps;
};
