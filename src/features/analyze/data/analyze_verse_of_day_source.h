#pragma once

#include "features/analyze/data/analyze_day_resolvers.h"
#include "features/analyze/domain/analyze_builtin_data.h"
#include "models/featured_verse.h"
#include "utils/task.h"

#include <QList>
#include <QString>

class Clock;

// Where the analyze hub's featured verse of the day comes from.
class AnalyzeVerseOfDaySource
{
public:
    virtual ~AnalyzeVerseOfDaySource() = default;
    virtual Task<FeaturedVerse> resolve(QList<FeaturedVerse> classicVerses, QString translationId) = 0;
    // Whether an answer is an entry of the classic list itself (so the classic rail leaves
    // it out) rather than a record of its own.
    virtual bool picksListEntry() const { return false; }
};

// The classic verse at today's day ordinal (local date), or the fixed verse for an
// empty list. Needs nothing but the clock.
class LocalAnalyzeVerseOfDaySource final : public AnalyzeVerseOfDaySource
{
public:
    explicit LocalAnalyzeVerseOfDaySource(const Clock *clock = nullptr);

    Task<FeaturedVerse> resolve(QList<FeaturedVerse> classicVerses, QString translationId) override;
    bool picksListEntry() const override { return true; }

private:
    const Clock &m_clock;
};

// The day's analysis (`resolveAnalysisOfDay`): the devotional verse of the day as the
// day's kind of analysis, always a record of its own.
class SharedAnalyzeVerseOfDaySource final : public AnalyzeVerseOfDaySource
{
public:
    explicit SharedAnalyzeVerseOfDaySource(AnalyzeDayDeps deps = {});

    Task<FeaturedVerse> resolve(QList<FeaturedVerse> classicVerses, QString translationId) override;

private:
    AnalyzeDayDeps m_deps;
};
