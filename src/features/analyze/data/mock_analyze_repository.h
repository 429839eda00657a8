#pragma once

#include "features/analyze/data/analyze_asset_loaders.h"
#include "features/analyze/data/analyze_topic_of_day_source.h"
#include "features/analyze/data/analyze_verse_of_day_source.h"
#include "features/analyze/domain/analyze_home_data.h"
#include "utils/task.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

class AnalysisActivityStore;
class Clock;

// What the home repository reads the user's history and today's date through; each left
// out is the process's own.
struct AnalyzeHomeDeps
{
    AnalysisActivityStore *history = nullptr;
    const Clock *clock = nullptr;
};

// The analyze hub's one repository: everything the hub shows besides the user's own
// selection, gathered by `loadHome` from the two built-in assets, the day's sources, the
// classic pairs and the user's analysis history. The analyze screen makes its own with the
// shared sources and the reader's translation; the list screens use `builtIn()`.
class MockAnalyzeRepository
{
public:
    // Both built-in assets, the local sources and "kjv".
    explicit MockAnalyzeRepository(AnalyzeHomeDeps deps = {});
    MockAnalyzeRepository(StarterClustersLoader starterClusters, ClassicVersesLoader classicVerses,
        std::shared_ptr<AnalyzeVerseOfDaySource> verseOfDay, std::shared_ptr<AnalyzeTopicOfDaySource> topicOfDay, QString translationId,
        AnalyzeHomeDeps deps = {});

    // The one instance the router hands the analyze list screens.
    static const MockAnalyzeRepository &builtIn();

    const QString &translationId() const { return m_parts.translationId; }

    // Reads both assets, asks the sources and converts the history as they are now, one step
    // after another; keeps nothing. Never fails: a missing or malformed asset gives the
    // fallback clusters or no classic verses, a failing topic source no topic of the day.
    Task<AnalyzeHomeData> loadHome() const;

    // The verse source's answer; when it fails, the fixed verse for no classic verses, else
    // the classic verse at today's day ordinal.
    Task<FeaturedVerse> verseOfDay(QList<FeaturedVerse> classicVerses) const;

    // What one load works with; copied into each load so that it may outlive the repository.
    struct Parts
    {
        StarterClustersLoader starterClusters;
        ClassicVersesLoader classicVerses;
        std::shared_ptr<AnalyzeVerseOfDaySource> verseOfDay;
        std::shared_ptr<AnalyzeTopicOfDaySource> topicOfDay;
        QString translationId;
        AnalyzeHomeDeps deps;
    };

private:
    Parts m_parts;
};

Q_DECLARE_METATYPE(const MockAnalyzeRepository *)
