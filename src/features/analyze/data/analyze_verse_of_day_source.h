#pragma once

#include "features/analyze/domain/analyze_builtin_data.h"
#include "features/analyze/domain/featured_verse.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class Clock;

// Where the analyze hub's featured verse of the day comes from.
class AnalyzeVerseOfDaySource
{
public:
    virtual ~AnalyzeVerseOfDaySource() = default;
    virtual QCoro::Task<FeaturedVerse> resolve(QList<FeaturedVerse> classicVerses, QString translationId) = 0;
};

// The classic verse at today's day ordinal (local date), or the fixed verse for an
// empty list. Needs nothing but the clock.
class LocalAnalyzeVerseOfDaySource final : public AnalyzeVerseOfDaySource
{
public:
    explicit LocalAnalyzeVerseOfDaySource(const Clock *clock = nullptr);

    QCoro::Task<FeaturedVerse> resolve(QList<FeaturedVerse> classicVerses, QString translationId) override;

private:
    const Clock &m_clock;
};

// The day's analysis through the shared resolver of the hub.
class SharedAnalyzeVerseOfDaySource final : public AnalyzeVerseOfDaySource
{
public:
    QCoro::Task<FeaturedVerse> resolve(QList<FeaturedVerse> classicVerses, QString translationId) override;
};

// The hub's analysis of the day. Until the hub's own daily resolver lands this answers
// what the local source answers.
QCoro::Task<FeaturedVerse> resolveAnalysisOfDay(QList<FeaturedVerse> classicVerses, QString translationId);
