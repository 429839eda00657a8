#pragma once

#include "features/analyze/domain/analyze_records.h"
#include "models/featured_verse.h"

#include <QList>
#include <QString>

#include <optional>

// One topic of the topic analysis of the day.
struct FeaturedTopic
{
    QString id;
    QString name;
    quint32 color = 0xFF000000; // ARGB, always opaque
    // The topic's best attestation comes from the confessions.
    bool isConfessional = false;

    bool operator==(const FeaturedTopic &) const = default;
};

// The topic analysis of the day, on the analysis of the day's passage.
struct FeaturedTopicVerse
{
    PassageRef passage;
    QString hook;
    QList<FeaturedTopic> topics; // the first six in rank order
    int total = 0; // topics found before the cut to six

    bool operator==(const FeaturedTopicVerse &) const = default;
};

// Everything the analyze hub shows besides the user's own selection.
struct AnalyzeHomeData
{
    AnalysisPair pairOfTheDay;
    QList<AnalysisPair> classicPairs; // today's window of five
    int classicPairsTotal = 0;
    QList<ThemeIndexEntry> themes;
    QList<RecentAnalysis> recentPairs;
    FeaturedVerse verseOfTheDay;
    QList<HeavyVerse> heavyVerses;
    QList<StarterCluster> starterClusters; // today's window of four
    std::optional<FeaturedTopicVerse> topicOfTheDay;
    QList<FeaturedVerse> classicVerses; // today's window of four
    int classicVersesTotal = 0;
    int starterClustersTotal = 0;
    QList<RecentVerse> recentVerses;
    QList<RecentCluster> recentClusters;
    QList<RecentVerse> savedVerses;
    QList<RecentAnalysis> savedPairs;
    QList<RecentCluster> savedClusters;
    QList<ThreadChip> threadChips;

    bool operator==(const AnalyzeHomeData &) const = default;
};

// The themes of the pairs a user sees and has analysed, for "All themes": the pair of the
// day, today's pairs rail and every recent reference analysis (not the saved ones), one
// count per share; a theme keeps the hue it came in with; most counted first, equal counts
// by name. Shares without a name (a history pair that recorded none) are not themes.
QList<ThemeIndexEntry> analyzeThemeIndex(const AnalyzeHomeData &home);
